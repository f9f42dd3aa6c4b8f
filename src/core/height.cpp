/*
 * Adds or subtracts the grid's interpolated first value column to a height. The reverse direction
 * is read from an optionally installed, non-owning tool view at every call, and a missing value
 * yields noGridValue with ok false.
 */
#include "core/height.h"

#include <utility>

#include "core/grid.h"

namespace core {

namespace {
HeightToolView* installedHeightView = nullptr;
}

HeightToolView* heightToolView() { return installedHeightView; }

HeightToolView* setHeightToolView(HeightToolView* view) { return std::exchange(installedHeightView, view); }

void correctHeight(double latDeg, double lonDeg, double heightIn, double& heightOut, bool& ok)
{
    const double dH = interpolateParGrid(latDeg, lonDeg).dB;
    // The exact comparison works because interpolateParGrid returns noGridValue unchanged on a
    // miss.
    if (dH == noGridValue) {
        heightOut = noGridValue;
        ok = false;
        return;
    }
    // With no tool installed, the correction runs forward.
    const bool reverse = installedHeightView && installedHeightView->reverseChecked();
    heightOut = reverse ? heightIn - dH : heightIn + dH;
    ok = true;
}

}  // namespace core
