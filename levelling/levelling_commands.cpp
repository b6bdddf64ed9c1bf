#include "levelling/levelling_commands.h"

#include <charconv>

#include "app/conversion.h"
#include "base/errors.h"
#include "i18n/message_catalogue.h"
#include "levelling/checked_book.h"
#include "levelling/geo_book.h"
#include "levelling/m5_levelling_reader.h"
#include "levelling/network/tolerance_profile.h"
#include "levelling/record_book_command.h"
#include "levelling/survey_book.h"
#include "levelling/tolerance_classes.h"
#include "levelling/levelling_options.h"
#include "base/calendar.h"

namespace tarvosen {

namespace {

using levelling::BuildRecordBook;
using spreadsheet::SpreadsheetSession;

bool RefuseEmptyWorkspace(CommandContext& ctx) {
    return RefuseEmptyInput(ctx, msg::kNoDiniData, levelling::kNoDiniDataMessage);
}

}  // namespace

CommandStatus DiniBookCommand(CommandContext& ctx) {
    if (RefuseEmptyWorkspace(ctx)) return CommandStatus::Stopped;
    return BuildRecordBook(ctx, [&](SpreadsheetSession& session) {
        return std::make_unique<levelling::SurveyInstituteBook>(session, ctx.user, TextsOf(ctx));
    });
}

CommandStatus DiniBookCheckedCommand(CommandContext& ctx) {
    if (!ctx.user.showOptionDialog(kTolerancesDialog)) return CommandStatus::Cancelled;
    if (RefuseEmptyWorkspace(ctx)) return CommandStatus::Stopped;
    return BuildRecordBook(ctx, [&](SpreadsheetSession& session) {
        return std::make_unique<levelling::HighOrderBook>(
            session, ctx.user, ctx.options.get<ToleranceOptions>(), TextsOf(ctx));
    });
}
std::span<const OptionField> DiniBookCheckedCliOptions() { return ToleranceOptionFields(); }

CommandStatus DiniBookGeoCommand(CommandContext& ctx) {
    if (RefuseEmptyWorkspace(ctx)) return CommandStatus::Stopped;
    if (!ctx.user.showOptionDialog(kGeoBookDialog)) return CommandStatus::Cancelled;
    return BuildRecordBook(ctx, [&](SpreadsheetSession& session) {
        return std::make_unique<levelling::GeoInstituteBook>(
            session, ctx.user, ctx.options.get<GeoBookOptions>(), TextsOf(ctx));
    });
}
std::span<const OptionField> DiniBookGeoCliOptions() { return GeoBookOptionFields(); }

}  // namespace tarvosen
