// The elevation tool's file run: the corrected SIMA work file and the report byte for byte, the rows the
// list gets, the limits of the list and of SIMA point numbers, and the yields.
#include "elevation_fixture.h"
#include "tools/height/elevation_run.h"

#include <algorithm>
#include <string_view>

using namespace elevation_test;

namespace {

// Stands in for the window's list: each listed row is kept as its text, and each yield records how
// many rows the list held at that moment, so tests can check both what was listed and when the run
// gave way.
class RecordingList : public tools::height::ElevationRunView {
public:
    size_t listCount() const override { return rows.size(); }
    // Keeps only the row's list text, so comparisons below are against the exact CP932 characters
    // the list would show.
    void appendRow(const tools::height::ElevationListRow& row) override { rows.push_back(row.listText()); }
    // Records the row count at the moment of the call rather than counting calls; the yield test
    // compares these counts against the list sizes at which yields are due.
    void yield() override { yieldsAfterRows.push_back(rows.size()); }
    std::vector<std::string> rows;  // CP932
    std::vector<size_t> yieldsAfterRows;
};

// Twelve lines handed to the run as the report's header; the report must begin with exactly these
// lines, each ended by CR LF, as headerBytes spells out.
const std::vector<std::string> header = {"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8", "h9", "h10", "h11", "h12"};
const std::string headerBytes = "h1\r\nh2\r\nh3\r\nh4\r\nh5\r\nh6\r\nh7\r\nh8\r\nh9\r\nh10\r\nh11\r\nh12\r\n";

// Puts a CR LF after every record, the last included, so an empty list gives an empty string and
// one record gives that record plus CR LF.
std::string lines(std::initializer_list<std::string> records)
{
    std::string out;
    for (const std::string& r : records) out += r + "\r\n";
    return out;
}

// For text input the run writes these two records at the top of the SIMA work file; for SIMA input
// it puts zoneRecord in place of the G00 record and titleRecord in place of each Z00 record, as
// the SIMA case's second title shows.
const std::string zoneRecord = cp932("G00,03,平面直角座標系：9系");
const std::string titleRecord = cp932("Z00,/Tolv TOOL 4 標高補正DATA/,");

// names with half-width katakana and characters only CP932 holds (python3: "ｱｲｳｴｵ①～点".encode("cp932"))
const std::string kanaName = "\xb1\xb2\xb3\xb4\xb5\x87\x40\x81\x60\x93\x5f";
// nine "①": 18 bytes, cut to 16
const std::string longName = "\x87\x40\x87\x40\x87\x40\x87\x40\x87\x40\x87\x40\x87\x40\x87\x40\x87\x40";

// One input for both run tests: the input bytes and a name whose extension decides whether the
// input is read as SIMA, then the exact expected work file, the report rows after the header, and
// the list row count.
struct FileCase {
    const char* what;
    const char* inputName;
    std::string input;
    std::string temp;
    std::string reportRows;
    size_t listRows;
};

// In the SIMA case, A01 records without a numeric height (empty, abc, x2000, or a short record)
// are copied as read but still listed, with unreadable coordinates shown as 0. Extra fields after
// the height are dropped, a missing final comma is added, and a record with an empty name is still
// corrected. D00, B01 and D99 records pass unchanged and get no rows, so eight A01 records give
// eight rows.
std::vector<FileCase> fileCases()
{
    // A readable X and Y, each written with eight decimals right-aligned in 16 characters and
    // followed by a comma; a corrected height follows in 8 characters with three decimals, so 10
    // becomes 10.500 under the correction of 0.5 that every corrected case here shows.
    const std::string at2000 = "   2000.00000000,   1000.00000000,";
    // In the text case only five lines are written; the comment, the blank line, the line without
    // a name and the lines whose X, Y or height is no plain number are skipped. The name is the
    // rest of the line after the height, so "P 1" keeps its blank. The comma in A,B becomes
    // another single byte in the SIMA record but stays in the report, and the long name is cut to
    // 16 bytes. FAR gets no corrected height, so that field stays blank in both files. Points are
    // numbered 1 to 5 and A99 ends the file.
    return {
        {"text input", "points.txt",
         lines({"2000 1000 10 P 1", "# 2000 1000 10 comment", "", "2000 1000 10", "2000 1000 (12.3) Q",
                "abc 1000 10 R", "2000 1000 ten S", "100000 1000 10 FAR",
                "-2000.123456789  -1000   5.12345 " + kanaName, "2000 1000 10 A,B", "2000 1000 10 " + longName}),
         lines({zoneRecord, titleRecord, "A01,1,P 1," + at2000 + "  10.500,",
                "A01,2,FAR, 100000.00000000,   1000.00000000,        ,",
                "A01,3," + kanaName + ",  -2000.12345679,  -1000.00000000,   5.623,", "A01,4,A\xa4" "B," + at2000 + "  10.500,",
                "A01,5," + longName.substr(0, 16) + "," + at2000 + "  10.500,"}) +
             "A99\r\n",
         lines({"P 1             ," + at2000 + "  10.000,  10.500",
                "FAR             , 100000.00000000,   1000.00000000,  10.000,        ",
                kanaName + "     ,  -2000.12345679,  -1000.00000000,   5.123,   5.623",
                "A,B             ," + at2000 + "  10.000,  10.500", longName.substr(0, 16) + "," + at2000 + "  10.000,  10.500"}),
         5},
        {"SIMA input", "points.SIM",
         lines({"G00,01,x", "Z00,/data/,", "Z00,second,", "A00,", "A01,1,P1,2000,1000,10,", "A01,2,P2,2000,1000,,",
                "A01,3,P3,2000,1000,abc,", "A01,4,,2000,1000,10,", "A01,5,P5,2000,1000,10,extra,stuff",
                "A01,6,P6,2000,1000,10.25", "A01,7,P7,x2000,1000,10,", "A01,8", "D00,1,parcel,1,", "B01,1,P1,", "D99,",
                "A99,"}),
         lines({zoneRecord, titleRecord, titleRecord, "A00,", "A01,1,P1," + at2000 + "  10.500,", "A01,2,P2,2000,1000,,",
                "A01,3,P3,2000,1000,abc,", "A01,4,," + at2000 + "  10.500,", "A01,5,P5," + at2000 + "  10.500,",
                "A01,6,P6," + at2000 + "  10.750,", "A01,7,P7,x2000,1000,10,", "A01,8", "D00,1,parcel,1,", "B01,1,P1,",
                "D99,", "A99,"}),
         lines({"P1              ," + at2000 + "  10.000,  10.500",
                "P2              ," + at2000 + "        ,        ",
                "P3              ," + at2000 + "     abc,        ",
                "                ," + at2000 + "  10.000,  10.500",
                "P5              ," + at2000 + "  10.000,  10.500",
                "P6              ," + at2000 + "  10.250,  10.750",
                "P7              ,      0.00000000,   1000.00000000,      10,        ",
                "                ,      0.00000000,      0.00000000,        ,        "}),
         8},
        {"empty text input", "empty.txt", "", lines({zoneRecord, titleRecord}) + "A99\r\n", "", 0},
        // A value whose text is wider than its field (X, Y 16, a height 8, also once corrected) would be cut
        // to another number: such a record is left as the records without a numeric height are, copied as
        // read; its row shows no field that could not be shown whole. B1 and B2 just fit.
        {"SIMA values wider than their fields", "wide.SIM",
         lines({"A01,1,P1,2000,1000,10,", "A01,2,H1,2000,1000,12345.678,", "A01,3,H2,2000,1000,9999.999,",
                "A01,4,H3,2000,1000,-999.9999,", "A01,5,X1,12345678.5,1000,10,", "A01,6,Y1,2000,-12345678.5,10,",
                "A01,7,P7,x2000,1000,12345.678,", "A01,8,P8,123456789012x,1000,10,", "A01,9,P9,2000,1000,10.25",
                "A01,10,B1,2000,1000,9999.499,", "A01,11,B2,-100000.1234567,-99999.5,10,"}),
         lines({"A01,1,P1," + at2000 + "  10.500,", "A01,2,H1,2000,1000,12345.678,", "A01,3,H2,2000,1000,9999.999,",
                "A01,4,H3,2000,1000,-999.9999,", "A01,5,X1,12345678.5,1000,10,", "A01,6,Y1,2000,-12345678.5,10,",
                "A01,7,P7,x2000,1000,12345.678,", "A01,8,P8,123456789012x,1000,10,", "A01,9,P9," + at2000 + "  10.750,",
                "A01,10,B1," + at2000 + "9999.999,", "A01,11,B2,-100000.12345670, -99999.50000000,        ,"}),
         lines({"P1              ," + at2000 + "  10.000,  10.500",
                "H1              ," + at2000 + "        ,        ",
                "H2              ," + at2000 + "9999.999,        ",
                "H3              ," + at2000 + "        ,        ",
                "X1              ,                ,   1000.00000000,      10,        ",
                "Y1              ,   2000.00000000,                ,      10,        ",
                "P7              ,      0.00000000,   1000.00000000,        ,        ",
                "P8              ,                ,   1000.00000000,      10,        ",
                "P9              ," + at2000 + "  10.250,  10.750",
                "B1              ," + at2000 + "9999.499,9999.999",
                "B2              ,-100000.12345670, -99999.50000000,  10.000,        "}),
         11},
        // in a text file such a line is skipped, as a line whose height is no number is
        {"text values wider than their fields", "wide.txt",
         lines({"2000 1000 10 P", "2000 1000 12345.678 H1", "2000 1000 9999.999 H2", "12345678.5 1000 10 X1",
                "2000 -12345678.5 10 Y1", "2000 1000 -999.9999 H3", "2000 1000 10.25 Q", "2000 1000 9999.499 B1"}),
         lines({zoneRecord, titleRecord, "A01,1,P," + at2000 + "  10.500,", "A01,2,Q," + at2000 + "  10.750,",
                "A01,3,B1," + at2000 + "9999.999,"}) +
             "A99\r\n",
         lines({"P               ," + at2000 + "  10.000,  10.500", "Q               ," + at2000 + "  10.250,  10.750",
                "B1              ," + at2000 + "9999.499,9999.999"}),
         3},
    };
}

}  // namespace

