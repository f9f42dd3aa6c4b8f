// What a tool window needs of the main window while it is open. The main window stays loaded but hidden
// while a tool is shown, keeping its point list, its options and its parameter file; the tool takes the
// main window's place on the screen, hands the screen back when it closes, and, since the program has one
// grid, puts the main window's parameter file back into it when the tool loaded files of its own.
#pragma once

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
    // plane/geographic conversion.
    virtual void restoreMainParFile(const std::string& path) = 0;
    // Selects the main window's save format (core::SaveFormat by number) and returns the one selected
    // before, so that a tool can force plain text for its runs and give the user's choice back.
    virtual int forceSaveFormat(int saveFormat) = 0;
};

}  // namespace tools
