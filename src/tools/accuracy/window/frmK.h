// The accuracy control table: up to three pairs of points converted through the main window's plane
// engine and judged against their tolerance, with a point list read from a coordinate file. The
// calculation and the reader live in accuracy_calc.h and accuracy_reader.h; this is the window.
#pragma once

#include "tools/accuracy/accuracy_calc.h"
#include "tools/window/tool_window.h"

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmK : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmK(tools::ToolHost& host);

    std::array<QLineEdit*, 9> Text4{};  // header fields; (5) is none
    std::array<QLineEdit*, 6> Text1{}, Text2{}, Text3{};
    std::array<QLabel*, 33> Label7{};
    std::array<QLabel*, 3> Label1{};
    std::array<QLabel*, 6> Label5{};
    std::array<QLabel*, 36> Label4{};  // (35) the zone under "座標系"; the others are not on this window
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    std::array<QPushButton*, 5> Command1{};  // 計算, 消去, 印刷, 読込, 戻る
    QProgressBar* ProgressBar1 = nullptr;
    int listTargetRow = 0;

    void calculate();
    void erase();
    void readPoints();
    void back();
    void printSheet();

protected:
    void leaving() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void connectInputBoxes();
    void fillConditions();
    void updateCalculateButton();
    void listClicked(int row);
    void copyBySameName(int row);
    void setButtonsWhileBusy(bool busy);
    tools::ToolHost::ConversionChoice savedChoice_;
};
