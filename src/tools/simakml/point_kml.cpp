/*
 * Writes the point rows of the converter's table as a KML document of placemarks. PointKmlDocument
 * writes the opening when it is built and the closing on finish, with style and placemark calls in
 * between. It holds the writer and the options by reference, so both must outlive it.
 * writePointKml works on rows in memory and first declares the styles its placemarks use, while
 * kml2 streams the temporary file.
 */
#include "tools/simakml/point_kml.h"

#include "batch/kml_writer.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/readers.h"
#include "runtime/textfile.h"
#include "tools/simakml/kml_point_row.h"

#include <algorithm>

namespace tools::simakml {

namespace {

constexpr std::string_view fullWidthSpace = "　";

// The text less its last n characters (UTF-8).
std::string_view dropLastChars(std::string_view text, int n)
{
    // Steps back one character at a time, skipping UTF-8 continuation bytes: dropping 4 from
    // "pin.png" leaves "pin", and an n larger than the character count leaves an empty view.
    size_t end = text.size();
    while (n > 0 && end > 0) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        --n;
    }
    return text.substr(0, end);
}

size_t charCount(std::string_view text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A row gives a placemark only when its latitude and longitude (blanks removed) are numbers.
bool hasPosition(const KmlPointFields& f)
{
    return rt::isNumeric(withoutBlanks(f[fLatitude])) && rt::isNumeric(withoutBlanks(f[fLongitude]));
}

std::string pdfLink(std::string_view label, std::string_view prefix, std::string_view name)
{
    // The link target is the prefix, the percent-encoded point name and ".pdf", escaped for the
    // attribute; the label goes before the anchor.
    std::string address(prefix);
    address += batch::percentEncode(name);
    address += ".pdf";
    std::string link(label);
    link += "<a href=\"";
    link += batch::escapeXmlAttribute(address);
    link += "\">ＰＤＦ</a>";
    return link;
}

class PointKmlDocument {
public:
    PointKmlDocument(batch::KmlWriter& out, const PointKmlOptions& options) : out_(out), options_(options)
    {
        out_.line(batch::kmlDeclaration);
        out_.line("<kml xmlns=\"" + std::string(batch::kmlNamespace) + "\">");
        out_.line("");
        out_.line("  <Document>");
        out_.line("");
    }

    void style(std::string_view name, std::string_view iconAddress)
    {
        out_.line("    <Style id=\"" + batch::safeXmlId(name) + "\">");
        out_.line("    <IconStyle>");
        out_.line("    <Icon>");
        out_.textElement("    ", "href", iconAddress);
        out_.line("    </Icon>");
        out_.line("    </IconStyle>");
        out_.line("    </Style>");
        out_.line("");
    }

    void emptyLine() { out_.line(""); }

    // False (nothing written) when the latitude or longitude is not a number.
    bool placemark(std::string_view row)
    {
        const KmlPointFields f = splitKmlPointRow(row);
        if (!hasPosition(f)) return false;
        const std::string latitude = withoutBlanks(f[fLatitude]);
        const std::string longitude = withoutBlanks(f[fLongitude]);

        std::string remark1(f[fRemark1]);
        std::string remark2(f[fRemark2]);
        // A remark equal to its marker is replaced by a PDF link for the point name. With both
        // markers, both links share remark1, two full-width blanks apart, and remark2 is cleared.
        const bool seikahyo = f[fRemark1] == seikahyoMarker;
        const bool tennoki = f[fRemark2] == tennokiMarker;
        if (seikahyo && tennoki) {
            remark1 = pdfLink("成果表：", options_.seikahyoPrefix, f[fName]) + "　　" +
                      pdfLink("点の記：", options_.tennokiPrefix, f[fName]);
            remark2.clear();
        } else if (seikahyo) {
            remark1 = pdfLink("成果表：", options_.seikahyoPrefix, f[fName]);
        } else if (tennoki) {
            remark2 = pdfLink("点の記：", options_.tennokiPrefix, f[fName]);
        }

        out_.line("        <Placemark>");
        // The placemark name is the point name, a full-width blank and the type.
        std::string name(f[fName]);
        name += fullWidthSpace;
        name += f[fType];
        out_.textElement("          ", "name", name);
        out_.line("          <description>");
        out_.line("          <![CDATA[");
        // X and Y are escaped as text and then made safe inside CDATA; the remarks, which may hold
        // link markup, are only made CDATA-safe.
        if (!options_.hideCoordinates) {
            out_.line("          <div>X= " + batch::cdataSafe(batch::escapeXmlText(f[fX])) + "  Y= " +
                      batch::cdataSafe(batch::escapeXmlText(f[fY])) + "</div>");
        }
        out_.line("          <div>" + batch::cdataSafe(remark1) + "</div>");
        out_.line("          <div>" + batch::cdataSafe(remark2) + "</div>");
        out_.line("          ]]>");
        out_.line("          </description>");
        out_.line("          <Point>");
        out_.textElement("            ", "coordinates", longitude + "," + latitude + ",0");
        out_.line("          </Point>");
        // Only an icon field that yields a style name gets a styleUrl.
        if (const auto style = kmlStyleName(f[fIcon])) out_.line("          <styleUrl>#" + batch::safeXmlId(*style) + "</styleUrl>");
        out_.line("        </Placemark>");
        out_.line("");
        return true;
    }

    void finish()
    {
        out_.line("  </Document>");
        out_.line("</kml>");
        out_.close();
    }

    const PointKmlOptions& options() const { return options_; }

private:
    batch::KmlWriter& out_;
    const PointKmlOptions& options_;
};

}  // namespace

std::string withTrailingSlash(std::string_view base)
{
    std::string out(base);
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

std::optional<std::string> kmlStyleName(std::string_view iconField)
{
    const std::string icon = withoutBlanks(iconField);
    // Blanks are removed first, so " default " also means no style.
    if (icon.empty() || icon == "default") return std::nullopt;
    // A text of up to four characters is the whole name; a longer text loses its last four, so
    // "abc.png" gives "abc" and "default.png" gives no style.
    const std::string_view name = charCount(icon) <= 4 ? std::string_view(icon) : dropLastChars(icon, 4);
    if (name == "default") return std::nullopt;
    return std::string(name);
}

size_t writePointKml(const std::string& workPath, const std::vector<std::string_view>& rows,
                     const PointKmlOptions& options)
{
    batch::KmlWriter out(workPath);
    return writePointKml(out, rows, options);
}

size_t writePointKml(batch::KmlWriter& out, const std::vector<std::string_view>& rows, const PointKmlOptions& options)
{
    // The first pass finds which styles the placemarks will refer to, so that only those are
    // declared, and all of them before any placemark.
    std::array<bool, kmlIconList.size()> listedUsed{};
    std::vector<std::pair<std::string, std::string>> others;  // style name, icon text; in order of first use
    for (const std::string_view row : rows) {
        const KmlPointFields f = splitKmlPointRow(row);
        if (!hasPosition(f)) continue;  // no placemark, so no style of its own
        const auto icon = f[fIcon];
        const auto style = kmlStyleName(icon);
        if (!style) continue;
        // A name from kmlIconList is marked by its list position and later declared in list order
        // with ".png" appended; any other name keeps its first row's blank-free icon text as its
        // address.
        const auto listed = std::find(kmlIconList.begin(), kmlIconList.end(), *style);
        if (listed != kmlIconList.end()) {
            listedUsed[static_cast<size_t>(listed - kmlIconList.begin())] = true;
        } else if (std::none_of(others.begin(), others.end(), [&](const auto& o) { return o.first == *style; })) {
            others.emplace_back(*style, withoutBlanks(icon));
        }
    }

    PointKmlDocument doc(out, options);
    for (size_t i = 0; i < kmlIconList.size(); ++i)
        if (listedUsed[i]) doc.style(kmlIconList[i], options.iconBase + std::string(kmlIconList[i]) + ".png");
    for (const auto& [name, icon] : others) doc.style(name, options.iconBase + icon);
    doc.emptyLine();
    // The second pass over the same rows writes the placemarks; the count returned is the number
    // of rows without a numeric latitude and longitude.
    size_t leftOut = 0;
    for (const std::string_view row : rows)
        if (!doc.placemark(row)) ++leftOut;
    doc.finish();
    return leftOut;
}

size_t kml2(const std::string& tempPath, const std::string& workPath, std::string_view defaultIcon,
            const PointKmlOptions& options)
{
    size_t leftOut = 0;
    {
        rt::TextFileReader in(tempPath);
        batch::KmlWriter out(workPath);
        PointKmlDocument doc(out, options);
        // Here only the default icon's style is declared; the lines are read and written one at a
        // time, with no first pass.
        if (const auto style = kmlStyleName(defaultIcon)) {
            const std::string icon = withoutBlanks(defaultIcon);
            doc.style(*style, options.iconBase + icon);
        }
        std::string line;
        while (in.readLineRaw(line))
            if (!doc.placemark(line)) ++leftOut;
        doc.finish();
    }
    rt::removeIfPresent(tempPath);
    return leftOut;
}

}  // namespace tools::simakml
