/*
 * Drives batch::runFileEngine with the stub ShiftEngine over text, SIMA and APA fixtures, and
 * compares the written bytes and the RunResult counts for each save format and save side. The run
 * helper opens a TextFileWriter on "temp", fills a RunContext from the fixture's options, view and
 * clock, and checks on return that the run closed the writer and cleared core::breakFlag. Naming,
 * the progress cadence and its captions, pacing through PacedRunView, and stopping through
 * core::breakFlag are each checked through RecordingView or ShownLog and a FakeClock. Test bodies
 * share the fixture's options and view, so each loop resets them before its next case.
 */
#include "batch/apa.h"
#include "batch/file_engine.h"
#include "batch/paced_view.h"
#include "core/shared_state.h"
#include "point_file_fixture.h"
#include "support/error_number.h"
#include "support/stub_file_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using batch_test::cp932;
using core::SaveFormat;
using core::SaveSide;
using testing_support::FakeClock;
using testing_support::RecordingView;
using testing_support::ShiftEngine;
using testing_support::shiftListingRow;
using testing_support::simaPointRecord;

// Directory of the fixture input files: points.txt, points.sim and points.apa.
const std::string dataDir = std::string(TOLV_TEST_DATA) + "/file_engine/";

// A listing row whose output X and Y are both the "-9999." failure marker.
std::string failedRow(const std::string& name, const std::string& x1, const std::string& y1, char d = ' ')
{
    return shiftListingRow(name, x1, y1, "-9999.", "-9999.", d);
}

// The check character is computed over the whole body, including its trailing ",,", and is placed
// before the final ",\r\n".
std::string apaPoint(const std::string& name, const std::string& x, const std::string& y)
{
    const std::string body = "G," + name + "," + x + "," + y + ",,";
    return body + batch::apaCheckChar(body) + ",\r\n";
}

// The two SIMA headers differ only in their data title. The output side names JGD2000 (世界測地系), and
// the input side names Tokyo (日本測地系).
const std::string simaHeaderJgd =
    "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,平面直角座標系(9系)\r\nZ00,/世界測地系 座標データ/,\r\nA00,\r\n";
const std::string simaHeaderTokyo =
    "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,平面直角座標系(9系)\r\nZ00,/日本測地系 座標データ/,\r\nA00,\r\n";
const std::string apaHeader = "A,02,Tolv TOOL 4,Ver.4.7.0,\r\n";

class FileEngineTest : public batch_test::PointFileTest {
protected:
    core::BatchOptions options;
    RecordingView view;
    FakeClock clock;

    // shownThrough lets a test put a ShownLog or a PacedRunView in place of the fixture's
    // RecordingView. The written bytes are read only after the run, since the run closes the
    // writer.
    batch::RunResult run(const std::string& input, batch::FileEngineSpec& engine, std::string& written,
                         batch::BatchRunView* shownThrough = nullptr)
    {
        const std::string out = path("temp");
        rt::TextFileWriter writer(out, rt::TextFileWriter::Mode::Output);
        batch::RunContext c;
        c.options = options;
        c.settings.zoneNo = 9;
        c.settings.inXyDecimals = 1;
        c.settings.outXyDecimals = 1;
        c.inputPath = input;
        c.output = &writer;
        c.view = shownThrough ? shownThrough : &view;
        c.clock = &clock;
        const batch::RunResult r = batch::runFileEngine(c, engine);
        EXPECT_FALSE(writer.isOpen()) << "the run closes the output";
        EXPECT_FALSE(core::breakFlag);
        written = bytesOf(out);
        return r;
    }
    batch::RunResult run(const std::string& input, std::string& written)
    {
        // This stub adds 100 to X and 200 to Y, as the expected rows show: 1000, 2000 becomes
        // 1100, 2200.
        ShiftEngine engine(100, 200);
        return run(input, engine, written);
    }
    // A text file of n points "x y Pk".
    std::string pointsFile(int n)
    {
        std::string bytes;
        // Line k is "k k Pk" with a CR LF ending, so every line is a point and the line count
        // equals n.
        for (int i = 1; i <= n; ++i) bytes += std::to_string(i) + " " + std::to_string(i) + " P" + std::to_string(i) + "\r\n";
        return writeBytes("n" + std::to_string(n) + ".txt", bytes);
    }
};

// ---- input kind × save format, exact bytes

struct KindFormatCase {
    // what labels the case, and fixture is a file in dataDir. points, failed and leftOut are the
    // RunResult counts the case expects.
    const char* what;
    const char* fixture;
    SaveFormat format;
    SaveSide side;
    const char* prefix;
    std::string expected;  // UTF-8; written in CP932
    int64_t points, failed, leftOut;
};

