// Every tool that reads a user's point file reads a UTF-8 file as its CP932 copy: the same points, names
// cut at 16 CP932 bytes between characters, "?" for a character CP932 cannot hold, the parcels found by
// the same names, the same work files byte for byte. Before, the UTF-8 name bytes went into CP932 rows and
// files as they stood (and the KML converter and the chain, Hokkaido, accuracy and elevation tools did not
// even skip the byte-order mark). The same readers give the same points for a file whose lines end in
// CR LF, in LF or in a lone CR.
#include "elevation_fixture.h"
#include "tools/accuracy/accuracy_reader.h"
#include "tools/height/elevation_run.h"
#include "tools/sima_lines.h"
#include "tools/simakml/parcel_kml.h"
#include "tools/simakml/point_table.h"
#include "tools/simakml/sima_points.h"
#include "tools/tool_point_file.h"

#include <functional>
#include <string>
#include <vector>

using namespace elevation_test;

namespace {

class NoList : public tools::height::ElevationRunView {
public:
    size_t listCount() const override { return 0; }
    void appendRow(const tools::height::ElevationListRow&) override {}
    void yield() override {}
};

// The SIMA file of the tests in UTF-8: a name ending in "あ" before a comma (which no CP932 text can
// hold: 0x82 before ","), a name of 20 CP932 bytes, a character CP932 cannot hold, and a parcel of the
// three points.
const std::string simaText =
    "Z00,/座標データ/,\r\n"
    "A01,1,基準点あ,100.0,200.0,5.0,\r\n"
    "A01,2,境界杭１２３４５６７,300.0,400.0,6.0,\r\n"
    "A01,3,Café,500.0,600.0,7.0,\r\n"
    "D00,1,区画あ,1,\r\nB01,1,基準点あ,\r\nB01,2,境界杭１２３４５６７,\r\nB01,3,Café,\r\nD99,\r\nA99,\r\n";

// What one reader makes of a file, as one text.
struct Reader {
    const char* what;
    std::function<std::string(const std::string& path)> read;
    std::string mustHold;  // UTF-8 (or CP932 for the work files) that the CP932 file's result holds
};

class Utf8Input : public ElevationTest {
protected:
    std::vector<Reader> readers()
    {
        return {
            {"the chain and Hokkaido tools' point file",
             [](const std::string& p) {
                 std::string got;
                 tools::readToolPointFile(p, {}, [&](const tools::ToolPoint& point) {
                     got += std::string(point.number) + "|" + tools::toolPointName(point) + "\n";
                 });
                 return got + core::scratchText;
             },
             "2|境界杭１２３４５\n3|Caf?            \n\r\nD00,1,区画あ,1,"},
            {"the accuracy table's points",
             [](const std::string& p) {
                 std::string got;
                 tools::accuracy::AccuracyReadView view;
                 view.addRow = [&](const std::string& row) { got += row + "\n"; };
                 tools::accuracy::readAccuracyInput(p, {}, 1, view);
                 return got;
             },
             "境界杭１２３４５" + std::string(10, ' ') + "300.000" + std::string(10, ' ') + "400.000\n"},
            {"the elevation tool's work files",
             [this](const std::string& p) {
                 NoList list;
                 const std::vector<std::string> header(12, "h");
                 tools::height::runElevationFile({p, path("temp"), path("temp2")}, header, 9, list);
                 return read("temp") + read("temp2");
             },
             cp932("A01,2,境界杭１２３４５６７,")},
            {"the area and coordinate-geometry SIMA lines",
             [](const std::string& p) {
                 std::string got;
                 for (const std::string& line : tools::readLinesLimited(p)) got += line + "\n";
                 return got;
             },
             "A01,3,Caf?,500.0,600.0,7.0,\n"},
            {"the KML converter's points",
             [](const std::string& p) {
                 tools::simakml::KmlProjection projection;
                 projection.keiset(9);
                 const tools::simakml::SimaRowBuilder builder(projection, {}, {"", "", "", ""});
                 std::string got;
                 tools::simakml::readSimaRows(p, builder, 0, 100, [&](std::string&& row) { got += row + "\n"; });
                 return got;
             },
             "\t境界杭１２３４５６７\t300.000\t400.000\t"},
            {"the KML converter's parcels",
             [](const std::string& p) {
                 const tools::simakml::ParcelSource source = tools::simakml::sima3(p);
                 std::string got;
                 for (const auto& parcel : source.parcels) {
                     got += parcel.name + ":";
                     for (const std::string& key : parcel.keys) got += key + "=" + source.points.at(key).x + " ";
                 }
                 return got;
             },
             "区画あ:1=100.0 2=300.0 3=500.0 "},
            {"the KML converter's table file",
             [](const std::string& p) {
                 tools::simakml::PointTable table;
                 table.load(p);
                 std::string got;
                 for (const auto& row : table.rows) got += row.text + "\n";
                 return got;
             },
             "B01,2,境界杭１２３４５６７,\n"},
        };
    }
};

TEST_F(Utf8Input, EveryReaderOfPointFilesReadsAUtf8FileAsItsCp932Copy)
{
    ASSERT_FALSE(rt::isValidCp932(simaText)) << "the file without its mark must show itself UTF-8";
    write("cp932.sim", cp932(simaText));
    write("marked.sim", "\xEF\xBB\xBF" + simaText);
    write("unmarked.sim", simaText);
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.what);
        const std::string fromCp932 = reader.read(path("cp932.sim"));
        EXPECT_NE(fromCp932.find(reader.mustHold), std::string::npos) << fromCp932;
        EXPECT_EQ(reader.read(path("marked.sim")), fromCp932) << "UTF-8 with the byte-order mark";
        EXPECT_EQ(reader.read(path("unmarked.sim")), fromCp932) << "UTF-8 without the mark";
    }
}

