// The rows of the Leica GSI commands. The command table (commands/) places
// them in the menus; the levelling commands take GSI files through the
// levelling reader table.

#include <array>

#include "adjustment/adjustment_commands.h"
#include "app/command.h"
#include "leica/gsi_addresses.h"
#include "leica/gsi_job.h"
#include "leica/gsi_levelling.h"
#include "leica/gsi_lines.h"
#include "leica/leica_commands.h"
#include "levelling/audit_commands.h"
#include "levelling/dini_audit.h"
#include "levelling/levelling_commands.h"
#include "levelling/network/level_network_command.h"

namespace tarvosen {

namespace {

using enum RowKind;

const std::array kRows = std::to_array<CommandRow>({
    {.key = "convert.gsi.points",
     .menu = "convert.leica",
     .caption = {msg::kCaptionConvertGsiPoints, "GSI -> Pn, X, Y, Z"},
     .handler = GsiToPointsCommand,
     .cliName = "gsi-to-points",
     .cliSummary =
         "Convert a Leica GSI total-station job to a point list \"Pn, X, Y, Z\" written to OUTPUT.",
     .cliOutput = CliOutput::ChosenFile},
    {.key = "convert.gsi.dxf",
     .menu = "convert.leica",
     .caption = {msg::kCaptionConvertGsiDxf, "GSI -> AutoCAD DXF drawing"},
     .handler = GsiToDxfCommand,
     .cliName = "gsi-to-dxf",
     .cliSummary =
         "Convert a Leica GSI total-station job to an AutoCAD DXF point drawing written to OUTPUT.",
     .cliOutput = CliOutput::ChosenFile},
    {.key = "convert.gsi.cosa",
     .menu = "convert.leica",
     .caption = {msg::kCaptionConvertGsiCosa, "GSI -> COSA observation file"},
     .handler = GsiToCosaCommand,
     .cliName = "gsi-to-cosa",
     .cliSummary =
         "Write the set-ups and observations of a Leica GSI total-station job as a COSA plane "
         "observation file.",
     .cliOptions = NikonToCosaCliOptions,
     .cliOutput = CliOutput::Workspace},
    // The levelling commands read GSI as they read M5; these are their places
    // in the GSI menu (the command line names them dini-book, ...).
    {.key = "book.gsi",
     .menu = "convert.leica",
     .caption = {msg::kCaptionBookGsi, "GSI -> Level Recording Paper"},
     .handler = DiniBookCommand},
    {.key = "book.gsi.checked",
     .menu = "convert.leica",
     .caption = {msg::kCaptionBookGsiChecked, "GSI -> High-order Level Book (error detection)"},
     .handler = DiniBookCheckedCommand},
    {.key = "book.gsi.geo",
     .menu = "convert.leica",
     .caption = {msg::kCaptionBookGsiGeo, "GSI -> Level Recording Paper (geological institute)"},
     .handler = DiniBookGeoCommand},
    {.key = "levelling.gsi.network",
     .menu = "convert.leica",
     .caption = {msg::kCaptionLevellingGsiNetwork, "GSI -> Levelling Network Adjustment"},
     .handler = LevelNetworkCommand},
    {.key = "check.gsi.audit",
     .menu = "convert.leica",
     .caption = {msg::kCaptionCheckGsiAudit, "GSI -> Consistency Audit"},
     .handler = DiniAuditCommand},
});

std::optional<LineAccount> AccountJob(CommandContext& ctx, const Workspace& lines) {
    LineAccount account(DocumentFileName(ctx));
    leica::GsiJob job;
    if (!leica::ReadGsiJob(ctx, lines, DocumentFileName(ctx), account, job)) return std::nullopt;
    return account;
}

const std::array kChecks = std::to_array<FormatCheck>({
    {"GSI levelling", leica::IsGsiLevelling, levelling::AccountDiniLines},
    {"GSI", leica::IsGsiJob, AccountJob, leica::GsiAddressFindings},
});

}  // namespace

std::span<const CommandRow> LeicaCommandRows() { return kRows; }

std::span<const FormatCheck> LeicaFormatChecks() { return kChecks; }

}  // namespace tarvosen
