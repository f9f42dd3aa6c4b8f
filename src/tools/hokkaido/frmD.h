// The Hokkaido government coordinates tool: the old Hokkaido coordinates (metres or 間) converted to
// and from the zone coordinates of either datum. Here so far: the window and the way back to the main
// window.
#pragma once

#include "tools/tool_window.h"

class QPushButton;

class frmD : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmD(tools::ToolHost& host);

    QPushButton* Command7 = nullptr;  // "戻る(&F)"

protected:
    // The tool's runs load its own files into the one grid: the main window's file goes back in.
    void leaving() override;
};
