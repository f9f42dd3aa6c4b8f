// The parameter analysis's file work without the window: the grid nodes of a parameter file inside a
// rectangle written as node lines for the latitude/longitude engine, and the engine's listing turned
// into the analysis picture (AnalysisKml).
//
// A node is the south-west corner of the third-order mesh cell its record's code names: for the code
// ppuuqvrw, latitude p / 1.5 + (300 q + 30 r) / 3600 and longitude u + 100 + (450 v + 45 w) / 3600 degrees,
// computed in double precision in exactly this order, so that 53393599 gives 35.6583333333333, 139.7375.
//
// Both loops stream one line at a time and hold nothing beyond it.
#pragma once

#include "runtime/textfile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace batch {

class KmlWriter;

struct GridNode {
    double lat;
    double lon;
};

// The node of an eight-digit mesh code; no value when the first eight characters are not all digits.
std::optional<GridNode> meshNode(std::string_view code);

// The filter of the nodes, in decimal degrees. A bound of 0 is an open side; a node on a bound passes.
struct AnalysisRectangle {
    double upperRightLat = 0;
    double upperRightLon = 0;
    double lowerLeftLat = 0;
    double lowerLeftLon = 0;

    bool contains(GridNode node) const
    {
        return (upperRightLat == 0 || node.lat <= upperRightLat) && (upperRightLon == 0 || node.lon <= upperRightLon) &&
               (lowerLeftLat == 0 || node.lat >= lowerLeftLat) && (lowerLeftLon == 0 || node.lon >= lowerLeftLon);
    }
};

// A corner box's text as a bound: an empty box is 0; any other text is its leading number (0 when it
// begins with none) read as ddd.mmss of its absolute value, with 1e-13 added before the cut so that a
// whole minute does not fall below itself ("0" therefore gives about 2.8e-13, a closed side). A number
// too large to read raises the overflow error.
double rectangleBound(std::string_view boxText);

// The rectangle of the four corner boxes (ddd.mmss texts, an empty box an open side). A node typed exactly
// into a box, or within the 1e-9″ margin of the cut above, is inside on every side.
AnalysisRectangle rectangleFromBoxes(std::string_view upperRightLat, std::string_view upperRightLon,
                                     std::string_view lowerLeftLat, std::string_view lowerLeftLon);

// One line of the node file without its line end: latitude, longitude (general number text, at most 15
// significant digits) and the mesh code, separated by one blank.
void appendNodeLine(std::string& out, GridNode node, std::string_view code);

struct NodeExtraction {
    size_t lines = 0;  // lines read, empty ones included
    size_t nodes = 0;  // node lines written
};

// Reads a parameter file to its end and writes the node line of every data line whose node passes.
// Line 1 decides the header: one that begins "for PatchJGD" makes lines 1 to 16 the header, any other
// lines 1 and 2; empty lines count as lines but are never data. A data line whose first eight characters
// are not digits raises the type-mismatch error (13); the lines written before it stay written.
NodeExtraction extractNodes(rt::TextFileReader& parFile, rt::TextFileWriter& nodeFile, const AnalysisRectangle& rect);

// The listing of the latitude/longitude engine (18 header lines, skipped by count, then one row per node,
// fields separated by half-width blanks) as the analysis picture: the document's header and style, one
// placemark per row whose converted X (field 10) is not "-9999.", the closing lines. Returns the number
// of placemarks. A row of more than 13 fields raises the subscript error (9); a number too large to read
// raises the overflow error.
size_t writeAnalysisKml(rt::TextFileReader& listing, KmlWriter& out, int zoneNo);

// The analysis picture from the work folder's listing "temp2": written into "temp" (which held the
// nodes), copied over "kml.txt" when complete, then "temp" and "temp2" deleted. A failure (a missing
// "temp2" raises 53, a full disk 61, a bad row as above) leaves "kml.txt" as it was.
size_t makeAnalysisKml(const std::string& workFolder, int zoneNo);

}  // namespace batch
