/*
 * Picks the printed page layout from the conversion kind and route, and from that layout the left
 * margin, the rows on a page and the header repeated at the top of each page. printLayoutOf is the
 * single place the layout is decided, so baseLeft, rowsPerPage and printHeaderLines agree for a
 * given kind and route. Header lines are assembled from the listing line builders and the approval
 * notice texts, with column titles from the fixed tables here.
 */
#include "output/print_header.h"

#include "batch/listing.h"
#include "core/approval_notice.h"
#include "runtime/readers.h"

#include <cmath>
#include <span>

namespace output {

using batch::ColumnTitle;
using batch::ListingNote;
using batch::NotationLabel;
using batch::SidePair;
using core::ConversionKind;
using core::CoordinateRoute;

namespace {

// Column titles of the printed pages, each after its run of blanks (only the blank runs are used).
constexpr ColumnTitle wideXyTitles[] = {
    {"点名", 6, 0, 0},     {"Ｘ座標", 13, 0, 0}, {"Ｙ座標", 11, 0, 0},     {"緯度", 12, 0, 0},  {"経度", 13, 0, 0},
    {"真北方向角", 7, 0, 0}, {"縮尺係数", 3, 0, 0}, {"Ｘ座標", 8, 0, 0},     {"Ｙ座標", 11, 0, 0}, {"緯度", 12, 0, 0},
    {"経度", 12, 0, 0},     {"真北方向角", 8, 0, 0}, {"縮尺係数", 3, 0, 0}};
// Latitude-first titles, taken whenever the route is not XyToXyAndBl (for example BlToBlAndXy in
// the landscape layout).
constexpr ColumnTitle wideBlTitles[] = {
    {"点名", 6, 0, 0},     {"緯度", 13, 0, 0},    {"経度", 13, 0, 0},       {"Ｘ座標", 12, 0, 0}, {"Ｙ座標", 12, 0, 0},
    {"真北方向角", 6, 0, 0}, {"縮尺係数", 3, 0, 0}, {"緯度", 8, 0, 0},        {"経度", 13, 0, 0},   {"Ｘ座標", 12, 0, 0},
    {"Ｙ座標", 11, 0, 0},   {"真北方向角", 7, 0, 0}, {"縮尺係数", 3, 0, 0}};
// Portrait XyToXy titles; every other portrait route takes the BL titles below.
constexpr ColumnTitle narrowXyTitles[] = {
    {"点名", 5, 0, 0}, {"Ｘ座標", 14, 0, 0}, {"Ｙ座標", 11, 0, 0}, {"Ｘ座標", 11, 0, 0}, {"Ｙ座標", 11, 0, 0}};
constexpr ColumnTitle narrowBlTitles[] = {
    {"点名", 6, 0, 0}, {"緯度", 13, 0, 0}, {"経度", 13, 0, 0}, {"緯度", 13, 0, 0}, {"経度", 13, 0, 0}};
// The plane titles are the first seven of the wide ones: one point, its two pairs, bearing and scale.
constexpr size_t planeTitleCount = 7;

// Title lines are always laid out as blank runs (Space), whatever delimiter the save uses.
std::string titles(std::span<const ColumnTitle> t) { return batch::columnTitleLine(t, core::SaveFormat::Space); }

// Only XyToXyAndBl counts as XY first, so a Plane layout with any other route prints
// latitude-first titles.
bool xyFirst(CoordinateRoute route) { return route == CoordinateRoute::XyToXyAndBl; }

// The blank runs before the two side names: XY and BL columns, datum and deformation names.
std::string sideTitles(SidePair pair, bool inverse, bool xy)
{
    // The blank runs depend on the side pair and on XY or BL columns: Datum XY gives 25 and 14,
    // Crustal XY gives 27 and 18.
    if (pair == SidePair::Datum) return xy ? batch::sideTitleLine(pair, inverse, 25, 14) : batch::sideTitleLine(pair, inverse, 24, 15);
    return xy ? batch::sideTitleLine(pair, inverse, 27, 18) : batch::sideTitleLine(pair, inverse, 26, 19);
}

}  // namespace

PrintLayout printLayoutOf(ConversionKind kind, CoordinateRoute route)
{
    // PlaneGeographic prints as Plane whatever its route.
    if (kind == ConversionKind::PlaneGeographic) return PrintLayout::Plane;
    // The two routes whose rows carry both XY and BL go landscape; every other route goes
    // portrait.
    if (route == CoordinateRoute::XyToXyAndBl || route == CoordinateRoute::BlToBlAndXy) return PrintLayout::Landscape;
    return PrintLayout::Portrait;
}

double baseLeft(PrintLayout layout)
{
    switch (layout) {
    case PrintLayout::Portrait: return 25;
    case PrintLayout::Plane: return 20;
    case PrintLayout::Landscape: break;
    }
    // Landscape, and any value the switch does not return for, starts at 10 mm.
    return 10;
}

std::optional<int> rowsPerPage(PrintLayout layout, const std::string& printLines)
{
    const std::optional<double> n = rt::tryStrictNumber(printLines);
    // Rejects text that is not a number, values below 1, fractions and anything over a million,
    // which also keeps 1.5 times the value inside an int.
    if (!n || *n < 1 || *n != std::floor(*n) || *n > 1e6) return std::nullopt;
    if (layout == PrintLayout::Landscape) return static_cast<int>(*n);
    // For example "53" gives 53 rows in landscape and floor(79.5) = 79 rows in the other layouts.
    return static_cast<int>(std::floor(1.5 * *n));
}

std::vector<std::string> printHeaderLines(const PrintHeaderInput& in)
{
    const PrintLayout layout = printLayoutOf(in.kind, in.route);
    const bool crustal = in.kind == ConversionKind::CrustalCorrection;
    const core::ApprovalKind approval = crustal ? core::ApprovalKind::CrustalDeformation : core::ApprovalKind::DatumChange;
    const SidePair pair = crustal ? SidePair::Crustal : SidePair::Datum;
    // A crustal correction marks unhandled points as not corrected, a datum change as not
    // converted.
    const char* unconverted = batch::noteLine(crustal ? ListingNote::NotCorrected : ListingNote::NotConverted);

    std::vector<std::string> out;
    // The Plane and portrait headers carry the notice as its several lines; the landscape header
    // uses the single-line form instead.
    auto notice = [&] {
        for (const std::string& line : core::approvalNoticeLines(approval)) out.push_back(line);
    };
    out.reserve(15);

    // The Plane header is 110 characters wide, has no parameter file line, and its datum line
    // shows whether the plane datum is JGD2000.
    if (layout == PrintLayout::Plane) {
        const std::span<const ColumnTitle> wide = xyFirst(in.route) ? std::span<const ColumnTitle>(wideXyTitles)
                                                                    : std::span<const ColumnTitle>(wideBlTitles);
        out.push_back(batch::bannerLine(110));
        out.push_back(batch::programLine(in.versionMajor, in.versionMinor, in.versionRevision));
        out.push_back(batch::datumLine(in.planeDatum == core::PlaneDatum::Jgd2000));
        out.push_back(batch::zoneLine(in.zoneNo));
        out.push_back(batch::notationLine(NotationLabel::Plane, in.outBlFormat));
        out.emplace_back();
        notice();
        out.push_back(batch::bannerLine(110));
        // Only the first pair's titles, bearing and scale are printed, because Plane rows hold one
        // pair.
        out.push_back(titles(wide.first(planeTitleCount)));
        out.push_back(batch::ruleLine(110));
        return out;
    }

    if (layout == PrintLayout::Landscape) {
        out.push_back(batch::bannerLine(200));
        out.push_back(batch::programLine(in.versionMajor, in.versionMinor, in.versionRevision));
        out.push_back(batch::parameterFileLine(in.parPath, in.parVersion));
        out.push_back(batch::zoneLine(in.zoneNo));
        // The datum line appears only for a crustal correction, and the 3par note only for a datum
        // change.
        if (crustal) out.push_back(batch::datumLine(true));
        out.push_back(batch::notationLine(NotationLabel::InputLong, in.inBlFormat));
        out.push_back(batch::notationLine(NotationLabel::OutputLong, in.outBlFormat));
        out.push_back(unconverted);
        if (!crustal) out.push_back(batch::noteLine(ListingNote::ThreePar));
        out.emplace_back();
        out.push_back(core::approvalNoticeLine(approval));
        out.push_back(batch::bannerLine(200));
        out.push_back(batch::directionLine(pair, in.inverse));
        out.push_back(xyFirst(in.route) ? titles(wideXyTitles) : titles(wideBlTitles));
        out.push_back(batch::ruleLine(200));
        return out;
    }

    // portrait: XY pairs or BL pairs
    const bool xy = in.route == CoordinateRoute::XyToXy;
    // Portrait rules are 90 characters wide for XY pairs and 86 for BL pairs.
    const size_t width = xy ? 90 : 86;
    out.push_back(batch::bannerLine(width));
    out.push_back(batch::programLine(in.versionMajor, in.versionMinor, in.versionRevision));
    out.push_back(batch::parameterFileLine(in.parPath, in.parVersion));
    // The zone only matters for plane coordinates, and the notations only for latitude and
    // longitude.
    if (xy) out.push_back(batch::zoneLine(in.zoneNo));
    if (crustal) out.push_back(batch::datumLine(true));
    if (!xy) {
        out.push_back(batch::notationLine(NotationLabel::InputShort, in.inBlFormat));
        out.push_back(batch::notationLine(NotationLabel::OutputShort, in.outBlFormat));
    }
    out.push_back(unconverted);
    if (!crustal) out.push_back(batch::noteLine(ListingNote::ThreePar));
    out.emplace_back();
    notice();
    out.push_back(batch::bannerLine(width));
    out.push_back(sideTitles(pair, in.inverse, xy));
    out.push_back(xy ? titles(narrowXyTitles) : titles(narrowBlTitles));
    out.push_back(batch::ruleLine(width));
    return out;
}

}  // namespace output
