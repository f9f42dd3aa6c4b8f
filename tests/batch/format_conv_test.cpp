/*
 * Checks the batch format conversion from input file to written bytes. Each test picks or writes
 * an input file, adjusts the fixture's options and settings, and runs formatConvFile into a
 * temporary output. It then compares the written bytes with expected strings that are built in
 * UTF-8 and converted to CP932. The table from convCases is reused for UTF-8, LF and lone-CR
 * copies of every fixture, so one expected output covers all four encodings of an input. The
 * fixture keeps options and settings between calls to run, so later runs in a test inherit earlier
 * changes unless runBytesWith resets them.
 */
#include "batch/apa.h"
#include "batch/format_conv.h"
#include "core/angles.h"
#include "core/shared_state.h"
#include "point_file_fixture.h"
#include "support/stub_file_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using batch_test::cp932;
using core::SaveFormat;
using testing_support::FakeClock;
using testing_support::RecordingView;

// The trailing slash lets fixture names from the table be appended directly.
const std::string dataDir = std::string(TOLV_TEST_DATA) + "/format_conv/";

// Right-aligns a value in 16 columns with leading blanks; for example "7.000" (5 characters) gets
// 11 blanks in front.
std::string r16(const std::string& text) { return std::string(16 - text.size(), ' ') + text; }

// Builds one expected text-output line: two right-aligned fields joined by d, then the name
// unpadded, then CR LF; the comma and tab cases pass ',' or '\t' for d.
std::string textLine(const std::string& a, const std::string& b, const std::string& name, char d = ' ')
{
    return r16(a) + d + r16(b) + d + name + "\r\n";
}
std::string simaPoint(const std::string& number, const std::string& name, const std::string& x,
                      const std::string& y, const std::string& height = "")
{
    // An empty height leaves two adjacent commas before the trailing comma, as in the point
    // records that carry no height.
    return "A01," + number + "," + name + "," + r16(x) + "," + r16(y) + "," + height + ",\r\n";
}
std::string apaPoint(const std::string& name, const std::string& x, const std::string& y)
{
    const std::string body = "G," + name + "," + x + "," + y + ",,";
    // The check character is computed over the CP932 bytes of the record up to its two empty
    // fields, so it depends on the encoded name rather than on the UTF-8 literal.
    return body + batch::apaCheckChar(cp932(body)) + ",\r\n";
}

// The header the run writes when it builds a SIMA file itself; every such expected output ends
// with "A99,\r\n", and carried-over SIMA keeps the input's own header instead.
const std::string engineSimaHeader = "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,\r\nZ00,/座標データ/,\r\nA00,\r\n";
// Its version fields match the 4 and 7 that run forces into the settings, so the header does not
// depend on the test's settings.
const std::string apaHeader = "A,02,Tolv TOOL 4,Ver.4.7.0,\r\n";

class FormatConvTest : public batch_test::PointFileTest {
protected:
    // options and settings are copied into each run's context, so a test changes them before
    // calling run.
    core::BatchOptions options;
    batch::RunSettings settings;
    // Records the progress values, captions, stop button states and pumps the run reports, and can
    // trigger a stop through onPump.
    RecordingView view;
    FakeClock clock;

    // Every run of this fixture is a format conversion, including those after runBytesWith resets
    // the options.
    FormatConvTest() { options.conversionKind = core::ConversionKind::FormatConversion; }

