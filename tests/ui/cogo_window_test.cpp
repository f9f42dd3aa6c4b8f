// The coordinate geometry window headless: relabelling per calculation, the coordinate list with its
// search, picking and numbering, the calculation frame with its rounding, presence check and error
// exit, registration, the way back, and the files, print and copy of both lists.
#include "fake_tool_host.h"
#include "core/ellipsoid.h"
#include "core/shared_state.h"
#include "widgets/twips.h"
#include "output/print_settings.h"
#include "support/file_size_limit.h"
#include "support/scripted_platform.h"
#include "tools/cogo/window/frmC.h"
#include "tools/tool_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

using platform::MsgResult;

namespace {

using FakeHost = testing_support::FakeToolHost;

std::string text(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text().toStdString();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
    return {};
}

void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
}

void typeChars(QWidget* w, const QString& typed)
{
    for (const QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

std::vector<std::string> items(const QListWidget* list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

class CogoWindowTest : public ::testing::Test {
protected:
    CogoWindowTest()
    {
        core::fillEllipsoids();
        core::zoneNo = 9;
        w = new frmC(host);
        w->show();
        QApplication::processEvents();
    }
    ~CogoWindowTest() override
    {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
    }
    void choose(int index)
    {
        w->Combo1->setCurrentIndex(index);
        w->relabelCogoRows();
        QApplication::processEvents();
    }
    void setRow(int r, const char* name, const char* x, const char* y)
    {
        w->Text3[r]->setText(name);
        w->Text1[2 * r]->setText(x);
        w->Text1[2 * r + 1]->setText(y);
    }
    void focus(QWidget* box)
    {
        box->setFocus();
        QApplication::processEvents();
    }
    std::string path(const char* name) const { return dir.path().toStdString() + "/" + name; }
    static std::string bytesOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeBytes(const std::string& file, const std::string& bytes) const
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    testing_support::ScriptedPlatform sp;
    FakeHost host;
    QPointer<frmC> w;
    QTemporaryDir dir;
};


TEST_F(CogoWindowTest, RelabelsTheRowsPerCalculation)
{
    choose(4);
    setRow(3, "D", "1", "2");
    choose(9);
    EXPECT_EQ(text(w->Label1[1]), "測点 Ａ");
    EXPECT_EQ(text(w->Label1[2]), "半径");
    EXPECT_EQ(text(w->Label1[3]), "測点 Ｂ");
    EXPECT_EQ(text(w->Label1[4]), "半径");
    EXPECT_TRUE(text(w->Text3[3]).empty() && text(w->Text1[6]).empty()) << "every box is emptied";
    const bool shown[8] = {true, true, false, false, true, true, false, false};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w->Text1[i]->isVisible(), shown[i]) << i;
    EXPECT_TRUE(w->Text3[3]->isVisible());
    EXPECT_FALSE(w->Frame1[1]->isEnabled());
    EXPECT_TRUE(w->Frame2[2]->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->Text3[0]);

    // a text that names no calculation: index -1, labels empty, rows 3 and 4 hidden
    focus(w->Text1[0]);
    w->Combo1->setEditText(w->Combo1->itemText(9) + "x");
    QApplication::processEvents();
    EXPECT_EQ(w->calcIndex(), -1);
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(text(w->Label1[r]).empty());
    EXPECT_FALSE(w->Text3[2]->isVisible());
    EXPECT_FALSE(w->Text3[3]->isVisible());
    EXPECT_TRUE(w->Text1[2]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text3[0]);

    // ST: the datum frame, not the output digits
    choose(0);
    EXPECT_TRUE(w->Frame1[1]->isEnabled());
    EXPECT_FALSE(w->Frame2[2]->isEnabled());
}

TEST_F(CogoWindowTest, SearchAndPickFillTheCurrentRow)
{
    w->addCoordRow("00012,P12             ,    100.00000000,    200.00000000");
    w->addCoordRow("00007,P1              ,     -1.23450000,      5.00000000");
    w->addCoordRow("00009,p1              ,      9.00000000,      9.00000000");
    EXPECT_EQ(items(w->List1)[0].substr(0, 5), "00007") << "sorted by text";
    choose(4);

    // by name: exact text; the typed trailing blank and the other case do not match
    focus(w->Text3[0]);
    for (const char* miss : {"P1 ", "P"}) {
        w->Text3[0]->setText(miss);
        w->Text1[0]->setText("old");
        w->searchCogoPoint();
        EXPECT_TRUE(text(w->Text1[0]).empty()) << miss;
    }
    w->Text3[0]->setText("P1");
    w->searchCogoPoint();
    EXPECT_EQ(text(w->Text1[0]), "-1.235");  // input digits, half away from zero
    EXPECT_EQ(text(w->Text1[1]), "5.000");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->Text3[1]);

    // by number, from row 4: the row's boxes are filled and the focus jumps to row 1
    w->Option2[1]->click();
    EXPECT_EQ(w->Command2->text().toStdString(), "点番号(&G)");
    focus(w->Text3[3]);
    w->Text3[3]->setText("12");
    pressEnter(w->Text3[3]);
    EXPECT_EQ(text(w->Text1[6]), "100.000");
    EXPECT_EQ(text(w->Text1[7]), "200.000");
    EXPECT_EQ(QApplication::focusWidget(), w->Text3[0]);
    EXPECT_EQ(w->fcs, 0);

    // a pick writes the number without zeros and moves on
    focus(w->Text3[2]);
    w->pickCogoPoint(2);
    QApplication::processEvents();
    EXPECT_EQ(text(w->Text3[2]), "12");
    EXPECT_EQ(text(w->Text1[4]), "100.000");
    EXPECT_EQ(QApplication::focusWidget(), w->Text3[3]);

    // in a value row a pick only moves the focus
    choose(6);
    focus(w->Text3[1]);
    w->pickCogoPoint(0);
    QApplication::processEvents();
    EXPECT_TRUE(text(w->Text3[1]).empty());
    EXPECT_EQ(QApplication::focusWidget(), w->Text3[2]);
}

TEST_F(CogoWindowTest, EnterChainAndHighlight)
{
    choose(2);
    struct Step {
        int from;
        QWidget* to;
    };
    const Step steps[] = {{0, w->Text1[1]}, {1, w->Text1[2]}, {2, w->Text1[3]}, {3, w->Command1}, {4, w->Text1[0]}};
    for (const Step& s : steps) {
        focus(w->Text1[s.from]);
        pressEnter(w->Text1[s.from]);
        EXPECT_EQ(QApplication::focusWidget(), s.to) << s.from;
    }
    focus(w->Text1[5]);
    pressEnter(w->Text1[5]);
    EXPECT_EQ(QApplication::focusWidget(), w->Text1[5]);
    EXPECT_EQ(w->fcs, 2);
    EXPECT_EQ(w->Text3[2]->palette().color(QPalette::Base), QColor(224, 224, 224));
    EXPECT_EQ(w->Text1[0]->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(CogoWindowTest, CalculationsRoundCheckAndReport)
{
    choose(1);
    // an empty box gets the focus, nothing is appended
    setRow(0, "A", "0", "0");
    setRow(1, "B", "100", "");
    w->Command1->click();
    QApplication::processEvents();
    EXPECT_EQ(w->List2->count(), 0);
    EXPECT_EQ(QApplication::focusWidget(), w->Text1[3]);

    // the boxes are read leniently and rewritten in the input digits
    w->Option3[0]->click();
    setRow(0, "A", "abc", "0.005");
    setRow(1, "B", "100", "100");
    w->Command1->click();
    EXPECT_EQ(text(w->Text1[0]), "0.00");
    EXPECT_EQ(text(w->Text1[1]), "0.01");
    const std::vector<std::string> block = items(w->List2);
    ASSERT_EQ(block.size(), 6u);
    EXPECT_EQ(block[1], " 測点A (A               ) X = 0.00 Y = 0.01");
    EXPECT_EQ(block[4], " 方向角 A～B =  44-59-50");

    // a number beyond a double: the overflow message, nothing appended
    w->Text1[2]->setText("1e400");
    sp.answerNext(MsgResult::Ok);
    w->Command1->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "オーバーフローしました。");
    EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
    // and so does an overflow inside the arithmetic
    setRow(1, "B", "1e300", "1e300");
    sp.answerNext(MsgResult::Ok);
    w->Command1->click();
    EXPECT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(w->List2->count(), 6);

    // ST in the main window's zone, with the chosen datum
    choose(0);
    w->Option1[1]->click();
    setRow(0, "", "0", "0");
    setRow(1, "", "0", "0");
    w->Command1->click();
    EXPECT_EQ(items(w->List2)[7], "  (日本測地系  9 系)");
}

TEST_F(CogoWindowTest, RegistrationTakesTheFreeNumberAtThatMoment)
{
    w->addCoordRow("00001,P1              ,     1.000,     1.000");
    choose(3);
    setRow(0, "", "0", "0");
    setRow(1, "", "0", "10");
    setRow(2, "", "5", "5");
    w->Command1->click();
    QApplication::processEvents();
    EXPECT_TRUE(w->Frame4->isVisible());
    EXPECT_FALSE(w->Text2[1]->isVisible());
    EXPECT_EQ(text(w->Label2), "2");
    EXPECT_EQ(QApplication::focusWidget(), w->Text2[0]);

    // a comma cannot enter a name of the pop-up
    typeChars(w->Text2[0], "K,1");
    EXPECT_EQ(text(w->Text2[0]), "K1");
    w->Text2[0]->insert("A,B");  // as a paste inserts
    EXPECT_EQ(text(w->Text2[0]), "K1");

    // meanwhile number 2 was taken: the point gets 3
    w->addCoordRow("00002,P2              ,     2.000,     2.000");
    w->Option4[3]->click();
    w->registerComputedPoints({{12345678.123456789, -5}});
    EXPECT_EQ(items(w->List1).back(), "00003,K1              ,12345678.1234568,     -5.00000000");

    // two points: each gets the next free number
    w->List1->clear();
    for (const char* row : {"00000,Z,0,0", "00001,A,0,0", "00003,C,0,0"}) w->addCoordRow(row);
    w->Text2[1]->setText("K2");
    w->registerComputedPoints({{1, 2}, {3, 4}});
    const auto rows = items(w->List1);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].substr(0, 9), "00002,K1 ");
    EXPECT_EQ(rows[4].substr(0, 9), "00004,K2 ");

    // "登録(&H)" with a box empty: the focus goes there and the pop-up closes
    w->Text1[0]->clear();
    w->Command9->click();
    QApplication::processEvents();
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text1[0]);
}

