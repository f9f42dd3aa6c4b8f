/*
 * Turns the parcels of a SIMA file into a KML document of outlined polygons. sima3 reads the D00,
 * B01 and F00 records and the point records in one pass, sima4 looks up each boundary key and
 * closes the ring, sima5 converts every point with the caller's KmlProjection, and kml3 writes the
 * document. The names of parcels dropped by sima4 and then by sima5 gather in one leftOut list,
 * and parcelsLeftOutMessage turns that list into the user's message.
 */
#include "tools/simakml/parcel_kml.h"

#include "batch/kml_writer.h"
#include "batch/sima.h"
#include "core/text_fields.h"
#include "runtime/readers.h"
#include "runtime/textfile.h"

namespace tools::simakml {

namespace {
constexpr size_t maxNamesShown = 20;

// Compares only the first three characters, so a line shorter than three never matches.
bool isRecord(std::string_view line, std::string_view kind) { return line.substr(0, 3) == kind; }
}  // namespace

ParcelSource sima3(const std::string& simaPath)
{
    rt::TextFileReader in(simaPath, rt::FileOrigin::Outside);
    return sima3(in);
}

ParcelSource sima3(rt::TextFileReader& in)
{
    ParcelSource source;
    std::string line;
    bool afterF00 = false;
    while (in.readLine(line)) {
        if (isRecord(line, "D00")) {
            // A new parcel ends any F00 section, so its B01 records count again.
            afterF00 = false;
            // Field 3 of the D00 record is the parcel name; a name that appears again in the file
            // starts a second parcel.
            source.parcels.push_back({std::string(core::splitRecord(line, 4)[3]), {}});
        } else if (isRecord(line, "B01")) {
            if (!afterF00 && !source.parcels.empty())
                source.parcels.back().keys.emplace_back(core::splitRecord(line, 3)[2]);
        } else if (isRecord(line, "F00")) {
            afterF00 = true;
        } else if (const auto point = batch::readSimaPoint(line)) {
            source.points.try_emplace(std::string(point->number), SimaXy{std::string(point->x), std::string(point->y)});
        }
    }
    return source;
}

ParcelXyList sima4(const ParcelSource& source, std::vector<std::string>& leftOut)
{
    ParcelXyList out;
    out.reserve(source.parcels.size());
    for (const auto& parcel : source.parcels) {
        ParcelXy xy{parcel.name, {}};
        // A parcel with fewer than three keys is incomplete before any lookup, and the loop stops
        // at the first key that is missing from the index.
        bool complete = parcel.keys.size() >= minParcelPoints;
        for (size_t i = 0; complete && i < parcel.keys.size(); ++i) {
            const auto found = source.points.find(parcel.keys[i]);
            if (found == source.points.end()) complete = false;
            else xy.xy.push_back(found->second);
        }
        if (!complete) {
            leftOut.push_back(parcel.name);
            continue;
        }
        // The first point is appended again to close the ring: keys 1, 2, 3 give four points, 1,
        // 2, 3, 1.
        xy.xy.push_back(xy.xy.front());
        out.push_back(std::move(xy));
    }
    return out;
}

ParcelRingList sima5(const ParcelXyList& parcels, const KmlProjection& projection, std::vector<std::string>& leftOut)
{
    ParcelRingList out;
    out.reserve(parcels.size());
    for (const auto& parcel : parcels) {
        ParcelRing ring{parcel.name, {}};
        bool numeric = true;
        for (const auto& p : parcel.xy) {
            // A single X or Y that is not wholly a number drops the whole parcel, even when
            // earlier points are already converted; the partial ring is discarded.
            const auto x = rt::tryStrictNumber(p.x);
            const auto y = rt::tryStrictNumber(p.y);
            if (!x || !y) {
                numeric = false;
                break;
            }
            double latitude = 0;
            double longitude = 0;
            projection.tolv(*x, *y, latitude, longitude);
            // KML wants longitude before latitude, so the pair is written in the reverse of tolv's
            // output order; the closing point is converted a second time.
            if (!ring.coordinates.empty()) ring.coordinates += ' ';
            ring.coordinates += degreeText(longitude);
            ring.coordinates += ',';
            ring.coordinates += degreeText(latitude);
            ring.coordinates += ",0";
        }
        if (numeric) out.push_back(std::move(ring));
        else leftOut.push_back(parcel.name);
    }
    return out;
}

std::string_view parcelColour(int option)
{
    // KML colours are aabbggrr, so "88" is the translucent alpha and the next pair is blue: option
    // 1, "880000ff", is alpha 88 with red ff. Any option other than 0 to 2 gives opaque yellow.
    switch (option) {
    case 0: return "88ff0000";
    case 1: return "880000ff";
    case 2: return "8800ff00";
    default: return "FF00FFFF";
    }
}

void kml3(const ParcelRingList& rings, std::string_view colour, std::string_view width, const std::string& workPath)
{
    batch::KmlWriter out(workPath);
    kml3(rings, colour, width, out);
}

void kml3(const ParcelRingList& rings, std::string_view colour, std::string_view width, batch::KmlWriter& out)
{
    // u1 is the main KML namespace; it is used both as the default namespace and as the kml
    // prefix.
    const std::string u1(batch::kmlNamespace);
    out.line(batch::kmlDeclaration);
    out.line("<kml xmlns=\"" + u1 + "\" xmlns:gx=\"" + std::string(batch::kmlExtNamespace) + "\" xmlns:kml=\"" + u1 +
             "\" xmlns:atom=\"" + std::string(batch::atomNamespace) + "\">");
    out.line("<Document>");
    out.line("  <name></name>");
    out.line("  <StyleMap id=\"m_ylw-pushpin\">");
    out.line("      <Pair>");
    out.line("          <key>normal</key>");
    out.line("          <styleUrl>#s_ylw-pushpin</styleUrl>");
    out.line("      </Pair>");
    out.line("      <Pair>");
    out.line("          <key>highlight</key>");
    out.line("          <styleUrl>#s_ylw-pushpin_hl</styleUrl>");
    out.line("      </Pair>");
    out.line("  </StyleMap>");
    // The normal and highlight styles get the same colour and width, so the outline does not
    // change on highlight; fill 0 means only the outline is drawn.
    for (const std::string_view id : {"s_ylw-pushpin_hl", "s_ylw-pushpin"}) {
        out.line("  <Style id=\"" + std::string(id) + "\">");
        out.line("      <LineStyle>");
        out.textElement("          ", "color", colour);
        out.textElement("          ", "width", width);
        out.line("      </LineStyle>");
        out.line("      <PolyStyle>");
        out.line("          <fill>0</fill>");
        out.line("      </PolyStyle>");
        out.line("  </Style>");
    }
    const std::string ringIndent(24, ' ');
    for (const auto& ring : rings) {
        out.line("   <Placemark>");
        out.line("        <name></name>");
        // The parcel name goes into the description, and the name element stays empty.
        out.textElement("        ", "description", ring.name);
        out.line("        <styleUrl>#m_ylw-pushpin</styleUrl>");
        out.line("        <Polygon>");
        out.line("            <tessellate>1</tessellate>");
        out.line("            <outerBoundaryIs>");
        out.line("                <LinearRing>");
        out.line("                    <coordinates>");
        out.line(ringIndent + ring.coordinates);
        out.line("                    </coordinates>");
        out.line("                </LinearRing>");
        out.line("            </outerBoundaryIs>");
        out.line("        </Polygon>");
        out.line("   </Placemark>");
    }
    out.line("</Document>");
    out.line("</kml>");
    out.close();
}

namespace {
// sima3, sima4 and sima5 over the reader.
ParcelRingList parcelRings(rt::TextFileReader& in, const KmlProjection& projection, std::vector<std::string>& leftOut)
{
    // sima3 reads the reader to its end before sima4 and sima5 work in memory, so in leftOut the
    // names from sima4 come before those from sima5.
    const ParcelSource source = sima3(in);
    const ParcelXyList xy = sima4(source, leftOut);
    return sima5(xy, projection, leftOut);
}
}  // namespace

std::vector<std::string> runParcelKml(const std::string& simaPath, const KmlProjection& projection,
                                      std::string_view colour, std::string_view width, const std::string& workPath)
{
    std::vector<std::string> leftOut;
    rt::TextFileReader in(simaPath, rt::FileOrigin::Outside);
    const ParcelRingList rings = parcelRings(in, projection, leftOut);
    kml3(rings, colour, width, workPath);  // the work file only once the file has been read whole
    return leftOut;
}

std::vector<std::string> runParcelKml(rt::TextFileReader& in, const KmlProjection& projection,
                                      std::string_view colour, std::string_view width, batch::KmlWriter& out)
{
    std::vector<std::string> leftOut;
    const ParcelRingList rings = parcelRings(in, projection, leftOut);
    kml3(rings, colour, width, out);
    return leftOut;
}

std::string parcelsLeftOutMessage(const std::vector<std::string>& names)
{
    std::string text = "次の区画は境界点がそろわないため出力しません。";
    // At most 20 names follow the first line; with 25 names, 20 are shown and then the count 5.
    for (size_t i = 0; i < names.size() && i < maxNamesShown; ++i) text += "\r\n" + names[i];
    if (names.size() > maxNamesShown)
        text += "\r\n（ほか " + std::to_string(names.size() - maxNamesShown) + " 区画）";
    return text;
}

}  // namespace tools::simakml
