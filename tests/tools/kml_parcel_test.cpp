// The converter's parcel document: parcels, keys and rings from a SIMA file, the parcels left out, the
// document's lines, and the document as outside readers see it.
#include "tools/simakml/parcel_kml.h"

#include "support/kml_check.h"

#include <gtest/gtest.h>

using namespace tools::simakml;
using testing_support::ScratchFolder;

namespace {

// A-1 is whole; "B&<#2" has a key beginning with "#" and a B01 after F00; the other three cannot be drawn.
const char* const parcelFile =
    "G00,03,\r\n"
    "B01,7,before any parcel,\r\n"
    "A00,\r\n"
    "A01,1,P1,0.000,0.000,\r\n"
    "A01,2,P2,100.000,0.000,\r\n"
    "A01,3,P3,100.000,100.000,\r\n"
    "A01,4,P4,0.000,100.000,\r\n"
    "A01,1,again,500.000,500.000,\r\n"
    "A01,#5,,50.000,50.000,\r\n"
    "A99,\r\n"
    "D00,1,A-1,1,\r\n"
    "B01,1,P1,\r\n"
    "B01,2,P2,\r\n"
    "B01,3,P3,\r\n"
    "D99,\r\n"
    "D00,2,B&<#2,1,\r\n"
    "B01,1,\r\n"
    "B01,4,\r\n"
    "B01,#5,\r\n"
    "F00,\r\n"
    "B01,2,\r\n"
    "D99,\r\n"
    "D00,3,first missing,1,\r\n"
    "B01,9,\r\n"
    "B01,2,\r\n"
    "B01,3,\r\n"
    "B01,4,\r\n"
    "D00,4,no boundary,\r\n"
    "D00,5,two points\r\n"
    "B01,1,\r\n"
    "B01,2,\r\n";

// Builds the expected "longitude,latitude,0" text for one plane point by running it through the
// projection's own tolv and degreeText, longitude first as KML wants, so ring expectations follow
// the projection instead of fixed numbers.
std::string lonLat(const KmlProjection& p, double x, double y)
{
    double b = 0, l = 0;
    p.tolv(x, y, b, l);
    return degreeText(l) + "," + degreeText(b) + ",0";
}

// Walks parcelFile through the three stages in order: sima3 reads parcels, keys and points, sima4
// turns keys into plane points, and sima5 projects them into rings. The B01 before any D00 starts
// no parcel, so the five parcels are the five D00 lines.
TEST(ParcelKml, KeysPointsAndRings)
{
    ScratchFolder folder;
    testing_support::writeBytes(folder.file("p.sim"), parcelFile);
    const ParcelSource source = sima3(folder.file("p.sim"));
    ASSERT_EQ(source.parcels.size(), 5u);
    EXPECT_EQ(source.parcels[0].name, "A-1");
    EXPECT_EQ(source.parcels[0].keys, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(source.parcels[1].name, "B&<#2");
    EXPECT_EQ(source.parcels[1].keys, (std::vector<std::string>{"1", "4", "#5"}));  // B01 after F00 ignored
    EXPECT_EQ(source.parcels[4].name, "two points");  // no comma after the name: it runs to the line end
    EXPECT_EQ(source.points.at("1").x, "0.000");      // the first A01 of a number wins

    // One left-out list is shared by sima4 and sima5, and each appends to it. Here sima4 drops
    // "first missing" (key 9 has no A01), "no boundary" (no B01) and "two points" (too few keys to
    // enclose anything).
    std::vector<std::string> leftOut;
    const ParcelXyList xy = sima4(source, leftOut);
    EXPECT_EQ(leftOut, (std::vector<std::string>{"first missing", "no boundary", "two points"}));
    // A-1 has three keys but four points: sima4 closes the ring by repeating the first point at
    // the end.
    ASSERT_EQ(xy.size(), 2u);
    ASSERT_EQ(xy[0].xy.size(), 4u);
    EXPECT_EQ(xy[0].xy[3].x, xy[0].xy[0].x);

    KmlProjection p;
    p.keiset(8);
    // Both surviving parcels project, so sima5 adds nothing to leftOut here. Its coordinates are
    // the projected points joined by single spaces, with the closing point repeated.
    const ParcelRingList rings = sima5(xy, p, leftOut);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].coordinates,
              lonLat(p, 0, 0) + " " + lonLat(p, 100, 0) + " " + lonLat(p, 100, 100) + " " + lonLat(p, 0, 0));

    // A point that is not numeric leaves its parcel out too.
    ParcelXyList bad = {{"bad", {{"1", "2"}, {"x", "2"}, {"3", "4"}, {"1", "2"}}}};
    EXPECT_TRUE(sima5(bad, p, leftOut).empty());
    EXPECT_EQ(leftOut.back(), "bad");
}

// Expected document head, from the XML declaration through the two styles. Both styles carry the
// same colour and width text, and the highlight style comes before the normal one.
std::vector<std::string> header(const std::string& colour, const std::string& width)
{
    std::vector<std::string> h = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
        "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">",
        "<Document>", "  <name></name>", "  <StyleMap id=\"m_ylw-pushpin\">", "      <Pair>",
        "          <key>normal</key>", "          <styleUrl>#s_ylw-pushpin</styleUrl>", "      </Pair>",
        "      <Pair>", "          <key>highlight</key>", "          <styleUrl>#s_ylw-pushpin_hl</styleUrl>",
        "      </Pair>", "  </StyleMap>"};
    for (const char* id : {"s_ylw-pushpin_hl", "s_ylw-pushpin"}) {
        h.push_back(std::string("  <Style id=\"") + id + "\">");
        for (const std::string& l :
             {std::string("      <LineStyle>"), "          <color>" + colour + "</color>",
              "          <width>" + width + "</width>", std::string("      </LineStyle>"),
              std::string("      <PolyStyle>"), std::string("          <fill>0</fill>"),
              std::string("      </PolyStyle>"), std::string("  </Style>")})
            h.push_back(l);
    }
    return h;
}

