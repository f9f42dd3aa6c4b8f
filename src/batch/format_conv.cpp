/*
 * Formats one file's points for the file engine frame: FormatConvEngine turns each point's two
 * values into texts and joins them with the name into a text line, and formatConvFile builds it
 * and hands it to runFileEngine. convert fills result.x[0] and result.y[0], which appendListingRow
 * then reads. Angles go through the listing's notation texts and plane values through a decimals
 * mask. The constructor reads every choice once from the run context, and the frame's other
 * questions get fixed answers.
 */
#include "batch/format_conv.h"

#include "batch/file_engine.h"
#include "batch/listing.h"
#include "core/text_fields.h"
#include "runtime/format.h"
#include "runtime/sjis.h"

namespace batch {

namespace {

// The name field a text line gives a name of the file: 16 bytes, like the SIMA name field.
constexpr size_t nameFieldWidth = 16;

class FormatConvEngine : public FileEngineSpec {
public:
    // cutsSimaNames_ follows the kind of the input path, not the save format, so only a SIMA input
    // gets its names cut.
    explicit FormatConvEngine(const RunContext& context)
        : blData_(context.options.formatDataKind == core::FormatDataKind::Bl),
          cutsSimaNames_(inputKindOf(context.inputPath) == InputKind::Sima),
          xyMask_(formatXyMask(context.settings.outXyDecimals)),
          notations_(context.options.saveFormat, context.settings.inBlFormat, context.settings.outBlFormat,
                     context.settings.inXyDecimals, context.settings.outXyDecimals),
          outBlFormat_(context.settings.outBlFormat),
          delimiter_(listingDelimiter(context.options.saveFormat)),
          commaDelimited_(context.options.saveFormat == core::SaveFormat::Comma),
          namer_(context.options)
    {
    }

    // Bl runs ask the frame for angle values, every other run for plane X and Y.
    PointTextValues values() const override { return blData_ ? PointTextValues::Angles : PointTextValues::PlaneXy; }

    void convert(const PointTextPoint& point, PointResult& result) override
    {
        // Both texts are rebuilt in place in the result's strings, so no allocation is made once
        // they have grown.
        if (blData_) {
            setAngleText(result.x[0], point.first);
            setAngleText(result.y[0], point.second);
        } else {
            setXyText(result.x[0], xyMask_, point.first);
            setXyText(result.y[0], xyMask_, point.second);
        }
    }

    void writeListingHeader(rt::TextFileWriter&, const RunContext&) override {}

    // The row is x text, delimiter, y text, delimiter, name, with no line end added here.
    void appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint& point,
                          const PointResult& result) override
    {
        out += result.x[0];
        out += delimiter_;
        out += result.y[0];
        out += delimiter_;
        std::string_view name = cp932Name;
        // A serial namer is left to the name the frame passed. Otherwise the point's own name is
        // padded or cut to 16 bytes and composed again into the reused name_.
        if ((blData_ || cutsSimaNames_) && !namer_.serial()) {
            // the name of the file in its 16-byte field, then named as the frame names it
            namer_.compose(name_, rt::padCp932ToWidth(point.name, nameFieldWidth), 0);
            name = name_;
        }
        // A name holding "," goes through commaSafeName so that it cannot split a comma-delimited
        // row into extra fields.
        if (commaDelimited_ && name.find(',') != std::string_view::npos)
            out += core::commaSafeName(name);
        else
            out += name;
    }

    // These are fixed answers to the frame: side 0, input coordinates written, an empty first
    // header text with "座標データ", and no progress set at the finish. Record columns are read only
    // for Bl, and SIMA records are kept whole.
    int writtenSide(const core::BatchOptions&) const override { return 0; }
    bool writesInputCoordinates(const core::BatchOptions&) const override { return true; }
    SimaHeader simaHeader(const RunContext&, int) const override { return {"", "座標データ"}; }
    bool finishSetsProgress() const override { return false; }
    bool readsRecordColumns() const override { return blData_; }
    bool keepsWholeSimaRecords() const override { return true; }

private:
    // The text is right-aligned or cut to simaXyWidth. With a width of 16, a 10-character text
    // gets 6 leading spaces, and a 20-character text loses its last 4.
    void setAngleText(std::string& out, double packed)
    {
        out.clear();
        notations_.appendLatLon(out, packed, outBlFormat_);
        if (out.size() < simaXyWidth)
            out.insert(0, simaXyWidth - out.size(), ' ');
        else
            out.resize(simaXyWidth);
    }

    bool blData_;
    bool cutsSimaNames_;
    rt::NumberMask xyMask_;
    ConversionListing notations_;
    int16_t outBlFormat_;
    char delimiter_;
    bool commaDelimited_;
    PointNamer namer_;
    std::string name_;
};

}  // namespace

// Codes 0, 2 and 3 have their own masks, and code 1 or any other code gets three decimals.
const char* formatXyMask(int16_t decimalsCode)
{
    switch (decimalsCode) {
    case 0: return "0.00";
    case 2: return "0.0000";
    case 3: return "0.00000000";
    default: return "0.000";
    }
}

RunResult formatConvFile(const RunContext& context)
{
    FormatConvEngine engine(context);
    return runFileEngine(context, engine);
}

}  // namespace batch
