// What a tool window needs of the main window while it is open. The main window stays loaded but hidden
// while a tool is shown, keeping its point list, its options and its parameter file; the tool takes the
// main window's place on the screen, hands the screen back when it closes, and, since the program has one
// grid, puts the main window's parameter file back into it when the tool loaded files of its own.
#pragma once

#include "core/batch_options.h"

#include <QPoint>

#include <string>

namespace tools {

class ToolHost {
public:
    virtual ~ToolHost() = default;

    // The main window's top left on the screen, window frame included: where a tool places itself.
    virtual QPoint mainWindowPosition() const = 0;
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