// Ends every line, the last included, with CRLF, so the expected document finishes with a line
// break.
std::string crlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// Writes one ring with each colour option through kml3. The width "<1>" must come out as
// &lt;1&gt;. The placemark name stays empty while the parcel name goes, escaped, into the
// description.
TEST(ParcelKml, WritesTheDocumentLineByLine)
{
    ScratchFolder folder;
    const ParcelRingList rings = {{"B&<#2", "140,36,0 140.1,36,0 140.1,36.1,0 140,36,0"}};
    struct Case {
        int option;
        const char* colour;
    };
    // The option-to-colour pairs: 0 gives 88ff0000, 1 gives 880000ff, 2 gives 8800ff00 and 3 gives
    // FF00FFFF.
    for (const Case c : {Case{0, "88ff0000"}, Case{1, "880000ff"}, Case{2, "8800ff00"}, Case{3, "FF00FFFF"}}) {
        kml3(rings, parcelColour(c.option), "<1>", folder.file("kml2.tmp"));
        std::vector<std::string> expected = header(c.colour, "&lt;1&gt;");
        for (const char* l : {"   <Placemark>", "        <name></name>", "        <description>B&amp;&lt;#2</description>",
                              "        <styleUrl>#m_ylw-pushpin</styleUrl>", "        <Polygon>",
                              "            <tessellate>1</tessellate>", "            <outerBoundaryIs>",
                              "                <LinearRing>", "                    <coordinates>",
                              "                        140,36,0 140.1,36,0 140.1,36.1,0 140,36,0",
                              "                    </coordinates>", "                </LinearRing>",
                              "            </outerBoundaryIs>", "        </Polygon>", "   </Placemark>", "</Document>",
                              "</kml>"})
            expected.emplace_back(l);
        EXPECT_EQ(testing_support::readBytes(folder.file("kml2.tmp")), crlf(expected)) << c.option;
    }

    // A file without parcels: the header and the styles only.
    testing_support::writeBytes(folder.file("none.sim"), "A01,1,P1,0,0,\r\nA99,\r\n");
    KmlProjection p;
    p.keiset(8);
    // A file of A01 points with no D00 leaves nothing out, and the document holds only the head
    // and the closing tags.
    EXPECT_TRUE(runParcelKml(folder.file("none.sim"), p, parcelColour(0), "1", folder.file("kml2.tmp")).empty());
    std::vector<std::string> expected = header("88ff0000", "1");
    expected.emplace_back("</Document>");
    expected.emplace_back("</kml>");
    EXPECT_EQ(testing_support::readBytes(folder.file("kml2.tmp")), crlf(expected));
}

// Runs the whole conversion on parcelFile and checks the result with xmllint and ogrinfo. The test
// is skipped when a tool is absent, and ogrinfo is only reached once xmllint has run.
TEST(ParcelKml, OutsideReadersSeeClosedPolygonsWithTheirNames)
{
    ScratchFolder folder;
    testing_support::writeBytes(folder.file("p.sim"), parcelFile);
    KmlProjection p;
    p.keiset(8);
    const std::string work = folder.file("parcels.kml");
    runParcelKml(folder.file("p.sim"), p, parcelColour(3), "2", work);

    const auto lint = testing_support::xmllint(work);
    if (!lint.available) GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(lint.status, 0) << lint.output;
    std::vector<testing_support::OgrFeature> features;
    const auto ogr = testing_support::ogrinfo(work, features);
    if (!ogr.available) GTEST_SKIP() << "ogrinfo is not installed";
    // Only A-1 and B&<#2 are drawn, in file order, and ogrinfo reads their names back unescaped
    // from the description.
    ASSERT_EQ(features.size(), 2u) << ogr.output;
    EXPECT_EQ(features[0].description, "A-1");
    EXPECT_EQ(features[1].description, "B&<#2");
    for (const auto& f : features) {
        ASSERT_EQ(f.geometry.rfind("POLYGON Z ((", 0), 0u) << f.geometry;
        // Strips the 12 characters of "POLYGON Z ((" and the closing "))", leaving only the point
        // list.
        const std::string ring = f.geometry.substr(12, f.geometry.size() - 14);
        // Both rings have three keys plus the closing repeat. For example B&<#2 gives 1, 4, #5 and
        // 1 again, which is three commas between four points.
        EXPECT_EQ(std::count(ring.begin(), ring.end(), ','), 3) << ring;  // four points
        EXPECT_EQ(ring.substr(0, ring.find(',')), ring.substr(ring.rfind(',') + 1)) << "ring not closed: " << ring;
    }
}

TEST(ParcelKml, LeftOutMessageNamesTheParcels)
{
    // A heading line is followed by each name on its own CRLF line.
    EXPECT_EQ(parcelsLeftOutMessage({"A", "B"}), "次の区画は境界点がそろわないため出力しません。\r\nA\r\nB");
    std::vector<std::string> many(23, "N");
    const std::string text = parcelsLeftOutMessage(many);
    // With 23 names, 20 are listed and the remaining 3 are summed up in one line. That makes a
    // heading, 20 names and the summary: 22 lines joined by 21 line ends.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
    EXPECT_NE(text.find("（ほか 3 区画）"), std::string::npos);
}

}  // namespace
