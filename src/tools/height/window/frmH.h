// The elevation correction tool: heights of typed points and of whole files corrected by an elevation
// parameter file loaded into the one grid, shown as rows of a list that can be saved and printed.
//
// The window keeps each row's fields (tools::height::ElevationListRow) beside the text the list shows, so that
// the saves write from the fields. While a file run or the load of a chosen file yields to the event
// loop the window is busy (ToolWindow::setBusy): its buttons, boxes, direction box and labels take no
// action and the close box is ignored, so that nothing changes the grid or the direction under the run.
#pragma once

#include "core/height.h"
#include "tools/height/elevation_report.h"
#include "tools/height/elevation_run.h"
#include "tools/window/tool_window.h"

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tools {
class DefaultButtonTracker;
}

class frmH : public tools::ToolWindow, public core::HeightToolView, private tools::height::ElevationRunView {
    Q_OBJECT
public:
    // The tool navigation has set elevationMode before, so that the loader accepts the tool's file.
    explicit frmH(tools::ToolHost& host);
    ~frmH() override;

    QPushButton* Command1 = nullptr;  // "変換(&A)"
    QPushButton* Command2 = nullptr;  // "一括変換(&B)"
    QPushButton* Command8 = nullptr;  // "印刷(&C)"
    QPushButton* Command3 = nullptr;  // "保存(&D)"
    QPushButton* Command4 = nullptr;  // "消去(&E)"
    QPushButton* Command7 = nullptr;  // "戻る(&F)"
    QPushButton* Command5 = nullptr;  // "標高補正ﾊﾟﾗﾒｰﾀ(&G)"
    QLabel* Label1 = nullptr;         // the captions over the input boxes
    std::array<QLineEdit*, 4> Text1{};  // name, X, Y, height
    std::array<QLabel*, 2> Label3{};    // the elevation file's name (tooltip: its path) and its version
    QCheckBox* Check1 = nullptr;        // "逆方向の変換": the grid value is subtracted from the height
    QLabel* Label2 = nullptr;           // the list's column titles
    QListWidget* List1 = nullptr;

    // The rows of the list, in list order.
    const std::vector<tools::height::ElevationListRow>& rows() const { return rows_; }

    // core::HeightToolView
    bool reverseChecked() const override;

    // The typed point (one row) and the file run.
    void keisan();
    void keisan1();

    // Button handlers.
    void convertElevationPoint();
    void runElevationFile();
    void clearElevationList();
    void chooseElevationPar();
    void leaveElevationTool();
    void setElevationDirection();
    void saveElevationList();
    void printElevationList();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The grid held the elevation file: elevation files are refused again, and the main window's last
    // confirmed parameter file goes back in.
    void leaving() override;

private:
    // tools::height::ElevationRunView
    size_t listCount() const override;
    void appendRow(const tools::height::ElevationListRow& row) override;
    void yield() override;

    void buildControls();
    void loadElevationPar(const std::string& path);
    void showParLabels();
    void appendListRow(const tools::height::ElevationListRow& row);
    void emptyList();
    void setCommandsEnabled(bool enabled);
    // The busy state of a run or a load: the boxes and the direction box take nothing meanwhile.
    void setRunning(bool running);
    std::vector<std::string> reportHeader() const;
    // Copies a finished run's work file to the chosen target; false when the copy failed (reported).
    bool deliverRun(const tools::height::ElevationRunFiles& files, const tools::height::ElevationRunResult& result);

    std::string par3Path;  // the elevation parameter file of the window ("Par3Full")
    std::vector<tools::height::ElevationListRow> rows_;
    tools::DefaultButtonTracker* defaults_ = nullptr;
};