    batch::RunResult run(const std::string& input, std::string& written)
    {
        // Every run writes to the same "temp" file, so each call replaces the previous output.
        const std::string out = path("temp");
        rt::TextFileWriter writer(out, rt::TextFileWriter::Mode::Output);
        batch::RunContext c;
        c.options = options;
        c.settings = settings;
        c.settings.versionMajor = 4;
        c.settings.versionMinor = 7;
        c.inputPath = input;
        c.output = &writer;
        c.view = &view;
        c.clock = &clock;
        // formatConvFile receives the writer already open; the expectation after it checks that
        // the run closes it, and the bytes are read back only after that.
        const batch::RunResult r = batch::formatConvFile(c);
        EXPECT_FALSE(writer.isOpen()) << "the run closes the output";
        written = bytesOf(out);
        return r;
    }
    std::string runBytes(const std::string& input)
    {
        std::string written;
        run(input, written);
        return written;
    }
    // The bytes of a run with the options and settings `set` makes from their defaults.
    std::string runBytesWith(const std::function<void(core::BatchOptions&, batch::RunSettings&)>& set,
                             const std::string& input)
    {
        // Resetting before set means each table case sees only its own changes, not those left by
        // the previous case in the loop.
        options = core::BatchOptions{};
        options.conversionKind = core::ConversionKind::FormatConversion;
        settings = batch::RunSettings{};
        set(options, settings);
        return runBytes(input);
    }
};

// ---- every input kind, output format and data kind, exact bytes

struct ConvCase {
    const char* what;
    // A file name under dataDir; the extension decides how the run reads it.
    const char* fixture;
    std::function<void(core::BatchOptions&, batch::RunSettings&)> set;
    std::string expected;  // UTF-8; compared in CP932
};

