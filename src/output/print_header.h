// The printed point list: its page layout by conversion kind and route, the header at the top of every
// page, and the rows per page.
//
// The printed header is the print's own, not the saved report's: its rules are sized to the printed
// widths, its column titles are placed for the printer's fixed-pitch face, and the portrait pages carry
// the approval notice in three lines. Seven variants:
//   DatumChange / CrustalCorrection, landscape (FullPair rows), 14 lines;
//   DatumChange / CrustalCorrection, portrait XyToXy 14 lines, BlToBl 15 lines (ShortPair rows);
//   PlaneGeographic, portrait (FullSingle rows), 12 lines.
#pragma once

#include "batch/batch_run.h"

#include "core/batch_options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace output {

enum class PrintLayout {
    Landscape,  // FullPair rows, printLines a page, from 10 mm
    Portrait,   // ShortPair rows, 1.5 x printLines a page, from 25 mm
    Plane,      // FullSingle rows, 1.5 x printLines a page, from 20 mm
};

PrintLayout printLayoutOf(core::ConversionKind kind, core::CoordinateRoute route);
// The layout's left position in mm before the horizontal offset.
double baseLeft(PrintLayout layout);
// The rows on a page: `printLines` in the landscape layout, the whole part of 1.5 times it otherwise.
// None when the rows setting is not a whole number of at least 1.
std::optional<int> rowsPerPage(PrintLayout layout, const std::string& printLines);

// What the header shows: the window's options and the loaded parameter file when the list is printed.
// The settings printed (zone, notations, parameter file, version) are those of batch::RunSettings.
struct PrintHeaderInput : batch::RunSettings {
    core::ConversionKind kind = core::ConversionKind::DatumChange;
    core::PlaneDatum planeDatum = core::PlaneDatum::Jgd2000;
    core::CoordinateRoute route = core::CoordinateRoute::XyToXyAndBl;
    bool inverse = false;  // chkInv
};

// The header lines of every page, top first (UTF-8).
std::vector<std::string> printHeaderLines(const PrintHeaderInput& input);

}  // namespace output
