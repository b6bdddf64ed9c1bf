// The rows of the point list conversions.
// The command table (commands/) places them in the menus.

#include <array>

#include "points/point_list_options.h"
#include "app/command.h"
#include "points/nikon300_raw.h"
#include "points/point_commands.h"
#include "points/point_exports.h"

namespace tarvosen {

namespace {

using enum RowKind;
using enum CliOutput;

const std::array kRows = std::to_array<CommandRow>({
    {.key = "convert.nikon300.points",
     .menu = "convert.nikon",
     .caption = {msg::kCaptionConvertNikon300Points, "NIKON 300/400 RAW -> Pn, X, Y, Z, [C]"},
     .handler = Nikon300ToPointsCommand,
     .cliName = "nikon300-to-points",
     .cliSummary = "Convert Nikon 300/400 raw data to a point list.",
     .cliOutput = Workspace},
    {.key = "convert.points.dxf",
     .menu = "convert",
     .caption = {msg::kCaptionConvertPointsDxf, "Pn, X, Y, Z, [C] -> AutoCAD DXF drawing"},
     .handler = PointsToDxfCommand,
     .cliName = "points-to-dxf",
     .cliSummary = "Convert a point list to an AutoCAD DXF point drawing.",
     .cliOptions = PointListCliOptions,
     .cliOutput = Workspace},
    {.key = "convert.points.r5",
     .menu = "convert",
     .caption = {msg::kCaptionConvertPointsR5, "Pn, X, Y, Z, [C] -> R5"},
     .handler = PointsToR5Command,
     .cliName = "points-to-r5",
     .cliSummary = "Convert a point list to Zeiss R5 records.",
     .cliOptions = PointsToR5CliOptions,
     .cliOutput = Workspace},
    {.key = "convert.points.cor",
     .menu = "convert",
     .caption = {msg::kCaptionConvertPointsCor, "Pn, X, Y, Z, [C] -> EPSW *.COR"},
     .handler = PointsToCorCommand,
     .cliName = "points-to-cor",
     .cliSummary = "Convert a point list to an EPSW *.COR file.",
     .cliOptions = PointListCliOptions,
     .cliOutput = Workspace},
    {.key = "convert.points.org",
     .menu = "convert",
     .caption = {msg::kCaptionConvertPointsOrg, "Pn, X, Y, Z, [C] -> TOPMAP *.org"},
     .handler = PointsToOrgCommand,
     .cliName = "points-to-org",
     .cliSummary = "Convert a point list to a TOPMAP *.org file.",
     .cliOptions = PointListCliOptions,
     .cliOutput = Workspace},
});

}  // namespace

std::span<const CommandRow> PointCommandRows() { return kRows; }

namespace {

std::optional<LineAccount> AccountOfPointList(CommandContext& ctx, const tarvosen::Workspace& lines) {
    points::PointListReader reader(lines, PointListLayout::Automatic, TextsOf(ctx),
                                   DocumentFileName(ctx));
    if (points::RefusedAsPointList(ctx, reader)) return std::nullopt;
    points::PointRecord record;
    while (reader.ReadPointRecord(record)) {
    }
    return reader.account();
}

std::optional<LineAccount> AccountOfNikon300400(CommandContext& ctx, const tarvosen::Workspace& lines) {
    return points::AccountNikon300400Lines(lines, DocumentFileName(ctx));
}

// The 300/400 signature is told for certain; a point list by the look of its lines.
constexpr FormatCheck kFormatChecks[] = {
    {"Nikon 300/400 raw", points::IsNikon300400Raw, AccountOfNikon300400},
    {"point list", points::LooksLikePointList, AccountOfPointList},
};

}  // namespace

std::span<const FormatCheck> PointFormatChecks() { return kFormatChecks; }

}  // namespace tarvosen