std::vector<ConvCase> convCases()
{
    using O = core::BatchOptions;
    using S = batch::RunSettings;
    // The decimals setting is a code rather than a count: in this table 0 gives 2 places, 1 gives
    // 3, 2 gives 4 and 3 gives 8, and the defaults give 3.
    auto xy = [](SaveFormat f, int16_t decimals) {
        return [=](O& o, S& s) {
            o.saveFormat = f;
            s.outXyDecimals = decimals;
        };
    };
    // Selects latitude and longitude data and the input and output notation codes, which take the
    // core notation constants.
    auto bl = [](int16_t in, int16_t out) {
        return [=](O& o, S& s) {
            o.formatDataKind = core::FormatDataKind::Bl;
            s.inBlFormat = in;
            s.outBlFormat = out;
        };
    };
    // The parcel records and the end record that follow the points of full.sim; they appear in the
    // output only when the SIMA input is carried over unchanged.
    const std::string fullSimaTail = "D00,1,LOT,\r\nB01,1,P1,\r\nB01,3,BAD,\r\nD99,\r\nA99,\r\n";
    return {
        // text, plane coordinates
        {"text to blank text, 3 decimals: comment and bad lines passed over, the name last and whole", "xy.txt",
         xy(SaveFormat::Space, 1),
         textLine("1000.123", "2000.500", "P1") + textLine("-12.300", "45.679", "境界杭") +
             textLine("7.000", "8.000", "")},
        {"text to comma text, 8 decimals", "xy.txt", xy(SaveFormat::Comma, 3),
         textLine("1000.12345000", "2000.50000000", "P1", ',') +
             textLine("-12.30000000", "45.67890100", "境界杭", ',') + textLine("7.00000000", "8.00000000", "", ',')},
        {"text to tab text, 2 decimals", "xy.txt", xy(SaveFormat::Tab, 0),
         textLine("1000.12", "2000.50", "P1", '\t') + textLine("-12.30", "45.68", "境界杭", '\t') +
             textLine("7.00", "8.00", "", '\t')},
        {"text to SIMA: the engine's header, numbers from 1, A99", "xy.txt", xy(SaveFormat::Sima, 2),
         engineSimaHeader + simaPoint("1", "P1", "1000.1235", "2000.5000") +
             simaPoint("2", "境界杭", "-12.3000", "45.6789") + simaPoint("3", "", "7.0000", "8.0000") + "A99,\r\n"},
        {"text to APA: blanks removed, new check characters", "xy.txt", xy(SaveFormat::Apa, 1),
         apaHeader + apaPoint("P1", "1000.123", "2000.500") + apaPoint("境界杭", "-12.300", "45.679") +
             apaPoint("", "7.000", "8.000") + "Z,&,\r\n"},
        {"a prefix and a suffix", "xy.txt",
         [](O& o, S&) {
             o.namePrefix = "K-";
             o.nameSuffix = "号";
         },
         textLine("1000.123", "2000.500", "K-P1号") + textLine("-12.300", "45.679", "K-境界杭号") +
             textLine("7.000", "8.000", "K-号")},
        {"serial names from 1.5", "xy.txt",
         [](O& o, S&) {
             // Serial names step by one from the start number, so 1.5 gives 1.5, 2.5 and 3.5.
             o.serialNumbering = true;
             o.startNumber = 1.5;
         },
         textLine("1000.123", "2000.500", "1.5") + textLine("-12.300", "45.679", "2.5") +
             textLine("7.000", "8.000", "3.5")},
        {"serial names from 100 and SIMA numbers from 1 run apart", "xy.txt",
         [](O& o, S&) {
             o.serialNumbering = true;
             // The names count from 100 while the SIMA point numbers still count from 1, as the
             // expected records show.
             o.startNumber = 100;
             o.saveFormat = SaveFormat::Sima;
         },
         engineSimaHeader + simaPoint("1", "100", "1000.123", "2000.500") +
             simaPoint("2", "101", "-12.300", "45.679") + simaPoint("3", "102", "7.000", "8.000") + "A99,\r\n"},
        {"start row 3", "xy.txt", [](O& o, S&) { o.startRow = 3; },
         textLine("-12.300", "45.679", "境界杭") + textLine("7.000", "8.000", "")},
        {"a comma in a name on a comma line becomes the half-width mark", "xy.txt",
         [](O& o, S&) {
             o.saveFormat = SaveFormat::Comma;
             // The prefix "a," would add a field to every comma line, so the expected names carry
             // "a､" in its place.
             o.namePrefix = "a,";
         },
         textLine("1000.123", "2000.500", "a､P1", ',') + textLine("-12.300", "45.679", "a､境界杭", ',') +
             textLine("7.000", "8.000", "a､", ',')},

        // SIMA input
        {"SIMA carried over: records in place, numbers kept blanks and all, names whole, heights kept, the "
         "unreadable point copied",
         "full.sim", xy(SaveFormat::Sima, 0),
         "Z00,/TEST/,\r\nG00,03,平面直角座標系(9系)\r\nZ00,/データ/,\r\nA00,\r\n" +
             simaPoint("1", "P1", "1000.50", "2000.25", "12.5") +
             simaPoint(" 2 ", "ABCDEFGHIJKLMNOPQR", "-5.00", "7.00") + "A01,3,BAD,x,8,,\r\n" + fullSimaTail},
        {"SIMA with a prefix: the engine's header, new numbers, heights kept, no parcels", "full.sim",
         [](O& o, S&) {
             // Any renaming of SIMA input makes the run build the file itself: the engine's
             // header, new numbers, kept heights and no parcel records.
             o.saveFormat = SaveFormat::Sima;
             o.namePrefix = "K";
         },
         engineSimaHeader + simaPoint("1", "KP1", "1000.500", "2000.250", "12.5") +
             simaPoint("2", "KABCDEFGHIJKLMNOPQR", "-5.000", "7.000") + "A99,\r\n"},
        {"SIMA to text: points only, the name cut to 16 bytes", "full.sim", xy(SaveFormat::Space, 1),
         textLine("1000.500", "2000.250", "P1") + textLine("-5.000", "7.000", "ABCDEFGHIJKLMNOP")},
        {"SIMA to APA: names whole", "full.sim", xy(SaveFormat::Apa, 1),
         apaHeader + apaPoint("P1", "1000.500", "2000.250") + apaPoint("ABCDEFGHIJKLMNOPQR", "-5.000", "7.000") +
             "Z,&,\r\n"},
        {"SIMA of points only carried over: no header, no end", "points.sim", xy(SaveFormat::Sima, 1),
         simaPoint("1", "Q1", "10.000", "20.000") + simaPoint("2", "Q2", "30.000", "40.000")},

        // APA input
        {"APA to APA: a new header and check characters", "points.apa", xy(SaveFormat::Apa, 2),
         apaHeader + apaPoint("R1", "100.5000", "200.2500") + apaPoint("R2", "-1.0000", "2.0000") + "Z,&,\r\n"},
        {"APA to SIMA", "points.apa", xy(SaveFormat::Sima, 1),
         engineSimaHeader + simaPoint("1", "R1", "100.500", "200.250") + simaPoint("2", "R2", "-1.000", "2.000") +
             "A99,\r\n"},

        // latitude and longitude in each notation
        {"PackedDms to DotDms", "bl_packed.txt", bl(core::PackedDms, core::DotDms),
         textLine("35.203050000", "135.203050000", "P1") + textLine("-0.300000000", "0.050000000", "NEG")},
        {"DotDms to DashedDms, below one degree with a degree part 0", "bl_dot.txt", bl(core::DotDms, core::DashedDms),
         textLine("35-20-30.50000", "135-20-30.50000", "P1") + textLine("-0-30-00.00000", "0-05-00.00000", "NEG")},
        {"DecimalDeg to PackedDms, 32768 degrees passed over", "bl_decimal.txt", bl(core::DecimalDeg, core::PackedDms),
         textLine("352030.50000", "1352030.50000", "P1") + textLine("-3000.00000", "500.00000", "NEG")},
        {"DashedDms to DecimalDeg", "bl_dashed.txt", bl(core::DashedDms, core::DecimalDeg),
         textLine("35.341805555556", "135.341805555556", "P1") +
             textLine("-0.500000000000", "0.083333333334", "NEG")},
        {"latitude and longitude from the pattern's columns of SIMA records, the name cut to 16 bytes", "bl.sim",
         [](O& o, S&) {
             o.formatDataKind = core::FormatDataKind::Bl;
             // Column 3 is the name and columns 4 and 5 are the values of an A01 record (the
             // record tag is column 1 and the number column 2); the 18-byte name is cut to 16.
             o.nameColumn = 3;
             o.xbColumn = 4;
             o.ylColumn = 5;
         },
         textLine("352030.50000", "1352030.50000", "LONGNAME_OF_18_B")},
    };
}

