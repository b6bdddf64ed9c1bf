#include "points/point_commands.h"

#include <array>
#include <vector>

#include "app/conversion.h"
#include "base/errors.h"
#include "i18n/message_catalogue.h"
#include "points/nikon300_raw.h"
#include "points/point_exports.h"
#include "points/point_list_options.h"
#include "zeiss/r5_options.h"

namespace tarvosen {

namespace {

// Runs an export with room made first for the `room` lines it will write, so
// a long list is not moved again and again while its result grows.
// An empty input is refused first.
template <typename Body>
CommandStatus Export(CommandContext& ctx, const ConvertInPlaceSteps& steps, std::size_t room,
                     Body body) {
    if (RefuseEmptyInput(ctx, msg::kNoDataForConversion, kNoDataForConversion))
        return CommandStatus::Stopped;
    return ConvertInPlace(ctx, steps, [room, body](CommandContext& c, const auto& in) {
        c.workspace.reserve(room);
        return body(c, in);
    });
}

}  // namespace

std::span<const OptionField> PointListCliOptions() { return PointListOptionFields(); }

CommandStatus PointsToDxfCommand(CommandContext& ctx) {
    return Export(ctx, {.resetDocumentName = true}, points::DxfLineCount(ctx.workspace.view()),
                  points::ExportPointsToDxf);
}

CommandStatus PointsToR5Command(CommandContext& ctx) {
    return Export(ctx, {.resetDocumentName = true}, ctx.workspace.lineCount() + 1,
                  points::ExportPointsToR5);
}

std::span<const OptionField> PointsToR5CliOptions() {
    static const std::vector<OptionField> kOptions =
        PickOptions(std::array{R5OptionFields(), PointListOptionFields()}, {"keep-letters", "layout"});
    return kOptions;
}

CommandStatus PointsToCorCommand(CommandContext& ctx) {
    return Export(ctx, {.resetDocumentName = false}, 2 * ctx.workspace.lineCount(),
                  points::ExportPointsToCor);
}

CommandStatus PointsToOrgCommand(CommandContext& ctx) {
    return Export(ctx, {.resetDocumentName = false}, ctx.workspace.lineCount(),
                  points::ExportPointsToOrg);
}

CommandStatus Nikon300ToPointsCommand(CommandContext& ctx) {
    return Export(ctx, {.resetDocumentName = false}, ctx.workspace.lineCount(),
                  points::ConvertNikon300400ToPoints);
}

}  // namespace tarvosen
