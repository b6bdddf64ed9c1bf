// The command line reads its input and writes its result as it goes; the
// window holds both in memory. Both must write the same bytes and say the
// same things.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/file_commands.h"
#include "app/text_check.h"
#include "app/workspace.h"
#include "base/file_digest.h"
#include "points/point_commands.h"
#include "tests/support/test_context.h"
#include "zeiss/zeiss_commands.h"

namespace tarvosen {
namespace {

namespace fs = std::filesystem;
using test::TestContext;

struct ConversionRun {
    CommandStatus status;
    std::string output;
    std::vector<std::string> messages;
};

ConversionRun Convert(CommandHandler command, const fs::path& input, bool streamed) {
    TestContext t;
    const fs::path out = t.dir() / "result.out";
    t.state.streamFiles = streamed;
    if (streamed) t.state.resultFile = out;
    t.user.saveAnswers.push_back(out);
    EXPECT_TRUE(LoadDocument(t.ctx, input));
    ConversionRun run{command(t.ctx), {}, {}};
    // A conversion in place leaves its result in the workspace.
    if (run.status == CommandStatus::Done && !fs::exists(out)) t.workspace.save(out);
    if (fs::exists(out)) run.output = t.readFile(out);
    for (const auto& m : t.user.messages) run.messages.push_back(m.text);
    EXPECT_TRUE(fs::is_empty(t.dir()) || fs::exists(out)) << "a temporary was left behind";
    return run;
}

TEST(StreamedConversion, WritesAndSaysWhatTheRunInMemoryDoes) {
    const struct {
        CommandHandler command;
        const char* file;
    } cases[] = {
        {R5ToPointsCommand, "r5/tops-elta-r55.r5"},
        {R5ToDxfCommand, "r5/tops-elta-r55.r5"},
        {R5ToM5Command, "r5/tops-elta-r55.r5"},
        {M5ToR5Command, "m5/tops-elta-r55-R_E.m5"},
        {M5ToR5Command, "m5/geoeasy-trimble-m3-180416-1.m5"},
        {PointsToDxfCommand, "pointlist/bookcode-cass-campus.dat"},
        {PointsToR5Command, "pointlist/bezitopo-topo0-pnezd.asc"},
        {PointsToCorCommand, "pointlist/taheoport-333-space-sep.dat"},
        {PointsToOrgCommand, "pointlist/bookcode-cass-3333.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path input = test::CorpusFile(c.file);
        const ConversionRun inMemory = Convert(c.command, input, false);
        const ConversionRun streamed = Convert(c.command, input, true);
        EXPECT_EQ(streamed.status, inMemory.status);
        EXPECT_EQ(streamed.output, inMemory.output);
        EXPECT_EQ(streamed.messages, inMemory.messages);
    }
}

TEST(StreamedConversion, FileLinesSplitAsLoadDoesAcrossBlocks) {
    TestContext t;
    // More lines than one block holds, every kind of line end, a CR LF
    // astride the first megabyte read, blank lines, 8-bit bytes and a last
    // line without its end.
    std::string text;
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\n\r\n"};
    for (int i = 0; text.size() < (1u << 20) + 200000; ++i)
        text += "line " + std::to_string(i) + " \xb2\xe2" + ends[i % 4];
    text.insert((1u << 20) - 1, "\r\n");
    text += "last";
    const fs::path file = t.writeFile("lines.txt", text);

    std::string seen;
    Workspace streamed;
    streamed.openFile(file, [&](std::string_view piece) { seen += piece; });
    EXPECT_EQ(seen, text);
    const std::vector<std::string> expected = SplitLines(text);
    ASSERT_EQ(streamed.lineCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(streamed.line(i), expected[i]) << i;
    // Back to the start after the end, and a save that writes each line once.
    EXPECT_EQ(streamed.line(0), expected[0]);
    const fs::path copy = t.dir() / "copy.txt";
    streamed.save(copy);
    Workspace whole;
    whole.load(copy);
    EXPECT_EQ(whole.lines(), expected);

    // The digest and the text check over pieces agree with the whole.
    Sha256 digest;
    TextCheck check;
    for (std::size_t at = 0; at < text.size(); at += 4093) {
        digest.add(std::string_view(text).substr(at, 4093));
        check.add(std::string_view(text).substr(at, 4093));
    }
    EXPECT_EQ(digest.hex(), Sha256Hex(text));
    EXPECT_EQ(check.finish(), std::nullopt);
    std::string binary = text;
    binary[700001] = '\0';
    TextCheck binaryCheck;
    for (std::size_t at = 0; at < binary.size(); at += 65536)
        binaryCheck.add(std::string_view(binary).substr(at, 65536));
    EXPECT_EQ(binaryCheck.finish(), WhyNotText(binary));
    ASSERT_TRUE(WhyNotText(binary));
    EXPECT_NE(WhyNotText(binary)->find("byte 700002"), std::string::npos);
}

TEST(StreamedConversion, UnsavedResultLeavesTheOldFile) {
    TestContext t;
    const fs::path target = t.writeFile("points.txt", "old\r\n");
    {
        Workspace result;
        result.streamTo(target);
        result.append("new");
        EXPECT_EQ(result.lineCount(), 1u);
        EXPECT_THROW(result.line(0), std::logic_error);  // the line is on its way to the file
    }
    EXPECT_EQ(t.readFile(target), "old\r\n");
    Workspace result;
    result.streamTo(target);
    result.append("new");
    result.save(target);
    EXPECT_EQ(t.readFile(target), "new\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(t.dir()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tarvosen
