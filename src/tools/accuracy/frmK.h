// The accuracy control table: pairs of points converted through the plane-coordinate file engines and
// judged against tolerances. Here so far: the window, the save format it needs of the main window and
// the way back.
#pragma once

#include "tools/tool_window.h"

#include <array>

class QPushButton;

class frmK : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmK(tools::ToolHost& host);

    std::array<QPushButton*, 5> Command1{};  // (4) "戻る(&B)"

protected:
    void leaving() override;

private:
    int previousSaveFormat_ = 0;  // the main window's choice, given back on leaving
};
