// The parameter analysis's node extraction and its listing-to-KML conversion.
#include "batch/param_analysis.h"
#include "core/work_files.h"

#include "batch/kml_writer.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"
#include "support/error_number.h"
#include "support/kml_check.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_support::ScratchFolder;

namespace {

// Each code is parsed by meshNode and written by appendNodeLine as latitude, longitude and code;
// for 53393599 the expected latitude is 53/1.5 + (3·300 + 9·30)/3600 = 35.658333… and the
// longitude 139 + (5·450 + 9·45)/3600 = 139.7375, the digits after the first four read alternately
// for latitude and longitude.
TEST(AnalysisNodes, MeshCodeToNodeLine)
{
    // The third case carries shift fields after the code, yet the node line still ends with the
    // eight-digit code alone.
    const std::tuple<const char*, const char*> cases[] = {
        {"53393599", "35.6583333333333 139.7375 53393599"},
        {"30360000", "20 136 30360000"},
        {"68475599  12.79799  -8.13354", "45.825 147.7375 68475599"},
        {"46303582", "30.9833333333333 130.65 46303582"},
    };
    for (const auto& [code, expected] : cases) {
        const auto node = batch::meshNode(code);
        ASSERT_TRUE(node) << code;
        std::string line;
        batch::appendNodeLine(line, *node, code);
        EXPECT_EQ(line, expected);
    }
    // Seven digits, a non-digit eighth character, a leading blank, empty text and full-width
    // digits all give no node.
    for (const char* bad : {"5339359", "5339359x", " 53393599", "", "５３393599"}) EXPECT_FALSE(batch::meshNode(bad)) << bad;
}

// rectangleBound reads a corner box typed as ddd.mmss into degrees: "35.3" is 35°30' = 35.5, and
// "35.301234567" is 35°30'12.34567".
TEST(AnalysisNodes, RectangleBounds)
{
    // Empty text gives 0, which extraction treats as an open side; text that reads as zero, or
    // cannot be read, gives 1e-13 so that side stays closed.
    const std::tuple<const char*, double> cases[] = {
        {"", 0},
        {"35.3", 35.5},
        {"35.301234567", 35 + (30 + 12.34567 / 60) / 60},
        {"-35.3", 35.5},  // the absolute value
        {"abc", 1e-13},   // a closed side, not an open one
        {"0", 1e-13},
        {"139 44 52", 1394452 + 1e-13},  // blanks skipped
    };
    for (const auto& [text, expected] : cases) EXPECT_NEAR(batch::rectangleBound(text), expected, 1e-9) << text;
    // The tolerance of the checks above cannot tell 1e-13 from 0, so a closed zero side is checked
    // to be positive on its own.
    EXPECT_GT(batch::rectangleBound("0"), 0);
    // Text too large for a double is reported as an overflow error instead of being returned.
    EXPECT_EQ(testing_support::errorNumberOf([] { batch::rectangleBound("1e999"); }), rt::errOverflow);
}

// Every run rewrites grid.par and temp in the same scratch folder, so each case sees only its own
// bytes.
class NodeExtraction : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::string par = folder.file("grid.par");
    std::string temp = folder.file("temp");

    // The default rectangle is all zeros, every side open, so every node passes.
    batch::NodeExtraction run(const std::string& bytes, const batch::AnalysisRectangle& rect = {})
    {
        testing_support::writeBytes(par, bytes);
        rt::TextFileReader in(par);
        rt::TextFileWriter out(temp, rt::TextFileWriter::Mode::Output);
        const batch::NodeExtraction result = batch::extractNodes(in, out, rect);
        // The writer is closed before returning so that the node file is complete when nodes() or
        // a later run reads it.
        out.close();
        return result;
    }
    std::string nodes() const { return testing_support::readBytes(temp); }
};

// Two data records with CRLF ends; the node of 53393600 is 35.583333, 139.75.
const std::string records = "53393599   1.00000   2.00000\r\n53393600   1.00000   2.00000\r\n";

