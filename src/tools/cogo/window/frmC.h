// The coordinate geometry tool "座標計算": eleven plane calculations on a numbered coordinate list.
//
// Four input rows take the points and values of the chosen calculation; the calculations append their
// report blocks to the result list (List2) and may register computed points in the coordinate list
// (List1), which is read from and saved to SIMA files. The arithmetic, the rows and the files are the
// Qt-free pieces of tools/cogo/; this class reads and writes the controls.
//
// Files: frmC.cpp the window, its rows and the coordinate list; frmC_frame.cpp the calculation frame and
// the registration; frmC_files.cpp reading, saving, printing and copying; frmC_measure.cpp the inverse,
// the three-point angle and the ST calculation; frmC_points.cpp the calculations of new points.
#pragma once

#include "tools/cogo/cogo_kernels.h"
#include "tools/cogo/cogo_measure.h"
#include "tools/window/default_button_tracker.h"
#include "tools/window/tool_window.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tools::cogo {
struct CogoCalcSpec;
}

class frmC : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmC(tools::ToolHost& host);

    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;  // "計算(&B)"
    QPushButton* Command2 = nullptr;  // "点名(&G)" / "点番号(&G)"
    QPushButton* Command3 = nullptr;  // "読込(&A)"
    QPushButton* Command4 = nullptr;  // "印刷(&E)"
    QPushButton* Command5 = nullptr;  // "消去(&C)"
    QPushButton* Command6 = nullptr;  // "戻る(&X)"
    QPushButton* Command7 = nullptr;  // "保存(&F)"
    QPushButton* Command8 = nullptr;  // "複写(&D)"
    QPushButton* Command9 = nullptr;  // "登録(&H)" in the pop-up
    QFrame* Frame3 = nullptr;
    QFrame* Frame4 = nullptr;         // the naming pop-up
    QGroupBox* Frame1[2] = {};        // "測点検索対象", "測地系"
    QGroupBox* Frame2[3] = {};        // "座標 桁指定", "入力値", "出力値"
    QRadioButton* Option1[2] = {};    // "世界測地系", "日本測地系"
    QRadioButton* Option2[2] = {};    // "点名", "点番号"
    QRadioButton* Option3[4] = {};    // input digits
    QRadioButton* Option4[4] = {};    // output digits
    QRadioButton* Option5[2] = {};    // "結果", "座標"
    QCheckBox* Check1 = nullptr;      // "登録"
    QLabel* Label1[5] = {};
    QLabel* Label2 = nullptr;         // hidden: the number proposed for the first new point
    QLabel* Label3[3] = {};
    QLineEdit* Text1[8] = {};         // X and Y of rows 1 to 4
    QLineEdit* Text2[2] = {};         // names of P1 and P2 in the pop-up
    QLineEdit* Text3[4] = {};         // name (or value) of rows 1 to 4
    QListWidget* List1 = nullptr;     // the coordinate list
    QListWidget* List2 = nullptr;     // the result list

    int fcs = 0;  // the current input row

    // The calculation list's index: the entry whose text equals the edit text, else -1.
    int calcIndex() const;

    void relabelCogoRows();
    void searchCogoPoint();
    void pickCogoPoint(int listRow);
    void nextcode();
    void clearCogoInputs();
    void returnFromCogo();

    void runCogoCalculation();
    void registerCogoPoints();
    void marume();
    // Registration of computed points after a calculation's block, with "登録" ticked: each gets the
    // first free number of List1, taken at this moment, and the name of its pop-up box. Raises the overflow
    // error, registering none, when a coordinate's text would lose digits before its point in the row.
    void registerComputedPoints(const std::vector<std::pair<double, double>>& points);
    void calc4();
    void calc5();
    void calc6();
    void calc7();
    void calc8();
    void calc9();
    void calc10();
    void calc11();

    void readCogoSima();
    void saveCogoList();
    void printCogoList();
    void copyCogoList();

    // Inserts a row into List1 at its place in text order.
    void addCoordRow(const std::string& row);
    std::vector<std::string> coordRows() const;
    std::vector<std::string> resultLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void highlightRow(int row);
    void focusNameBox(int row);
    void enterInCoordBox(int box);
    void connectInputBoxes();
    void chooseList(int which);

    // the calculation frame
    void calculate(int index);
    bool inputsPresent(const tools::cogo::CogoCalcSpec& spec);
    double boxValue(const QLineEdit* box) const;
    tools::cogo::CogoPoint rowPoint(int row) const;
    std::string inputMask() const;
    std::string outputMask() const;
    void appendResult(const std::vector<std::string>& lines);
    void scrollResultsToEnd();

    // the measuring calculations
    void calcInverse2Points();
    void calc3();
    void calcStDistance();

    // the calculations of new points
    // The value of a packed-angle or length row, its box rewritten; raises the overflow error when the
    // box cannot hold the rewritten text.
    double packedAngleBox(QLineEdit* box);
    double lengthBox(QLineEdit* box);
    [[noreturn]] void refuseValueBox(QLineEdit* box);
    bool refused(const tools::cogo::KernelResult& result);
    // Appends a block (the title, the lines `body` writes, the closing rule) to the result list and
    // registers the points the calculation produced.
    void writeNewPoints(std::string_view title, const std::vector<tools::cogo::PlanePoint>& produced,
                        const std::function<void(tools::cogo::ResultBlockWriter&)>& body);

    tools::DefaultButtonTracker* defaultButton_ = nullptr;
};