// Japanese names in UTF-8 are often valid CP932 too: a file of such everyday names without the mark is
// still read as UTF-8, because it holds three-byte characters of Japanese text. So is one whose only other
// characters are an emoji or a sign ("基準点📍", "北緯35⁰", "単価€"): "?" in its CP932 copy; and one whose
// only other character is a user-defined character as Windows gives it (U+E0FB): F1 80 in its CP932 copy,
// as in the CP932 file, in every point read and every work file written.
TEST_F(Utf8Input, AShortUtf8FileOfEverydayNamesReadsAsUtf8)
{
    const std::string everyday = "A01,1,測点,100.0,200.0,5.0,\r\nA01,2,基準点,300.0,400.0,6.0,\r\n"
                                 "A01,3,東京都,500.0,600.0,7.0,\r\nA99,\r\n";
    const std::string emojiAndSigns =
        "A01,1,東京都,100.0,200.0,5.0,\r\nA01,2,基準点📍,300.0,400.0,6.0,\r\nA01,3,北緯35⁰,500.0,600.0,7.0,\r\n"
        "A01,4,単価€,700.0,800.0,8.0,\r\nD00,1,区画,1,\r\nB01,1,東京都,\r\nB01,2,基準点📍,\r\nD99,\r\nA99,\r\n";
    const std::string userDefined =
        "A01,1,東京都,100.0,200.0,5.0,\r\nA01,2,測点1,300.0,400.0,6.0,\r\nA01,3,水路\uE0FB,500.0,600.0,7.0,\r\n"
        "D00,1,区画,1,\r\nB01,1,東京都,\r\nB01,3,水路\uE0FB,\r\nD99,\r\nA99,\r\n";
    for (const std::string& names : {everyday, emojiAndSigns, userDefined}) {
        ASSERT_TRUE(rt::isValidCp932(names)) << "the UTF-8 bytes read as CP932 too";
        write("cp932.sim", cp932(names));
        write("unmarked.sim", names);
        for (const Reader& reader : readers()) {
            SCOPED_TRACE(reader.what);
            const std::string fromCp932 = reader.read(path("cp932.sim"));
            EXPECT_EQ(reader.read(path("unmarked.sim")), fromCp932);
        }
    }
}

