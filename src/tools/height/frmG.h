// The geoid height tool: geoid heights of a file of points from the national survey authority's program.
// Here so far: the window and the way back to the main window.
#pragma once

#include "tools/tool_window.h"

class QPushButton;

class frmG : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmG(tools::ToolHost& host);

    QPushButton* Command3 = nullptr;  // "戻る(&H)"
};