TEST_F(CogoWindowTest, ReadKeepsTheListWhenTheFileFailsAndReportsBadRecords)
{
    w->addCoordRow("00005,KEEP            ,      1.00000000,      2.00000000");
    sp.chooseNextFile(path("missing.sim"), [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "座標ﾌｧｲﾙ(SIMA)読込");
        EXPECT_EQ(d.filter, "SIMAﾌｧｲﾙ (*.sim)|*.sim");
    });
    w->Command3->click();
    EXPECT_EQ(w->List1->count(), 1);
    EXPECT_TRUE(sp.boxes.empty());

    writeBytes(path("in.sim"), "A01,9,P9,9,9,\r\nA01,12,P12,10,2\r\nA01,3,P3,3,3,\r\n");
    sp.chooseNextFile(path("in.sim"));
    sp.answerNext(MsgResult::Ok);
    w->Command3->click();
    EXPECT_EQ(items(w->List1), (std::vector<std::string>{"00003,P3              ,      3.00000000,      3.00000000",
                                                        "00009,P9              ,      9.00000000,      9.00000000"}));
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "次の行は座標データとして読めないため、読み飛ばしました。\r\n2");
    EXPECT_EQ(sp.boxes[0].title, "座標計算");
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(CogoWindowTest, SaveCopyAndPrint)
{
    // results chosen and empty: nothing happens, even with coordinate rows
    w->addCoordRow("00003,P3              ,    100.00000000,    200.00000000");
    w->Command7->click();
    w->Command8->click();
    w->Command4->click();
    EXPECT_TRUE(sp.dialogs.empty());

    w->Option5[1]->click();
    EXPECT_EQ(w->List1->palette().color(QPalette::Base), QColor(224, 224, 224));
    sp.chooseNextFile(path("out.sim"), [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "SIMA保存");
        EXPECT_TRUE(d.overwritePrompt);
    });
    w->Command7->click();
    EXPECT_EQ(bytesOf(path("out.sim")), "Z00,/Tolv TOOL 4 DATA/,\r\nG00,03,\r\n"
                                        "Z00,/\x8d\xc0\x95\x57\x83\x66\x81\x5b\x83\x5e/,\r\nA00,\r\n"
                                        "A01,    3,P3              ,    100.00000000,    200.00000000,,\r\nA99,\r\n");

    // a save that fails keeps the old file and says so
    writeBytes(path("old.sim"), "old\r\n");
    for (int i = 0; i < 200; ++i) w->addCoordRow("00004,P4              ,    100.00000000,    200.00000000");
    sp.chooseNextFile(path("old.sim"));
    sp.answerNext(MsgResult::Ok);
    {
        testing_support::FileSizeLimit full(1000);
        w->Command7->click();
    }
    EXPECT_EQ(bytesOf(path("old.sim")), "old\r\n");
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_NE(sp.boxes[0].text.find("に保存できませんでした。"), std::string::npos);

    // copy: the header line, then every row, each ended by CR LF
    while (w->List1->count() > 2) delete w->List1->takeItem(w->List1->count() - 1);
    w->Command8->click();
    EXPECT_EQ(sp.clipboard, "番 号,     点  名     ,     Ｘ座標    ,     Ｙ座標\r\n" + items(w->List1)[0] + "\r\n" +
                                items(w->List1)[1] + "\r\n");

    // print 150 rows: 70, 70 and 10, each page under the header, portrait preset
    for (int i = 0; i < 148; ++i) w->addCoordRow("00009,P9,1,2");
    output::printFont = "IPAMincho";
    sp.recordingPrinter.pageHeight = 287;
    sp.choosePrinterNext(platform::cdlPortrait,
                         [](const platform::CommonDialog& d) { EXPECT_EQ(d.orientation, platform::cdlPortrait); });
    w->Command4->click();
    std::vector<int> perPage(4, 0);
    int headers = 0;
    for (const auto& t : sp.recordingPrinter.texts) {
        if (t.text.starts_with("番 号"))
            ++headers;
        else
            ++perPage[static_cast<size_t>(t.page)];
        EXPECT_EQ(t.x, 20);
    }
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(perPage, (std::vector<int>{0, 70, 70, 10}));
    EXPECT_EQ(sp.recordingPrinter.points, 10);
}