TEST_F(FormatConvTest, WritesEveryInputKindAndOutputFormat)
{
    // SCOPED_TRACE labels any failure with the case text, so one failing case does not hide the
    // others.
    for (const ConvCase& c : convCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runBytesWith(c.set, dataDir + c.fixture), cp932(c.expected));
    }
}

TEST_F(FormatConvTest, InputKindByTheLastFourCharactersInAnyCase)
{
    // The same SIMA bytes are written under names that differ only in the case and length of the
    // extension.
    const std::string bytes = bytesOf(dataDir + "points.sim");
    options.saveFormat = SaveFormat::Space;
    for (const char* name : {"P.SIM", "p.Sim", "p.sim"})
        EXPECT_EQ(runBytes(writeBytes(name, bytes)),
                  textLine("10.000", "20.000", "Q1") + textLine("30.000", "40.000", "Q2"))
            << name;
    // as text the records do not split at blanks: nothing reads
    EXPECT_EQ(runBytes(writeBytes("p.sima", bytes)), "");
}

TEST_F(FormatConvTest, EmptyInput)
{
    const std::string empty = writeBytes("empty.txt", "");
    const std::string emptySima = writeBytes("empty.sim", "");
    struct Case {
        SaveFormat format;
        // A reference is used here; it binds to the locals above, which outlive the array.
        const std::string& input;
        std::string expected;
    } cases[] = {
        {SaveFormat::Space, empty, ""},
        {SaveFormat::Sima, empty, engineSimaHeader + "A99,\r\n"},
        {SaveFormat::Apa, empty, apaHeader + "Z,&,\r\n"},
        {SaveFormat::Sima, emptySima, ""},
    };
    for (const Case& c : cases) {
        options.saveFormat = c.format;
        EXPECT_EQ(runBytes(c.input), cp932(c.expected)) << c.input << " " << static_cast<int>(c.format);
        // Even an empty input leaves the progress maximum at 1, not 0.
        EXPECT_EQ(view.maximum, 1);
    }
}

