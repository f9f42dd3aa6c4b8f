/*
 * Converts each latitude/longitude point in three steps: it projects the input to plane
 * coordinates, moves it by the datum change or the crustal grid, then projects the moved position.
 * convert leaves side1_, side2_, shifted_ and note_ behind, and appendListingRow reads them for
 * the same point, so the frame must call convert before each point's row. listed_ decides whether
 * project keeps listing fields or formats the result's X/Y texts. simaHeader picks each side's
 * texts from the kind and the direction.
 */
#include "batch/bl2blxy_engine.h"

#include "core/angles.h"
#include "core/current_point.h"
#include "core/ellipsoid.h"
#include "runtime/textfile.h"

namespace batch {

namespace {

// For the datum change, the comparison flips with the direction. Forward, side 1 gives true !=
// false, which is Bessel. Inverse, side 1 gives true != true, which is GRS-80. The crustal kind
// returns before the comparison, so its side number does not matter.
int16_t sideEllipsoid(Bl2blxyEngine::Kind kind, bool inverse, int side)
{
    if (kind == Bl2blxyEngine::Kind::Crustal) return core::Grs80;
    const bool tokyo = (side == 1) != inverse;
    return tokyo ? core::Bessel : core::Grs80;
}

}  // namespace

// The masks and both projection contexts are built once from the run's settings, and every point
// reuses them.
Bl2blxyEngine::Bl2blxyEngine(const RunContext& context, Kind kind)
    : kind_(kind),
      inverse_(context.options.inverse),
      listed_(context.options.saveFormat != core::SaveFormat::Sima &&
              context.options.saveFormat != core::SaveFormat::Apa),
      method_(context.options.datumMethod),
      listing_(listingOf(context)),
      projection1_(sideEllipsoid(kind, context.options.inverse, 1)),
      projection2_(sideEllipsoid(kind, context.options.inverse, 2)),
      inMask_(core::xyPattern(context.settings.inXyDecimals)),
      outMask_(core::xyPattern(context.settings.outXyDecimals))
{
}

// A failed projection marks this side failed and the whole point unconverted, then returns before
// any listing field is written. side.listing.projected stays false, so the row can tell that
// nothing was computed.
void Bl2blxyEngine::project(const ProjectionContext& projection, double B, double L, const rt::NumberMask& mask,
                            Side& side, PointResult& result, int resultSide)
{
    PlanePoint p;
    side.listing.projected = projection.toPlane(B, L, p);
    if (!side.listing.projected) {
        markSideFailed(result, resultSide);
        result.converted = false;
        return;
    }
    // SIMA and APA read only the result's X/Y texts, so the bearing and scale texts are never
    // built for them.
    if (!listed_) {
        setXyText(result.x[resultSide], mask, p.X);
        setXyText(result.y[resultSide], mask, p.Y);
        return;
    }
    side.listing.x = p.X;
    side.listing.y = p.Y;
    side.bearing.clear();
    // The bearing is the negated grid convergence: a gamma of 0.01 rad gives -0.573 degrees.
    core::appendBearingText(side.bearing, -(p.gamma * core::radToDeg));
    side.scale.clear();
    core::appendScaleText(side.scale, p.m);
    side.listing.bearing = side.bearing;
    side.listing.scale = side.scale;
}

// converted starts true and only failures clear it. A failed side 1 therefore still lets the shift
// and side 2 run, so side 2's values appear in the row.
void Bl2blxyEngine::convert(const PointTextPoint& point, PointResult& result)
{
    result.converted = true;
    const double B = point.firstDegrees, L = point.secondDegrees;
    side1_.listing.lat = point.first;
    side1_.listing.lon = point.second;
    project(projection1_, B, L, inMask_, side1_, result, 0);

    double B2 = 0, L2 = 0;
    // datumShift writes note_ itself, while the crustal grid has no note, so note_ is emptied
    // there.
    if (kind_ == Kind::Datum) {
        shifted_ = datumShift(B, L, inverse_, method_, B2, L2, note_);
    } else {
        shifted_ = gridShift(B, L, inverse_, ShiftKind::Crustal, B2, L2);
        note_ = {};
    }
    std::optional<double> lat2, lon2;
    // A packed value that cannot be formed counts as a failed shift, so side 2 is never listed
    // with half of its values.
    if (shifted_) {
        lat2 = core::packedFromDegrees(B2);
        lon2 = core::packedFromDegrees(L2);
        shifted_ = lat2 && lon2;
    }
    // The failed row carries no note. markSideFailed puts the failed texts into side 2, the
    // result's index 1.
    if (!shifted_) {
        note_ = {};
        result.converted = false;
        markSideFailed(result, 1);
        return;
    }
    side2_.listing.lat = *lat2;
    side2_.listing.lon = *lon2;
    // Side 2 is projected from the full B2 and L2, not from the packed values kept for the
    // listing.
    project(projection2_, B2, L2, outMask_, side2_, result, 1);
}

void Bl2blxyEngine::writeListingHeader(rt::TextFileWriter& out, const RunContext& context)
{
    ListingHeader header = listingHeaderOf(context);
    header.pair = kind_ == Kind::Crustal ? SidePair::Crustal : SidePair::Datum;
    header.write(out);
}

// shifted_ from this point's convert chooses between a full row with both sides and the note, and
// a failed row that carries only side 1.
void Bl2blxyEngine::appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint&,
                                     const PointResult&)
{
    if (shifted_)
        listing_.appendRow(out, cp932Name, side1_.listing, side2_.listing, note_);
    else
        listing_.appendFailedRow(out, cp932Name, side1_.listing);
}

// A zoneNo of 9 gives "9系)". In the crustal branch, side 0 of a forward run gives true != false,
// so the first text is chosen.
SimaHeader Bl2blxyEngine::simaHeader(const RunContext& context, int side) const
{
    const std::string zone = std::to_string(context.settings.zoneNo) + "系)";
    if (kind_ == Kind::Crustal) {
        // before the deformation: the input of a forward run, the output of an inverse one
        const bool before = (side == 0) != inverse_;
        return {"世界測地系(" + zone, before ? "地殻変動前 座標データ" : "地殻変動後 座標データ"};
    }
    // The same comparison as sideEllipsoid, but on the 0-based side index.
    const bool tokyo = (side == 0) != inverse_;
    return {"平面直角座標系(" + zone, tokyo ? "日本測地系 座標データ" : "世界測地系 座標データ"};
}

}  // namespace batch
