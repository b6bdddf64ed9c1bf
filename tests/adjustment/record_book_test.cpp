#include "adjustment/record_book.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adjustment/adjustment_commands.h"
#include "base/errors.h"
#include "spreadsheet/spreadsheet_session.h"
#include "tests/support/child_process.h"
#include "tests/support/test_context.h"
#include "adjustment/adjustment_options.h"

namespace tarvosen {
namespace {

using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

std::string Obs(const std::string& point, const std::string& ha, const std::string& za,
                const std::string& sd = "100.000", const std::string& ht = "1.600") {
    return "SS," + point + "," + ht + "," + sd + "," + ha + "," + za + ",12:00:00,X";
}

// A regular station: backsight in faces I and II, then the foresight.
Lines Station(const std::string& name, const std::string& back, const std::string& fore,
              const std::string& height, const std::string& foresightDistance = "200.000") {
    return {"ST," + name + ",," + back + ",," + height + ",,0.0000", Obs(back, "0.0004", "89.5950"),
            Obs(back, "180.0002", "270.0016"),
            Obs(fore, "120.3012", "91.0000", foresightDistance, "1.700"),
            Obs(fore, "300.3008", "269.0020", foresightDistance, "1.700")};
}

Lines Join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Runs the export with the book only and opens the saved book.
class BookRun {
  public:
    explicit BookRun(const Lines& raw) {
        t.setLines(raw);
        t.options.get<TraverseOptions>().produceText = false;
        t.options.get<TraverseOptions>().bookFile = (t.dir() / "book.xlsx").string();
        t.options.get<TraverseOptions>().date = std::chrono::year_month_day{
            std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{8}};
    }
    void run() {
        ASSERT_EQ(RunTraverseExport(t.ctx), CommandStatus::Done);
        session.OpenWorkbook(t.dir() / "book.xlsx");
    }
    std::string at(std::string_view address) {
        return session.ActiveSheet().Range(address).ValueText();
    }
    // Cells of one row from column `first` to `last`, joined with "|".
    std::string row(int r, char first, char last) {
        std::string text;
        for (char c = first; c <= last; ++c)
            text += (c == first ? "" : "|") + at(std::string(1, c) + std::to_string(r));
        return text;
    }