TEST_F(FormatConvTest, CarriedRecordsKeepBytesThatAreNoCp932)
{
    // These bytes are not valid CP932; the expected output uses them raw, not through cp932, so
    // the record must be copied byte for byte.
    const std::string record = "Z00,/\x81\x7f\xff\xa0/,\r\n";
    const std::string input = writeBytes("odd.sim", record + "A01,1,P,1,2,,\r\nA99,\r\n");
    options.saveFormat = SaveFormat::Sima;
    EXPECT_EQ(runBytes(input), record + simaPoint("1", "P", "1.000", "2.000") + "A99,\r\n");
}

// ---- UTF-8 input

// A file saved in UTF-8 (with the byte-order mark, as editors write it) gives the bytes its CP932 copy
// gives, in every output; before, its UTF-8 name bytes went into the CP932 files as they stood.
TEST_F(FormatConvTest, AUtf8FileWritesWhatItsCp932CopyWrites)
{
    for (const ConvCase& c : convCases()) {
        SCOPED_TRACE(c.what);
        // The byte-order mark plus a UTF-8 conversion of the CP932 fixture gives the same content
        // in the other encoding.
        const std::string utf8 = "\xEF\xBB\xBF" + rt::cp932ToUtf8(bytesOf(dataDir + c.fixture));
        EXPECT_EQ(runBytesWith(c.set, writeBytes(std::string("utf8_") + c.fixture, utf8)), cp932(c.expected));
    }
}

// A file whose lines end in LF or in a lone CR writes what its CR LF copy writes: every point, and only
// CR LF line ends in the output.
TEST_F(FormatConvTest, LfAndLoneCrFilesWriteWhatTheirCrLfCopyWrites)
{
    for (const ConvCase& c : convCases()) {
        SCOPED_TRACE(c.what);
        const std::string crlf = bytesOf(dataDir + c.fixture);
        // The fixture must contain CR LF, or the copies below would be identical to it and test
        // nothing.
        ASSERT_NE(crlf.find("\r\n"), std::string::npos);
        for (const char* lineEnd : {"\n", "\r"}) {
            std::string copy;
            for (size_t i = 0; i < crlf.size(); ++i) {
                // Each CR LF pair becomes lineEnd and ++i skips its LF; at the last byte compare
                // sees only one character, so it cannot match there.
                if (crlf.compare(i, 2, "\r\n") == 0) {
                    copy += lineEnd;
                    ++i;
                } else {
                    copy += crlf[i];
                }
            }
            // The prefix keeps the fixture's extension at the end, so the input kind stays the
            // same.
            const std::string name = std::string(lineEnd[0] == '\r' ? "cr_" : "lf_") + c.fixture;
            EXPECT_EQ(runBytesWith(c.set, writeBytes(name, copy)), cp932(c.expected)) << int(lineEnd[0]);
        }
    }
}