TEST_F(CogoWindowTest, ResultsPrintBreaksAtTheBottomInLandscape)
{
    for (int b = 0; b < 3; ++b) {
        w->List2->addItem("【２点間の距離と方向角】");
        for (int i = 0; i < 29; ++i) w->List2->addItem(" line");
    }
    sp.recordingPrinter.pageHeight = 202.94;
    sp.recordingPrinter.lineHeight = 4.0;  // (202.94 - 15) / 4: 46 lines a page
    sp.choosePrinterNext(platform::cdlLandscape);
    w->Command4->click();
    int last = 0;
    double lowest = 0;
    for (const auto& t : sp.recordingPrinter.texts) {
        last = std::max(last, t.page);
        lowest = std::max(lowest, t.top);
    }
    EXPECT_EQ(last, 2);
    EXPECT_LE(lowest + 4.0, 202.94);
}

TEST_F(CogoWindowTest, ResizeKeepsTheMinimumAndStretchesTheLists)
{
    using widgets::px;
    w->resize(px(9000), px(6000));
    QApplication::processEvents();
    EXPECT_GE(w->frameGeometry().width(), px(12000));
    EXPECT_GE(w->frameGeometry().height(), px(9000));
    w->resize(px(15000), px(11000));
    QApplication::processEvents();
    const int outerW = w->frameGeometry().width(), outerH = w->frameGeometry().height();
    EXPECT_NEAR(w->List1->width(), outerW - px(345), 1);
    EXPECT_NEAR(w->List2->width(), outerW - px(345), 1);
    EXPECT_NEAR(w->List2->height(), outerH - px(5340), 1);
    EXPECT_EQ(w->List1->height(), px(2220)) << "List1 keeps its height";
}