// Runs each case through the file entry point, which reads the input and writes the corrected SIMA
// to temp and the report to temp2; every case writes the same three paths, so the reads just after
// a run see only that case's output.
TEST_F(ElevationTest, FileRunWritesTheCorrectedSimaAndTheReportByteForByte)
{
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.what);
        write(c.inputName, c.input);
        RecordingList list;
        const tools::height::ElevationRunResult r =
            tools::height::runElevationFile({path(c.inputName), path("temp"), path("temp2")}, header, 9, list);
        EXPECT_EQ(read("temp"), c.temp);
        EXPECT_EQ(read("temp2"), headerBytes + c.reportRows);
        EXPECT_EQ(list.rows.size(), c.listRows);
        // Each listed row here is also counted as a point; the two counts part only past the
        // list's 32,000-row limit, as the long-input test shows.
        EXPECT_EQ(r.points, static_cast<int64_t>(c.listRows));
        EXPECT_EQ(r.simaPointsLeftOut, 0);
    }
}

// The run over bytes in memory: the same work files, rows and counts as over the files.
TEST_F(ElevationTest, RunOverBytesInMemoryWritesWhatTheFileRunWrites)
{
    for (const FileCase& c : fileCases()) {
        SCOPED_TRACE(c.what);
        rt::TextFileReader input;
        // The reader and both writers work on strings rather than files, so temp and temp2 fill as
        // the run writes.
        input.openBytes(c.input);
        std::string temp, temp2;
        rt::TextFileWriter tempOut, temp2Out;
        tempOut.openBytes(temp);
        temp2Out.openBytes(temp2);
        RecordingList list;
        // The byte run is told by its caller whether the input is SIMA; here that follows from an
        // upper-case .SIM suffix, which matches the two SIMA cases.
        const bool sima = std::string_view(c.inputName).ends_with(".SIM");
        const tools::height::ElevationRunResult r = tools::height::runElevation(input, sima, tempOut, temp2Out, header, 9, list);
        EXPECT_EQ(temp, c.temp);
        EXPECT_EQ(temp2, headerBytes + c.reportRows);
        EXPECT_EQ(list.rows.size(), c.listRows);
        EXPECT_EQ(r.points, static_cast<int64_t>(c.listRows));
        EXPECT_EQ(r.simaInput, sima);
        // After the run the reader and both writers are closed, the empty input included.
        EXPECT_FALSE(input.isOpen() || tempOut.isOpen() || temp2Out.isOpen());
    }
}

