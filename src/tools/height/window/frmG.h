// The geoid height tool: geoid heights of typed points and of point files from the national survey
// authority's geoid program (or the stand-in tolv-geoid), run in the program folder.
//
// frmG.cpp builds the window and keeps its point list (register, correct, delete, clear, the click that
// puts a row back, print); frmG_run.cpp holds the two runs, runGeoidFile and runGeoidList. While the
// geoid program runs the window is busy: its controls are disabled, and the close box asks and, on Yes,
// kills the program and closes the window once the run has cleaned up.
#pragma once

#include "platform/platform.h"
#include "tools/window/tool_window.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class frmG : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmG(tools::ToolHost& host);

    // What a list row holds: a point (registered or computed), or one of the two average rows.
    enum RowKind { PointRow = 0, SeparatorRow = 1, AverageRow = 2 };

    std::array<QLabel*, 2> Label1{};
    QLineEdit* Text1 = nullptr;  // result file name without ".txt"
    QLineEdit* Text2 = nullptr;  // geoid model file name in the program folder
    QPushButton* Command1 = nullptr;  // "ﾌｧｲﾙ(&F)"
    QPushButton* Command2 = nullptr;  // "消去(&E)"
    QPushButton* Command3 = nullptr;  // "戻る(&H)"
    QPushButton* Command4 = nullptr;  // "登録(&A)"
    QPushButton* Command5 = nullptr;  // "訂正(&B)"
    QPushButton* Command6 = nullptr;  // "削除(&C)"
    QPushButton* Command7 = nullptr;  // "計算(&D)"
    QPushButton* Command8 = nullptr;  // "印刷(&G)"
    std::array<QLineEdit*, 5> Text4{};  // number, name, latitude, longitude, geoid height
    QListWidget* List1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPlainTextEdit* Text3 = nullptr;

    // The program folder and the geoid program the runs start: "gsigeome_asc" in the program folder
    // when the user put one there, else the stand-in beside the executable.
    std::string programFolder() const;
    std::string geoidProgram() const;

    void runGeoidFile();
    void runGeoidList();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void registerPoint();
    void correctPoint();
    void deletePoint();
    void clearList();
    void rowClicked();
    void printList();
    void back();
    // where Enter moves the focus from input box `index`; none from an empty box
    QWidget* keyReturn(int index) const;
    // the first empty box among number, name, latitude and longitude, focused; false when all hold text
    bool focusFirstEmptyBox();
    std::string rowFromBoxes() const;
    void addRow(const std::string& text, RowKind kind);

    // ---- the runs (frmG_run.cpp)
    bool namesUsable();
    bool askToStart(const std::string& resultPath);
    // Starts the program on "temp" holding `linesSent` lines and loads its checked output.
    void compute(int64_t linesSent);
    // Puts a link at `link` (the work file of the model's name) to the model in the program folder; raises a
    // file error when neither a link nor a copy can be made.
    void linkModel(const std::string& link, const std::string& model) const;
    // A run that an error none of its handlers catches has ended: the program stopped, the run's files gone
    // from the session's folder, the window as after a failed run.
    void abandonRun();
    void closingSteps();
    void setRunning(bool running);

    bool running_ = false;
    bool closeAfterRun_ = false;
    bool fileRunEnabled_ = false;  // the file button's state before a run disabled it
    platform::ProcessId process_ = 0;
};