std::vector<KindFormatCase> kindFormatCases()
{
    // NEG is the point the stub fails. Listings keep its row with markers, while SIMA for the
    // output side and APA leave it out.
    const std::string textRows = shiftListingRow("P1", "1000.000", "2000.000", "1100.000", "2200.000") +
                                 failedRow("NEG", "-5.000", "7.500") +
                                 shiftListingRow("N3", "12.346", "-4.500", "112.346", "195.500");
    // Records that follow the points in a SIMA input are copied unchanged when SIMA is written
    // back out.
    const std::string simaRecordsAfterPoints = "D00,1,PARCEL,\r\nB01,5,P5,\r\nD99,\r\nF00,1,\r\nA99,\r\n";
    return {
        {"text to a blank listing: comment, non-numeric and empty lines skipped, the failed point kept",
         "points.txt", SaveFormat::Space, SaveSide::OutputSide, "", "stub header\r\n" + textRows, 3, 1, 0},
        {"text to a comma listing", "points.txt", SaveFormat::Comma, SaveSide::OutputSide, "",
         "stub header\r\n" + shiftListingRow("P1", "1000.000", "2000.000", "1100.000", "2200.000", ',') +
             failedRow("NEG", "-5.000", "7.500", ',') + shiftListingRow("N3", "12.346", "-4.500", "112.346", "195.500", ','),
         3, 1, 0},
        {"text to a tab listing", "points.txt", SaveFormat::Tab, SaveSide::OutputSide, "",
         "stub header\r\n" + shiftListingRow("P1", "1000.000", "2000.000", "1100.000", "2200.000", '\t') +
             failedRow("NEG", "-5.000", "7.500", '\t') + shiftListingRow("N3", "12.346", "-4.500", "112.346", "195.500", '\t'),
         3, 1, 0},
        {"text to SIMA, output side: the failed point left out, its number used", "points.txt", SaveFormat::Sima,
         SaveSide::OutputSide, "",
         simaHeaderJgd + simaPointRecord("1", "P1", "1100.000", "2200.000") + simaPointRecord("3", "N3", "112.346", "195.500") +
             "A99,\r\n",
         3, 1, 1},
        {"text to SIMA, input side: the failed point's input coordinates are written", "points.txt",
         SaveFormat::Sima, SaveSide::InputSide, "",
         simaHeaderTokyo + simaPointRecord("1", "P1", "1000.000", "2000.000") + simaPointRecord("2", "NEG", "-5.000", "7.500") +
             simaPointRecord("3", "N3", "12.346", "-4.500") + "A99,\r\n",
         3, 1, 0},
        {"text to APA: blanks removed, the failed point left out", "points.txt", SaveFormat::Apa,
         SaveSide::OutputSide, "",
         apaHeader + apaPoint("P1", "1100.000", "2200.000") + apaPoint("N3", "112.346", "195.500") + "Z,&,\r\n", 3,
         1, 1},
        {"SIMA to a listing: points by position (empty name, height), 'a01' and parcels are no points",
         "points.sim", SaveFormat::Space, SaveSide::OutputSide, "",
         "stub header\r\n" + shiftListingRow("P5", "1000.000", "2000.000", "1100.000", "2200.000") +
             shiftListingRow("", "1100.000", "2100.000", "1200.000", "2300.000") +
             shiftListingRow("H", "1200.000", "2200.000", "1300.000", "2400.000") + failedRow("NEG", "-5.000", "7.500"),
         4, 1, 0},
        {"SIMA to SIMA, output side: records copied byte for byte, the engine's G00 and data title in place "
         "of the input's, numbers kept, the failed point left out",
         "points.sim", SaveFormat::Sima, SaveSide::OutputSide, "",
         "Z00,/OTHER DATA/,\r\nG00,03,平面直角座標系(9系)\r\nZ00,/世界測地系 座標データ/,\r\nA00,\r\n" +
             simaPointRecord("5", "P5", "1100.000", "2200.000") + simaPointRecord("7", "", "1200.000", "2300.000") +
             "a01,8,lower,1.0,2.0,,\r\n" + simaPointRecord("9", "H", "1300.000", "2400.000") + simaRecordsAfterPoints,
         4, 1, 1},
        {"SIMA to SIMA, input side: the input's header stays", "points.sim", SaveFormat::Sima, SaveSide::InputSide,
         "",
         "Z00,/OTHER DATA/,\r\nG00,03,日本測地系(9系)\r\nZ00,/日本測地系 座標データ/,\r\nA00,\r\n" +
             simaPointRecord("5", "P5", "1000.000", "2000.000") + simaPointRecord("7", "", "1100.000", "2100.000") +
             "a01,8,lower,1.0,2.0,,\r\n" + simaPointRecord("9", "H", "1200.000", "2200.000") +
             simaPointRecord("10", "NEG", "-5.000", "7.500") + simaRecordsAfterPoints,
         4, 1, 0},
        {"SIMA to SIMA renamed: a fresh header, numbers by count, no records copied", "points.sim",
         SaveFormat::Sima, SaveSide::OutputSide, "K",
         simaHeaderJgd + simaPointRecord("1", "KP5", "1100.000", "2200.000") + simaPointRecord("2", "K", "1200.000", "2300.000") +
             simaPointRecord("3", "KH", "1300.000", "2400.000") + "A99,\r\n",
         4, 1, 1},
        {"SIMA to APA", "points.sim", SaveFormat::Apa, SaveSide::OutputSide, "",
         apaHeader + apaPoint("P5", "1100.000", "2200.000") + apaPoint("", "1200.000", "2300.000") +
             apaPoint("H", "1300.000", "2400.000") + "Z,&,\r\n",
         4, 1, 1},
        {"APA to a listing: check characters ',' and ' ', bare lines, an empty name (LF, no last line end)",
         "points.apa", SaveFormat::Space, SaveSide::OutputSide, "",
         "stub header\r\n" + shiftListingRow("P1", "1000.000", "2000.000", "1100.000", "2200.000") +
             shiftListingRow("C109", "1500.000", "2503.000", "1600.000", "2703.000") +
             shiftListingRow("C100", "1500.000", "2500.000", "1600.000", "2700.000") +
             shiftListingRow("BARE", "1.000", "2.000", "101.000", "202.000") + shiftListingRow("", "3.000", "4.000", "103.000", "204.000"),
         5, 0, 0},
        {"APA to APA: a new header and check characters", "points.apa", SaveFormat::Apa, SaveSide::OutputSide, "",
         apaHeader + apaPoint("P1", "1100.000", "2200.000") + apaPoint("C109", "1600.000", "2703.000") +
             apaPoint("C100", "1600.000", "2700.000") + apaPoint("BARE", "101.000", "202.000") +
             apaPoint("", "103.000", "204.000") + "Z,&,\r\n",
         5, 0, 0},
        {"APA to SIMA: a fresh header", "points.apa", SaveFormat::Sima, SaveSide::InputSide, "",
         simaHeaderTokyo + simaPointRecord("1", "P1", "1000.000", "2000.000") + simaPointRecord("2", "C109", "1500.000", "2503.000") +
             simaPointRecord("3", "C100", "1500.000", "2500.000") + simaPointRecord("4", "BARE", "1.000", "2.000") +
             simaPointRecord("5", "", "3.000", "4.000") + "A99,\r\n",
         5, 0, 0},
    };
}

