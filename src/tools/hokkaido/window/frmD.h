// The Hokkaido government coordinates tool: old Hokkaido coordinates (metres or 間) converted to and
// from the zone coordinates of either datum, for typed points (keisan1, keisan4) and whole files
// (keisan2, keisan3, keisan5), listed, saved and printed.
//
// The arithmetic and the texts are those of the tools library (hokkaido_projection.h, hokkaido_rows.h,
// hokkaido_report.h, hokkaido_run.h); this window reads its controls, calls them and writes the rows.
#pragma once

#include "tools/hokkaido/hokkaido_projection.h"
#include "tools/hokkaido/hokkaido_report.h"
#include "tools/hokkaido/hokkaido_rows.h"
#include "tools/window/tool_window.h"

#include <array>
#include <string>

namespace tools {
class DefaultButtonTracker;
}

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmD : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmD(tools::ToolHost& host);

    QGroupBox* Frame1 = nullptr;                     // "変換先"
    std::array<QRadioButton*, 4> Option1{};          // HokkaidoTarget
    QGroupBox* Frame11 = nullptr;                    // "旧座標系(北海道のみ)"
    std::array<QLabel*, 2> Label11{};                // period titles
    std::array<QRadioButton*, 11> oldgen{};          // 5 to 10
    QLabel* Label13 = nullptr;
    QLabel* Label25 = nullptr;
    QLineEdit* txtXo = nullptr;
    QLabel* Label26 = nullptr;
    QLineEdit* txtYo = nullptr;
    QCheckBox* Check1 = nullptr;                     // unit: off metres, on 間
    QPushButton* Command5 = nullptr;                 // datum-change parameter file
    QPushButton* Command6 = nullptr;                 // crustal-deformation parameter file
    std::array<QLabel*, 2> Label5{};                 // their file names
    std::array<QLabel*, 2> Label1{};                 // input titles; the notice behind the list
    std::array<QLineEdit*, 3> Text1{};               // name, X, Y
    QPushButton* Command1 = nullptr;                 // "変換(&A)"
    QPushButton* Command2 = nullptr;                 // "一括変換(&B)"
    QPushButton* Command8 = nullptr;                 // "印刷(&C)"
    QPushButton* Command3 = nullptr;                 // "保存(&D)"
    QPushButton* Command4 = nullptr;                 // "消去(&E)"
    QPushButton* Command7 = nullptr;                 // "戻る(&F)"
    std::array<QLabel*, 2> Label4{};                 // "座標系" and the zone number
    QLabel* Label3 = nullptr;                        // column-group titles
    QLabel* Label2 = nullptr;                        // column titles
    QListWidget* List1 = nullptr;                    // the rows
    QListWidget* List2 = nullptr;                    // the file run's point numbers (hidden)

    int oldgenIndex = tools::hokkaido::defaultOldSystemIndex;
    // Return presses 変換 once Enter in the X box made it the default.
    tools::DefaultButtonTracker* defaultButton = nullptr;

    tools::hokkaido::HokkaidoTarget target() const;

    // The handlers, by the names of their events.
    void setHokkaidoTarget(int index);
    void setHokkaidoOldSystem(int index);
    void setHokkaidoUnit();
    void convertHokkaidoPoint();
    void runHokkaidoFile();
    void chooseHokkaidoDatumPar();
    void chooseHokkaidoCrustalPar();
    void eraseHokkaidoList();
    void leaveHokkaidoTool();
    void saveHokkaidoResult();
    void printHokkaidoResult();

    // The conversions (keisan1 and keisan4 for a typed point, keisan2, keisan3 and keisan5 for a file).
    void keisan1();
    void keisan2();
    void keisan3();
    void keisan4();
    void keisan5();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void leaving() override;

private:
    void buildControls();
    void installKeyFilter();
    void loadSettings();
    // The settings frames and buttons locked by the first conversion of a list, or unlocked.
    void lockSettings(bool locked);
    // A false origin that is not wholly a number is refused with a message; true when both are numbers.
    bool falseOriginValid();
    tools::hokkaido::FalseOrigin falseOrigin() const;
    void appendRow(const std::string& row);
    // keisan1 and keisan4: the typed point converted and listed, or refused with a message.
    void listTypedPoint();
    // Jgd2000: the datum-change file set, present and, for the first point of a list, loaded.
    bool prepareDatumParForPoint();
    // The old system's origin and the unit, from the controls, before a conversion.
    void takeOriginAndUnit();
    // The zone origin from the main window's zone list, as the conversions from the zone read it.
    void takeZoneOrigin();
    void showParLabels();
    // The state the window opens in: settings unlocked, the list and its companions empty.
    void returnToOpenedState();
    // The file runs: the dialog, the datum file for the targets that need it, the points listed.
    void runPointFile(bool toOldHokkaido);
    // The window locked while a run works behind its notice, and the controls given back at its end.
    void lockForRun(const char* notice);
    void endRun();
    // What the save and the print head their lists with, from the window's state.
    tools::hokkaido::HokkaidoReportInfo reportInfo();

    // The point records the file run passed over, for the SIMA save: they belong to the rows, and go with
    // them.
    tools::HeldPointRecords heldRecords_;
};
