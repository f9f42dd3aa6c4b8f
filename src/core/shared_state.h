// Shared state of the program that the core, the file engines and the windows all read: the settings
// the main window keeps (zone, number formats, work folder), the zone origin the core projects from,
// and the run flags. Each variable exists once, here.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// The program title: settings application name, message title and report header text.
inline constexpr const char* appTitle = "Tolv TOOL 4";
// The most points a SIMA file takes: its point numbers have five digits.
inline constexpr int64_t maxSimaPoints = 99999;

// X/Y decimals 0..3 meaning 2, 3, 4 or 8 places.
enum DecimalsCode : int16_t { Places2 = 0, Places3 = 1, Places4 = 2, Places8 = 3 };
// Angle notations of latitude and longitude.
enum AngleFormat : int16_t { PackedDms = 0, DotDms = 1, DecimalDeg = 2, DashedDms = 3 };

// Settings owned by the main window.
extern int16_t zoneNo;            // plane rectangular zone 1..19
extern int16_t inXyDecimals;      // DecimalsCode of typed and read X, Y
extern int16_t outXyDecimals;     // DecimalsCode of computed X, Y
extern int16_t inBlFormat;        // AngleFormat of typed and read B, L
extern int16_t outBlFormat;       // AngleFormat of computed B, L
extern std::string workFolder;    // folder of the temporary and tool output files

// The zone origin as packed ddmmss numbers, and the scale factor on the central meridian.
extern double zoneOriginLat;
extern double zoneOriginLon;
extern double zoneScaleFactor;

// Run flags.
extern bool breakFlag;      // the user asked a running load or file run to stop
extern bool runStopped;     // the run was stopped or its failure already reported
extern int16_t batchMode;   // 1 while a file run is in progress (the detail panel is not written)
extern int16_t elevationMode;  // 1: the parameter-file loader may accept an elevation file

// Running counter reused by unrelated loops; the single-point conversions keep the serial number in it.
extern int32_t scratchCounter;
// Text the tools build up in a run and use after it: the SIMA records other than Z00, G00, A00, A01 and
// A99 that a tool's file run carries over for its SIMA save (each preceded by CR LF), or a tool's work
// file text. Emptied whenever a tool window is left.
extern std::string scratchText;

}  // namespace core