// options and view are reset before each case, so a prefix, side or recorded call from one case
// cannot leak into the next.
TEST_F(FileEngineTest, WritesEveryInputKindInEverySaveFormat)
{
    for (const KindFormatCase& c : kindFormatCases()) {
        SCOPED_TRACE(c.what);
        options = {};
        options.saveFormat = c.format;
        options.saveSide = c.side;
        options.namePrefix = c.prefix;
        view = {};
        std::string written;
        const batch::RunResult r = run(dataDir + c.fixture, written);
        EXPECT_EQ(written, cp932(c.expected));
        EXPECT_EQ(r.end, batch::RunEnd::Finished);
        EXPECT_EQ(r.points, c.points);
        EXPECT_EQ(r.failedPoints, c.failed);
        EXPECT_EQ(r.pointsLeftOut, c.leftOut);
        // A finished run shows the stop button at the start and hides it at the end.
        EXPECT_EQ(view.stopButton, (std::vector<bool>{true, false}));
    }
}

TEST_F(FileEngineTest, InputKindByTheLastFourCharactersInAnyCase)
{
    // Only the last four characters decide the kind, in any case. ".sima" ends in "sima" and "sim"
    // is too short, so both read as text, while ".apa" is exactly four characters and reads as
    // APA.
    EXPECT_EQ(batch::inputKindOf("a/B.SIM"), batch::InputKind::Sima);
    EXPECT_EQ(batch::inputKindOf("x.Apa"), batch::InputKind::Apa);
    EXPECT_EQ(batch::inputKindOf("x.sima"), batch::InputKind::Text);
    EXPECT_EQ(batch::inputKindOf("sim"), batch::InputKind::Text);
    EXPECT_EQ(batch::inputKindOf(".apa"), batch::InputKind::Apa);

    // an engine of text input reads a ".sim" file through the pattern (here: nothing numeric)
    ShiftEngine textOnly(0, 0);
    // With textOnly set, the engine reads the .sim file through the text pattern. None of its
    // lines parse as a point, so only the stub header is written.
    textOnly.textOnly = true;
    std::string written;
    EXPECT_EQ(run(dataDir + "points.sim", textOnly, written).points, 0);
    EXPECT_EQ(written, "stub header\r\n");
}

