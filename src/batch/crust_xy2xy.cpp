/*
 * Corrects plane coordinates for crustal deformation: each X, Y goes to latitude/longitude on
 * GRS-80, through the crustal grid, and back to X, Y in the same zone. One CrustXyEngine serves
 * both runs, with withAngles_ choosing the wide layout with angles or the narrow X/Y one. convert
 * records how far each point got in taken_ and corrected_, beside input_, output_, outB_ and
 * outL_. appendListingRow reads these for the same point.
 */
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

// The width of the narrow header's banner and rule lines.
constexpr size_t narrowChars = 84;

class CrustXyEngine : public PlaneEngineSpec {
public:
    // formats_ holds the input notation, then the output notation. The one GRS-80 context serves
    // both directions of projection.
    CrustXyEngine(const RunContext& context, bool withAngles)
        : PlaneEngineSpec(context),
          withAngles_(withAngles),
          inverse_(context.options.inverse),
          listing_(listingOf(context)),
          formats_{context.settings.inBlFormat, context.settings.outBlFormat},
          projection_(core::Grs80)
    {
    }

    void convert(const PointTextPoint& point, PointResult& result) override
    {
        // The input side's texts are set first, so a point that fails still shows its own X and Y.
        setInputSide(point, result);
        taken_ = projection_.toGeographic(point.first, point.second, input_);
        double B = 0, L = 0;
        // The && chain stops at the first failure: a failed first projection skips the grid, and a
        // grid miss skips the back projection. taken_ is kept apart so the row can still show
        // input angles when only a later step failed.
        corrected_ = taken_ && gridShift(input_.B, input_.L, inverse_, ShiftKind::Crustal, B, L) &&
                     projection_.toPlane(B, L, output_);
        if (!corrected_) {
            result.converted = false;
            markSideFailed(result, 1);
            return;
        }
        // outB_ and outL_ change only on success. A failed row passes nullptr, so their old values
        // are never printed.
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
        // This is built even for a failed point but is passed only when corrected_ is set.
        const GeographicPoint output{outB_, outL_, output_.gamma, output_.m};
        appendPlanePairRow(out, listing_, cp932Name, result, withAngles_, taken_ ? &input_ : nullptr,
                           corrected_ ? &output : nullptr, formats_);
    }

    SimaHeader simaHeader(const RunContext& context, int side) const override
    {
        return planeSimaHeader(PlaneSimaKind::Crustal, context.settings.zoneNo, inverse_, side);
    }

private:
    bool withAngles_;
    bool inverse_;
    ConversionListing listing_;
    std::array<int16_t, 2> formats_;  // the notation of each side
    ProjectionContext projection_;
    GeographicPoint input_;
    PlanePoint output_;
    double outB_ = 0, outL_ = 0;
    bool taken_ = false, corrected_ = false;
};

}  // namespace

// The wide header shared with the other plane-to-plane runs, given the crustal side pair.
std::array<std::string, crustXy2xyAndBlHeaderLineCount> crustXy2xyAndBlHeaderLines(const RunContext& context)
{
    return planeWideHeaderLines(context, SidePair::Crustal);
}

std::array<std::string, crustXy2xyHeaderLineCount> crustXy2xyHeaderLines(const RunContext& context)
{
    const RunSettings& s = context.settings;
    const auto notice = approvalLinesAfterBlanks(core::ApprovalKind::CrustalDeformation);
    // The 17 initializers fill crustXy2xyHeaderLineCount. The parameter file line precedes the
    // zone, and datumLine(true) names JGD2000.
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

// true selects the wide layout with latitude, longitude, bearing and scale.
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