// Names of a UTF-8 file are cut at 16 CP932 bytes between characters, and a character CP932 cannot hold is
// written "?"; a file without the mark reads so when its bytes cannot be CP932. A CP932 file whose bytes
// happen to be valid UTF-8 as well stays CP932.
TEST_F(FormatConvTest, Utf8NamesAreCutAndWrittenInCp932)
{
    struct Case {
        const char* what;
        std::string bytes;     // the file
        std::string expected;  // UTF-8, compared in CP932
    };
    // Nine double-byte characters are 18 CP932 bytes; cutting at 16 between characters keeps the
    // first eight, "基準点ＡＢＣＤＥ".
    const std::string longName = "基準点ＡＢＣＤＥＦ";  // 18 CP932 bytes, 27 UTF-8 bytes
    const std::string twoPoints = "A01,1," + longName + ",1,2,,\r\nA01,2,点あ,3,4,,\r\n";
    const std::string katakanaPair = "\xC3\xBD";  // "ﾃｽ" in CP932, "ý" in UTF-8
    // The literal is UTF-8 source text, so it must fail the CP932 check for the "without the mark"
    // case to test detection.
    ASSERT_FALSE(rt::isValidCp932(twoPoints));
    const Case cases[] = {
        {"UTF-8 with the mark", "\xEF\xBB\xBF" + twoPoints,
         textLine("1.000", "2.000", "基準点ＡＢＣＤＥ") + textLine("3.000", "4.000", "点あ")},
        {"UTF-8 without the mark, not CP932", twoPoints,
         textLine("1.000", "2.000", "基準点ＡＢＣＤＥ") + textLine("3.000", "4.000", "点あ")},
        {"characters CP932 cannot hold", "\xEF\xBB\xBF" "A01,1,Caf\xC3\xA9,1,2,,\r\nA01,2,\xF0\xA0\xAE\xB7\xE7\x82\xB9,3,4,,\r\n",
         textLine("1.000", "2.000", "Caf?") + textLine("3.000", "4.000", "?点")},
        {"CP932 that is valid UTF-8 too", "A01,1," + katakanaPair + ",1,2,,\r\n", textLine("1.000", "2.000", "ﾃｽ")},
        {"CP932 double-byte names", cp932(twoPoints),
         textLine("1.000", "2.000", "基準点ＡＢＣＤＥ") + textLine("3.000", "4.000", "点あ")},
    };
    // Blank-separated text output shows the names after the 16-byte cut.
    options.saveFormat = SaveFormat::Space;
    for (const Case& c : cases) EXPECT_EQ(runBytes(writeBytes("names.sim", c.bytes)), cp932(c.expected)) << c.what;
}

// SIMA to SIMA with renamed points writes no parcel records; the run counts those it left out for the
// message before the save, and only when there were some and they were left out.
TEST_F(FormatConvTest, ParcelRecordsLeftOutByARenamingSimaRunAreCounted)
{
    struct Case {
        const char* what;
        const char* fixture;
        SaveFormat format;
        const char* prefix;
        int64_t leftOut;
    };
    // The counts follow full.sim's parcel records: D00, two B01 and D99 make 4, and only a
    // renaming SIMA-to-SIMA run leaves them out.
    const Case cases[] = {
        {"a prefix: D00, two B01 and D99 left out", "full.sim", SaveFormat::Sima, "K", 4},
        {"no renaming: carried over", "full.sim", SaveFormat::Sima, "", 0},
        {"a prefix, no parcels in the file", "points.sim", SaveFormat::Sima, "K", 0},
        {"text output is no SIMA", "full.sim", SaveFormat::Space, "K", 0},
    };
    for (const Case& c : cases) {
        options.saveFormat = c.format;
        options.namePrefix = c.prefix;
        std::string written;
        EXPECT_EQ(run(dataDir + c.fixture, written).parcelRecordsLeftOut, c.leftOut) << c.what;
    }
    // Serial numbering renames points without a prefix and is counted the same way; the D00 check
    // confirms the parcels are absent from the output.
    options.saveFormat = SaveFormat::Sima;
    options.namePrefix.clear();
    options.serialNumbering = true;
    std::string written;
    EXPECT_EQ(run(dataDir + std::string("full.sim"), written).parcelRecordsLeftOut, 4) << "serial numbering";
    EXPECT_EQ(written.find("D00"), std::string::npos);
}

// ---- progress and stop

TEST_F(FormatConvTest, ProgressStaysAtItsLastUpdate)
{
    std::string bytes;
    // Each of the 1001 lines is a readable point, so lines and points both equal 1001.
    for (int i = 1; i <= 1001; ++i) bytes += std::to_string(i) + " 1 P\r\n";
    std::string written;
    view.captions.clear();
    const batch::RunResult r = run(writeBytes("n1001.txt", bytes), written);
    EXPECT_EQ(r.lines, 1001);
    EXPECT_EQ(r.points, 1001);
    ASSERT_FALSE(view.values.empty());
    // No update follows the 1000th line, so the bar and the caption stay at 1000 of 1001 instead
    // of reaching the total.
    EXPECT_EQ(view.values.back(), 1000);
    ASSERT_FALSE(view.captions.empty());
    EXPECT_EQ(view.captions.back().count, "1000／1001");
    // The stop button is shown for the run and hidden at its end, in that order.
    EXPECT_EQ(view.stopButton, (std::vector<bool>{true, false}));

    // five lines: the bar at 5, the captions never set (no 10th line)
    view = RecordingView{};
    run(writeBytes("n5.txt", "1 1 a\r\n2 2 b\r\n3 3 c\r\n4 4 d\r\n5 5 e\r\n"), written);
    EXPECT_EQ(view.values.back(), 5);
    EXPECT_TRUE(view.captions.empty());
}

