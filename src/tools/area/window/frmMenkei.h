// The area calculation "面積計算": a SIMA file with parcel records is read into List1, the user types a lot
// number, and "計算(&B)" tabulates the parcel's area by the coordinate method twice: from the coordinates as
// the file holds them (List2) and after the main window's datum change or crustal-deformation correction
// (List4). Both tables can be copied and printed.
//
// While the window is open the main window runs with 2, 3 or 4 decimals for X and Y as chosen here and
// with the space-separated listing, which the conversion reads back; the kind is the datum change unless
// the crustal-deformation correction was chosen. On a confirmed close all of it is given back: the kind,
// route and direction first, then the decimals and the save format.
//
// The calculation itself lives in the tools library (tools/area/parcel_lookup.h, area_table.h); the
// handlers here read the controls, call it and write the lists.
#pragma once

#include "tools/area/parcel_lookup.h"
#include "tools/window/tool_window.h"

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

class frmMenkei : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmMenkei(tools::ToolHost& host);
    ~frmMenkei() override;

    // Click handlers.
    void chooseDigits(int index);    // Option1(i): the decimals of the calculation and the conversion
    void toggleDistance();           // Check1
    void toggleAngle();              // Check2
    void readSimaFile();             // Command1 "読込(&A)"
    void runAreaCalculation();       // Command2 "計算(&B)"
    void copyTable(int index);       // Command3(0) List2, Command3(1) List4
    void goBack();                   // Command3(2) "戻る(&C)"
    void printTable(int index);      // Command3(3) List2, Command3(4) List4

    // The main window's settings at opening, given back on a confirmed close.
    int in0 = 1;
    int out0 = 1;
    int savedSaveFormat = 0;

    // ---- controls
    QListWidget* List1 = nullptr;  // the SIMA file's lines
    QProgressBar* ProgressBar1 = nullptr;
    QListWidget* List5 = nullptr;  // the conditions
    QFrame* Frame1 = nullptr;
    std::array<QRadioButton*, 3> Option1{};  // coordinate decimals 2, 3, 4
    std::array<QLabel*, 3> Label1{};         // (0) "地番", (1) over List2, (2) over List4
    QLineEdit* Text1 = nullptr;              // the lot number
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    std::array<QPushButton*, 5> Command3{};
    QCheckBox* Check1 = nullptr;             // "点間距離"
    std::array<QRadioButton*, 3> Option2{};  // distance decimals 2, 3, 4
    QCheckBox* Check2 = nullptr;             // "方向角"
    QListWidget* List2 = nullptr;            // the table before conversion
    QListWidget* List3 = nullptr;            // hidden: the boundary points, then the listing rows
    QListWidget* List4 = nullptr;            // the table after conversion

protected:
    void leaving() override;

private:
    void fillConditions();
    void setSideCaptions();
    // The window's controls disabled (and the close box ignored) while a read or a calculation yields.
    void setWindowBusy(bool busy);
    void buildConvertedAreaTable(const std::vector<tools::area::BoundaryPoint>& points);
    tools::area::AreaColumnSet columnSet() const;
    int distanceCode() const;
    std::vector<std::string> linesOf(const QListWidget* list) const;
    void showTable(QListWidget* list, const std::vector<std::string>& lines);

    tools::ToolHost::ConversionChoice savedChoice_;
};
