// Height correction by an elevation parameter file loaded into the grid: the height correction dH
// (metres) is the grid's first value column interpolated at the point, added to the height, or
// subtracted from it for the reverse direction. A forward and a reverse correction of the same point use
// the same dH, so they return to the starting height up to the rounding of one addition (about 1e-15
// of the height), not always to the same bits.
#pragma once

namespace core {

// The elevation tool's check box "逆方向の変換" (Check1), read at each correction. The tool implements
// it and installs itself; without a tool (null) the correction runs forward.
class HeightToolView {
public:
    virtual ~HeightToolView() = default;
    virtual bool reverseChecked() const = 0;
};

HeightToolView* heightToolView();
// Installs the view (null: none). The caller keeps ownership. Returns the one it replaces.
HeightToolView* setHeightToolView(HeightToolView* view);

// The corrected height of a point at latDeg, lonDeg (decimal degrees, side 2 of the current point):
// heightOut = heightIn + dH, or heightIn - dH while the reverse box is checked; ok true. Where the grid
// has no value (outside 20..46, 120..154 degrees or a corner missing), heightOut is noGridValue and ok
// false, without a message.
void correctHeight(double latDeg, double lonDeg, double heightIn, double& heightOut, bool& ok);

}  // namespace core