// A UTF-8 file that starts with thousands of plainly numbered points: its first Japanese names come long
// after the first 64 KiB, and every reader still reads them as UTF-8.
TEST_F(Utf8Input, JapaneseNamesAfterThousandsOfAsciiPointsReadAsUtf8)
{
    std::string text;
    for (int i = 1; i <= 3000; ++i)
        text += "A01," + std::to_string(i) + ",P" + std::to_string(i) + ",100.0,200.0,5.0,\r\n";
    ASSERT_GT(text.size(), rt::encodingSampleBytes);
    int number = 3000;
    for (const char* name : {"測点", "基準点", "道路", "水準点", "東京都"})
        text += "A01," + std::to_string(++number) + "," + name + ",300.0,400.0,6.0,\r\n";
    text += "A99,\r\n";
    ASSERT_TRUE(rt::isValidCp932(text)) << "only the judgement tells the names UTF-8";
    write("cp932.sim", cp932(text));
    write("unmarked.sim", text);
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.what);
        EXPECT_EQ(reader.read(path("unmarked.sim")), reader.read(path("cp932.sim")));
    }
}

// A CP932 file of names with level-2 kanji before a full-width character or a kanji, or with a
// user-defined character before a kanji, whose bytes are valid UTF-8 (U+A802 and "Q" for "槇２", U+40334
// for "\uE0FB原") reads as CP932 in every reader: as the UTF-8 copy behind the mark does.
TEST_F(Utf8Input, NamesWhoseCp932IsValidUtf8ReadAsCp932)
{
    const std::string level2 = "A01,1,凜１,100.0,200.0,5.0,\r\nA01,2,槇２,300.0,400.0,6.0,\r\n"
                               "A01,3,遙３,500.0,600.0,7.0,\r\nA01,4,瑤子,700.0,800.0,8.0,\r\nA99,\r\n";
    const std::string userDefined = "A01,1,\uE0FB原,100.0,200.0,5.0,\r\nA99,\r\n";
    for (const std::string& names : {level2, userDefined}) {
        ASSERT_TRUE(rt::isValidUtf8(cp932(names))) << "the CP932 bytes read as UTF-8 too";
        write("cp932.sim", cp932(names));
        write("marked.sim", "\xEF\xBB\xBF" + names);
        for (const Reader& reader : readers()) {
            SCOPED_TRACE(reader.what);
            EXPECT_EQ(reader.read(path("cp932.sim")), reader.read(path("marked.sim")));
        }
    }
}

using ToolLineEnds = Utf8Input;

// A file whose lines end in a lone CR is read as its CR LF copy: every point, nothing merged into one line.
TEST_F(ToolLineEnds, EveryReaderOfPointFilesReadsLfAndLoneCrFilesAsTheirCrLfCopy)
{
    const std::string crlf = cp932(simaText);
    std::string lf, cr;
    for (size_t i = 0; i < crlf.size(); ++i) {
        if (crlf.compare(i, 2, "\r\n") != 0) {
            lf += crlf[i];
            cr += crlf[i];
            continue;
        }
        lf += '\n';
        cr += '\r';
        ++i;
    }
    write("crlf.sim", crlf);
    write("lf.sim", lf);
    write("cr.sim", cr);
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.what);
        const std::string fromCrLf = reader.read(path("crlf.sim"));
        EXPECT_NE(fromCrLf.find(reader.mustHold), std::string::npos) << fromCrLf;
        EXPECT_EQ(reader.read(path("lf.sim")), fromCrLf) << "LF";
        EXPECT_EQ(reader.read(path("cr.sim")), fromCrLf) << "a lone CR";
    }
}

}  // namespace
