// The datum and deformation chain tool: a file of old-datum plane coordinates taken to the new datum and
// then through the crustal-deformation correction, or back, with two parameter files of its own. Here so
// far: the window and the way back to the main window. Its two parameter files are the tools' shared
// tools::par1Path and tools::par2Path (tools/par_files.h), read from the settings when it opens.
#pragma once

#include "tools/tool_window.h"

#include <string>

class QPushButton;

class frmW : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmW(tools::ToolHost& host);

    QPushButton* Command6 = nullptr;  // "戻る(&E)"

protected:
    // The tool's runs load its own files into the one grid: the main window's file goes back in.
    void leaving() override;
};