TEST_F(CogoWindowTest, BackAsksOnlyWithResultsAndTheCloseBoxAlwaysAsks)
{
    // the close box asks even with empty lists; No keeps the window
    sp.answerNext(MsgResult::No);
    w->close();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "終了してもよろしいですか？");
    EXPECT_TRUE(w->isVisible());

    // "消去(&C)" asks nothing and keeps the coordinate list and the pop-up
    w->addCoordRow("00001,P,1,2");
    w->List2->addItem("line");
    w->Frame4->show();
    w->Command5->click();
    EXPECT_EQ(w->List2->count(), 0);
    EXPECT_EQ(w->List1->count(), 1);
    EXPECT_TRUE(w->Frame4->isVisible());
    EXPECT_EQ(sp.boxes.size(), 1u);

    // with results the back button asks; No stays
    w->List2->addItem("line");
    sp.answerNext(MsgResult::No);
    w->Command6->click();
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(sp.boxes[1].text, "メイン画面に戻ります。よろしいですか？");
    EXPECT_EQ(sp.boxes[1].title, "座標計算");
    EXPECT_EQ(sp.boxes[1].icon, platform::MsgIcon::Question);
    EXPECT_TRUE(w->isVisible());

    // an empty result list: back at once, without the close question
    w->List2->clear();
    w->Command6->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(host.shown, 1);
    EXPECT_TRUE(w.isNull()) << "unloaded";
}

