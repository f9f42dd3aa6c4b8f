// The coordinate geometry tool: eleven plane calculations on a coordinate list. Here so far: the window
// and the way back to the main window.
#pragma once

#include "tools/tool_window.h"

class QPushButton;

class frmC : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmC(tools::ToolHost& host);

    QPushButton* Command6 = nullptr;  // "戻る(&X)"
};