    test::TestContext t;
    spreadsheet::SpreadsheetSession session;
};

TEST(RecordBook, WritesReadingsSumsMeansIndexErrorsAndAngles) {
    BookRun b({"ST,S1,,K0,,1.450,,0.0000", Obs("K0", "45.3058", "90.0010", "123.4567"),
               Obs("K0", "225.3102", "269.5956", "123.4567"), Obs("F", "100.0000", "90.0000", "0"),
               Obs("F", "280.0000", "270.0025", ""), "ST,S2,,S1,,1.5,,0.0000",
               Obs("S1", "0.0000", "90.0000"), Obs("S1", "180.0000", "270.0027"),
               Obs("K9", "10.0000", "90.0000", "0"), Obs("K9", "190.0000", "269.5933", "")});
    b.run();
    // Header: line name, date and instrument; the observer is not written.
    EXPECT_EQ(b.at("J1"), "DGDX");
    EXPECT_EQ(b.at("J2"), "2026/12/08");
    EXPECT_EQ(b.at("E3"), "DTM-330");
    // Backsight of S1: seconds sum 120, mean 45°31'00" (H9 31, H10 0), index
    // error 3", corrected zenith 90°00'07" (Q10 7, Q9 empty), 123.4567 m.
    EXPECT_EQ(b.row(9, 'A', 'H'), "S1|K0|I|45|30|58|120|31");
    EXPECT_EQ(b.row(10, 'A', 'H'), "1.45|1.6|II|225|31|2||0");
    EXPECT_EQ(b.row(9, 'M', 'Q'), "90|0|10|3|");
    EXPECT_EQ(b.row(10, 'M', 'Q'), "269|59|56||7");
    EXPECT_EQ(b.row(9, 'S', 'T'), "123|457");
    // Foresight: index error 12.5" gives 12; no distance leaves S and T empty.
    EXPECT_EQ(b.at("P11"), "12");
    EXPECT_EQ(b.row(11, 'S', 'T'), "|");
    EXPECT_EQ(b.row(12, 'S', 'T'), "|");
    EXPECT_EQ(b.row(12, 'J', 'L'), "54|29|0");
    // Second (last) station: 13.5" gives 14, −13.5" gives −14; the last
    // station's foresight distances are written as 0 and 0.
    EXPECT_EQ(b.at("P15"), "14");
    EXPECT_EQ(b.at("P17"), "-14");
    EXPECT_EQ(b.row(17, 'S', 'T'), "0|0");
    EXPECT_EQ(b.row(12, 'J', 'L'), "54|29|0");
    EXPECT_EQ(b.row(18, 'J', 'L'), "10|0|0");
    // Nothing shows the observer.
    for (int r = 1; r <= 20; ++r)
        for (char c = 'A'; c <= 'T'; ++c)
            ASSERT_NE(b.at(std::string(1, c) + std::to_string(r)), "GCZ");
}

TEST(RecordBook, NamesTheStationsAlongTheTraverse) {
    BookRun b(Join({Station("A", "K0", "X", "1.4"), Station("X", "A", "Y", "1.5"),
                    Station("Y", "X", "K9", "1.6")}));
    b.t.options.get<TraverseOptions>().heightIncrement = "0.15";
    b.run();
    EXPECT_EQ(b.row(9, 'A', 'B'), "A|K0");
    EXPECT_EQ(b.row(11, 'A', 'B'), "|DGDX01");
    EXPECT_EQ(b.at("B12"), "1.65");
    EXPECT_EQ(b.row(15, 'A', 'B'), "DGDX01|A");
    EXPECT_EQ(b.row(16, 'A', 'B'), "1.5|1.55");
    EXPECT_EQ(b.row(17, 'A', 'B'), "|Y");
    EXPECT_EQ(b.at("B18"), "1.75");
    EXPECT_EQ(b.row(21, 'A', 'B'), "Y|DGDX01");
    EXPECT_EQ(b.at("B22"), "1.65");
    EXPECT_EQ(b.row(23, 'A', 'B'), "|K9");
    // Backsight distances of every station after the first are not kept.
    EXPECT_EQ(b.row(15, 'S', 'T') + b.row(16, 'S', 'T'), "||");
    EXPECT_EQ(b.row(21, 'S', 'T') + b.row(22, 'S', 'T'), "||");
    EXPECT_EQ(b.row(9, 'S', 'T'), "100|0");
    EXPECT_EQ(b.row(17, 'S', 'T'), "200|0");
    // The empty template block is laid down below each station but the last.
    EXPECT_EQ(b.row(27, 'A', 'H'), "|||||||");
}

TEST(RecordBook, WholeSecondReadingsAndTheHourAndBacksightAbove180AreRight) {
    BookRun b({"ST,S1,,K0,,1.4,,0.0000", Obs("K0", "190.5958", "90.0000"),
               Obs("K0", "11.0000", "270.0000"), Obs("F", "253.4829", "90.0000"),
               Obs("F", "73.4831", "270.0000"), "ST,S2,,S1,,1.5,,0.0000",
               Obs("S1", "0.0000", "90.0000"), Obs("S1", "180.0000", "270.0000"),
               Obs("K9", "1.0000", "90.0000"), Obs("K9", "181.0000", "270.0000")});
    b.run();
    // 190°59'58" and 11°00'00" are one minute apart: 58 + 0 + 60.
    EXPECT_EQ(b.at("G9"), "118");
    EXPECT_EQ(b.row(9, 'D', 'F'), "190|59|58");
    // An odd whole-second reading comes back as itself.
    EXPECT_EQ(b.row(11, 'D', 'F'), "253|48|29");
    EXPECT_EQ(b.row(12, 'D', 'F'), "73|48|31");
    // Backsight face I above 180°: the mean direction is 190°59'59" (59 odd,
    // kept), the foresight's 253°48'30": the angle is 62°48'31", not 180° off.
    EXPECT_EQ(b.row(12, 'J', 'L'), "62|48|31");
}

TEST(RecordBook, ASingleStationKeepsItsNamesAndHeightsAsObserved) {
    BookRun b(Station("A", "K0", "K9", "1.4"));
    b.run();
    EXPECT_EQ(b.row(9, 'A', 'B'), "A|K0");
    EXPECT_EQ(b.row(10, 'A', 'B'), "1.4|1.6");
    EXPECT_EQ(b.row(11, 'A', 'B'), "|K9");
    EXPECT_EQ(b.row(12, 'A', 'B'), "|1.7");
    EXPECT_EQ(b.row(15, 'A', 'B'), "|");
}

TEST(RecordBook, MoreTargetsThanTwoLengthenTheBlockWithAWarning) {
    Lines first = Station("A", "K0", "X", "1.4");
    first.push_back(Obs("Z", "200.0000", "80.0000", "5"));
    first.push_back(Obs("Z", "20.0000", "280.0000", "5"));
    first.push_back(Obs("W", "210.0000", "80.0000"));  // a target without its second face
    BookRun b(Join({first, Station("X", "A", "K9", "1.5")}));
    b.run();
    EXPECT_EQ(b.row(13, 'B', 'D'), "Z|I|200");
    EXPECT_EQ(b.row(15, 'A', 'B'), "|");  // spare pair of the longer block
    EXPECT_EQ(b.row(17, 'A', 'B'), "X|A");
    EXPECT_EQ(b.at("B11"), "X");
    const auto warnings = b.t.user.texts(MessageKind::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"A\" (line 1)"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("More than two targets"), std::string::npos) << warnings[1];
}

TEST(RecordBook, AZenithOfExactly180DegreesIsFaceIHere) {
    BookRun b({"ST,A,,K0,,1.4,,0.0000", Obs("K0", "0.0000", "180.0000"),
               Obs("K0", "180.0000", "180.0010")});
    b.run();
    EXPECT_EQ(b.row(9, 'M', 'O'), "180|0|0");
    EXPECT_EQ(b.row(10, 'M', 'O'), "180|0|10");
}

TEST(RecordBook, OffersToOpenTheSavedBook) {
    BookRun b(Station("A", "K0", "K9", "1.4"));
    // The question in the window's language, GB, from the shipped catalogue.
    ASSERT_TRUE(b.t.catalogue.load(test::DataFile("messages.txt")));
    b.t.user.confirmAnswers = {true};
    b.run();
    ASSERT_EQ(b.t.user.questions.size(), 1u);
    EXPECT_EQ(b.t.user.questions[0], "文件转换完毕，结果文件存于：" +
                                         (b.t.dir() / "book.xlsx").string() +
                                         "文件中。是否用电子表格程序打开此结果文件？");
    EXPECT_EQ(b.t.user.opened, std::vector<fs::path>{b.t.dir() / "book.xlsx"});
    EXPECT_FALSE(b.t.user.progressActive);
}

TEST(RecordBook, NoSetUpOrNoTemplateSavesNothing) {
    BookRun none({"CO,comment", Obs("P", "1.0000", "90.0000")});
    EXPECT_EQ(RunTraverseExport(none.t.ctx), CommandStatus::Stopped);
    EXPECT_FALSE(fs::exists(none.t.dir() / "book.xlsx"));

    BookRun missing(Station("A", "K0", "K9", "1.4"));
    missing.t.options.get<TraverseOptions>().templateFile = (missing.t.dir() / "nothere.xlsx").string();
    EXPECT_THROW(RunTraverseExport(missing.t.ctx), FileError);
    EXPECT_FALSE(fs::exists(missing.t.dir() / "book.xlsx"));
}

// A template replaced by something that is no workbook stops the command,
// naming the template, before the adjustment text replaces the raw data.
TEST(RecordBook, ATemplateThatIsNoWorkbookStopsTheCommandBeforeAnythingChanges) {
    const std::string workbook = test::TestContext().readFile(test::DataFile("RIZUV.xlsx"));
    ASSERT_GT(workbook.size(), 1000u);
    const std::pair<const char*, std::string> broken[] = {
        {"a text file", "This is not a workbook.\r\n"},
        {"an empty file", ""},
        {"a cut-off zip", workbook.substr(0, workbook.size() / 2)},
    };
    for (const auto& [what, bytes] : broken) {
        SCOPED_TRACE(what);
        test::TestContext t;
        const Lines raw = Station("A", "K0", "K9", "1.4");
        t.setLines(raw);
        const fs::path templateFile = t.writeFile("RIZUV.xlsx", bytes);  // found in the start folder
        t.options.get<TraverseOptions>().bookFile = (t.dir() / "book.xlsx").string();
        try {
            RunTraverseExport(t.ctx);
            ADD_FAILURE() << "a broken template was used";
        } catch (const Failure& e) {
            EXPECT_EQ(e.problem().message.id, msg::kNotXlsxWorkbook) << e.what();
            EXPECT_EQ(e.problem().message.values, Lines{templateFile.string()});
        }
        EXPECT_EQ(t.workspace.lines(), raw);
        EXPECT_EQ(test::FolderListing(t.dir().string()), "RIZUV.xlsx");
    }
}

TEST(RecordBook, ABookInAFolderThatDoesNotExistIsRefusedByName) {
    BookRun b(Station("A", "K0", "K9", "1.4"));
    const fs::path target = b.t.dir() / "no-such-folder" / "book.xlsx";
    b.t.options.get<TraverseOptions>().bookFile = target.string();
    try {
        RunTraverseExport(b.t.ctx);
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const spreadsheet::SpreadsheetError& e) {
        EXPECT_EQ(e.problem().message.id, msg::kWorkbookFolderMissing) << e.what();
        EXPECT_EQ(e.problem().message.values,
                  (Lines{target.string(), target.parent_path().string()}));
    }
    EXPECT_FALSE(b.t.user.progressActive);
    EXPECT_EQ(test::FolderListing(b.t.dir().string()), "");
}

TEST(RecordBook, TheWindowAsksForTheBooksFileAndCancelWritesNoBook) {
    test::TestContext t;
    t.setLines(Station("A", "K0", "K9", "1.4"));
    t.user.saveAnswers = {std::nullopt};
    ASSERT_EQ(NikonToTraverseCommand(t.ctx), CommandStatus::Done);
    EXPECT_EQ(t.user.saveFilters, Lines{kRecordBookFilter});
    EXPECT_EQ(t.workspace.lineCount(), 21u);  // the adjustment text stays

    t.setLines(Station("A", "K0", "K9", "1.4"));
    t.user.saveAnswers = {t.dir() / "chosen"};
    ASSERT_EQ(NikonToTraverseCommand(t.ctx), CommandStatus::Done);
    EXPECT_TRUE(fs::exists(t.dir() / "chosen.xlsx"));
}

// Every instrument file converts, or is refused with a message: files without
// set-ups stop with one, odd records give warnings, nothing crashes. (The
// damaged DTM-322 sample is refused with an error, see RawUnits.)
TEST(RecordBook, TheInstrumentCorpusConvertsOrIsRefusedWithAMessage) {
    for (const char* file :
         {"nikon_raw/tops-nikon-dtm330.raw", "nikon_raw/taheoport-nivo3m-161226-1.raw",
          "nikon_raw/tops-nikon-npl350.raw", "nikon_raw/tops-nikon-npl352.raw",
          "nikon_raw/tops-trimble-m3-051012-1.raw", "nikon_raw/geoeasy-nikon-kismaros.nik"}) {
        test::TestContext t;
        t.workspace.load(test::CorpusFile(file));
        t.options.get<TraverseOptions>().bookFile = (t.dir() / "book.xlsx").string();
        const CommandStatus status = RunTraverseExport(t.ctx);
        if (status == CommandStatus::Done) {
            EXPECT_TRUE(fs::exists(t.dir() / "book.xlsx")) << file;
            EXPECT_GT(t.workspace.lineCount(), 6u) << file;
        } else {
            EXPECT_EQ(status, CommandStatus::Stopped) << file;
            EXPECT_FALSE(t.user.texts(MessageKind::Error).empty()) << file;
        }
    }
}

}  // namespace
}  // namespace tarvosen
