// The datum and deformation chain tool: a SIMA or APA file of plane coordinates taken from the Tokyo
// datum to JGD2000 and through the crustal-deformation correction, or back, each step with a parameter
// file of its own (the tools' shared par1Path and par2Path, tools/par_files.h), listed, saved and printed.
//
// The rows and the steps are plain C++ (chain_rows.h, chain_run.h, chain_report.h); the window reads its
// controls, runs them and writes its list. The direction is the state of Check2; it stays disabled while
// the list holds rows, and the direction the rows were made in is the one their save and print use.
// From the end of the open dialog to the end of step 2 the window is busy: buttons and Check2 disabled,
// the close box ignored; the decimals options stay enabled and are read for every point.
#pragma once

#include "tools/chain/chain_rows.h"
#include "tools/tool_point_file.h"
#include "tools/window/tool_window.h"

#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QFrame;

class frmW : public tools::ToolWindow {
    Q_OBJECT
public:
    explicit frmW(tools::ToolHost& host);

    QCheckBox* Check2 = nullptr;          // "逆方向の変換"
    QRadioButton* Option1[3] = {};        // "8", "4", "4→3"
    QPushButton* Command1 = nullptr;      // "一括変換(&A)"
    QPushButton* Command2 = nullptr;      // "保存(&B)"
    QPushButton* Command7 = nullptr;      // "印刷(&C)"
    QPushButton* Command3 = nullptr;      // "消去(&D)"
    QPushButton* Command6 = nullptr;      // "戻る(&E)"
    QPushButton* Command4 = nullptr;      // "測地系変換ﾊﾟﾗﾒｰﾀ(&F)"
    QPushButton* Command5 = nullptr;      // "地殻変動補正ﾊﾟﾗﾒｰﾀ(&G)"
    QLabel* Label4[2] = {};               // the file names of par1Path and par2Path
    QFrame* Line1[3] = {};
    QLabel* Label3 = nullptr;             // column-group titles
    QLabel* Label2 = nullptr;             // column titles
    QListWidget* List1 = nullptr;         // ChainListRow a row
    QListWidget* List2 = nullptr;         // the point number of each row (hidden)
    QLabel* Label1 = nullptr;             // the step in progress, behind List1

    void setChainDirection();
    void chooseChainDatumPar();
    void chooseChainCrustalPar();
    void eraseChainList();
    void leaveChainTool();
    void runChainConversion();
    void keisan1();
    void keisan2();
    void keisan3();
    void keisan4();
    void saveChainResult();
    void printChainResult();

    tools::chain::OutDecimals outDecimals() const;
    // The direction the listed rows were made in (the one Check2 shows while the list is empty).
    tools::chain::ChainDirection rowsDirection() const { return rowsDirection_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void leaving() override;

private:
    void showParLabels();
    void setRunning(bool running);
    // Step 1 of either direction, then the window's state after it.
    void runStep1(tools::chain::ChainDirection dir);
    void runStep2(tools::chain::ChainDirection dir);
    // After a run: the list shown and the buttons of the results, or the opened state when it is empty.
    void finishRun();

    tools::chain::ChainDirection rowsDirection_ = tools::chain::ChainDirection::Forward;
    // The point records the run passed over, for the SIMA save: they belong to the rows, and go with them.
    tools::HeldPointRecords heldRecords_;
};
