/*
 * Changes the datum of plane coordinates. DatumChangeXyPoint takes one X, Y from the input
 * ellipsoid to latitude/longitude, moves it by datumShift, and projects it on the other ellipsoid.
 * DatumXy2xyEngine calls it per point for both runs, with withAngles_ choosing the wide or narrow
 * layout. appendListingRow reads the point's stored input, output and note, so it must follow
 * convert for the same point.
 */
#include "batch/datum_xy2xy.h"

#include "batch/plane_engine.h"
#include "core/ellipsoid.h"
#include "runtime/textfile.h"

namespace batch {

namespace {

// The width of the narrow header's banner and rule lines.
constexpr size_t planeNarrowChars = 88;

// The Tokyo side is on Bessel and the other side on GRS-80.
int16_t ellipsoidOf(bool tokyo) { return tokyo ? core::Bessel : core::Grs80; }

}  // namespace

// Forward, !false gives Bessel in and GRS-80 out; chkInv swaps the two.
DatumChangeXyPoint::DatumChangeXyPoint(const core::BatchOptions& options)
    : inverse_(options.inverse),
      method_(options.datumMethod),
      inProjection_(ellipsoidOf(!options.inverse)),
      outProjection_(ellipsoidOf(options.inverse))
{
}

// note_ is cleared first, so a failure at any step leaves no note from the point before. The
// shift's note is copied only after the back projection succeeds, so a point failing there gets no
// "3par". inputSide_ tells the row whether input_ holds this point.
bool DatumChangeXyPoint::convert(double X, double Y)
{
    note_ = {};
    inputSide_ = inProjection_.toGeographic(X, Y, input_);
    if (!inputSide_) return false;
    std::string_view note;
    if (!datumShift(input_.B, input_.L, inverse_, method_, outB_, outL_, note)) return false;
    if (!outProjection_.toPlane(outB_, outL_, output_)) return false;
    note_ = note;
    return true;
}

std::array<std::string, datumXy2xyAndBlHeaderLineCount> datumXy2xyAndBlHeaderLines(const RunContext& context)
{
    // The wide header shared with the other plane-to-plane runs, given the datum side pair.
    return planeWideHeaderLines(context, SidePair::Datum);
}

std::array<std::string, datumXy2xyHeaderLineCount> datumXy2xyHeaderLines(const RunContext& context)
{
    const RunSettings& s = context.settings;
    const auto notice = approvalLinesAfterBlanks(core::ApprovalKind::DatumChange);
    // The 17 initializers fill datumXy2xyHeaderLineCount, with the 3-parameter note line after the
    // not-converted line.
    return {bannerLine(planeNarrowChars),
            programLine(s.versionMajor, s.versionMinor, s.versionRevision),
            parameterFileLine(s.parPath, s.parVersion),
            zoneLine(s.zoneNo),
            sourceFileLine(context.inputPath),
            noteLine(ListingNote::NotConverted),
            noteLine(ListingNote::ThreePar),
            noteLine(ListingNote::DroppedLines),
            std::string(),
            notice[0],
            notice[1],
            notice[2],
            bannerLine(planeNarrowChars),
            std::string(),
            shortDirectionLine(SidePair::Datum, context.options.inverse, 25, 14),
            planePairTitleLine(),
            ruleLine(planeNarrowChars)};
}

namespace {

class DatumXy2xyEngine : public PlaneEngineSpec {
public:
    DatumXy2xyEngine(const RunContext& context, bool withAngles)
        : PlaneEngineSpec(context),
          withAngles_(withAngles),
          point_(context.options),
          listing_(listingOf(context)),
          formats_{context.settings.inBlFormat, context.settings.outBlFormat}
    {
    }

    void convert(const PointTextPoint& point, PointResult& result) override
    {
        // The input texts are set before converting, so a failed point still shows its own X and
        // Y.
        setInputSide(point, result);
        result.converted = point_.convert(point.first, point.second);
        if (result.converted)
            setOutputSide(point_.output().X, point_.output().Y, result);
        else
            markSideFailed(result, 1);
    }

    void writeListingHeader(rt::TextFileWriter& out, const RunContext& context) override
    {
        if (withAngles_)
            for (const std::string& line : datumXy2xyAndBlHeaderLines(context)) out.writeLine(line);
        else
            for (const std::string& line : datumXy2xyHeaderLines(context)) out.writeLine(line);
    }

    void appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint&,
                          const PointResult& result) override
    {
        // This is built from point_ even for a failed point but is passed only when converted.
        const GeographicPoint output{point_.outB(), point_.outL(), point_.output().gamma, point_.output().m};
        appendPlanePairRow(out, listing_, cp932Name, result, withAngles_, point_.inputSide() ? &point_.input() : nullptr,
                           result.converted ? &output : nullptr, formats_);
        // The note follows the row's last delimiter. It is empty for a point that failed, because
        // convert cleared it.
        out += point_.note();
    }

    SimaHeader simaHeader(const RunContext& context, int side) const override
    {
        return planeSimaHeader(PlaneSimaKind::Datum, context.settings.zoneNo, context.options.inverse, side);
    }

private:
    bool withAngles_;
    DatumChangeXyPoint point_;
    ConversionListing listing_;
    std::array<int16_t, 2> formats_;  // the notation of each side
};

}  // namespace

RunResult datumXy2xyAndBlFile(const RunContext& context)
{
    // true selects the wide layout with latitude, longitude, bearing and scale on both sides.
    DatumXy2xyEngine engine(context, true);
    return runFileEngine(context, engine);
}

RunResult datumXy2xyFile(const RunContext& context)
{
    DatumXy2xyEngine engine(context, false);
    return runFileEngine(context, engine);
}

}  // namespace batch
