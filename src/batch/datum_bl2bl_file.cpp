/*
 * Moves each latitude/longitude point between the Tokyo datum and JGD2000 by datumShift, under the
 * run's DatumMethod, and writes one ShortPair row per point with the shift's note. convert leaves
 * moved_ and note_ for the row of the same point, so each row must follow its point's convert.
 * datumBl2blFile forces a text save with textOnlyRun before building the engine, and simaHeader
 * returns an empty header.
 */
#include "batch/datum_bl2bl_file.h"

#include "batch/file_engine.h"
#include "batch/grid_shift.h"

namespace batch {

std::array<std::string, datumBl2blHeaderLineCount> datumBl2blHeaderLines(const RunContext& context)
{
    const RunSettings& s = context.settings;
    // The notice lines are taken as approvalNoticeLines gives them, with one blank line placed
    // before them in the list.
    const auto notice = core::approvalNoticeLines(core::ApprovalKind::DatumChange);
    // The 18 initializers fill datumBl2blHeaderLineCount. This header carries the 3-parameter note
    // line and no datum line.
    return {bannerLine(narrowLineChars),
            programLine(s.versionMajor, s.versionMinor, s.versionRevision),
            parameterFileLine(s.parPath, s.parVersion),
            sourceFileLine(context.inputPath),
            notationLine(NotationLabel::InputShort, s.inBlFormat),
            notationLine(NotationLabel::OutputShort, s.outBlFormat),
            noteLine(ListingNote::NotConverted),
            noteLine(ListingNote::ThreePar),
            noteLine(ListingNote::DroppedLines),
            std::string(),
            notice[0],
            notice[1],
            notice[2],
            bannerLine(narrowLineChars),
            std::string(),
            shortDirectionLine(SidePair::Datum, context.options.inverse),
            shortPairTitleLine(),
            ruleLine(narrowLineChars)};
}

namespace {

class DatumBl2blEngine : public FileEngineSpec {
public:
    // The direction and the DatumMethod are fixed for the whole run.
    explicit DatumBl2blEngine(const RunContext& context)
        : listing_(listingOf(context)), inverse_(context.options.inverse), method_(context.options.datumMethod)
    {
    }

    bool readsSimaApa() const override { return false; }
    PointTextValues values() const override { return PointTextValues::Angles; }

    void convert(const PointTextPoint& point, PointResult& result) override
    {
        // datumShift writes moved_ and note_ even on a point it cannot move, so neither is trusted
        // unless converted is true.
        result.converted = datumShift(point.firstDegrees, point.secondDegrees, inverse_, method_, moved_[0], moved_[1],
                                      note_);
    }

    void writeListingHeader(rt::TextFileWriter& out, const RunContext& context) override
    {
        for (const std::string& line : datumBl2blHeaderLines(context)) out.writeLine(line);
    }

    void appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint& point,
                          const PointResult& result) override
    {
        // On failure the row gets nullptr and an empty note, so neither the earlier point's
        // position nor its "3par" appears.
        listing_.appendShortPairRow(out, cp932Name, point.first, point.second, result.converted ? &moved_ : nullptr,
                                    result.converted ? note_ : std::string_view());
    }

    // never written: the run is a listing whatever the save format
    SimaHeader simaHeader(const RunContext&, int) const override { return {}; }

private:
    ConversionListing listing_;
    bool inverse_;
    core::DatumMethod method_;
    std::array<double, 2> moved_{};
    std::string_view note_;
};

}  // namespace

RunResult datumBl2blFile(const RunContext& context)
{
    // The same text-only context both builds the engine and drives the run.
    const RunContext textRun = textOnlyRun(context);
    DatumBl2blEngine engine(textRun);
    return runFileEngine(textRun, engine);
}

}  // namespace batch