TEST_F(ElevationTest, ListRowsEndAtTheFourthCommaForUncorrectedSimaPoints)
{
    write("in.sim", lines({"A01,1,P1,2000,1000,10,", "A01,2,P2,2000,1000,,"}));
    RecordingList list;
    tools::height::runElevationFile({path("in.sim"), path("temp"), path("temp2")}, header, 9, list);
    ASSERT_EQ(list.rows.size(), 2u);
    // A corrected row is 68 characters: a name of 16, X and Y of 16 each, two heights of 8 and
    // four commas between them (16 * 3 + 8 * 2 + 4 = 68).
    EXPECT_EQ(list.rows[0], "P1              ,   2000.00000000,   1000.00000000,  10.000,  10.500");
    EXPECT_EQ(list.rows[0].size(), 68u);
    // With no height to correct, the row stops right after the fourth comma and carries no blank
    // corrected field.
    EXPECT_EQ(list.rows[1], "P2              ,   2000.00000000,   1000.00000000,        ,");
}

// A record whose corrected height is wider than its field is listed as an uncorrected one: ending at its
// fourth comma, its height field as read.
TEST_F(ElevationTest, ListRowsOfRecordsWiderThanTheirFieldsEndAtTheFourthComma)
{
    write("in.sim", lines({"A01,1,H2,2000,1000,9999.999,", "A01,2,H1,2000,1000,12345.678,", "A01,3,P1,2000,1000,10,"}));
    RecordingList list;
    tools::height::runElevationFile({path("in.sim"), path("temp"), path("temp2")}, header, 9, list);
    // H2's 9999.999 fits the 8-character field but its corrected 10000.499 would not, so it is
    // shown as read; H1's 12345.678 does not fit even uncorrected, so its height field is blank.
    // Only P1 gets a corrected column.
    EXPECT_EQ(list.rows, (std::vector<std::string>{
                             "H2              ,   2000.00000000,   1000.00000000,9999.999,",
                             "H1              ,   2000.00000000,   1000.00000000,        ,",
                             "P1              ,   2000.00000000,   1000.00000000,  10.000,  10.500"}));
}

