// The rows of the DINI record books, the levelling network and the checks.
// The command table (commands/) places them in the menus.

#include <array>

#include "app/command.h"
#include "levelling/audit_commands.h"
#include "levelling/dini_audit.h"
#include "levelling/levelling_commands.h"
#include "levelling/network/level_network_command.h"

namespace tarvosen {

namespace {

using enum RowKind;
using enum CliOutput;

const std::array kRows = std::to_array<CommandRow>({
    {.key = "book.dini",
     .menu = "convert.dini",
     .caption = {msg::kCaptionBookDini, "REC E(M5) -> Level Recording Paper"},
     .handler = DiniBookCommand,
     .cliName = "dini-book",
     .cliSummary = "Write the levelling record book (surveying-institute layout) to OUTPUT.",
     .cliOutput = ChosenFile},
    {.key = "book.dini.checked",
     .menu = "convert.dini",
     .caption = {msg::kCaptionBookDiniChecked,
                 "REC E(M5) -> High-order Level Book (error detection)"},
     .handler = DiniBookCheckedCommand,
     .cliName = "dini-book-checked",
     .cliSummary = "Write the high-order levelling record book with tolerance checks to OUTPUT.",
     .cliOptions = DiniBookCheckedCliOptions,
     .cliOutput = ChosenFile},
    {.key = "book.dini.geo",
     .menu = "convert.dini",
     .caption = {msg::kCaptionBookDiniGeo,
                 "REC E(M5) -> Level Recording Paper (geological institute)"},
     .handler = DiniBookGeoCommand,
     .cliName = "dini-book-geo",
     .cliSummary = "Write the geological-institute levelling record book to OUTPUT.",
     .cliOptions = DiniBookGeoCliOptions,
     .cliOutput = ChosenFile},
    {.key = "levelling.network",
     .menu = "convert.dini",
     .caption = {msg::kCaptionLevellingNetwork, "REC E(M5) -> Levelling Network Adjustment"},
     .handler = LevelNetworkCommand,
     .cliName = "level-network",
     .cliSummary = "Check the sections, routes and loops of DINI M5 files against a tolerance "
                   "profile, adjust "
                   "the heights and write the result workbook to OUTPUT.",
     .cliOptions = LevelNetworkCliOptions,
     .cliOutput = ChosenFile,
     .cliManyInputs = true},
    {.key = "check.dini-audit",
     .menu = "convert.dini",
     .caption = {msg::kCaptionCheckDiniAudit, "REC E(M5) -> Consistency Audit"},
     .handler = DiniAuditCommand,
     .cliName = "dini-audit",
     .cliSummary =
         "Audit DiNi levelling data for consistency; exit status 4 when anything was found.",
     .cliOptions = CheckCliOptions,
     .cliManyInputs = true},
    {.key = "check.records",
     .handler = CheckRecordsCommand,
     .cliName = "check",
     .cliSummary =
         "Check files of any format the program reads (the account of their lines, their "
         "addresses, the audit of DiNi levelling data); exit status 4 when anything was found, 1 "
         "for a file no format reads.",
     .cliOptions = CheckCliOptions,
     .cliManyInputs = true},
});

}  // namespace

std::span<const CommandRow> LevellingCommandRows() { return kRows; }

std::span<const FormatCheck> LevellingFormatChecks() {
    static constexpr FormatCheck kChecks[] = {
        {"DiNi M5 levelling", levelling::HoldsDiniLevelling, levelling::AccountDiniLines},
    };
    return kChecks;
}

}  // namespace tarvosen
