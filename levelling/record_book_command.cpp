#include "levelling/record_book_command.h"

#include "app/app_state.h"
#include "app/load_checks.h"
#include "app/conversion.h"
#include "app/line_account.h"
#include "app/version.h"
#include "spreadsheet/provenance.h"
#include "zeiss/address_continuity.h"

namespace tarvosen::levelling {

CommandStatus BuildRecordBook(CommandContext& ctx, const BookFactory& makeBook) {
    const auto chosen = ctx.user.chooseSaveFile(kWorkbookFilter, kWorkbookExtension);
    if (!chosen) return CommandStatus::Cancelled;
    ReportLoadChecks(ctx, zeiss::DocumentFileName(ctx));

    spreadsheet::SpreadsheetSession session;
    session.NewWorkbook();
    const auto book = makeBook(session);
    LineAccount account;
    const ReadOutcome outcome =
        ReadLevelling(ctx, ctx.workspace, DocumentFileName(ctx), *book, account);
    if (outcome == ReadOutcome::Refused) return CommandStatus::Stopped;
    if (!CheckLinesUnderstood(ctx, account)) return CommandStatus::Stopped;
    // A book without a levelling line would be an empty workbook reported
    // as a finished conversion.
    const MessageTexts texts = TextsOf(ctx);
    if (outcome == ReadOutcome::NoLevellingLine) {
        RefuseInput(ctx, texts(msg::kNoLevellingLine,
                               "The %1 data holds no levelling line (no %2 followed by "
                               "observations); no workbook was written.",
                               {std::string(book->reader()->dataName),
                                std::string(book->reader()->lineStartName)}));
        return CommandStatus::Stopped;
    }
    // A sheet on which every reading was left out holds no station: a book
    // of such sheets only would be an empty book reported as written.
    const auto& empty = book->sheetsWithoutStation();
    if (!empty.empty()) {
        const std::string sheets = ListOf(empty, texts, true);
        if (static_cast<int>(empty.size()) == book->sheetCount()) {
            RefuseInput(ctx, texts(msg::kBookWithoutStation,
                                   "No levelling line has a station the book can place (sheets "
                                   "without a station: %1); no workbook was written.",
                                   {sheets}));
            return CommandStatus::Stopped;
        }
        ctx.user.warning(texts(msg::kSheetsWithoutStation,
                               "%1: sheets without a station (every reading of their line "
                               "left out): %2.",
                               {DocumentFileName(ctx), sheets}));
    }
    spreadsheet::RecordSources(session.Engine(), kApplicationTitle, kVersionText,
                               ctx.state.sourceFiles);
    session.SaveAs(*chosen, [&] { ctx.user.commitOutput(); });
    session.Close();
    NoteReadSummary(ctx, account,
                    book->sheetCount() == 1
                        ? texts(msg::kLevellingSheetWritten, "1 levelling line written")
                        : texts(msg::kLevellingSheetsWritten, "%1 levelling lines written",
                                {std::to_string(book->sheetCount())}));
    OfferToOpenWorkbook(ctx, *chosen, book->resultSentence(ctx));
    return CommandStatus::Done;
}

}  // namespace tarvosen::levelling