TEST_F(NodeExtraction, HeaderLayouts)
{
    // The marker line plus fifteen more make the sixteen header lines.
    std::string patch = "for PatchJGD Ver.1\r\n";
    for (int i = 2; i <= 16; ++i) patch += "header\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
        size_t lines;
    };
    const Case cases[] = {
        {"two header lines", "JGD2000-TokyoDatum Ver.2\r\nMeshCode dB dL\r\n" + records,
         "35.6583333333333 139.7375 53393599\r\n35.5833333333333 139.75 53393600\r\n", 4},
        {"LF line ends", "JGD2000-TokyoDatum\nMeshCode\n53393599 1 2\n", "35.6583333333333 139.7375 53393599\r\n", 3},
        {"an empty line in the header moves the data up", "JGD2000-TokyoDatum\r\n\r\n30360000 1 2\r\n" + records,
         "20 136 30360000\r\n35.6583333333333 139.7375 53393599\r\n35.5833333333333 139.75 53393600\r\n", 5},
        {"empty lines among the data", "JGD2000\r\nx\r\n\r\n53393599 1 2\r\n\r\n", "35.6583333333333 139.7375 53393599\r\n", 5},
        {"sixteen header lines", patch + records,
         "35.6583333333333 139.7375 53393599\r\n35.5833333333333 139.75 53393600\r\n", 18},
        {"'for PatchJGD' on line 2 is no marker", "x\r\nfor PatchJGD\r\n" + records,
         "35.6583333333333 139.7375 53393599\r\n35.5833333333333 139.75 53393600\r\n", 4},
        {"empty file", "", "", 0},
        {"header only", "JGD2000-TokyoDatum\r\nMeshCode\r\n", "", 2},
    };
    for (const Case& c : cases) {
        const batch::NodeExtraction result = run(c.bytes);
        EXPECT_EQ(nodes(), c.expected) << c.what;
        EXPECT_EQ(result.lines, c.lines) << c.what;
    }
}

// The rectangle is {upper latitude, upper longitude, lower latitude, lower longitude}; zero leaves
// a side open, a node on a bound is inside, and an upper side below its lower side passes nothing.
TEST_F(NodeExtraction, Rectangle)
{
    // Nodes: 20/136, 35.6583/139.7375, 35.5833/139.75, 40/140.
    const std::string file = "JGD2000\r\nx\r\n30360000 1 2\r\n53393599 1 2\r\n53393600 1 2\r\n60400000 1 2\r\n";
    struct Case {
        const char* what;
        batch::AnalysisRectangle rect;
        const char* codes;
    };
    // The same digits as meshNode reads: 35.333333 + 1170/3600 = 35.658333.
    const double lat2 = 53 / 1.5 + (300 * 3 + 30 * 9) / 3600.0;  // the node of 53393599
    // For the corner boxes, "35.3929" is 35°39'29" = 35.658056, just below 35.658333, so 53393599
    // passes while 53393600 (35.583333) and the nodes at 20° and 40° fall outside 35.658056 to 36.
    const Case cases[] = {
        {"all open", {}, "30360000 53393599 53393600 60400000"},
        {"upper latitude only", {lat2, 0, 0, 0}, "30360000 53393599 53393600"},
        {"on the bounds", {lat2, 139.7375, lat2, 139.7375}, "53393599"},
        {"lower-left only", {0, 0, 35.66, 139.5}, "60400000"},
        {"wrong way round", {20, 136, 40, 140}, ""},
        {"upper latitude closed by zero text", {batch::rectangleBound("0"), 0, 0, 0}, ""},
        {"lower latitude closed by zero text", {0, 0, batch::rectangleBound("0"), 0},
         "30360000 53393599 53393600 60400000"},
        {"from corner boxes", {batch::rectangleBound("36"), batch::rectangleBound("140"), batch::rectangleBound("35.3929"),
                               batch::rectangleBound("139")}, "53393599"},
    };
    // The code is the last blank-separated field of each node line in temp.
    for (const Case& c : cases) {
        run(file, c.rect);
        std::string codes;
        rt::TextFileReader in(temp);
        for (std::string line; in.readLine(line);) {
            if (!codes.empty()) codes += ' ';
            codes += line.substr(line.rfind(' ') + 1);
        }
        EXPECT_EQ(codes, c.codes) << c.what;
    }
}

