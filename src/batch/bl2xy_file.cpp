/*
 * Projects each latitude/longitude point of a file into plane coordinates through one Bl2xyEngine
 * driven by runFileEngine. readValues parses each point and, for decimal degrees, keeps the
 * printed texts. convert projects the point into plane_ and projected_. appendListingRow must
 * follow convert for the same point and builds the row from those members.
 * planeGeographicHeaderLines assembles the header from caller-given titles and an angle notation.
 */
#include "batch/bl2xy_file.h"

#include "batch/file_engine.h"
#include "batch/grid_shift.h"
#include "batch/plane_engine.h"
#include "core/angles.h"
#include "core/current_point.h"
#include "core/point_list_row.h"
#include "runtime/readers.h"

#include <charconv>
#include <cmath>

namespace batch {

namespace {

// The width of the banner and rule lines of the header.
constexpr size_t wideChars = 110;

// Name, latitude, longitude, X, Y, bearing, scale: cells of 16, 16, 16, 16, 16, 12 bytes and the last,
// so that the commas of the title line stand where the rows' delimiters stand.
constexpr ColumnTitle bl2xyTitles[] = {{"点名", 6, 6, 16},     {"緯度", 13, 6, 16},      {"経度", 13, 6, 16},
                                       {"Ｘ座標", 12, 5, 16},  {"Ｙ座標", 11, 5, 16},    {"真北方向角", 7, 1, 12},
                                       {"縮尺係数", 3, 1, 10}};

// Only the JGD2000 plane datum counts as GRS-80; any other plane datum gets the other datum line
// and SIMA header text.
bool onGrs80(const core::BatchOptions& options) { return options.planeDatum == core::PlaneDatum::Jgd2000; }

}  // namespace

// The braced list fills the std::array in line order. Fewer initializers than bl2xyHeaderLineCount
// would leave trailing empty strings, and more would not compile.
std::array<std::string, bl2xyHeaderLineCount> planeGeographicHeaderLines(const RunContext& context,
                                                                        std::span<const ColumnTitle> titles,
                                                                        int16_t angleFormat)
{
    const RunSettings& s = context.settings;
    const auto notice = approvalLinesAfterBlanks(core::ApprovalKind::DatumChange);
    return {bannerLine(wideChars),
            programLine(s.versionMajor, s.versionMinor, s.versionRevision),
            zoneLine(s.zoneNo),
            datumLine(onGrs80(context.options)),
            sourceFileLine(context.inputPath),
            notationLine(NotationLabel::Plane, angleFormat),
            std::string(),
            notice[0],
            notice[1],
            notice[2],
            bannerLine(wideChars),
            std::string(),
            columnTitleLine(titles, context.options.saveFormat),
            ruleLine(wideChars)};
}

std::array<std::string, bl2xyHeaderLineCount> bl2xyHeaderLines(const RunContext& context)
{
    // The notation line names inBlFormat, because the listed latitude and longitude are the values
    // read, written back.
    return planeGeographicHeaderLines(context, bl2xyTitles, context.settings.inBlFormat);
}

namespace {

class Bl2xyEngine : public FileEngineSpec {
public:
    // The projection context is made once, from the ellipsoid of the run's plane datum.
    explicit Bl2xyEngine(const RunContext& context)
        : listing_(listingOf(context)),
          angleFormat_(context.settings.inBlFormat),
          xyMask_(core::xyPattern(context.settings.outXyDecimals)),
          projection_(static_cast<int16_t>(core::planeDatumEllipsoid(context.options.planeDatum)))
    {
    }

    bool readsSimaApa() const override { return false; }
    PointTextValues values() const override { return PointTextValues::Angles; }

    // DecimalDeg: the degrees themselves, to twelve decimals, and their text kept for the row; the other
    // notations by the reading of the point files.
    bool readValues(const PointTextFile& reader, std::string_view first, std::string_view second,
                    PointTextPoint& point) override
    {
        // Other notations go to the reader, which fills both the packed and the degree values. For
        // DecimalDeg the value is not packed, so first and firstDegrees are the same number.
        if (angleFormat_ != core::DecimalDeg) return reader.readValueTexts(first, second, point);
        // "35.1234567890123" is kept as "35.123456789012", and that same rounded value is what
        // gets projected.
        if (!readDegrees(first, latText_, point.first)) return false;
        if (!readDegrees(second, lonText_, point.second)) return false;
        point.firstDegrees = point.first;
        point.secondDegrees = point.second;
        return true;
    }

