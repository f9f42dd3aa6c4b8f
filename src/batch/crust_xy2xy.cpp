#include "batch/crust_xy2xy.h"

#include "batch/file_engine.h"
#include "batch/grid_shift.h"
#include "batch/plane_engine.h"
#include "core/angles.h"
#include "core/current_point.h"
#include "core/point_list_row.h"

#include <cmath>

namespace batch {

namespace {

constexpr size_t wideChars = 200;
constexpr size_t narrowChars = 84;

// X, Y, latitude, longitude, bearing and scale of both sides, so that the commas of the title line stand
// where the rows' delimiters stand (the output side's 経度 centred in its cell).
constexpr ColumnTitle wideTitles[] = {
    {"点名", 6, 6, 16},   {"Ｘ座標", 12, 5, 16},   {"Ｙ座標", 11, 5, 16}, {"緯度", 13, 7, 16},
    {"経度", 13, 7, 16},  {"真北方向角", 7, 1, 12}, {"縮尺係数", 3, 1, 10}, {"Ｘ座標", 7, 5, 16},
    {"Ｙ座標", 11, 5, 16}, {"緯度", 13, 7, 16},     {"経度", 12, 6, 16},    {"真北方向角", 8, 1, 12},
    {"縮尺係数", 3, 1, 10}};

class CrustXyEngine : public PlaneEngineSpec {
public:
    CrustXyEngine(const RunContext& context, bool withAngles)
        : PlaneEngineSpec(context),
          withAngles_(withAngles),
          inverse_(context.options.inverse),
          listing_(listingOf(context)),
          inFormat_(context.settings.inBlFormat),
          outFormat_(context.settings.outBlFormat),
          projection_(core::Grs80)
    {
    }

    void convert(const PointTextPoint& point, PointResult& result) override
    {
        setInputSide(point, result);
        taken_ = projection_.toGeographic(point.first, point.second, input_);
        double B = 0, L = 0;
        corrected_ = taken_ && gridShift(input_.B, input_.L, inverse_, ShiftKind::Crustal, B, L) &&
                     projection_.toPlane(B, L, output_);
        if (!corrected_) {
            result.converted = false;
            markSideFailed(result, 1);
            return;
        }
        outB_ = B;
        outL_ = L;
        setOutputSide(output_.X, output_.Y, result);
    }

    void writeListingHeader(rt::TextFileWriter& out, const RunContext& context) override
    {
        if (withAngles_)
            for (const std::string& line : crustXy2xyAndBlHeaderLines(context)) out.writeLine(line);
        else
            for (const std::string& line : crustXy2xyHeaderLines(context)) out.writeLine(line);
    }

    void appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint&,
                          const PointResult& result) override
    {
        listing_.appendName(out, cp932Name);
        listing_.appendField(out, result.x[0], 16);
        listing_.appendField(out, result.y[0], 16);
        if (withAngles_) {
            if (taken_)
                angles(out, std::fabs(input_.B), std::fabs(input_.L), input_.gamma, input_.m, inFormat_);
            else
                failedAngles(out);
        }
        listing_.appendField(out, result.x[1], 16);
        listing_.appendField(out, result.y[1], 16);
        if (!withAngles_) return;
        if (corrected_)
            angles(out, outB_, outL_, output_.gamma, output_.m, outFormat_);
        else
            failedAngles(out);
    }

    SimaHeader simaHeader(const RunContext& context, int side) const override
    {
        return planeSimaHeader(PlaneSimaKind::Crustal, context.settings.zoneNo, inverse_, side);
    }

private:
    void angles(std::string& out, double B, double L, double gamma, double m, int16_t format)
    {
        for (double v : {B, L}) {
            text_.clear();
            listing_.appendComputedLatLon(text_, v, format);
            listing_.appendField(out, text_, 16);
        }
        text_.clear();
        core::appendBearingText(text_, -(gamma * core::radToDeg));
        listing_.appendField(out, format == core::PackedDms ? text_ : core::bearingInFormat(text_, format), 12);
        text_.clear();
        core::appendScaleText(text_, m);
        listing_.appendField(out, text_, 10);
    }
    void failedAngles(std::string& out)
    {
        listing_.appendField(out, core::failedText, 16);
        listing_.appendField(out, core::failedText, 16);
        listing_.appendField(out, core::failedText, 12);
        listing_.appendField(out, core::failedText, 10);
    }

    bool withAngles_;
    bool inverse_;
    ConversionListing listing_;
    int16_t inFormat_, outFormat_;
    ProjectionContext projection_;
    GeographicPoint input_;
    PlanePoint output_;
    double outB_ = 0, outL_ = 0;
    bool taken_ = false, corrected_ = false;
    std::string text_;
};

}  // namespace

std::array<std::string, crustXy2xyAndBlHeaderLineCount> crustXy2xyAndBlHeaderLines(const RunContext& context)
{
    const RunSettings& s = context.settings;
    const bool inverse = context.options.inverse;
    return {bannerLine(wideChars),
            programLine(s.versionMajor, s.versionMinor, s.versionRevision),
            parameterFileLine(s.parPath, s.parVersion),
            zoneLine(s.zoneNo),
            datumLine(true),
            sourceFileLine(context.inputPath),
            sideNotationLine(SidePair::Crustal, inverse, 0, s.inBlFormat),
            sideNotationLine(SidePair::Crustal, inverse, 1, s.outBlFormat),
            noteLine(ListingNote::NotCorrected),
            noteLine(ListingNote::DroppedLines),
            std::string(),
            core::approvalNoticeLine(core::ApprovalKind::CrustalDeformation),
            bannerLine(wideChars),
            std::string(),
            directionLine(SidePair::Crustal, inverse),
            std::string(),
            columnTitleLine(wideTitles, context.options.saveFormat),
            ruleLine(wideChars)};
}

std::array<std::string, crustXy2xyHeaderLineCount> crustXy2xyHeaderLines(const RunContext& context)
{
    const RunSettings& s = context.settings;
    const auto notice = approvalLinesAfterBlanks(core::ApprovalKind::CrustalDeformation);
    return {bannerLine(narrowChars),
            programLine(s.versionMajor, s.versionMinor, s.versionRevision),
            parameterFileLine(s.parPath, s.parVersion),
            zoneLine(s.zoneNo),
            datumLine(true),
            sourceFileLine(context.inputPath),
            noteLine(ListingNote::NotConverted),
            noteLine(ListingNote::DroppedLines),
            std::string(),
            notice[0],
            notice[1],
            notice[2],
            bannerLine(narrowChars),
            std::string(),
            shortDirectionLine(SidePair::Crustal, context.options.inverse, 28, 17),
            planePairTitleLine(),
            ruleLine(narrowChars)};
}

RunResult crustXy2xyAndBlFile(const RunContext& context)
{
    CrustXyEngine engine(context, true);
    return runFileEngine(context, engine);
}

RunResult crustXy2xyFile(const RunContext& context)
{
    CrustXyEngine engine(context, false);
    return runFileEngine(context, engine);
}

}  // namespace batch
