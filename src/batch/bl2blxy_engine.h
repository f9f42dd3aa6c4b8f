// The latitude/longitude engines that give both sides plane coordinates: the datum change
// (datumBl2blxyFile) and the crustal-deformation correction (crustBl2blxyFile). They read the same
// points, write the same 14-field rows and differ in their shift, their ellipsoids, their header and
// their SIMA texts.
//
// Per point: side 1 projected from the input (B, L); the shift to (B', L') by the run's direction;
// side 2's packed values from B', L' (the 60-second carry of splitDegToDms, the sign kept) and its
// projection from the full B', L'. A point the shift cannot move is written with "-9999." throughout
// side 2 and an empty note. A side whose projection gives no result (a packed value read as degrees, a
// point far off the zone) gets "-9999." in X, Y and bearing and "    -9999." in scale: never the previous
// point's values. Both count as failed points, so the frame leaves them out of SIMA and APA.
#pragma once

#include "batch/file_engine.h"
#include "batch/grid_shift.h"

#include <optional>
#include <string>

namespace batch {

class Bl2blxyEngine : public FileEngineSpec {
public:
    enum class Kind { Datum, Crustal };
    Bl2blxyEngine(const RunContext& context, Kind kind);

    PointTextValues values() const override { return PointTextValues::Angles; }
    void convert(const PointTextPoint& point, PointResult& result) override;
    void writeListingHeader(rt::TextFileWriter& out, const RunContext& context) override;
    void appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint& point,
                          const PointResult& result) override;
    SimaHeader simaHeader(const RunContext& context, int side) const override;

private:
    // One side of the point being converted, with the buffers of its texts.
    struct Side {
        ListingSide listing;
        std::string bearing, scale;
    };
    void project(const ProjectionContext& projection, double B, double L, const rt::NumberMask& mask, Side& side,
                 PointResult& result, int resultSide);

    Kind kind_;
    bool inverse_;
    // A text save writes the listing row and reads no X/Y texts of the result; SIMA and APA read those
    // texts and no row. Each point formats only what its save writes.
    bool listed_;
    core::DatumMethod method_;
    ConversionListing listing_;
    // Side 1's and side 2's ellipsoids: Bessel then GRS-80 forward, the other way inverse; GRS-80 both for
    // the crustal correction.
    ProjectionContext projection1_, projection2_;
    rt::NumberMask inMask_, outMask_;
    Side side1_, side2_;
    bool shifted_ = false;
    std::string_view note_;
};

}  // namespace batch