TEST_F(ElevationTest, ReverseDirectionSubtractsTheCorrection)
{
    // With the reverse direction the same 0.5 is subtracted, so 10 becomes 9.500.
    box.reverse = true;
    write("in.txt", lines({"2000 1000 10 P"}));
    RecordingList list;
    tools::height::runElevationFile({path("in.txt"), path("temp"), path("temp2")}, header, 9, list);
    ASSERT_EQ(list.rows.size(), 1u);
    // Name, X and Y take 16 + 1 + 16 + 1 + 16 + 1 = 51 characters, so from 51 on come the two
    // height fields.
    EXPECT_EQ(list.rows[0].substr(51), "  10.000,   9.500");
}

// The list stops at 32,000 rows, SIMA numbers at 99,999; the report takes every point.
TEST_F(ElevationTest, LongTextInputFillsTheListToItsLimitAndNumbersSimaPointsTo99999)
{
    std::string input;
    // LF line ends only; 100,000 points pass both the 32,000-row list limit and the 99,999-number
    // SIMA limit.
    for (int i = 1; i <= 100000; ++i) input += "2000 1000 10 P" + std::to_string(i) + "\n";
    write("in.txt", input);
    RecordingList list;
    const tools::height::ElevationRunResult r =
        tools::height::runElevationFile({path("in.txt"), path("temp"), path("temp2")}, header, 9, list);
    EXPECT_EQ(list.rows.size(), 32000u);
    // The last listed row is point 32,000: at its limit the list takes no more rows while the run
    // goes on.
    EXPECT_EQ(list.rows.back().substr(0, 7), "P32000 ");
    EXPECT_EQ(r.points, 100000);
    // Only point 100,000 falls past the last SIMA number and is counted as left out, yet r.points
    // still counts it.
    EXPECT_EQ(r.simaPointsLeftOut, 1);
    const std::string temp = read("temp");
    EXPECT_NE(temp.find("\r\nA01,99999,P99999,"), std::string::npos);
    EXPECT_EQ(temp.find("A01,100000"), std::string::npos);
    EXPECT_TRUE(temp.ends_with(",  10.500,\r\nA99\r\n"));
    const std::string report = read("temp2");
    // Twelve header lines plus one line per point: the report is held back by neither the list
    // limit nor the SIMA numbering.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 12 + 100000);
    EXPECT_TRUE(report.ends_with("P100000         ,   2000.00000000,   1000.00000000,  10.000,  10.500\r\n"));
}