TEST_F(FileEngineTest, EmptyInputGivesTheHeaderAndTheEndRecord)
{
    const std::string empty = writeBytes("empty.txt", "");
    // A BOM, then "Z,&," and an empty line, with LF endings: two lines in total and no point.
    const std::string onlyComments = writeBytes("comments.apa", "\xEF\xBB\xBFZ,&,\n\n");
    std::string written;
    options.saveFormat = SaveFormat::Sima;
    // An empty file still writes the SIMA header and the A99 end record.
    EXPECT_EQ(run(empty, written).lines, 0);
    EXPECT_EQ(written, cp932(simaHeaderJgd + "A99,\r\n"));
    // The bar's maximum is raised from zero lines to 1.
    EXPECT_EQ(view.maximum, 1) << "the bar's maximum is at least 1";
    options.saveFormat = SaveFormat::Apa;
    EXPECT_EQ(run(onlyComments, written).lines, 2);
    // The input's own "Z,&," is not a point. The output holds only the new APA header and its end
    // record.
    EXPECT_EQ(written, apaHeader + "Z,&,\r\n");
}

TEST_F(FileEngineTest, OneLineRuleForTheCountAndTheRun)
{
    EXPECT_EQ(batch::countInputLines(writeBytes("a", "")), 0);
    // The BOM is not counted. CR LF, LF and an unterminated last line each end a line, and the
    // empty line counts too, giving 4.
    EXPECT_EQ(batch::countInputLines(writeBytes("b", "\xEF\xBB\xBF" "1 2 A\r\n\r\n3 4 B\n5 6 C")), 4);
    EXPECT_EQ(batch::countInputLines(writeBytes("c", "\n\n")), 2);
    // A missing input surfaces as error number 53 from the count.
    EXPECT_EQ(testing_support::errorNumberOf([&] { batch::countInputLines(path("missing")); }), 53);

    std::string written;
    // The run counts lines the same way: four lines, of which the empty one is not a point, so 3
    // points and a bar maximum of 4.
    const batch::RunResult r = run(path("b"), written);
    EXPECT_EQ(r.lines, 4);
    EXPECT_EQ(r.points, 3);
    EXPECT_EQ(view.maximum, 4);
    // The output ends in CR LF even though the input's last line had no ending.
    EXPECT_EQ(written.substr(written.size() - 2), "\r\n");
}

// Two point files in UTF-8, each saved with the byte-order mark, joined byte for byte (copy /b a+b, cat):
// the second mark opens a line in the middle of the file, and that line's point reads as every other.
TEST_F(FileEngineTest, TwoMarkedUtf8FilesJoinedReadEveryPoint)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::string a = "1000 2000 基準点\r\n1001 2001 測点\r\n";
    const std::string b = "12.3456 -4.5 道路\r\n13 -5 東京都\r\n";
    std::string joined, copy;
    EXPECT_EQ(run(writeBytes("joined.txt", mark + a + mark + b), joined).points, 4);
    EXPECT_EQ(run(writeBytes("copy.txt", cp932(a + b)), copy).points, 4);
    // The joined input, with a second BOM in the middle, gives exactly the bytes of the same
    // points supplied as CP932 text.
    EXPECT_EQ(joined, copy);
}

// ---- naming

