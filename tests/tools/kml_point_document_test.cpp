// The converter's point document: the text written from the rows, the styles, the escaping, and the
// document as outside readers see it (xmllint, GDAL's ogrinfo).
#include "tools/simakml/point_kml.h"

#include "runtime/textfile.h"
#include "support/kml_check.h"

#include <gtest/gtest.h>

using namespace tools::simakml;
using testing_support::ScratchFolder;

namespace {

// Ends every line, the last included, with CRLF, matching how the document is written.
std::string crlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// Expected lines of one icon style, followed by the blank line the writer puts after each style.
std::vector<std::string> styleBlock(const std::string& id, const std::string& href)
{
    return {"    <Style id=\"" + id + "\">", "    <IconStyle>", "    <Icon>", "    <href>" + href + "</href>",
            "    </Icon>", "    </IconStyle>", "    </Style>", ""};
}

// Expected lines of one placemark. Each div sits inside the CDATA block. The styleUrl line is
// present only when a style is given, and a blank line follows.
std::vector<std::string> placemark(const std::string& name, const std::vector<std::string>& divs,
                                   const std::string& coordinates, const std::string& style)
{
    std::vector<std::string> l = {"        <Placemark>", "          <name>" + name + "</name>",
                                  "          <description>", "          <![CDATA["};
    for (const auto& d : divs) l.push_back("          <div>" + d + "</div>");
    for (const char* s : {"          ]]>", "          </description>", "          <Point>"}) l.emplace_back(s);
    l.push_back("            <coordinates>" + coordinates + "</coordinates>");
    l.emplace_back("          </Point>");
    if (!style.empty()) l.push_back("          <styleUrl>#" + style + "</styleUrl>");
    l.emplace_back("        </Placemark>");
    l.emplace_back("");
    return l;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}

// Names, types and remarks that break a document written without escaping; icons inside and outside
// the list, in an order that shows the style rules.
const std::vector<std::string> fixtureRows = {
    "T1\tA&B\t1.000\t2.000\t成果表：ＰＤＦ\t点の記：ＰＤＦ\t36.000009\t139.833344\tred-dot.png",
    "<t>\tP\"2 é\t3.000\t4.000\tx]]>y\t<b>太字</b>\t 36.1\t140.2 \tb2.bmp",
    "\tQ\t5.000\t6.000\t\t\tabc\t140\tblue-dot.png",
    "\tR\t7.000\t8.000\t成果表：ＰＤＦ \t点の記：ＰＤＦ\t36\t140\tdefault",
    "丂\tS&T\t9.000\t10.000\t\t\t36.5\t140.5\ta 1.gif",
    "\tU\t11.000\t12.000\t\t\t36.6\t140.6\tred-dot.gif",
    "\tV\t13.000\t14.000\t\t\t36.7\t140.7\t<1 &>.png",
    "\tW\t15.000\t16.000\t\t\t36.8\t140.8\tb2.bmp",
};

PointKmlOptions fixtureOptions()
{
    // withTrailingSlash adds the "/" the icon base lacks. The PDF base keeps its space and
    // non-ASCII text, and its "&" must appear as &amp; inside each href.
    return {withTrailingSlash("http://icons.example/i"), "http://pdf.example/成果 a&b/", "", false};
}

TEST(PointKml, WritesTheDocumentLineByLineWithEverythingEscaped)
{
    ScratchFolder folder;
    const std::vector<std::string_view> rows(fixtureRows.begin(), fixtureRows.end());
    const std::string work = folder.file("kml.txt");
    // Q is the only row dropped, because its latitude "abc" is not a number. Its blue-dot icon
    // therefore never gets a style block.
    EXPECT_EQ(writePointKml(work, rows, fixtureOptions()), 1u);  // Q: latitude "abc"

    const std::string base = "http://icons.example/i/";
    std::vector<std::string> expected = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                         "<kml xmlns=\"http://www.opengis.net/kml/2.2\">", "", "  <Document>", ""};
    append(expected, styleBlock("red-dot", base + "red-dot.png"));  // listed styles in list order ...
    append(expected, styleBlock("b2", base + "b2.bmp"));             // ... then the others by first use
    append(expected, styleBlock("a1", base + "a1.gif"));
    // "a 1.gif" loses its blank in both the id and the href. "<1 &>.png" is not a valid XML name,
    // so its id starts with "_" and each character that cannot appear becomes "-" plus two hex
    // digits. In the href the same text is only XML-escaped.
    append(expected, styleBlock("_-3C1-26-3E", base + "&lt;1&amp;&gt;.png"));  // no XML name: the safe id
    expected.emplace_back("");
    // The name is the point name, a full-width space, then the type. When both remarks are PDF
    // markers they share one div, and the third div stays empty. The first marker links to the PDF
    // base plus the URL-encoded name ("&" becomes %26); the second is a bare relative link.
    append(expected, placemark("A&amp;B　T1",
                               {"X= 1.000  Y= 2.000",
                                "成果表：<a href=\"http://pdf.example/成果 a&amp;b/A%26B.pdf\">ＰＤＦ</a>　　"
                                "点の記：<a href=\"A%26B.pdf\">ＰＤＦ</a>",
                                ""},
                               "139.833344,36.000009,0", "red-dot"));
    // The quote needs no escaping in element text, but <t> does. "]]>" in a remark is split across
    // two CDATA sections. The blanks around " 36.1" and "140.2 " are trimmed from the coordinates.
    append(expected, placemark("P\"2 é　&lt;t&gt;", {"X= 3.000  Y= 4.000", "x]]]]><![CDATA[>y", "<b>太字</b>"},
                               "140.2,36.1,0", "b2"));
    // "default" gives no styleUrl. The first remark has a trailing blank, so it no longer matches
    // the marker exactly and stays plain text.
    append(expected, placemark("R　", {"X= 7.000  Y= 8.000", "成果表：ＰＤＦ ", "点の記：<a href=\"R.pdf\">ＰＤＦ</a>"},
                               "140,36,0", ""));
    append(expected, placemark("S&amp;T　丂", {"X= 9.000  Y= 10.000", "", ""}, "140.5,36.5,0", "a1"));
    // U's "red-dot.gif" maps to the same style name as "red-dot.png", so it reuses that style and
    // adds no new block.
    append(expected, placemark("U　", {"X= 11.000  Y= 12.000", "", ""}, "140.6,36.6,0", "red-dot"));
    append(expected, placemark("V　", {"X= 13.000  Y= 14.000", "", ""}, "140.7,36.7,0", "_-3C1-26-3E"));
    append(expected, placemark("W　", {"X= 15.000  Y= 16.000", "", ""}, "140.8,36.8,0", "b2"));
    expected.emplace_back("  </Document>");
    expected.emplace_back("</kml>");
    EXPECT_EQ(testing_support::readBytes(work), crlf(expected));
}

