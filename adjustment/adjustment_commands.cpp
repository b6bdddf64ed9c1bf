#include "adjustment/adjustment_commands.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "adjustment/adjustment_text.h"
#include "adjustment/cosa_export.h"
#include "adjustment/nikon_raw.h"
#include "adjustment/record_book.h"
#include "app/conversion.h"
#include "base/errors.h"
#include "app/line_account.h"
#include "adjustment/adjustment_options.h"
#include "base/calendar.h"
#include "i18n/message_catalogue.h"

namespace tarvosen {

namespace {

namespace fs = std::filesystem;

}  // namespace

CommandStatus NikonToCosaCommand(CommandContext& ctx) {
    if (RefuseEmptyInput(ctx, msg::kNoDataForConversion, kNoDataForConversion))
        return CommandStatus::Stopped;
    if (!ctx.user.showOptionDialog(kCosaExportDialog)) return CommandStatus::Cancelled;
    return ConvertInPlace(ctx, {.resetDocumentName = true}, AppendCosaObservations);
}

std::span<const OptionField> NikonToCosaCliOptions() { return CosaOptionFields(); }

CommandStatus RunTraverseExport(CommandContext& ctx) {
    const TraverseOptions& o = ctx.options.get<TraverseOptions>();
    // A bad increment stops everything before the workspace or any file changes.
    ParseHeightIncrement(o.heightIncrement);
    // So does a missing or broken template, before the text replaces the raw data.
    if (o.produceBook) CheckRecordBookTemplate(ctx);

    // The raw data are moved aside: the text takes the workspace's place, the
    // book still reads the raw data, and they go back when no text was written.
    Workspace raw;
    raw.takeFrom(ctx.workspace);
    bool textWritten = false;
    struct GiveBack {
        Workspace& raw;
        Workspace& workspace;
        const bool& textWritten;
        ~GiveBack() {
            if (!textWritten) workspace.takeFrom(raw);
        }
    } giveBack{raw, ctx.workspace, textWritten};

    TraverseReading reading;
    bool stopped = false;
    if (o.produceText) {
        textWritten = WriteAdjustmentText(ctx, raw, reading);
        stopped = !textWritten;
    }
    bool bookWritten = false;
    if (o.produceBook && !stopped) {
        std::optional<fs::path> book;
        if (!o.bookFile.empty())
            book = fs::path(o.bookFile);
        else
            book = ctx.user.chooseSaveFile(kRecordBookFilter, "xlsx");
        if (book) {
            bookWritten =
                static_cast<bool>(WriteRecordBook(ctx, raw, *book, !o.produceText, reading));
            stopped = !bookWritten;
        }
    }
    if (stopped) return CommandStatus::Stopped;
    if (!textWritten && !bookWritten) return CommandStatus::Done;  // no book file was chosen
    const MessageTexts texts = TextsOf(ctx);
    const std::string stations =
        CountText(texts, reading.stations, msg::kStationCount, "1 station", "%1 stations");
    NoteReadSummary(ctx, reading.account,
                    textWritten && bookWritten
                        ? texts(msg::kTraverseBothWritten,
                                "%1 written to the adjustment text and the record book", {stations})
                    : textWritten
                        ? texts(msg::kTraverseTextWritten, "%1 written to the adjustment text",
                                {stations})
                        : texts(msg::kTraverseBookWritten, "%1 written to the record book",
                                {stations}));
    return CommandStatus::Done;
}

CommandStatus NikonToTraverseCommand(CommandContext& ctx) {
    if (RefuseEmptyInput(ctx, msg::kNoNikonRawDataForConversion, kNoNikonRawDataForConversion))
        return CommandStatus::Stopped;
    if (!ctx.user.showOptionDialog(kTraverseExportDialog)) return CommandStatus::Cancelled;
    return RunTraverseExport(ctx);
}

std::span<const OptionField> NikonToTraverseCliOptions() { return TraverseOptionFields(); }

}  // namespace tarvosen