// Corner boxes typed in ddd.mmss that fall exactly on nodes: a node on any of the four bounds is inside,
// however the bound is written; a bound a fraction of a second off a node still leaves it out.
TEST_F(NodeExtraction, BoxesOnNodes)
{
    // Nine nodes: latitudes 35°38'30", 35°39', 35°39'30" (r = 7, 8, 9), longitudes 139°42'45",
    // 139°43'30", 139°44'15" (w = 7, 8, 9); and one node at latitude 0, longitude 136.
    std::string file = "JGD2000-TokyoDatum Ver.2\r\nMeshCode dB dL\r\n00360000 1 2\r\n";
    // The extra record 00360000 gives a node at latitude 0, longitude 136, so a zero latitude can
    // be checked against a closed bound.
    for (const char* r : {"7", "8", "9"})
        for (const char* w : {"7", "8", "9"}) file += std::string("533935") + r + w + " 1 2\r\n";
    // The four texts go to rectangleFromBoxes in the order upper-right latitude, upper-right
    // longitude, lower-left latitude, lower-left longitude.
    struct Case {
        const char* upperRightLat;
        const char* upperRightLon;
        const char* lowerLeftLat;
        const char* lowerLeftLon;
        const char* codes;  // the last two digits of the nodes that pass (r, w), "0" for 00360000
    };
    // Seconds of 60 or more carry: "35.3860" is 35°38'60" = 35°39', and "139.4290" is 139°42'90" =
    // 139°43'30", so that box still holds node 88 alone.
    const Case cases[] = {
        // each bound alone on the middle row or column
        {"", "", "35.39", "", "87 88 89 97 98 99"},
        {"", "", "", "139.4330", "78 79 88 89 98 99"},
        {"35.39", "", "", "", "0 77 78 79 87 88 89"},
        {"", "139.4330", "", "", "0 77 78 87 88 97 98"},
        // all four on one node, and a box of one cell
        {"35.39", "139.4330", "35.39", "139.4330", "88"},
        {"35.3930", "139.4415", "35.39", "139.4330", "88 89 98 99"},
        {"35.3830", "139.4245", "35.3830", "139.4245", "77"},
        // other ways to write the same bounds
        {"35.39000", "139.433000", "35.390", "139.43300", "88"},
        {"-35.39", "-139.4330", "-35.39", "-139.4330", "88"},
        {" 35.39", "139.4330 ", "35.3860", "139.4290", "88"},  // 60 seconds, 90 seconds
        {"35.3900000000", "139.4330", "35.39 abc", "139.4330", "88"},
        // a latitude of 0 is on a closed bound too
        {"0", "", "", "", "0"},
        {"", "", "0", "", "0 77 78 79 87 88 89 97 98 99"},
        // a hundredth of a second off the node leaves it out
        {"", "", "35.390001", "", "97 98 99"},
        {"35.385999", "", "", "", "0 77 78 79"},
        {"", "", "", "139.433001", "79 89 99"},
        {"", "139.432999", "", "", "0 77 87 97"},
    };
    for (const Case& c : cases) {
        run(file, batch::rectangleFromBoxes(c.upperRightLat, c.upperRightLon, c.lowerLeftLat, c.lowerLeftLon));
        std::string codes;
        rt::TextFileReader in(temp);
        for (std::string line; in.readLine(line);) {
            if (!codes.empty()) codes += ' ';
            const std::string code = line.substr(line.rfind(' ') + 1);
            // Codes are shortened to their r and w digits, with "0" for the zero-latitude node.
            codes += code == "00360000" ? "0" : code.substr(6);
        }
        EXPECT_EQ(codes, c.codes) << "[" << c.upperRightLat << "] [" << c.upperRightLon << "] [" << c.lowerLeftLat
                                  << "] [" << c.lowerLeftLon << "]";
    }
}

// A data line that is no mesh code stops extraction with a type-mismatch error; the node written
// before it stays in temp and the record after it is never reached.
TEST_F(NodeExtraction, DataLineThatIsNoMeshCode)
{
    for (const char* bad : {"5339359x 1 2", "5339\r\n", "\x82\xa0\x82\xa0\x82\xa0\x82\xa0 1 2", "\x01\x02\x03"}) {
        const std::string file = std::string("JGD2000\r\nx\r\n53393599 1 2\r\n") + bad + "\r\n53393600 1 2\r\n";
        EXPECT_EQ(testing_support::errorNumberOf([&] { run(file); }), rt::errTypeMismatch) << bad;
        EXPECT_EQ(nodes(), "35.6583333333333 139.7375 53393599\r\n") << bad;
    }
}

// A listing as the engine writes it: 18 header lines (the 3rd empty) and rows.
std::string listing(const std::string& rows)
{
    std::string text;
    // The empty third line still counts toward the eighteen lines skipped before the first row.
    for (int i = 1; i <= 18; ++i) text += i == 3 ? "\r\n" : "header " + std::to_string(i) + "\r\n";
    return text + rows;
}

