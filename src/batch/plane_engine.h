// What the plane-coordinate file engines share on top of the run frame (batch/file_engine.h): the reading
// of X and Y with the input rounding, the input side's texts, and the SIMA coordinate-system record and
// data title of each kind of plane engine.
//
// Input rounding: X and Y must both read wholly as numbers (blanks around allowed), else the line is
// skipped silently. Each value is then written with "0.00", "0.000", "0.0000" or "0.00000000" (by
// inXyDecimals 0 to 3) and read back; the transform and every text use the rounded values. The input
// texts are the rounded values written with "#####0.00" ... "#####0.00000000", right-aligned in 16.
#pragma once

#include "batch/file_engine.h"
#include "batch/grid_shift.h"
#include "runtime/format.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace batch {

// The rounding of read X and Y to a decimals code.
class PlaneXyRounding {
public:
    // The plain mask of the code: formatXyMask (batch/format_conv.h).
    explicit PlaneXyRounding(int16_t decimalsCode);
    // The value written with the code's plain mask and read back.
    double round(double value) { return round(value, text_); }
    // The same, leaving the written text in `text`.
    double round(double value, std::string& text) const;

private:
    explicit PlaneXyRounding(const std::string& mask);

    rt::NumberMask mask_;
    int decimals_ = 0;  // the mask's places
    std::string text_;  // reused
};

// Which SIMA records a plane engine writes.
enum class PlaneSimaKind {
    Datum,    // "平面直角座標系：" zone "系"; "日本測地系 座標データ" / "世界測地系 座標データ"
    Crustal,  // "世界測地系(" zone "系)"; "変動前 座標データ" / "変動後 座標データ"
};

// The SIMA header of a two-sided plane engine for the side written (0 input, 1 output): the input side
// is the Tokyo side (or the one before the deformation) unless the run is inverse.
SimaHeader planeSimaHeader(PlaneSimaKind kind, int16_t zone, bool inverse, int side);
// The SIMA header of the plane-to-latitude/longitude engine: "世界測地系(" or "日本測地系(" zone "系)",
// "座標データ".
SimaHeader planeToGeographicSimaHeader(bool grs80, int16_t zone);

// The 18 header lines of the wide plane-coordinate listings, both sides' X, Y, latitude, longitude,
// bearing and scale (200 bytes): banner, program, parameter file, zone, (the crustal pair: the datum
// " 測地系：世界測地系"), source file, the two sides' notation lines, the notes ("-9999." rows not
// converted, "3par", dropped lines; the crustal pair: not corrected, dropped lines), an empty line, the
// approval notice in one line, banner, empty line, direction line, empty line, column titles, rule.
inline constexpr int planeWideHeaderLineCount = 18;
std::array<std::string, planeWideHeaderLineCount> planeWideHeaderLines(const RunContext& context, SidePair pair);

// The row of the two-sided plane listings, before any note: the name, the input X and Y, on a wide
// listing the input side's angles, the output X and Y, on a wide listing the output side's angles, each
// followed by the delimiter. A side's angles are "-9999." fields when it has none (null); `formats` are
// the notations of the input and the output side.
void appendPlanePairRow(std::string& out, const ConversionListing& listing, std::string_view cp932Name,
                        const PointResult& result, bool wide, const GeographicPoint* input,
                        const GeographicPoint* output, const std::array<int16_t, 2>& formats);

// The base of the plane engines: reads SIMA and APA, X and Y as plane values, rounded to inXyDecimals.
// A subclass fills the input side of its result with setInputSide.
class PlaneEngineSpec : public FileEngineSpec {
public:
    explicit PlaneEngineSpec(const RunContext& context);

    PointTextValues values() const override { return PointTextValues::PlaneXy; }
    bool readValues(const PointTextFile& reader, std::string_view first, std::string_view second,
                    PointTextPoint& point) override;

protected:
    // The input X and Y texts (inXyDecimals, right-aligned in 16) into side 0 of the result.
    void setInputSide(const PointTextPoint& point, PointResult& result) const;
    // X and Y with outXyDecimals, right-aligned in 16, into side 1.
    void setOutputSide(double X, double Y, PointResult& result) const;

    const rt::NumberMask& inputMask() const { return inMask_; }
    const rt::NumberMask& outputMask() const { return outMask_; }

private:
    PlaneXyRounding rounding_;
    // The rounding's texts of the point read last: the input texts are these digits, since the plain
    // mask and the input mask ("0.000", "#####0.000") write the same digits and writing the read-back
    // value again gives the same text.
    std::array<std::string, 2> roundedText_;
    rt::NumberMask inMask_;
    rt::NumberMask outMask_;
};

}  // namespace batch
