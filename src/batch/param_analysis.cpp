#include "batch/param_analysis.h"

#include "batch/kml_writer.h"
#include "core/work_files.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/format.h"
#include "runtime/readers.h"

#include <array>
#include <cmath>

namespace batch {

std::optional<GridNode> meshNode(std::string_view code)
{
    if (code.size() < 8) return std::nullopt;
    int digit[8];
    for (int i = 0; i < 8; ++i) {
        if (code[i] < '0' || code[i] > '9') return std::nullopt;
        digit[i] = code[i] - '0';
    }
    const double p = digit[0] * 10 + digit[1];
    const double u = digit[2] * 10 + digit[3];
    const double q = digit[4], v = digit[5], r = digit[6], w = digit[7];
    return GridNode{p / 1.5 + (300 * q + 30 * r) / 3600, (u + 100) + (450 * v + 45 * w) / 3600};
}

namespace {
// Added to the ddd.mmss number before it is cut into degrees, minutes and seconds, so that a number a
// hair below a whole minute or degree in binary (35.39 may be held as 35.3899999...) is not cut as 38
// minutes and 99.99 seconds. After the cut the nudge stays in the seconds, where it is 1e-9″: the bound
// lies that much beyond the typed value.
constexpr double cutNudge = 1e-13;
constexpr double nudgeDegrees = cutNudge * 100 * 100 / 3600;
}  // namespace

double rectangleBound(std::string_view boxText)
{
    if (boxText.empty()) return 0;
    const double a = std::fabs(rt::leadingNumber(boxText)) + cutNudge;
    const double d = std::trunc(a);
    const double minutesPart = 100 * (a - d);
    const double m = std::trunc(minutesPart);
    const double s = 100 * (minutesPart - m);
    return d + (m + s / 60) / 60;
}

AnalysisRectangle rectangleFromBoxes(std::string_view upperRightLat, std::string_view upperRightLon,
                                     std::string_view lowerLeftLat, std::string_view lowerLeftLon)
{
    // The nudge puts an upper bound just north or east of the typed value, which keeps a node typed
    // exactly inside; a lower bound gets the same margin to the south or west, or a node typed exactly
    // would fall out. A lower bound of about 0 that this makes 0 or below passes every node, as a closed
    // side there does.
    const auto lowerBound = [](std::string_view text) {
        return text.empty() ? 0.0 : rectangleBound(text) - 2 * nudgeDegrees;
    };
    return {rectangleBound(upperRightLat), rectangleBound(upperRightLon), lowerBound(lowerLeftLat),
            lowerBound(lowerLeftLon)};
}

void appendNodeLine(std::string& out, GridNode node, std::string_view code)
{
    out += rt::numberText(node.lat);
    out += ' ';
    out += rt::numberText(node.lon);
    out += ' ';
    out += code.substr(0, 8);
}

NodeExtraction extractNodes(rt::TextFileReader& parFile, rt::TextFileWriter& nodeFile, const AnalysisRectangle& rect)
{
    static constexpr std::string_view patchMark = "for PatchJGD";
    NodeExtraction result;
    size_t firstData = 3;
    std::string line, out;
    while (parFile.readLineRaw(line)) {
        ++result.lines;
        if (line.empty()) continue;
        if (result.lines == 1 && line.starts_with(patchMark)) firstData = 17;
        if (result.lines < firstData) continue;
        const std::optional<GridNode> node = meshNode(line);
        if (!node) rt::raiseError(rt::errTypeMismatch);
        if (!rect.contains(*node)) continue;
        out.clear();
        appendNodeLine(out, *node, line);
        out += "\r\n";
        nodeFile.writeRaw(out);
        ++result.nodes;
    }
    return result;
}

namespace {

constexpr size_t listingHeaderLines = 18;
constexpr size_t maxListingFields = 13;

void writeKmlHeader(KmlWriter& out)
{
    out.line(kmlDeclaration);
    out.line(std::string("<kml xmlns=\"").append(kmlNamespace).append("\">"));
    out.line("  <Document>");
    out.line("    <Style id=\"blue-pushpin\">");
    out.line("    <IconStyle>");
    out.line("    <Icon>");
    out.line("    <href>http://maps.google.com/mapfiles/ms/icons/blue-pushpin.png</href>");
    out.line("    </Icon>");
    out.line("    </IconStyle>");
    out.line("    </Style>");
}

// Splits at half-width blanks only; raises 9 past the 13th field.
size_t splitListingRow(std::string_view row, std::array<std::string_view, maxListingFields>& fields)
{
    size_t count = 0;
    size_t at = 0;
    while (true) {
        while (at < row.size() && row[at] == ' ') ++at;
        if (at >= row.size()) break;
        const size_t end = std::min(row.find(' ', at), row.size());
        if (count == maxListingFields) rt::raiseError(rt::errSubscript);
        fields[count++] = row.substr(at, end - at);
        at = end;
    }
    return count;
}

}  // namespace

size_t writeAnalysisKml(rt::TextFileReader& listing, KmlWriter& out, int zoneNo)
{
    static const rt::NumberMask degreesMask("0.000000");
    static const rt::NumberMask metresMask("0.000");
    const std::string zoneText = rt::strText(zoneNo);
    writeKmlHeader(out);

    size_t placemarks = 0;
    size_t counter = 0;
    std::string row, text;
    std::array<std::string_view, maxListingFields> fields;
    while (listing.readLine(row)) {
        ++counter;
        if (counter <= listingHeaderLines || row.empty()) continue;
        fields.fill(std::string_view());
        splitListingRow(row, fields);
        const double dx = rt::leadingNumber(fields[9]) - rt::leadingNumber(fields[3]);
        const double dy = rt::leadingNumber(fields[10]) - rt::leadingNumber(fields[4]);
        const double s = std::sqrt(dx * dx + dy * dy);
        if (fields[9] == "-9999.") continue;
        const std::string b = degreesMask.format(rt::leadingNumber(fields[1]));
        const std::string l = degreesMask.format(rt::leadingNumber(fields[2]));

        out.line("        <Placemark>");
        text = "          <name>3次ﾒｯｼｭｺｰﾄﾞ　";
        text += escapeXmlText(fields[0]);
        text += "</name>";
        out.line(text);
        out.line("          <description>");
        out.line("          <![CDATA[");
        out.line("          <div>B = " + b + "　L = " + l + "</div>");
        out.line("          <div>X = " + cdataSafe(fields[3]) + "　Y = " + cdataSafe(fields[4]) + "</div>");
        out.line("          <div>（ X , Y は " + zoneText + "系で計算 ）</div>");
        out.line("          <div>dx = " + metresMask.format(dx) + "　dy = " + metresMask.format(dy) +
                 "　S = " + metresMask.format(s) + "</div>");
        out.line("          ]]>");
        out.line("          </description>");
        out.line("          <Point>");
        out.line("            <coordinates>" + l + "," + b + ",0</coordinates>");
        out.line("          </Point>");
        out.line("          <styleUrl>#blue-pushpin</styleUrl>");
        out.line("        </Placemark>");
        ++placemarks;
    }
    out.line("  </Document>");
    out.line("</kml>");
    return placemarks;
}

size_t makeAnalysisKml(const std::string& workFolder, int zoneNo)
{
    const std::string listingPath = core::workFilePath(workFolder, "temp2");
    const std::string kmlPath = core::workFilePath(workFolder, "temp");
    size_t placemarks;
    {
        rt::TextFileReader listing(listingPath);
        KmlWriter out(kmlPath);
        placemarks = writeAnalysisKml(listing, out, zoneNo);
        out.close();
    }
    rt::replaceFileCopy(kmlPath, core::workFilePath(workFolder, "kml.txt"));
    rt::deleteFile(kmlPath);
    rt::deleteFile(listingPath);
    return placemarks;
}

}  // namespace batch