// Thirteen fields: the code, then B, L, X, Y and two more values before conversion, then six after
// it; dx = −34741.000 − (−35099.123) = 358.123, dy = −23796.250 − (−23504.500) = −291.750, and S =
// √(358.123² + 291.750²) = 461.920.
const std::string row1 =
    "53393599         35.658333       139.737500     -35099.123     -23504.500        0.123456    0.99990000"
    "         35.661562       139.734264     -34741.000     -23796.250        0.123400    0.99990000 \r\n";

class AnalysisKml : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::string temp2 = folder.file("temp2");
    std::string work = folder.file("temp");

    // Writes the listing to temp2, converts it through a KmlWriter on temp with the zone printed
    // in each description, and returns the number of placemarks written.
    size_t convert(const std::string& listingBytes, int zone = 9)
    {
        testing_support::writeBytes(temp2, listingBytes);
        rt::TextFileReader in(temp2);
        batch::KmlWriter out(work);
        const size_t n = batch::writeAnalysisKml(in, out, zone);
        out.close();
        return n;
    }
    std::string document() const { return testing_support::readBytes(work); }
};

// Every document opens with this header and ends with closing, even when the listing yields no
// placemark.
const char* const header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"
    "  <Document>\r\n"
    "    <Style id=\"blue-pushpin\">\r\n"
    "    <IconStyle>\r\n"
    "    <Icon>\r\n"
    "    <href>http://maps.google.com/mapfiles/ms/icons/blue-pushpin.png</href>\r\n"
    "    </Icon>\r\n"
    "    </IconStyle>\r\n"
    "    </Style>\r\n";
const char* const closing = "  </Document>\r\n</kml>\r\n";

// The placemark carries the code in its name, B, L, X, Y, the zone and the shifts of row1 in its
// description, and writes the point longitude first.
TEST_F(AnalysisKml, PlacemarkLinesExactly)
{
    EXPECT_EQ(convert(listing(row1)), 1u);
    EXPECT_EQ(document(), std::string(header) +
                              "        <Placemark>\r\n"
                              "          <name>3次ﾒｯｼｭｺｰﾄﾞ　53393599</name>\r\n"
                              "          <description>\r\n"
                              "          <![CDATA[\r\n"
                              "          <div>B = 35.658333　L = 139.737500</div>\r\n"
                              "          <div>X = -35099.123　Y = -23504.500</div>\r\n"
                              "          <div>（ X , Y は  9系で計算 ）</div>\r\n"
                              "          <div>dx = 358.123　dy = -291.750　S = 461.920</div>\r\n"
                              "          ]]>\r\n"
                              "          </description>\r\n"
                              "          <Point>\r\n"
                              "            <coordinates>139.737500,35.658333,0</coordinates>\r\n"
                              "          </Point>\r\n"
                              "          <styleUrl>#blue-pushpin</styleUrl>\r\n"
                              "        </Placemark>\r\n" +
                              closing);
}

TEST_F(AnalysisKml, RowsSkippedAndKept)
{
    // A row whose after fields are -9999. gives no placemark; for other, dx = 99.5 − 100 = −0.5,
    // dy = 201 − 200 = 1, and S = √(0.25 + 1) = 1.118.
    const std::string failed = "30360000 20 136 1 2 0 1 -9999. -9999. -9999. -9999. -9999. -9999.\r\n";
    const std::string other = "60400000 40.0000004 140 100 200 0 1 40 140 99.5 201 0 1\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        int zone;
        size_t placemarks;
        const char* contains;
    };
    // Only ASCII blanks split fields, so a tab or full-width blank stays inside its field; markup
    // characters in the fields are escaped so the document stays well-formed.
    const Case cases[] = {
        {"empty listing", "", 9, 0, nullptr},
        {"header only", listing(""), 9, 0, nullptr},
        {"exactly 18 lines skipped", listing(row1), 9, 1, "53393599"},
        {"-9999. row gives none, the next still does", listing(failed + other), 9, 1,
         "<div>dx = -0.500　dy = 1.000　S = 1.118</div>"},
        {"zone 13 with its leading blank", listing(other), 13, 1, "は  13系で計算"},
        {"B and L rounded to six decimals", listing(other), 9, 1, "<coordinates>140.000000,40.000000,0</coordinates>"},
        {"missing fields read as zero", listing("12345678 35 139\r\n"), 9, 1, "<div>dx = 0.000　dy = 0.000　S = 0.000</div>"},
        {"tabs and full-width blanks do not split", listing("A\tB 35 139 1　2 5\r\n"), 9, 1, "<name>3次ﾒｯｼｭｺｰﾄﾞ　A\tB</name>"},
        {"markup in the fields escaped", listing("<a&b> 35 139 ]]>x 2 0 1 35 139 3 4 0 1\r\n"), 9, 1,
         "<name>3次ﾒｯｼｭｺｰﾄﾞ　&lt;a&amp;b&gt;</name>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convert(c.bytes, c.zone), c.placemarks) << c.what;
        const std::string doc = document();
        EXPECT_TRUE(doc.starts_with(header) && doc.ends_with(closing)) << c.what;
        if (c.contains) {
            EXPECT_NE(doc.find(c.contains), std::string::npos) << c.what << "\n" << doc;
        }
        // xmllint runs only where it is installed; elsewhere the well-formedness check is skipped.
        const auto lint = testing_support::xmllint(work);
        if (lint.available) {
            EXPECT_EQ(lint.status, 0) << c.what << lint.output;
        }
    }
    // Line 18 of the listing is still header, line 19 the first row.
    std::string seventeen;
    for (int i = 0; i < 17; ++i) seventeen += "x\r\n";
    EXPECT_EQ(convert(seventeen + row1 + row1), 1u);
}

