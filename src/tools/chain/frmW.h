// The datum and deformation chain tool: a file of old-datum plane coordinates taken to the new datum and
// then through the crustal-deformation correction, or back, with two parameter files of its own. Here so
// far: the window, its parameter-file paths and the way back to the main window.
#pragma once

#include "tools/tool_window.h"

#include <string>

class QPushButton;

class frmW : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmW(tools::ToolHost& host);

    QPushButton* Command6 = nullptr;  // "戻る(&E)"

    // The datum-change and the crustal-deformation parameter files of the tool (keys "Par1Full",
    // "Par2Full").
    std::string par1Path;
    std::string par2Path;

protected:
    // The tool's runs load its own files into the one grid: the main window's file goes back in.
    void leaving() override;
};
