#include "batch/xy2bl_file.h"

#include "batch/bl2xy_file.h"
#include "batch/file_engine.h"
#include "batch/grid_shift.h"
#include "batch/plane_engine.h"
#include "core/angles.h"
#include "core/current_point.h"
#include "core/point_list_row.h"

#include <cmath>

namespace batch {

namespace {

bool onGrs80(const core::BatchOptions& options) { return options.planeDatum == core::PlaneDatum::Jgd2000; }

}  // namespace

std::array<std::string, xy2blHeaderLineCount> xy2blHeaderLines(const RunContext& context)
{
    // name, X, Y, latitude, longitude, bearing, scale: the first side of the wide plane titles, so that
    // the commas of the title line stand at byte columns 17, 34, 51, 68, 85 and 98, where the rows'
    // delimiters stand
    return planeGeographicHeaderLines(context, planeWideColumnTitles().first(7), context.settings.outBlFormat);
}

namespace {

class Xy2blEngine : public PlaneEngineSpec {
public:
    explicit Xy2blEngine(const RunContext& context)
        : PlaneEngineSpec(context),
          listing_(listingOf(context)),
          angleFormat_(context.settings.outBlFormat),
          projection_(static_cast<int16_t>(core::planeDatumEllipsoid(context.options.planeDatum)))
    {
    }

    void convert(const PointTextPoint& point, PointResult& result) override
    {
        // X and Y are written as read, whatever the projection gives
        setInputSide(point, result);
        projected_ = projection_.toGeographic(point.first, point.second, geographic_);
        // no result: the angle fields say so, never the values of the point before
        result.converted = projected_;
    }

    void writeListingHeader(rt::TextFileWriter& out, const RunContext& context) override
    {
        for (const std::string& line : xy2blHeaderLines(context)) out.writeLine(line);
    }

    void appendListingRow(std::string& out, std::string_view cp932Name, const PointTextPoint&,
                          const PointResult& result) override
    {
        listing_.appendName(out, cp932Name);
        listing_.appendField(out, result.x[0], 16);
        listing_.appendField(out, result.y[0], 16);
        if (projected_)
            listing_.appendPlaneAngles(out, geographic_.B, geographic_.L, geographic_.gamma, geographic_.m, angleFormat_);
        else
            listing_.appendFailedPlaneAngles(out);
    }

    int writtenSide(const core::BatchOptions&) const override { return 0; }

    SimaHeader simaHeader(const RunContext& context, int) const override
    {
        return planeToGeographicSimaHeader(onGrs80(context.options), context.settings.zoneNo);
    }

private:
    ConversionListing listing_;
    int16_t angleFormat_;
    ProjectionContext projection_;
    GeographicPoint geographic_;
    bool projected_ = false;
};

}  // namespace

RunResult xy2blFile(const RunContext& context)
{
    Xy2blEngine engine(context);
    return runFileEngine(context, engine);
}

}  // namespace batch