    void convert(const PointTextPoint& point, PointResult& result) override
    {
        // Only the degree values feed the projection. projected_ records the outcome for the row
        // that follows.
        projected_ = projection_.toPlane(point.firstDegrees, point.secondDegrees, plane_);
        if (!projected_) {
            // no result: the row says so, never the values of the point before
            result.converted = false;
            markSideFailed(result, 1);
            return;
        }
        // Index 1 is the output side, the only side this engine writes to SIMA and APA.
        setXyText(result.x[1], xyMask_, plane_.X);
        setXyText(result.y[1], xyMask_, plane_.Y);
    }

    void writeListingHeader(rt::TextFileWriter& out, const RunContext& context) override
    {
        for (const std::string& line : bl2xyHeaderLines(context)) out.writeLine(line);
    }

    // The field widths 16, 16, 16, 16, 16, 12 and 10 match the cells of bl2xyTitles, so the
    // delimiters line up under the title commas.
    void appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint& point,
                          const PointResult& result) override
    {
        listing_.appendName(out, cp932Name);
        // Decimal degrees reuse the rounded texts from readValues; other notations re-format the
        // packed values in the input notation.
        if (angleFormat_ == core::DecimalDeg) {
            listing_.appendField(out, latText_, 16);
            listing_.appendField(out, lonText_, 16);
        } else {
            latLon(out, point.first);
            latLon(out, point.second);
        }
        listing_.appendField(out, result.x[1], 16);
        listing_.appendField(out, result.y[1], 16);
        if (projected_) {
            text_.clear();
            // The bearing is first built as packed text, then turned into the input notation
            // unless that notation is already PackedDms.
            core::appendBearingText(text_, -(plane_.gamma * core::radToDeg));
            listing_.appendField(out, angleFormat_ == core::PackedDms ? text_ : core::bearingInFormat(text_, angleFormat_),
                                 12);
            text_.clear();
            core::appendScaleText(text_, plane_.m);
            listing_.appendField(out, text_, 10);
        } else {
            // Without a projection, plane_ is not used, so the failed texts stand in for bearing
            // and scale.
            listing_.appendField(out, core::failedText, 12);
            listing_.appendField(out, core::failedText, 10);
        }
    }

    int writtenSide(const core::BatchOptions&) const override { return 1; }

    // Only side 1 is ever written, so the side index is ignored.
    SimaHeader simaHeader(const RunContext& context, int) const override
    {
        return planeToGeographicSimaHeader(onGrs80(context.options), context.settings.zoneNo);
    }

private:
    // The degrees of a text to twelve decimals: the number with "0.000000000000", read back.
    bool readDegrees(std::string_view text, std::string& written, double& degrees) const
    {
        const std::optional<double> value = rt::tryStrictNumber(text);
        if (!value || !std::isfinite(*value)) return false;
        written.clear();
        degreeMask_.appendTo(written, *value);
        // the mask's text is a plain decimal number
        return std::from_chars(written.data(), written.data() + written.size(), degrees).ec == std::errc();
    }

    // text_ is shared with the bearing and scale, so it is cleared before each use.
    void latLon(std::string& out, double packed)
    {
        text_.clear();
        listing_.appendLatLon(text_, packed, angleFormat_);
        listing_.appendField(out, text_, 16);
    }

    ConversionListing listing_;
    int16_t angleFormat_;
    rt::NumberMask xyMask_;
    rt::NumberMask degreeMask_{"0.000000000000"};
    ProjectionContext projection_;
    PlanePoint plane_;
    bool projected_ = false;
    std::string latText_, lonText_, text_;
};

}  // namespace

RunResult bl2xyFile(const RunContext& context)
{
    // One engine serves the whole run, and its per-point members live only as long as the run.
    Bl2xyEngine engine(context);
    return runFileEngine(context, engine);
}

}  // namespace batch
