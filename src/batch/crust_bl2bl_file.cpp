/*
 * Corrects each latitude/longitude point on JGD2000 by the crustal grid alone and writes one
 * ShortPair listing row per point. convert leaves the moved position in moved_, and the same
 * point's row reads it, so each row must follow its point's convert. crustBl2blFile forces a text
 * save with textOnlyRun before building the engine, which is why simaHeader can return an empty
 * header.
 */
#include "batch/crust_bl2bl_file.h"

#include "batch/file_engine.h"
#include "batch/grid_shift.h"

namespace batch {

// The 18 initializers fill crustBl2blHeaderLineCount. datumLine(true) is passed because the
// correction always stays on JGD2000.
std::array<std::string, crustBl2blHeaderLineCount> crustBl2blHeaderLines(const RunContext& context)
{
    const RunSettings& s = context.settings;
    const auto notice = approvalLinesAfterBlanks(core::ApprovalKind::CrustalDeformation);
    return {bannerLine(narrowLineChars),
            programLine(s.versionMajor, s.versionMinor, s.versionRevision),
            parameterFileLine(s.parPath, s.parVersion),
            datumLine(true),
            sourceFileLine(context.inputPath),
            notationLine(NotationLabel::InputShort, s.inBlFormat),
            notationLine(NotationLabel::OutputShort, s.outBlFormat),
            noteLine(ListingNote::NotCorrected),
            noteLine(ListingNote::DroppedLines),
            std::string(),
            notice[0],
            notice[1],
            notice[2],
            bannerLine(narrowLineChars),
            std::string(),
            shortDirectionLine(SidePair::Crustal, context.options.inverse),
            shortPairTitleLine(),
            ruleLine(narrowLineChars)};
}

namespace {

class CrustBl2blEngine : public FileEngineSpec {
public:
    explicit CrustBl2blEngine(const RunContext& context)
        : listing_(listingOf(context)), inverse_(context.options.inverse)
    {
    }

    bool readsSimaApa() const override { return false; }
    PointTextValues values() const override { return PointTextValues::Angles; }

    // Only the grid's success sets converted, with no projection involved.
    void convert(const PointTextPoint& point, PointResult& result) override
    {
        // the grid alone; the inverse's first lookup is at the point itself (crustal shifts are
        // fractions of a second)
        result.converted =
            gridShift(point.firstDegrees, point.secondDegrees, inverse_, ShiftKind::Crustal, moved_[0], moved_[1]);
    }

    void writeListingHeader(rt::TextFileWriter& out, const RunContext& context) override
    {
        for (const std::string& line : crustBl2blHeaderLines(context)) out.writeLine(line);
    }

    void appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint& point,
                          const PointResult& result) override
    {
        // nullptr on failure makes the row print "-9999." rather than whatever moved_ holds from
        // an earlier point. The empty note is passed because the grid correction has none.
        listing_.appendShortPairRow(out, cp932Name, point.first, point.second, result.converted ? &moved_ : nullptr,
                                    {});
    }

    // never written: the run is a listing whatever the save format
    SimaHeader simaHeader(const RunContext&, int) const override { return {}; }

private:
    ConversionListing listing_;
    bool inverse_;
    std::array<double, 2> moved_{};
};

}  // namespace

RunResult crustBl2blFile(const RunContext& context)
{
    // The same text-only context both builds the engine and drives the run, so the engine and the
    // frame agree on the save format.
    const RunContext textRun = textOnlyRun(context);
    CrustBl2blEngine engine(textRun);
    return runFileEngine(textRun, engine);
}

}  // namespace batch