TEST_F(AnalysisKml, TooManyFields)
{
    // Thirteen fields fill a row, as row1 shows; a fourteenth raises a subscript error instead of
    // being dropped.
    const std::string fourteen = "1 2 3 4 5 6 7 8 9 10 11 12 13 14\r\n";
    EXPECT_EQ(testing_support::errorNumberOf([&] { convert(listing(row1 + fourteen)); }), rt::errSubscript);
    EXPECT_EQ(convert(listing("1 2 3 4 5 6 7 8 9 10 11 12 13   \r\n")), 1u);  // trailing blanks give no field
}

// makeAnalysisKml converts temp2 in the given folder into kml.txt, deletes temp and temp2, and
// returns the placemark count: 2 here, row1 and other, the -9999. row giving none.
TEST(AnalysisWorkFiles, ListingToKmlTxtReadByOutsideTools)
{
    ScratchFolder folder;
    const std::string other = "60400000 40.0000004 140 100 200 0 1 40 140 99.5 201 0 1\r\n";
    const std::string failed = "30360000 20 136 1 2 0 1 -9999. -9999. -9999. -9999. -9999. -9999.\r\n";
    testing_support::writeBytes(core::workFilePath(folder.path(), "temp"), "nodes\r\n");
    testing_support::writeBytes(core::workFilePath(folder.path(), "temp2"), listing(row1 + failed + other));
    EXPECT_EQ(batch::makeAnalysisKml(folder.path() + "/", 13), 2u);
    EXPECT_FALSE(rt::fileExists(core::workFilePath(folder.path(), "temp")));
    EXPECT_FALSE(rt::fileExists(core::workFilePath(folder.path(), "temp2")));
    const std::string kml = core::workFilePath(folder.path(), "kml.txt");
    ASSERT_TRUE(rt::fileExists(kml));
    const auto lint = testing_support::xmllint(kml);
    if (lint.available) {
        EXPECT_EQ(lint.status, 0) << lint.output;
    }
    // ogrinfo, where installed, reads the same file back and lists each point as longitude then
    // latitude.
    std::vector<testing_support::OgrFeature> features;
    const auto ogr = testing_support::ogrinfo(kml, features);
    if (ogr.available) {
        ASSERT_EQ(features.size(), 2u) << ogr.output;
        EXPECT_EQ(features[0].name, "3次ﾒｯｼｭｺｰﾄﾞ　53393599");
        EXPECT_NE(features[0].geometry.find("139.7375 35.658333"), std::string::npos) << features[0].geometry;
        EXPECT_EQ(features[1].name, "3次ﾒｯｼｭｺｰﾄﾞ　60400000");
        EXPECT_NE(features[1].geometry.find("140 40"), std::string::npos) << features[1].geometry;
    }

    // a missing listing: 53, the earlier kml.txt untouched
    const std::string before = testing_support::readBytes(kml);
    // temp2 was deleted by the first call, so this one finds no listing, and the earlier kml.txt
    // is left byte for byte.
    EXPECT_EQ(testing_support::errorNumberOf([&] { batch::makeAnalysisKml(folder.path(), 9); }), rt::errFileNotFound);
    EXPECT_EQ(testing_support::readBytes(kml), before);
}

}  // namespace
