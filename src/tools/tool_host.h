// What a tool window needs of the main window while it is open. The main window stays loaded but hidden
// while a tool is shown, keeping its point list, its options and its parameter file; the tool takes the
// main window's place on the screen, hands the screen back when it closes, and, since the program has one
// grid, puts the main window's parameter file back into it when the tool loaded files of its own.
#pragma once

#include "batch/batch_run.h"
#include "core/batch_options.h"

#include <string>

namespace tools {

// A place on the screen in pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

class ToolHost {
public:
    virtual ~ToolHost() = default;

    // The main window's top left on the screen, window frame included: where a tool places itself.
    virtual ScreenPoint mainWindowPosition() const = 0;
    // Makes the main window visible again.
    virtual void showMainWindow() = 0;
    // Loads `path` into the grid as the main window's parameter file, naming it in the main window's
    // label and selecting the conversion kind it allows; an empty path empties the label and selects the
    // plane/geographic conversion. A load that does not complete leaves no grid usable (header line 1
    // empty); when the main window had the file in use it also empties the label, selects the
    // plane/geographic conversion and tells the user why (tools::showParLoadFailure).
    virtual void restoreMainParFile(const std::string& path) = 0;
    // Selects the main window's save format (core::SaveFormat by number) and returns the one selected
    // before, so that a tool can force plain text for its runs and give the user's choice back.
    virtual int forceSaveFormat(int saveFormat) = 0;

    // The main window's choice of conversion. A tool that runs the main window's engines selects the kind
    // and format it needs for its runs and, when it closes, selects the user's choice again: while the
    // main point list holds rows, its kind and direction are locked, because the rows and their headers
    // were made under them.
    struct ConversionChoice {
        core::ConversionKind kind = core::ConversionKind::DatumChange;
        core::PlaneDatum planeDatum = core::PlaneDatum::Jgd2000;
        core::CoordinateRoute route = core::CoordinateRoute::XyToXyAndBl;
        bool inverse = false;  // chkInv
        core::FormatDataKind formatDataKind = core::FormatDataKind::Xy;
        core::SaveFormat saveFormat = core::SaveFormat::Space;
        core::SaveSide saveSide = core::SaveSide::OutputSide;
    };
    virtual ConversionChoice conversionChoice() const = 0;
    // Selects the kind through its handler, which starts the other options afresh (direction unticked,
    // first route, space-separated text).
    virtual void chooseConversionKind(core::ConversionKind kind) = 0;
    // Selects a whole choice through the handlers: the kind first, then the plane datum, the route, the
    // direction, the format data kind, the save format and its side.
    virtual void selectConversionChoice(const ConversionChoice& choice) = 0;
    // Selects the main window's X/Y decimals Option2(inCode) and Option3(outCode) through their handlers,
    // which set inXyDecimals and outXyDecimals and store "inXY" and "outXY".
    virtual void selectXyDecimals(int inCode, int outCode) = 0;
    // The caption of the main window's parameter-file label: the file's name and version.
    virtual std::string parFileCaption() const = 0;
    // Sets the main window's progress bar to 0, after showing what the paced view still kept of a run.
    virtual void resetMainProgress() = 0;
    // The main window's progress bar, stop button and event loop, which the file engines drive while a
    // tool runs them.
    virtual batch::BatchRunView& batchRunView() = 0;
    // The main window's conversion options as its controls hold them now; the tools' file runs take the
    // naming of their points from it (serialNumbering, startNumber, namePrefix, nameSuffix) and the
    // extraction pattern of text files.
    virtual core::BatchOptions batchOptions() const = 0;
    // The text of the selected item of the main window's zone list (cmbPara), e.g. " 9  360000.  1395000.".
    virtual std::string zoneListText() const = 0;
    // Hides the main window's detail panel (Frame11), as the tools do after their file runs.
    virtual void hideDetailPanel() = 0;
};

}  // namespace tools
