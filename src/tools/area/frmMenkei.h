// The area calculation: parcels of a SIMA file, their area by the coordinate method before and after
// conversion. Here so far: the window, the save format it needs of the main window and the way back.
#pragma once

#include "tools/tool_window.h"

#include <array>

class QPushButton;

class frmMenkei : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmMenkei(tools::ToolHost& host);

    std::array<QPushButton*, 3> Command3{};  // (2) "戻る(&C)"

protected:
    void leaving() override;

private:
    int previousSaveFormat_ = 0;  // the main window's choice, given back on leaving
};