TEST_F(CogoWindowTest, EnterRunsTheDefaultButtons)
{
    w->addCoordRow("00007,BM1             ,     10.00000000,     20.00000000");
    choose(1);
    focus(w->Text3[0]);
    w->Text3[0]->setText("BM1");
    pressEnter(w->Text3[0]);
    EXPECT_EQ(text(w->Text1[0]), "10.000");
    EXPECT_EQ(QApplication::focusWidget(), w->Text3[1]);

    // the pop-up of a two-point calculation: Enter in P1 moves to P2, Enter in P2 registers
    choose(9);
    w->Text3[1]->setText("5");
    w->Text3[3]->setText("5");
    w->Text1[0]->setText("0");
    w->Text1[1]->setText("0");
    w->Text1[4]->setText("8");
    w->Text1[5]->setText("0");
    w->Command1->click();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->Text2[0]);
    pressEnter(w->Text2[0]);
    EXPECT_EQ(QApplication::focusWidget(), w->Text2[1]);
    EXPECT_TRUE(w->Frame4->isVisible());
    pressEnter(w->Text2[1]);
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_EQ(w->List1->count(), 3);

    // a one-point calculation: Enter in P1 registers
    choose(8);
    w->Text1[0]->setText("0");
    w->Text1[1]->setText("0");
    w->Text3[1]->setText("900000");
    w->Text3[2]->setText("10");
    w->Command1->click();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->Text2[0]);
    pressEnter(w->Text2[0]);
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_EQ(w->List1->count(), 4);
}

TEST_F(CogoWindowTest, TheWindowIsBusyWhileItReads)
{
    std::string bytes;
    for (int i = 1; i <= 250; ++i) bytes += "A01," + std::to_string(i) + ",P,1,2,\r\n";
    writeBytes(path("busy.sim"), bytes);
    sp.chooseNextFile(path("busy.sim"));
    // the event loop runs every 100 lines: the window must be busy and closed to input each time, and
    // the close box is ignored without a question
    int pumps = 0;
    sp.onPump = [&] {
        ++pumps;
        EXPECT_TRUE(w->isBusy());
        EXPECT_FALSE(w->Command3->isEnabled() && w->isEnabled());
        w->close();
    };
    w->Command3->click();
    sp.onPump = nullptr;
    EXPECT_EQ(w->List1->count(), 250);
    EXPECT_EQ(pumps, 2);
    EXPECT_TRUE(sp.boxes.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isBusy());
    EXPECT_TRUE(w->isEnabled());
}

