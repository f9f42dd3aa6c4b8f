// The elevation correction tool: heights of points and files corrected by an elevation parameter file
// loaded into the one grid. Here so far: the window, its direction box, which the height correction of
// the core reads at every point, and the way back to the main window.
#pragma once

#include "core/height.h"
#include "tools/tool_window.h"

class QCheckBox;
class QPushButton;

class frmH : public tools::ToolWindow, public core::HeightToolView {
    Q_OBJECT
public:
    // The tool navigation has set elevationMode before, so that the loader accepts the tool's file.
    explicit frmH(tools::ToolHost& host);
    ~frmH() override;

    QPushButton* Command7 = nullptr;  // "戻る(&F)"
    QCheckBox* Check1 = nullptr;      // "逆方向の変換": the grid value is subtracted from the height

    // core::HeightToolView
    bool reverseChecked() const override;

protected:
    // The grid held the elevation file: elevation files are refused again, and the main window's last
    // confirmed parameter file goes back in.
    void leaving() override;
};
