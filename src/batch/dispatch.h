// Which file engine a batch run uses: one row per conversion kind and coordinate route that the main
// window lets the user choose, with the engine's name and the number of header lines its text listing
// begins with (the display of the result skips them).
//
// The engines built are connected in the program's table; a row whose engine is not built holds null, and the batch button refuses that conversion with a message. Tests put fake engines in the same
// places. The format conversion has a driver of its own (formatConv), connected the same way.
#pragma once

#include "batch/batch_run.h"
#include "core/batch_options.h"

#include <array>
#include <functional>
#include <string_view>

namespace batch {

struct EngineRow {
    core::ConversionKind kind;
    core::CoordinateRoute route;
    std::string_view name;  // the engine's routine name
    int headerLines;        // ListingHeader lines of its text output
    FileEngine engine;      // null until connected
};

struct EngineDispatch {
    std::array<EngineRow, 10> rows;
    // The format conversion's driver; empty until connected.
    std::function<void()> formatConv;
};

// The program's table, with the engines built.
EngineDispatch& engineDispatch();
// The row of a kind and route; null for the format conversion and for a route the kind does not offer.
EngineRow* findEngine(core::ConversionKind kind, core::CoordinateRoute route);
// Connects an engine by its name; false when no row has that name.
bool connectEngine(std::string_view name, FileEngine engine);
// Every engine and the format conversion back to null.
void disconnectAllEngines();
// The rows back as the program builds them (names, header lines, engines); the format conversion's slot,
// which the main window fills, is left as it is.
void resetEngineRows();

}  // namespace batch