TEST_F(ElevationTest, YieldsWhenTheListCountIsFiveOrAMultipleOf200)
{
    // A comment line, which is skipped, and seven points, so the list count runs from 0 to 7.
    std::string input = "# first\n";
    for (int i = 1; i <= 7; ++i) input += "2000 1000 10 P\n";
    write("in.txt", input);
    RecordingList list;
    tools::height::runElevationFile({path("in.txt"), path("temp"), path("temp2")}, header, 9, list);
    // One yield while no row is listed yet and one once the fifth row is listed; counts 6 and 7
    // give none, and 200 is never reached.
    EXPECT_EQ(list.yieldsAfterRows, (std::vector<size_t>{0, 5}));
}

// Bytes that are no point file: no crash and no message.
TEST_F(ElevationTest, FileRunTakesAnyBytesWithoutAMessage)
{
    // The explicit length 39 keeps the embedded NUL bytes, where a plain C string literal would
    // end.
    const std::string nul("A01,1,P\0,2000,1000,10,\r\n2000\0 1000 10 N\n", 39);
    // NUL bytes, a 3,000,000-byte line, numbers beyond a double's range, coordinates too wide for
    // their fields with a cut-off last record, a UTF-8 name after a byte-order mark, and values
    // near a double's largest or negative zero; each is run both as SIMA and as text.
    const std::string cases[] = {nul, std::string(3000000, 'x') + "\n", cp932("A01,1,点,1e400,1e999,1,\r\n"),
                                 "A01,1,P,9e15,9e15,1,\r\nA01", "\xef\xbb\xbf" "2000 1000 10 \xe7\x82\xb9\n",
                                 "1e308 1e308 1e308 big\n-0 -0 -0 zero\n"};
    for (const std::string& bytes : cases) {
        for (const char* name : {"in.sim", "in.txt"}) {
            write(name, bytes);
            RecordingList list;
            EXPECT_NO_THROW(tools::height::runElevationFile({path(name), path("temp"), path("temp2")}, header, 9, list));
        }
    }
    // None of these runs recorded a message box.
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ElevationTest, MissingInputRaisesBeforeTheWorkFilesAreTouched)
{
    write("temp", "old");
    RecordingList list;
    EXPECT_THROW(tools::height::runElevationFile({path("none.txt"), path("temp"), path("temp2")}, header, 9, list),
                 rt::RuntimeError);
    // The missing input raises before temp is opened for writing, so its old content stays.
    EXPECT_EQ(read("temp"), "old");
}