TEST_F(FormatConvTest, StopWritesNoEndRecord)
{
    options.saveFormat = SaveFormat::Sima;
    int pumps = 0;
    // The stop is requested in the second pump, which the expected output shows falls after the
    // first point is written.
    view.onPump = [&] {
        if (++pumps == 2) core::breakFlag = true;
    };
    std::string written;
    const batch::RunResult r = run(dataDir + "xy.txt", written);
    EXPECT_EQ(r.end, batch::RunEnd::Stopped);
    EXPECT_EQ(written, cp932(engineSimaHeader + simaPoint("1", "P1", "1000.123", "2000.500")));
    EXPECT_EQ(view.pointerRestored, 1);
    // The run clears breakFlag, so the stop does not carry over into the next run or test.
    EXPECT_FALSE(core::breakFlag);
}

// ---- the notations against GeographicLib's GeoConvert (tests/data/angle_oracle.tsv)

struct OracleRow {
    // Each row holds one notation's text, the oracle's packed text, its degrees and whether the
    // packed value lies near a rounding tie.
    std::string text, packed;
    double degrees;
    bool nearTie;
};

// Reads the tab-separated oracle, skips blank and '#' lines, and keeps the rows whose first field
// names the notation; a missing file gives no rows, which the size check in the test then fails.
std::vector<OracleRow> oracleRows(const std::string& notation)
{
    std::ifstream in(std::string(TOLV_TEST_DATA) + "/angle_oracle.tsv");
    std::vector<OracleRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string n, text, packed, degrees, tie;
        std::getline(fields, n, '\t');
        std::getline(fields, text, '\t');
        std::getline(fields, packed, '\t');
        std::getline(fields, degrees, '\t');
        std::getline(fields, tie, '\t');
        if (n == notation) rows.push_back({text, packed, std::strtod(degrees.c_str(), nullptr), tie == "1"});
    }
    return rows;
}

// The written values of a text output, one pair a line.
std::vector<std::pair<double, double>> valuesOf(const std::string& bytes)
{
    std::vector<std::pair<double, double>> values;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double a = 0, b = 0;
        // A field that does not parse leaves its value 0, so every line still adds one pair.
        fields >> a >> b;
        values.emplace_back(a, b);
    }
    return values;
}

