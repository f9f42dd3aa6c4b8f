// Moving the current point between the Tokyo datum and JGD2000, or through the crustal-deformation
// correction, by the loaded grid (bilinear interpolation of the shift in seconds of arc), with the
// 3-parameter geocentric shift where the grid has no value or where the user chose it for every point.
//
// The inverse grid move is a fixed two-step iteration: the shift found near the point, then the shift at
// the point moved back by it. For the datum change the first lookup is made 12" south and 12" east of
// the point (the size of the datum shift); for the crustal-deformation correction, whose shifts are a
// fraction of a second, at the point itself, so that a point near a grid edge converts back wherever the
// forward correction works. Agreement with the forward move: about 1e-7 degrees where the grid is smooth.
//
// A point whose packed latitude or longitude text lies outside 20-46 / 120-154 whole degrees (or is
// negative) gets the "TKY2JGD" warning and is moved all the same.
#pragma once

namespace core {

// Main window: options read at the moment of the call. On failure the output side shows "-9999." in
// every text; `convNote` is "3par" after a 3-parameter move, "" after a grid move or a failed datum
// change, and untouched by the crustal-deformation correction.
void transformPointForward(bool& ok);
void transformPointInverse(bool& ok);

// Tools: the grid where it has values, else the 3-parameter shift ("[3par]"); six blanks after a grid
// move. The corrections fail (ok false, nothing changed) where the grid has no value.
void transformTokyoToJgd(bool& ok);
void correctCrustalForward(bool& ok);
void correctCrustalInverse(bool& ok);
void transformJgdToTokyo(bool& ok);

// Height correction of side 2's point: heightOut from heightIn by the loaded elevation grid.
void correctHeight(bool& ok);

}  // namespace core
