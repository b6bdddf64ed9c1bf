// The rows of the Nikon raw exports to adjustment programs.
// The command table (commands/) places them in the menus.

#include <array>

#include "app/command.h"
#include "adjustment/adjustment_commands.h"
#include "adjustment/nikon_raw.h"
#include "base/errors.h"

namespace tarvosen {

namespace {

using enum RowKind;
using enum CliOutput;

const std::array kRows = std::to_array<CommandRow>({
    {.key = "convert.nikon.cosa",
     .menu = "convert.nikon",
     .caption = {msg::kCaptionConvertNikonCosa, "NIKON RAW -> COSA adjustment (*.in2)"},
     .handler = NikonToCosaCommand,
     .cliName = "nikon-to-cosa",
     .cliSummary = "Convert Nikon raw data to a COSA plane observation file (*.in2).",
     .cliOptions = NikonToCosaCliOptions,
     .cliOutput = Workspace},
    {.key = "convert.nikon.traverse",
     .menu = "convert.nikon",
     .caption = {msg::kCaptionConvertNikonTraverse,
                 "NIKON RAW -> Traverse adjustment and record book"},
     .handler = NikonToTraverseCommand,
     .cliName = "nikon-to-traverse",
     .cliSummary = "Convert Nikon raw data to the traverse adjustment text and, with --book, the "
                   "record book.",
     .cliOptions = NikonToTraverseCliOptions,
     .cliOutput = Workspace},
});

}  // namespace

std::span<const CommandRow> AdjustmentCommandRows() { return kRows; }

namespace {

std::optional<LineAccount> AccountOfNikonRaw(CommandContext& ctx,
                                             const tarvosen::Workspace& lines) {
    try {
        return AccountNikonRawLines(lines, DocumentFileName(ctx));
    } catch (const Failure& e) {
        ctx.user.error(e.text(TextsOf(ctx)));
        return std::nullopt;
    }
}

constexpr FormatCheck kFormatChecks[] = {{"Nikon raw", IsNikonRaw, AccountOfNikonRaw}};

}  // namespace

std::span<const FormatCheck> AdjustmentFormatChecks() { return kFormatChecks; }

}  // namespace tarvosen
