// The rows of the R5, M5 and REC500 conversions and the R5 options.
// The command table (commands/) places them in the menus.

#include <array>

#include "app/command.h"
#include "zeiss/address_continuity.h"
#include "zeiss/zeiss_commands.h"

namespace tarvosen {

namespace {

using enum RowKind;
using enum CliOutput;

const std::array kRows = std::to_array<CommandRow>({
    {.key = "convert.r5.points",
     .menu = "convert",
     .caption = {msg::kCaptionConvertR5Points, "R5 -> Pn, X, Y, Z"},
     .handler = R5ToPointsCommand,
     .cliName = "r5-to-points",
     .cliSummary = "Convert an R5 file to a point list \"Pn, X, Y, Z, [C]\" written to OUTPUT.",
     .cliOptions = R5ToPointsCliOptions,
     .cliOutput = ChosenFile},
    {.key = "convert.r5.dxf",
     .menu = "convert",
     .caption = {msg::kCaptionConvertR5Dxf, "R5 -> AutoCAD DXF drawing"},
     .handler = R5ToDxfCommand,
     .cliName = "r5-to-dxf",
     .cliSummary = "Convert an R5 file to an AutoCAD DXF point drawing written to OUTPUT.",
     .cliOptions = R5ToDxfCliOptions,
     .cliOutput = ChosenFile},
    {.key = "convert.m5.r5",
     .menu = "convert",
     .caption = {msg::kCaptionConvertM5R5, "M5 -> R5"},
     .handler = M5ToR5Command,
     .cliName = "m5-to-r5",
     .cliSummary = "Convert Zeiss M5 (REC E) records to R5.",
     .cliOutput = Workspace},
    {.key = "convert.r5.m5",
     .menu = "convert",
     .caption = {msg::kCaptionConvertR5M5, "R5 -> M5"},
     .handler = R5ToM5Command,
     .cliName = "r5-to-m5",
     .cliSummary = "Convert Zeiss R5 records to M5 (REC E).",
     .cliOutput = Workspace},
    {.key = "convert.rec500.m5",
     .menu = "convert.dini",
     .caption = {msg::kCaptionConvertRec500M5, "REC500 -> REC E"},
     .handler = Rec500ToM5Command,
     .cliName = "rec500-to-m5",
     .cliSummary = "Convert Zeiss REC500 records to M5 (REC E).",
     .cliOutput = Workspace},
    {.key = "convert.r5.options",
     .menu = "convert",
     .caption = {msg::kCaptionConvertR5Options, "R5 Options..."},
     .handler = ShowR5OptionsCommand},
});

}  // namespace

std::span<const CommandRow> ZeissCommandRows() { return kRows; }

std::span<const LineWatchMaker> ZeissLineWatches() {
    static constexpr LineWatchMaker kWatches[] = {zeiss::MakeAddressWatch};
    return kWatches;
}

}  // namespace tarvosen
