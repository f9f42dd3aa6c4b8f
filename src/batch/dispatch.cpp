/*
 * A fixed table of ten engine rows is copied on first use into one program-wide EngineDispatch
 * that lives until the program ends. findEngine picks a row by kind and route, connectEngine fills
 * a row's engine by its name, and disconnectAllEngines clears every engine and formatConv.
 * resetEngineRows copies the table back in.
 */
#include "batch/dispatch.h"
#include "batch/lat_engines.h"

#include "batch/bl2xy_file.h"
#include "batch/crust_bl2bl_file.h"
#include "batch/crust_xy2xy.h"
#include "batch/datum_bl2bl_file.h"
#include "batch/datum_xy2xy.h"
#include "batch/xy2bl_file.h"

namespace batch {

namespace {
using core::ConversionKind;
using core::CoordinateRoute;

// The header counts match the listings' own constants: XyToXy has 17, as
// datumXy2xyHeaderLineCount, and XyToXyAndBl has 18. The table holds no BlToBl row for
// PlaneGeographic.
constexpr std::array<EngineRow, 10> table{{
    {ConversionKind::DatumChange, CoordinateRoute::BlToBlAndXy, "datumBl2blxyFile", 18, datumBl2blxyFile},
    {ConversionKind::DatumChange, CoordinateRoute::BlToBl, "datumBl2blFile", 18, datumBl2blFile},
    {ConversionKind::DatumChange, CoordinateRoute::XyToXyAndBl, "datumXy2xyAndBlFile", 18, datumXy2xyAndBlFile},
    {ConversionKind::DatumChange, CoordinateRoute::XyToXy, "datumXy2xyFile", 17, datumXy2xyFile},
    {ConversionKind::CrustalCorrection, CoordinateRoute::BlToBlAndXy, "crustBl2blxyFile", 18, crustBl2blxyFile},
    {ConversionKind::CrustalCorrection, CoordinateRoute::BlToBl, "crustBl2blFile", 18, crustBl2blFile},
    {ConversionKind::CrustalCorrection, CoordinateRoute::XyToXyAndBl, "crustXy2xyAndBlFile", 18, crustXy2xyAndBlFile},
    {ConversionKind::CrustalCorrection, CoordinateRoute::XyToXy, "crustXy2xyFile", 17, crustXy2xyFile},
    {ConversionKind::PlaneGeographic, CoordinateRoute::BlToBlAndXy, "bl2xyFile", 14, bl2xyFile},
    {ConversionKind::PlaneGeographic, CoordinateRoute::XyToXyAndBl, "xy2blFile", 14, xy2blFile},
}};
}  // namespace

EngineDispatch& engineDispatch()
{
    // The static is built from the table on the first call, so every row starts with its built
    // engine and formatConv starts empty.
    static EngineDispatch dispatch{table, {}};
    return dispatch;
}

EngineRow* findEngine(core::ConversionKind kind, core::CoordinateRoute route)
{
    // The first matching row wins; a pair that has no row, such as PlaneGeographic with BlToBl,
    // gives null.
    for (EngineRow& row : engineDispatch().rows)
        if (row.kind == kind && row.route == route) return &row;
    return nullptr;
}

bool connectEngine(std::string_view name, FileEngine engine)
{
    for (EngineRow& row : engineDispatch().rows) {
        if (row.name == name) {
            row.engine = engine;
            return true;
        }
    }
    return false;
}

void disconnectAllEngines()
{
    EngineDispatch& dispatch = engineDispatch();
    for (EngineRow& row : dispatch.rows) row.engine = nullptr;
    dispatch.formatConv = {};
}

// Assigning the whole array puts back the built engine pointers too, undoing any connectEngine or
// disconnectAllEngines; formatConv keeps whatever was last stored.
void resetEngineRows() { engineDispatch().rows = table; }

}  // namespace batch