TEST(PointNamer, NamesByPrefixTrimmedNameSuffixOrSerialNumber)
{
    struct Case {
        const char* what;
        bool serial;
        double start;
        std::string prefix, suffix, input;
        int64_t before;
        std::string expected;  // UTF-8
    };
    // Serial names are start plus before: 100 + 2 gives 102 and 1.5 + 2 gives 3.5. A start of
    // 4294967296 plus 1 gives 4294967297, past 32 bits.
    const Case cases[] = {
        {"outer blanks removed", false, 1, "K", "", " 12 ", 5, "K12"},
        {"inner blanks and a tab kept", false, 1, "", "-a", "\tA B ", 0, "\tA B-a"},
        {"empty name", false, 1, "", "", "   ", 0, ""},
        {"double-byte prefix and name", false, 1, "点", "", "境界", 0, "点境界"},
        {"serial from 100", true, 100, "P-", "a", "ignored", 0, "P-100a"},
        {"serial from 100, third point", true, 100, "P-", "a", "ignored", 2, "P-102a"},
        {"start 1.5", true, 1.5, "", "", "", 0, "1.5"},
        {"start 1.5, third point", true, 1.5, "", "", "", 2, "3.5"},
        {"empty start box", true, 0, "", "", "", 0, "0"},
        {"negative start", true, -2, "", "", "", 1, "-1"},
        {"beyond 32 bits", true, 4294967296.0, "", "", "", 1, "4294967297"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::BatchOptions o;
        o.serialNumbering = c.serial;
        o.startNumber = c.start;
        o.namePrefix = c.prefix;
        o.nameSuffix = c.suffix;
        const batch::PointNamer namer(o);
        // The namer renames whenever serial numbering is on or there is a prefix or a suffix.
        EXPECT_EQ(namer.renames(), c.serial || !c.prefix.empty() || !c.suffix.empty());
        // compose replaces whatever text the name held before.
        std::string name = "left over";
        namer.compose(name, cp932(c.input), c.before);
        EXPECT_EQ(name, cp932(c.expected));
    }
}

TEST_F(FileEngineTest, SerialNamesFromStartNumberOnePointFiveWithAFailedPointLeftOutOfSima)
{
    options.saveFormat = SaveFormat::Sima;
    options.serialNumbering = true;
    options.startNumber = 1.5;
    std::string written;
    // The names 1.5, 2.5 and 3.5 follow line order. The failed second point takes 2.5 and number
    // 2, and SIMA leaves it out.
    const batch::RunResult r = run(dataDir + "points.txt", written);
    EXPECT_EQ(written, cp932(simaHeaderJgd + simaPointRecord("1", "1.5", "1100.000", "2200.000") +
                             simaPointRecord("3", "3.5", "112.346", "195.500") + "A99,\r\n"))
        << "the left-out point uses name 2.5 and number 2";
    EXPECT_EQ(r.pointsLeftOut, 1);

    options.saveFormat = SaveFormat::Space;
    // A start of 0 numbers the points 0, 1 and 2, and the listing keeps the failed one.
    options.startNumber = 0;  // an empty box
    run(dataDir + "points.txt", written);
    EXPECT_EQ(written, "stub header\r\n" + shiftListingRow("0", "1000.000", "2000.000", "1100.000", "2200.000") +
                           failedRow("1", "-5.000", "7.500") + shiftListingRow("2", "12.346", "-4.500", "112.346", "195.500"));
}

// ---- progress

TEST(BatchProgress, CaptionsOfElapsedAndRemainingTime)
{
    // Whole seconds are written as h:mm:ss. 3725.9 drops its fraction and gives 1:02:05, hours do
    // not wrap at 24, and a negative time shows as zero.
    EXPECT_EQ(batch::BatchProgress::clockText(65), "0:01:05");
    EXPECT_EQ(batch::BatchProgress::clockText(3725.9), "1:02:05");
    EXPECT_EQ(batch::BatchProgress::clockText(36000 * 3), "30:00:00");
    EXPECT_EQ(batch::BatchProgress::clockText(-1), "0:00:00");

    RecordingView view;
    FakeClock clock;
    clock.now = 1000;
    batch::BatchProgress p(view, clock);
    // 30 s after the start, 600 of 1200 lines are done. The remaining time is 30 × (1200 − 600) /
    // 600, which is 30 s.
    p.start(1200);
    clock.now = 1030;
    p.afterLine(600);
    ASSERT_EQ(view.captions.size(), 1u);
    EXPECT_EQ(view.captions[0].elapsed, "経過時間 0:00:30");
    EXPECT_EQ(view.captions[0].remaining, "残り時間 0:00:30");
    EXPECT_EQ(view.captions[0].count, "600／1200");

    // the finish shows the elapsed time of the last update, not the clock's
    clock.now = 5000;
    // The finish reuses the elapsed time of the last update, not the clock's 5000.
    p.finish(1200);
    EXPECT_EQ(view.captions.back().elapsed, "経過時間 0:00:30");
    EXPECT_EQ(view.captions.back().remaining, "残り時間 0:00:00");
    EXPECT_EQ(view.captions.back().count, "1200／1200");
    EXPECT_EQ(view.values.back(), 1200);

    // with no update the finish reads the clock once more
    RecordingView small;
    batch::BatchProgress q(small, clock);
    q.start(5);
    clock.now = 5065;
    // Five lines stay below the 10-line caption step, so no caption is shown before the finish.
    for (int n = 1; n <= 5; ++n) q.afterLine(n);
    EXPECT_TRUE(small.captions.empty());
    q.finish(5);
    // 5065 − 1000 is 65 s, shown as 0:01:05.
    EXPECT_EQ(small.captions.back().elapsed, "経過時間 0:01:05");
}

TEST_F(FileEngineTest, ProgressCadenceOnSmallAndLargeFiles)
{
    struct Case {
        int lines;
        size_t values, captions, pumps;
    };
    // values, captions and pumps during the run, then the finish's one value and captions
    for (const Case& c : {Case{1000, 1000, 100, 1000}, Case{1001, 10, 10, 10}, Case{1200, 12, 12, 12}}) {
        SCOPED_TRACE(c.lines);
        view = {};
        std::string written;
        run(pointsFile(c.lines), written);
        EXPECT_EQ(view.maximum, c.lines);
        // One more value and one more set of captions are added by the finish.
        ASSERT_EQ(view.values.size(), c.values + 1);
        ASSERT_EQ(view.captions.size(), c.captions + 1);
        EXPECT_EQ(view.pumps, static_cast<int>(c.pumps));
        EXPECT_EQ(view.values.back(), c.lines) << "the finish sets the bar to its maximum";
        EXPECT_EQ(view.captions.back().count, std::to_string(c.lines) + "／" + std::to_string(c.lines));
        EXPECT_EQ(view.captions.back().remaining, "残り時間 0:00:00");
        if (c.lines == 1000) {
            EXPECT_EQ(view.values[0], 1);
            EXPECT_EQ(view.captions[0].count, "10／1000");
        } else {
            EXPECT_EQ(view.values[0], 100);
            EXPECT_EQ(view.values[9], 1000);
            EXPECT_EQ(view.captions[0].count, "100／" + std::to_string(c.lines));
        }
        if (c.lines == 1200) {
            // The third caption comes at the 300th line.
            EXPECT_EQ(view.captions[2].count, "300／1200");
        }
    }
}

TEST_F(FileEngineTest, FormatConversionFinishLeavesTheLabels)
{
    // With finishSetsProgress false, the finish writes no final value or captions.
    struct KeepsLabels : ShiftEngine {
        KeepsLabels() : ShiftEngine(0, 0) {}
        bool finishSetsProgress() const override { return false; }
    } engine;
    std::string written;
    run(pointsFile(1001), written);
    const size_t captions = view.captions.size(), values = view.values.size();
    view = {};
    run(pointsFile(1001), engine, written);
    // The run has one fewer caption set and one fewer value, and the bar stays at 1000, the last
    // 100th line of 1001.
    EXPECT_EQ(view.captions.size(), captions - 1);
    EXPECT_EQ(view.values.size(), values - 1);
    EXPECT_EQ(view.values.back(), 1000);
}

// ---- progress served by time (the window's PacedRunView)

// Everything the window was shown, in order: "max n", "value n", "captions e|r|c", "pump", "stop on/off",
// "pointer".
struct ShownLog : testing_support::RecordingView {
    // Each call the window receives is logged in order. The overrides that also call the base
    // class keep RecordingView's values, captions and pump counts up to date.
    std::vector<std::string> log;
    void setProgressMaximum(int64_t m) override { log.push_back("max " + std::to_string(m)); }
    void setProgressValue(int64_t v) override
    {
        RecordingView::setProgressValue(v);
        log.push_back("value " + std::to_string(v));
    }
    void setProgressCaptions(const std::string& e, const std::string& r, const std::string& c) override
    {
        RecordingView::setProgressCaptions(e, r, c);
        log.push_back("captions " + e + "|" + r + "|" + c);
    }
    void pumpEvents() override
    {
        log.push_back("pump");
        RecordingView::pumpEvents();
    }
    void showStopButton(bool visible) override { log.push_back(visible ? "stop on" : "stop off"); }
    void restoreDefaultPointer() override { log.push_back("pointer"); }
};

// With a zero interval, the paced view passes every call straight through, so its log must match a
// run shown directly.
TEST_F(FileEngineTest, WithoutAPauseEveryProgressPointReachesTheWindow)
{
    for (const int lines : {25, 1200}) {
        SCOPED_TRACE(lines);
        ShiftEngine engine(100, 200);
        std::string written;
        ShownLog direct;
        run(pointsFile(lines), engine, written, &direct);
        ShownLog shown;
        testing_support::FakeClock paceClock;
        paceClock.step = 0.5;
        batch::PacedRunView paced(shown, paceClock, 0);
        run(pointsFile(lines), engine, written, &paced);
        EXPECT_EQ(shown.log, direct.log);
    }
}

// The frame pumps on every progress point, and the window yields at every 8th of them. 1000 frame
// points give 125 window yields, and 50 give 6.
TEST_F(FileEngineTest, PacedWindowIsShownTheRuleLinesValuesByTime)
{
    struct Case {
        int lines;
        int64_t valueStep;        // the rule's lines: every line, or every 100th
        int64_t captionStep;      // captions every 10th, or every 100th
        size_t framePumps;        // the frame's progress points
    };
    // the pacing clock moves 1/64 s at every reading and the window asks for 1/8 s: the window yields
    // after every 8th progress point of the frame
    for (const Case& c : {Case{1000, 1, 10, 1000}, Case{5000, 100, 100, 50}}) {
        SCOPED_TRACE(c.lines);
        ShiftEngine engine(100, 200);
        ShownLog shown;
        testing_support::FakeClock paceClock;
        paceClock.step = 1.0 / 64;
        batch::PacedRunView paced(shown, paceClock, 1.0 / 8);
        std::string written;
        const batch::RunResult r = run(pointsFile(c.lines), engine, written, &paced);
        EXPECT_EQ(r.end, batch::RunEnd::Finished);
        EXPECT_EQ(shown.pumps, static_cast<int>(c.framePumps / 8));
        ASSERT_EQ(shown.log.front(), "stop on");
        EXPECT_EQ(shown.log[1], "max " + std::to_string(c.lines)) << "the maximum at the start, before any yield";
        EXPECT_EQ(shown.log.back(), "stop off");

        // at each yield the window holds the latest bar value and count of the rule's lines: the 8th, 16th, …
        // progress point's value and the count of the last captioned line up to it
        int yields = 0;
        int64_t value = -1;
        std::string count;
        for (const std::string& entry : shown.log) {
            if (entry.starts_with("value ")) value = std::stoll(entry.substr(6));
            if (entry.starts_with("captions ")) count = entry.substr(entry.rfind('|') + 1);
            if (entry != "pump") continue;
            ++yields;
            SCOPED_TRACE(yields);
            // For 5000 lines, the second yield comes at 2 × 8 × 100, which is value 1600, with
            // count "1600／5000". For 1000 lines, the first yield comes at value 8, before any
            // caption, so the count is still empty.
            EXPECT_EQ(value, yields * 8 * c.valueStep);
            const int64_t captioned = value / c.captionStep * c.captionStep;
            EXPECT_EQ(count, captioned == 0 ? "" : std::to_string(captioned) + "／" + std::to_string(c.lines));
        }
        EXPECT_EQ(yields, shown.pumps);
        // the finish: the same final values as a window shown every point
        EXPECT_EQ(shown.values.back(), c.lines);
        EXPECT_EQ(shown.captions.back().count, std::to_string(c.lines) + "／" + std::to_string(c.lines));
        EXPECT_EQ(shown.captions.back().remaining, "残り時間 0:00:00");
        // A direct run of the same file must show the same final elapsed time. The paced run's
        // bytes must equal what the direct run wrote to "temp".
        view = {};
        run(pointsFile(c.lines), engine, written);
        EXPECT_EQ(shown.captions.back().elapsed, view.captions.back().elapsed);
        EXPECT_EQ(written, bytesOf(path("temp")));
    }
}

TEST_F(FileEngineTest, PacedWindowSeesAStopAtItsNextYield)
{
    // a small file yields after every line, the window after every 8th of those; the stop pressed in the
    // window's second yield ends the run before line 17
    for (const SaveFormat format : {SaveFormat::Space, SaveFormat::Sima}) {
        options.saveFormat = format;
        ShownLog shown;
        int windowYields = 0;
        shown.onPump = [&] {
            if (++windowYields == 2) core::breakFlag = true;
        };
        testing_support::FakeClock paceClock;
        paceClock.step = 1.0 / 64;
        batch::PacedRunView paced(shown, paceClock, 1.0 / 8);
        ShiftEngine engine(100, 200);
        std::string written;
        const batch::RunResult r = run(pointsFile(100), engine, written, &paced);
        EXPECT_EQ(r.end, batch::RunEnd::Stopped);
        EXPECT_EQ(r.lines, 16) << "the stop is seen before the line after the window's second yield";
        EXPECT_EQ(shown.values, (std::vector<int64_t>{8, 16}));
        ASSERT_EQ(shown.captions.size(), 1u);
        EXPECT_EQ(shown.captions[0].count, "10／100");
        EXPECT_EQ(shown.log.back(), "pointer");
        EXPECT_FALSE(core::breakFlag);
    }
}

TEST_F(FileEngineTest, PacedWindowShowsTheLastRuleLineBeforeAStop)
{
    // the stop comes from outside the window's yields (the kept values are handed on with the pointer)
    ShownLog shown;
    testing_support::FakeClock paceClock;  // stands still: the window never yields during the run
    batch::PacedRunView paced(shown, paceClock, 1.0);
    struct StopAfter : ShiftEngine {
        StopAfter() : ShiftEngine(100, 200) {}
        int points = 0;
        void convert(const batch::PointTextPoint& point, batch::PointResult& result) override
        {
            ShiftEngine::convert(point, result);
            // The stop is raised inside the 345th conversion, outside any window yield.
            if (++points == 345) core::breakFlag = true;
        }
    } engine;
    std::string written;
    const batch::RunResult r = run(pointsFile(1200), engine, written, &paced);
    EXPECT_EQ(r.end, batch::RunEnd::Stopped);
    EXPECT_EQ(r.lines, 345);
    EXPECT_EQ(shown.pumps, 0);
    // With no yield, the window receives only the last values it kept, handed on with the pointer
    // restore. For 1200 lines that is the 300th line, the last 100th step before 345.
    EXPECT_EQ(shown.values, std::vector<int64_t>{300});
    ASSERT_EQ(shown.captions.size(), 1u);
    EXPECT_EQ(shown.captions[0].count, "300／1200");
    EXPECT_EQ(shown.log.back(), "pointer");
}

// ---- stop

TEST_F(FileEngineTest, StopBeforeALineAndDuringTheLast)
{
    const std::string input = pointsFile(20);
    // stopAfter 0 sets the flag before the run, and the run clears it at its start. Any other
    // value stops once the bar reaches that line, since 20 lines pump on every line.
    for (const int stopAfter : {0, 7, 20}) {
        SCOPED_TRACE(stopAfter);
        for (const SaveFormat format : {SaveFormat::Space, SaveFormat::Sima, SaveFormat::Apa}) {
            options.saveFormat = format;
            view = {};
            view.onPump = [&] {
                if (view.values.back() == stopAfter) core::breakFlag = true;
            };
            if (stopAfter == 0) core::breakFlag = true;  // pressed during an earlier run: cleared at the start
            std::string written;
            const batch::RunResult r = run(input, written);
            if (stopAfter == 0) {
                EXPECT_EQ(r.end, batch::RunEnd::Finished);
                EXPECT_EQ(r.lines, 20);
                continue;
            }
            EXPECT_EQ(r.end, batch::RunEnd::Stopped);
            EXPECT_EQ(r.lines, stopAfter) << "no line is read after the stop";
            EXPECT_EQ(r.points, stopAfter);
            EXPECT_EQ(view.pointerRestored, 1);
            EXPECT_EQ(view.stopButton, std::vector<bool>{true}) << "the stop button is the caller's to hide";
            // Captions come every 10th line, so a stop after 7 lines shows none and one after 20
            // shows two. No final captions are added.
            EXPECT_EQ(view.captions.size(), static_cast<size_t>(stopAfter / 10)) << "no final captions";
            EXPECT_FALSE(written.ends_with("A99,\r\n")) << "no end record";
            EXPECT_FALSE(written.ends_with("Z,&,\r\n"));
            size_t lines = 0;
            for (const char ch : written) lines += ch == '\n';
            // The header is four records for SIMA and one line for the listing and APA. After it
            // comes one line per point read before the stop.
            const size_t header = format == SaveFormat::Sima ? 4 : 1;
            EXPECT_EQ(lines, header + static_cast<size_t>(stopAfter));
        }
    }
}

TEST_F(FileEngineTest, ARunStartsWithTheStopFlagsCleared)
{
    // Both flags are set before the run, and both must be cleared at its start.
    core::breakFlag = true;
    core::runStopped = true;
    std::string written;
    EXPECT_EQ(run(pointsFile(3), written).end, batch::RunEnd::Finished);
    EXPECT_FALSE(core::runStopped);
}

TEST_F(FileEngineTest, ErrorsReachTheCaller)
{
    std::string written;
    EXPECT_EQ(testing_support::errorNumberOf([&] { run(path("missing.txt"), written); }), 53);
}

TEST_F(FileEngineTest, TakesTheCallersLineCount)
{
    const std::string out = path("temp");
    rt::TextFileWriter writer(out, rt::TextFileWriter::Mode::Output);
    batch::RunContext c;
    c.inputPath = pointsFile(3);
    c.output = &writer;
    c.view = &view;
    c.clock = &clock;
    // The caller's count of 7 is used in place of counting the file. It sets the bar maximum, and
    // the final count reads 3 of 7.
    c.knownLineCount = 7;
    ShiftEngine engine(0, 0);
    batch::runFileEngine(c, engine);
    EXPECT_EQ(view.maximum, 7);
    EXPECT_EQ(view.captions.back().count, "3／7");
}

}  // namespace