// Every dialog of the window cancelled: no message, no file, no print, both lists as they were.
TEST_F(CogoWindowTest, CancelledDialogsChangeNothing)
{
    w->addCoordRow("00001,P1              ,      1.00000000,      2.00000000");
    w->List2->addItem("【２点間の距離と方向角】");
    const std::vector<std::string> coords = items(w->List1), results = items(w->List2);
    struct Case {
        const char* action;
        int list;  // Option5: 0 results, 1 coordinates
        QPushButton* frmC::*button;
        bool printDialog;
    };
    const Case cases[] = {
        {"read", 1, &frmC::Command3, false},       {"save results", 0, &frmC::Command7, false},
        {"save coordinates", 1, &frmC::Command7, false}, {"print results", 0, &frmC::Command4, true},
        {"print coordinates", 1, &frmC::Command4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        w->Option5[static_cast<size_t>(c.list)]->click();
        if (c.printDialog)
            sp.choosePrinterNext(std::nullopt);
        else
            sp.chooseNextFile(std::nullopt);
        (w->*c.button)->click();
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_TRUE(sp.boxes.empty());
        const std::vector<std::string>& calls = sp.recordingPrinter.calls;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "begin"), 0);
        EXPECT_TRUE(sp.recordingPrinter.texts.empty());
        EXPECT_EQ(items(w->List1), coords);
        EXPECT_EQ(items(w->List2), results);
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        EXPECT_TRUE(w->isEnabled());
    }
}

// Both lists read back from the printed pages: the header above the coordinates only, the first line
// 15 mm down whatever the vertical print offset, 20 mm from the left, and a line too wide for the paper
// condensed until it fits, while the next narrow list prints at the face's own width again.
TEST_F(CogoWindowTest, PrintedListsReadBackCondensedOnlyWhenTooWide)
{
    const std::string wideName = "ＬＯＮＧＮＡＭＥＬＯＮＧＮＡＭＥ";
    struct Case {
        const char* name;
        bool results;
        std::vector<std::string> lines;
        double pageWidth;
        bool condensed;
    };
    const Case cases[] = {
        {"wide coordinates",
         false,
         {"00001,P1              ,      1.00000000,      2.00000000",
          "00002," + wideName + ",      3.00000000,      4.00000000"},
         100,
         true},
        {"narrow results", true, {"【２点間の距離と方向角】", " short"}, 289.94, false},
        {"wide results", true, {"【２点間の距離と方向角】", " " + wideName + wideName}, 100, true},
        {"narrow coordinates", false, {"00003,P3              ,      5.00000000,      6.00000000"}, 289.94, false},
    };
    output::printFont = "IPAMincho";
    const auto keepOffset = qScopeGuard([old = output::printOffsetY] { output::printOffsetY = old; });
    output::printOffsetY = "5";
    testing_support::RecordingPrinter& printer = sp.recordingPrinter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->List1->clear();
        w->List2->clear();
        for (const std::string& line : c.lines) {
            if (c.results)
                w->List2->addItem(QString::fromStdString(line));
            else
                w->addCoordRow(line);
        }
        w->Option5[c.results ? 0 : 1]->click();
        printer.pageWidth = c.pageWidth;
        printer.texts.clear();
        printer.calls.clear();
        sp.choosePrinterNext(platform::cdlPortrait);
        w->Command4->click();
        EXPECT_TRUE(sp.boxes.empty());

        std::vector<std::string> expected = c.lines;
        if (!c.results) expected.insert(expected.begin(), "番 号,     点  名     ,     Ｘ座標    ,     Ｙ座標");
        EXPECT_EQ(printer.pageLines(1), expected);
        EXPECT_TRUE(printer.pageTexts(2).empty());
        ASSERT_FALSE(printer.texts.empty());
        EXPECT_DOUBLE_EQ(printer.texts[0].top, 15);
        for (const auto& t : printer.texts) EXPECT_EQ(t.x, 20);
        EXPECT_EQ(printer.points, 10);
        EXPECT_EQ(printer.calls.back(), "end");
        if (c.condensed) {
            EXPECT_LT(printer.stretch, 100);
            for (const std::string& line : expected) EXPECT_LE(printer.textWidth(line), c.pageWidth - 20) << line;
        } else {
            EXPECT_EQ(printer.stretch, 100);
        }
    }
}

}  // namespace