// The document is read back as seven features, since Q is left out. Every name comes back
// unescaped, and every point keeps longitude before latitude.
TEST(PointKml, OutsideReadersOpenTheDocumentAndReadEveryNameBack)
{
    ScratchFolder folder;
    const std::vector<std::string_view> rows(fixtureRows.begin(), fixtureRows.end());
    const std::string work = folder.file("points.kml");
    writePointKml(work, rows, fixtureOptions());

    const auto lint = testing_support::xmllint(work);
    if (!lint.available) GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(lint.status, 0) << lint.output;
    std::vector<testing_support::OgrFeature> features;
    const auto ogr = testing_support::ogrinfo(work, features);
    if (!ogr.available) GTEST_SKIP() << "ogrinfo is not installed";
    ASSERT_EQ(features.size(), 7u) << ogr.output;
    const std::pair<const char*, const char*> expected[] = {
        {"A&B　T1", "POINT Z (139.833344 36.000009 0)"}, {"P\"2 é　<t>", "POINT Z (140.2 36.1 0)"},
        {"R　", "POINT Z (140 36 0)"},                    {"S&T　丂", "POINT Z (140.5 36.5 0)"},
        {"U　", "POINT Z (140.6 36.6 0)"},                {"V　", "POINT Z (140.7 36.7 0)"},
        {"W　", "POINT Z (140.8 36.8 0)"},
    };
    for (size_t i = 0; i < features.size(); ++i) {
        EXPECT_EQ(features[i].name, expected[i].first) << i;
        EXPECT_EQ(features[i].geometry, expected[i].second) << i;
    }
}

TEST(PointKml, StyleNamesOfIconTexts)
{
    // No style results from an empty icon or from "default" in any form: with an extension, with
    // blanks, or both. Otherwise blanks are removed and the text after the last dot is dropped.
    // Text without a dot is kept whole, non-ASCII included.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", std::nullopt},          {"default", std::nullopt},        {"default.png", std::nullopt},
        {" d efault ", std::nullopt}, {"blue-dot.png", "blue-dot"},     {"blue-dot.gif", "blue-dot"},
        {"b l u e.png", "blue"},     {"a1.gif", "a1"},                 {"abcd", "abcd"},
        {"x", "x"},                  {"赤い点.png", "赤い点"},          {"赤い点", "赤い点"},
    };
    for (const auto& [icon, style] : cases) EXPECT_EQ(kmlStyleName(icon), style) << icon;
    EXPECT_EQ(withTrailingSlash(""), "/");
    EXPECT_EQ(withTrailingSlash("a/"), "a/");
}

// kml2 converts a work file straight to a document, using the given icon's style, and deletes the
// work file afterwards.
TEST(PointKml, DirectConversionWritesTheDefaultIconsStyleHidesCoordinatesAndDeletesItsInput)
{
    ScratchFolder folder;
    const std::string temp = folder.file("temp");
    testing_support::writeBytes(temp, "\tP1\t1.000\t2.000\t\t\t36.000009\t139.833344\tmy icon.gif\r\n");
    const std::string work = folder.file("kml.txt");
    PointKmlOptions options = fixtureOptions();
    options.hideCoordinates = true;
    // No row is left out, so the count is 0.
    EXPECT_EQ(kml2(temp, work, "my icon.gif", options), 0u);
    EXPECT_FALSE(rt::fileExists(temp));

    std::vector<std::string> expected = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                         "<kml xmlns=\"http://www.opengis.net/kml/2.2\">", "", "  <Document>", ""};
    append(expected, styleBlock("myicon", "http://icons.example/i/myicon.gif"));
    // With hideCoordinates set, the X/Y div is gone, leaving only the two empty remark divs.
    append(expected, placemark("P1　", {"", ""}, "139.833344,36.000009,0", "myicon"));
    expected.emplace_back("  </Document>");
    expected.emplace_back("</kml>");
    EXPECT_EQ(testing_support::readBytes(work), crlf(expected));

    // A file without points: the frame and the style only.
    testing_support::writeBytes(temp, "");
    // An empty work file with "default" as the icon gives no style block, only the frame.
    kml2(temp, work, "default", options);
    EXPECT_EQ(testing_support::readBytes(work),
              crlf({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<kml xmlns=\"http://www.opengis.net/kml/2.2\">",
                    "", "  <Document>", "", "  </Document>", "</kml>"}));
}

}  // namespace