TEST_F(FormatConvTest, NotationsAgreeWithGeoConvert)
{
    options.formatDataKind = core::FormatDataKind::Bl;
    for (const auto& [name, format] : {std::pair{"DecimalDeg", core::DecimalDeg}, std::pair{"DotDms", core::DotDms}}) {
        SCOPED_TRACE(name);
        const std::vector<OracleRow> rows = oracleRows(name);
        ASSERT_GT(rows.size(), 10u);
        std::string notationFile, packedFile;
        for (const OracleRow& r : rows) {
            // Each value is written in both columns so both conversions can be checked against
            // each other; "n" is the name.
            notationFile += r.text + " " + r.text + " n\r\n";
            packedFile += r.packed + " " + r.packed + " n\r\n";
        }
        // notation -> PackedDms: the oracle's packed text, the fifth decimal of a near tie within one
        settings.inBlFormat = format;
        settings.outBlFormat = core::PackedDms;
        const auto packed = valuesOf(runBytes(writeBytes("in.txt", notationFile)));
        // PackedDms -> notation: the oracle's degrees (or the packed value / 10000) to the mask's places
        settings.inBlFormat = core::PackedDms;
        settings.outBlFormat = format;
        const auto back = valuesOf(runBytes(writeBytes("packed.txt", packedFile)));
        ASSERT_EQ(packed.size(), rows.size());
        ASSERT_EQ(back.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].text);
            const double expected = std::strtod(rows[i].packed.c_str(), nullptr);
            // A near tie may round either way in the fifth decimal, so it is allowed one unit
            // there; other rows must match within 1e-9.
            EXPECT_LE(std::fabs(packed[i].first - expected), rows[i].nearTie ? 1.01e-5 : 1e-9);
            EXPECT_EQ(packed[i].first, packed[i].second);
            // the degrees of the packed value itself, worked out here (the oracle's degrees are those of the
            // unrounded text); the degrees carry the 1e-11 of the shared splitter
            const double m = std::fabs(expected);
            // Splits packed DDDMMSS.sssss; for 352030.5, d = 35, mm = 20 and the seconds are 30.5,
            // giving 35 + 20/60 + 30.5/3600 = 35.3418055…
            const double d = std::floor(m / 10000), mm = std::floor((m - d * 10000) / 100);
            const double degrees = std::copysign(d + mm / 60 + (m - d * 10000 - mm * 100) / 3600, expected);
            // DotDms output is the packed value divided by 10000, for example 352030.5 becomes
            // 35.20305.
            const double want = format == core::DecimalDeg ? degrees : expected / 10000;
            const double unit = format == core::DecimalDeg ? 1e-11 : 1e-9;
            EXPECT_LE(std::fabs(back[i].first - want), 1.5 * unit);
        }
    }
}

// ---- round trips

TEST_F(FormatConvTest, TextToSimaToTextKeepsEveryValue)
{
    options.saveFormat = SaveFormat::Sima;
    // Code 3 gives 8 places and stays set for the second run, so the text output also has 8
    // places.
    settings.outXyDecimals = 3;
    const std::string sima = writeBytes("mid.sim", runBytes(dataDir + "xy.txt"));
    options.saveFormat = SaveFormat::Space;
    const std::string text = runBytes(sima);
    EXPECT_EQ(text, cp932(textLine("1000.12345000", "2000.50000000", "P1") +
                          textLine("-12.30000000", "45.67890100", "境界杭") + textLine("7.00000000", "8.00000000", "")));
}

TEST_F(FormatConvTest, PackedRoundTripsThroughDotAndDecimalToTheFifthDecimal)
{
    options.formatDataKind = core::FormatDataKind::Bl;
    std::string packedFile;
    std::vector<double> packed;
    for (int i = 0; i < 400; ++i) {
        // seconds with five decimals all over the sphere, signs both ways
        const int d = (i * 37) % 180, m = (i * 13) % 60;
        const double s = std::fmod(i * 7.31737, 60.0);
        const double p = (i % 3 == 0 ? -1 : 1) * (d * 10000 + m * 100 + std::round(s * 1e5) / 1e5);
        char text[64];
        // The file text and the expected value come from the same "%.5f" string, so both hold the
        // same rounded number.
        std::snprintf(text, sizeof text, "%.5f", p);
        packedFile += std::string(text) + " " + text + " p\r\n";
        packed.push_back(std::strtod(text, nullptr));
    }
    const std::string start = writeBytes("start.txt", packedFile);
    // Each notation must take packed values out and back to within 1e-9 in both columns.
    for (int16_t via : {core::DotDms, core::DecimalDeg}) {
        settings.inBlFormat = core::PackedDms;
        settings.outBlFormat = via;
        // mid.txt is rewritten on each pass, so the second notation never reads the first one's
        // output.
        const std::string mid = writeBytes("mid.txt", runBytes(start));
        settings.inBlFormat = via;
        settings.outBlFormat = core::PackedDms;
        const auto back = valuesOf(runBytes(mid));
        ASSERT_EQ(back.size(), packed.size());
        for (size_t i = 0; i < packed.size(); ++i) {
            EXPECT_NEAR(back[i].first, packed[i], 1e-9) << via << " " << packed[i];
            EXPECT_NEAR(back[i].second, packed[i], 1e-9);
        }
    }
}

}  // namespace
