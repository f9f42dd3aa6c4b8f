// The online-map panel through the scripted platform: registering and deleting map records with
// map3.dat, taking the current point into the panel, and opening the page address.
#include "ui_fixture.h"

#include "mainwindow/data/map_record.h"
#include "runtime/sjis.h"
#include "support/file_size_limit.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace ui_test {
namespace {

class OnlineMap : public MainWindowTest {
protected:
    OnlineMap() { QDir().mkpath(QString::fromStdString(sp.info.folder)); }
    std::string mapFile() const { return programPath("map3.dat"); }
    std::string mapBytes() const { return rt::readFileBytes(mapFile()); }
    // CP932 lines with CR LF, as map3.dat holds them.
    static std::string fileOf(const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& l : lines) bytes += l + "\r\n";
        return rt::utf8ToCp932(bytes);
    }
    const std::vector<std::string> recordA = {"地図A", "NE", "a.example/map?lat=", "&lon=", "", "", "", ".", "4", "世界測地系"};
    const std::vector<std::string> recordB = {"地図B", "EN", "b.example/?x=", "&y=", "&z=15", ".", "×", "×", "6", "日本測地系"};
};

TEST_F(OnlineMap, RegisteringWritesTheRecordAndChoosesThePreviousOneAgain)
{
    frmMain& w = start();
    ASSERT_TRUE(started);
    ASSERT_EQ(w.Combo1->currentIndex(), 0);

    // an empty name: the message, the focus in the name box, nothing stored
    w.Text9->clear();
    sp.answerNext(MsgResult::Ok);
    w.Command11[0]->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "名称を入力してください。");
    EXPECT_EQ(sp.boxes[0].title, "エラー");
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Information);
    EXPECT_FALSE(rt::fileExists(mapFile()));

    // cancel at the question: nothing changes
    w.Text9->setText("地図C");
    sp.answerNext(MsgResult::Cancel);
    w.Command11[0]->click();
    EXPECT_EQ(sp.boxes.back().text, "地図データに記憶しますか？");
    EXPECT_EQ(sp.boxes.back().buttons, MsgButtons::OkCancel);
    EXPECT_EQ(w.Combo1->count(), 1);

    // degree notation, longitude first, the Tokyo datum
    w.Text9->setText("地図C");
    w.Check5[0]->setChecked(true);
    w.Check5[1]->setChecked(true);
    w.Text3[0]->setText("c.example/?q=");
    w.Text3[3]->setText(".");
    w.Text3[6]->setText("6");
    w.Option8[1]->setChecked(true);
    sp.answerNext(MsgResult::Ok);
    w.Command11[0]->click();
    EXPECT_EQ(mapBytes(), fileOf({"地図C", "EN", "c.example/?q=", "&l=", "", ".", "×", "×", "6", "日本測地系"}));
    EXPECT_EQ(w.List2.size(), 20);
    EXPECT_EQ(w.Combo1->count(), 2);
    // the built-in record chosen again, its values back in the boxes
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(w.Text3[5]->text(), ".");
    EXPECT_FALSE(w.Text3[4]->isHidden());
    EXPECT_FALSE(w.Check5[0]->isChecked());
    EXPECT_EQ(setting("map"), "0");

    // a second record of a name that exists: two items of that name, the first found again
    w.Combo1->setCurrentIndex(1);
    w.Text3[0]->setText("d.example/");
    sp.answerNext(MsgResult::Ok);
    w.Command11[0]->click();
    EXPECT_EQ(w.Combo1->count(), 3);
    EXPECT_EQ(w.Combo1->itemText(2), "地図C");
    EXPECT_EQ(w.Combo1->currentIndex(), 1);
    EXPECT_EQ(setting("map"), "1");
    EXPECT_EQ(w.List2.size(), 30);
    const std::vector<std::string> recordC = {"地図C", "EN", "c.example/?q=", "&l=", "", ".", "×", "×", "6", "日本測地系"};
    std::vector<std::string> recordD = recordC;
    recordD[2] = "d.example/";
    EXPECT_EQ(mapBytes(), fileOf(recordC) + fileOf(recordD));
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(OnlineMap, DeletingRewritesOrRemovesTheFile)
{
    std::vector<std::string> both = recordA;
    both.insert(both.end(), recordB.begin(), recordB.end());
    writeLines(mapFile(), both);
    frmMain& w = start();
    ASSERT_TRUE(started);
    ASSERT_EQ(w.Combo1->count(), 3);

    // the built-in record: nothing, no question
    w.Combo1->setCurrentIndex(0);
    w.Command11[1]->click();
    EXPECT_TRUE(sp.boxes.empty());

    // cancel keeps the record
    w.Combo1->setCurrentIndex(1);
    sp.answerNext(MsgResult::Cancel);
    w.Command11[1]->click();
    EXPECT_EQ(w.Combo1->count(), 3);

    sp.answerNext(MsgResult::Ok);
    w.Command11[1]->click();
    EXPECT_EQ(sp.boxes.back().text, "地図データから削除しますか？");
    EXPECT_EQ(sp.boxes.back().title, "確認");
    EXPECT_EQ(mapBytes(), fileOf(recordB));
    EXPECT_EQ(w.Combo1->count(), 2);
    EXPECT_EQ(w.Combo1->itemText(1), "地図B");
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(w.Text3[5]->text(), ".");

    // the last user record: the file goes, the built-in record is chosen, "map" 0
    w.Combo1->setCurrentIndex(1);
    EXPECT_EQ(setting("map"), "1");
    sp.answerNext(MsgResult::Ok);
    w.Command11[1]->click();
    EXPECT_FALSE(rt::fileExists(mapFile()));
    EXPECT_EQ(w.List2.size(), 10);
    EXPECT_EQ(w.Combo1->count(), 1);
    EXPECT_EQ(setting("map"), "0");
    EXPECT_TRUE(sp.scriptDone());
}

// A map3.dat whose last record was cut short (a hand edit, a copy broken off): only whole records are
// listed, a record registered next is read back with its own fields, and the file is written back with
// the whole records first and the lines of the cut record after them as they were, so that no stray
// lines turn up as another record's fields after a restart and none of the user's lines is lost.
TEST_F(OnlineMap, RecordCutShortAtTheEndIsLeftOut)
{
    const std::vector<std::string> recordC = {"地図C", "NE", "c.example/?b=", "&l=", "", "", "", ".", "3", "世界測地系"};
    for (const size_t kept : {1u, 3u, 9u}) {
        SCOPED_TRACE(std::to_string(kept) + " lines of the last record");
        window.reset();
        sp.boxes.clear();
        store("map", "1");
        std::vector<std::string> lines = recordA;
        lines.insert(lines.end(), recordB.begin(), recordB.begin() + static_cast<std::ptrdiff_t>(kept));
        writeLines(mapFile(), lines);
        const std::string cut = mapBytes();
        const std::string tail = fileOf({recordB.begin(), recordB.begin() + static_cast<std::ptrdiff_t>(kept)});

        frmMain& w = start();
        ASSERT_TRUE(started);
        EXPECT_EQ(w.List2.size(), 20);
        ASSERT_EQ(w.Combo1->count(), 2);
        EXPECT_EQ(w.Combo1->itemText(1), "地図A");
        EXPECT_EQ(w.Combo1->currentIndex(), 1);
        EXPECT_EQ(w.Text3[0]->text(), "a.example/map?lat=");
        EXPECT_EQ(mapBytes(), cut) << "reading changes nothing";

        // a new record: listed after the whole ones, chosen with its own fields
        w.Text9->setText("地図C");
        w.Text3[0]->setText("c.example/?b=");
        w.Text3[1]->setText("&l=");
        w.Text3[4]->clear();
        w.Text3[5]->setText(".");
        w.Text3[6]->setText("3");
        w.Option8[0]->setChecked(true);
        sp.answerNext(MsgResult::Ok);
        w.Command11[0]->click();
        EXPECT_EQ(mapBytes(), fileOf(recordA) + fileOf(recordC) + tail);
        ASSERT_EQ(w.Combo1->count(), 3);
        EXPECT_EQ(w.Combo1->currentIndex(), 1) << "the record chosen before";
        w.Combo1->setCurrentIndex(2);
        EXPECT_EQ(w.Text9->text(), "地図C");
        EXPECT_EQ(w.Text3[0]->text(), "c.example/?b=");
        EXPECT_EQ(w.Text3[1]->text(), "&l=");
        EXPECT_EQ(w.Text3[6]->text(), "3");
        EXPECT_TRUE(w.Option8[0]->isChecked());

        // deleting it takes all ten of its lines and nothing else
        sp.answerNext(MsgResult::Ok);
        w.Command11[1]->click();
        EXPECT_EQ(mapBytes(), fileOf(recordA) + tail);
        EXPECT_EQ(w.List2.size(), 20);
        EXPECT_TRUE(sp.scriptDone());

        // the last whole record deleted: the cut lines stay in the file, which is not deleted
        w.Combo1->setCurrentIndex(1);
        sp.answerNext(MsgResult::Ok);
        w.Command11[1]->click();
        EXPECT_EQ(mapBytes(), tail);
        EXPECT_EQ(w.Combo1->count(), 1);
        EXPECT_TRUE(sp.scriptDone());
        const std::vector<std::string> cutLines(recordB.begin(), recordB.begin() + static_cast<std::ptrdiff_t>(kept));
        std::vector<std::string> restored = recordA;
        restored.insert(restored.end(), cutLines.begin(), cutLines.end());
        writeLines(mapFile(), restored);

        // after a restart exactly the whole record is there
        window.reset();
        store("map", "1");
        frmMain& again = start();
        ASSERT_TRUE(started);
        ASSERT_EQ(again.Combo1->count(), 2);
        EXPECT_EQ(again.Combo1->itemText(1), "地図A");
        EXPECT_EQ(again.Text3[1]->text(), "&lon=");
        EXPECT_EQ(again.Text3[6]->text(), "4");
    }
}

// A line break pasted into a box would split its field over two lines of map3.dat and shift every later
// record at the next start: each field is stored on one line, without the break.
TEST_F(OnlineMap, LineBreaksPastedIntoTheBoxesStayOutOfTheFile)
{
    frmMain& w = start();
    ASSERT_TRUE(started);
    w.Text9->setText("地図\r\nD");
    w.Text3[0]->setText("d.example/\n?b=");
    w.Text3[2]->setText("\r");
    sp.answerNext(MsgResult::Ok);
    w.Command11[0]->click();
    const std::vector<std::string> recordD = {"地図D", "NE", "d.example/?b=", "&l=", "", "", "", ".", "5", "世界測地系"};
    EXPECT_EQ(mapBytes(), fileOf(recordD));
    EXPECT_EQ(w.Combo1->itemText(1), "地図D");

    window.reset();
    store("map", "1");
    frmMain& again = start();
    ASSERT_TRUE(started);
    ASSERT_EQ(again.Combo1->count(), 2);
    EXPECT_EQ(again.Text9->text(), "地図D");
    EXPECT_EQ(again.Text3[0]->text(), "d.example/?b=");
    EXPECT_TRUE(again.Option8[0]->isChecked());
}

TEST_F(OnlineMap, FailedWriteIsReportedAndKeepsTheOldFile)
{
    writeLines(mapFile(), recordA);
    const std::string before = mapBytes();
    frmMain& w = start();
    ASSERT_TRUE(started);
    w.Text9->setText(QString(5000, QChar('x')));  // a record far beyond the limit below
    sp.answerNext(MsgResult::Ok);
    sp.answerNext(MsgResult::Ok);
    {
        testing_support::FileSizeLimit limit(before.size() + 100);
        ASSERT_TRUE(limit.ok());
        w.Command11[0]->click();
    }
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_NE(sp.boxes[1].text.find("「" + mapFile() + "」に保存できませんでした。"), std::string::npos) << sp.boxes[1].text;
    EXPECT_EQ(mapBytes(), before);
    // the store keeps matching the file
    EXPECT_EQ(w.List2.size(), 20);
    EXPECT_EQ(w.Combo1->count(), 2);
}

// A map3.dat that could not be read at start-up holds records the program does not know: writing the
// store back from memory would lose them, so registering is refused and the file stays as it is.
TEST_F(OnlineMap, UnreadFileIsNeitherReplacedNorDeleted)
{
    std::vector<std::string> both = recordA;
    both.insert(both.end(), recordB.begin(), recordB.end());
    writeLines(mapFile(), both);
    const std::string before = mapBytes();
    frmMain& w = startWithUnreadable(mapFile());
    ASSERT_TRUE(started);
    EXPECT_EQ(w.Combo1->count(), 1);

    w.Text9->setText("地図C");
    sp.answerNext(MsgResult::Ok);
    w.Command11[0]->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "地図データ「" + mapFile() + "」を読み込めなかったため、\r\n登録・削除できません。");
    EXPECT_EQ(sp.boxes[0].title, "エラー");
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(mapBytes(), before);
    EXPECT_EQ(w.Combo1->count(), 1);
    EXPECT_EQ(w.List2.size(), 10);
    EXPECT_TRUE(sp.scriptDone());

    // with the built-in record chosen deleting still does nothing and says nothing
    w.Command11[1]->click();
    EXPECT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(mapBytes(), before);
}

// The built-in record shown in place of a map3.dat that could not be read is no choice of the user's:
// the saved "map" stays for the next start, when the file may be readable again.
TEST_F(OnlineMap, UnreadFileKeepsTheSavedChoice)
{
    std::vector<std::string> both = recordA;
    both.insert(both.end(), recordB.begin(), recordB.end());
    writeLines(mapFile(), both);
    store("map", "2");
    frmMain& w = startWithUnreadable(mapFile());
    ASSERT_TRUE(started);
    EXPECT_EQ(w.Combo1->currentIndex(), 0);
    EXPECT_EQ(w.Text3[5]->text(), ".");
    EXPECT_EQ(setting("map"), "2");

    // through the options page and an exit the saved choice stays
    w.Command7->click();
    w.Command7->click();
    sp.answerNext(MsgResult::Yes);
    w.Command6->click();
    EXPECT_EQ(setting("map"), "2");

    // the next start reads the file and chooses the saved record
    window.reset();
    frmMain& again = start();
    ASSERT_TRUE(started);
    EXPECT_EQ(again.Combo1->currentIndex(), 2);
    EXPECT_EQ(again.Text3[0]->text(), "b.example/?x=");
}

TEST_F(OnlineMap, EnterOrderOfTheRecordBoxes)
{
    frmMain& w = start();
    ASSERT_TRUE(started);
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    w.Frame16->show();
    auto enter = [](QWidget* box) {
        box->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    };
    const std::pair<QWidget*, QWidget*> steps[] = {
        {w.Text3[0], w.Text3[1]}, {w.Text3[2], w.Text3[3]}, {w.Text3[3], w.Text3[4]}, {w.Text3[5], w.Text3[6]},
        {w.Text3[6], w.Text9},    {w.Text9, w.Command11[0]}, {w.mapB, w.mapL},       {w.mapL, w.Command8[1]},
    };
    for (const auto& [from, to] : steps) {
        enter(from);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
    }
    w.Check5[1]->setChecked(true);  // degree notation hides Text3(4)
    enter(w.Text3[3]);
    EXPECT_EQ(QApplication::focusWidget(), w.Text3[6]);
    // a typed full-width space enters as a half-width one
    w.Text9->setText("a");
    w.Text9->setFocus();
    w.Text9->end(false);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x3000)));
    QApplication::sendEvent(w.Text9, &space);
    EXPECT_EQ(w.Text9->text(), "a ");
}

// The current point in the main window's two rows.
class MapHandOver : public OnlineMap {
protected:
    frmMain& startWithPoint()
    {
        frmMain& w = start();
        w.optWork[0]->setChecked(true);
        w.optBl->setChecked(true);
        w.chkInv->setChecked(false);
        core::inBlFormat = core::PackedDms;
        core::outBlFormat = core::DotDms;
        w.txtX->setText("354000.5");
        w.txtY->setText("1394500");
        w.Label10[4]->setText("35.4007123");
        w.Label10[5]->setText("139.4512");
        return w;
    }
};

TEST_F(MapHandOver, RowByDatumOptionAndDirection)
{
    frmMain& w = startWithPoint();
    ASSERT_TRUE(started);
    ASSERT_EQ(w.mapReady, 1);  // start-up's choice of the record armed it
    w.Option8[0]->click();
    EXPECT_FALSE(w.Frame16->isHidden());
    EXPECT_FALSE(w.Command7->isEnabled());
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_EQ(w.mapB->text(), "354007.12300");
    EXPECT_EQ(w.mapL->text(), "1394512.00000");
    w.Option8[1]->click();
    EXPECT_EQ(w.mapB->text(), "354000.50000");
    EXPECT_EQ(w.mapL->text(), "1394500.00000");
    w.chkInv->setChecked(true);
    w.Option8[1]->click();
    EXPECT_EQ(w.mapB->text(), "354007.12300");
    w.Option8[0]->click();
    EXPECT_EQ(w.mapB->text(), "354000.50000");

    // an empty row empties both boxes
    w.txtX->clear();
    w.Option8[0]->click();
    EXPECT_EQ(w.mapB->text(), "");
    EXPECT_EQ(w.mapL->text(), "");

    // "ｵﾝﾗｲﾝ地図(&T)" takes the lower row whatever the option and the direction
    w.Command16->click();
    EXPECT_EQ(w.mapB->text(), "354007.12300");

    // XY -> XY: the hand-over does nothing
    w.mapB->setText("kept");
    w.optXy2->setChecked(true);
    w.Option8[1]->click();
    EXPECT_EQ(w.mapB->text(), "kept");

    // closing with an empty list gives the frames back
    w.Command8[2]->click();
    EXPECT_TRUE(w.Frame16->isHidden());
    EXPECT_TRUE(w.Command7->isEnabled());
    EXPECT_TRUE(w.Frame7->isEnabled());
}

// A typed latitude beyond any number in dd.mmssss: the hand-over reads it as 0 and empties the boxes, and
// opening the map then says the latitude is not valid. No error leaves the handlers.
TEST_F(MapHandOver, NumberTooLargeForTheBoxesReadsZero)
{
    frmMain& w = startWithPoint();
    ASSERT_TRUE(started);
    core::inBlFormat = core::DotDms;
    for (const char* typed : {"1e306", "-21d306"}) {
        w.txtX->setText(typed);
        w.txtY->setText("139.4512");
        w.Option8[1]->click();
        EXPECT_FALSE(w.Frame16->isHidden()) << typed;
        EXPECT_EQ(w.mapB->text(), "") << typed;
        EXPECT_EQ(w.mapL->text(), "") << typed;
        sp.answerNext(MsgResult::Ok);
        w.Command8[1]->click();
        EXPECT_EQ(w.mapB->text(), "0.00000") << typed;
        ASSERT_FALSE(sp.boxes.empty()) << typed;
        EXPECT_EQ(sp.boxes.back().text, "緯度・経度が不正です。URLを生成できませんでした。") << typed;
    }
    EXPECT_TRUE(sp.scriptDone());
}

class MapOpening : public OnlineMap {
protected:
    frmMain& startPlane()
    {
        frmMain& w = start();
        w.optWork[2]->setChecked(true);
        w.optWork[3]->setChecked(true);  // plane coordinates on JGD2000: no point taken for the JGD2000 map
        w.Combo1->setCurrentIndex(0);
        return w;
    }
};

TEST_F(MapOpening, AddressClipboardQuestionAndBrowser)
{
    frmMain& w = startPlane();
    ASSERT_TRUE(started);
    w.mapB->setText("354052.123456");
    w.mapL->setText("1394452.1");
    sp.answerNext(MsgResult::Yes);
    w.Command8[1]->click();
    const std::string address = "http://" + std::string(mainwindow::builtInMapHost) +
                                "/watchizu.aspx?b=354052.12346&l=1394452.10000";
    EXPECT_EQ(w.Text3[7]->text().toStdString(), address);
    EXPECT_EQ(sp.clipboardCalls, (std::vector<std::string>{"clear", "set:" + address}));
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "「ウォッちず」にアクセスしますか？\r\n　緯度=354052.12346\r\n　経度=1394452.10000\r\n"
                                "ＵＲＬはクリップボードに転送してあります。");
    EXPECT_EQ(sp.boxes[0].title, "インターネットに接続");
    EXPECT_EQ(sp.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(sp.openedUrls, std::vector<std::string>{address});

    // a record with a blank, "&", "#" and Japanese text: shown as written, opened escaped
    w.Text3[0]->setText("map.example/地図 ?a=1&b=");
    w.Text3[2]->setText("#z");
    w.Text3[5]->setText("&");
    sp.answerNext(MsgResult::Yes);
    w.Command8[1]->click();
    EXPECT_EQ(w.Text3[7]->text().toStdString(), "http://map.example/地図 ?a=1&b=354052&12346&l=1394452&10000#z");
    EXPECT_EQ(sp.openedUrls.back(),
              "http://map.example/%E5%9C%B0%E5%9B%B3%20?a=1&b=354052%2612346&l=1394452%2610000#z");

    // No: the address stays, nothing opened
    sp.answerNext(MsgResult::No);
    w.Command8[1]->click();
    EXPECT_EQ(sp.openedUrls.size(), 2u);
    EXPECT_FALSE(sp.clipboard.empty());

    // a failed opening: message D, the address still on the clipboard
    sp.openSucceeds = false;
    sp.answerNext(MsgResult::Yes);
    sp.answerNext(MsgResult::Ok);
    w.Command8[1]->click();
    EXPECT_EQ(sp.boxes.back().text,
              "ブラウザにURLを渡せません。\r\nクリップボードにURLを転送しましたので\r\n貼り付けてご利用ください。");
    EXPECT_EQ(sp.boxes.back().title, core::appTitle);
    EXPECT_FALSE(sp.clipboard.empty());
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(MapOpening, RefusalsAndBadValues)
{
    frmMain& w = startPlane();
    ASSERT_TRUE(started);
    struct Case {
        const char* what;
        int planeDatum;  // optWork 3 or 4
        int mapDatum;    // Option8 index
        const char* mapB;
        const char* message;
        bool clipboardTouched;
    };
    const Case cases[] = {
        {"JGD2000 map, plane on Tokyo", 4, 0, "354052.1",
         "この地図は世界測地系の設定になっています。\r\n日本測地系の成果では表示できません", false},
        {"Tokyo map, plane on JGD2000", 3, 1, "354052.1",
         "この地図は日本測地系の設定になっています。\r\n世界測地系の成果では表示できません", false},
        {"under ten minutes", 3, 0, "959.9", "緯度・経度が不正です。URLを生成できませんでした。", true},
        {"empty", 4, 1, "", "緯度・経度が不正です。URLを生成できませんでした。", true},
    };
    for (const Case& c : cases) {
        w.optWork[static_cast<size_t>(c.planeDatum)]->setChecked(true);
        w.Option8[static_cast<size_t>(c.mapDatum)]->setChecked(true);
        w.mapB->setText(c.mapB);
        w.mapL->setText("1394452.1");
        w.Text3[7]->setText("before");
        sp.clipboardCalls.clear();
        const size_t shown = sp.boxes.size();
        sp.answerNext(MsgResult::Ok);
        w.Command8[1]->click();
        ASSERT_EQ(sp.boxes.size(), shown + 1) << c.what;
        EXPECT_EQ(sp.boxes.back().text, c.message) << c.what;
        EXPECT_EQ(sp.boxes.back().buttons, MsgButtons::Ok) << c.what;
        EXPECT_EQ(sp.boxes.back().title, core::appTitle) << c.what;
        EXPECT_EQ(w.mapB->text().toStdString(), c.mapB) << c.what;
        EXPECT_EQ(w.Text3[7]->text(), "before") << c.what;
        EXPECT_EQ(!sp.clipboardCalls.empty(), c.clipboardTouched) << c.what;
    }
    EXPECT_TRUE(sp.openedUrls.empty());
}

TEST_F(MapOpening, CurrentPointReplacesTheBoxes)
{
    frmMain& w = start();
    ASSERT_TRUE(started);
    w.optWork[0]->setChecked(true);
    w.optXy->setChecked(true);
    w.chkInv->setChecked(false);
    core::outBlFormat = core::DecimalDeg;
    w.Label10[6]->setText("35.6811388");
    w.Label10[7]->setText("139.747806");
    w.mapB->setText("1");
    sp.answerNext(MsgResult::No);
    w.Command8[1]->click();
    EXPECT_EQ(w.mapB->text(), "+354052.09968");
    EXPECT_EQ(w.mapL->text(), "+1394452.10160");
    EXPECT_EQ(w.Text3[7]->text().toStdString(),
              "http://" + std::string(mainwindow::builtInMapHost) + "/watchizu.aspx?b=354052.09968&l=1394452.10160");

    // nothing converted yet: the packed zero in both boxes and message C
    w.Label10[6]->clear();
    w.Label10[7]->clear();
    sp.answerNext(MsgResult::Ok);
    w.Command8[1]->click();
    EXPECT_EQ(w.mapB->text(), "+00000.00000");
    EXPECT_EQ(sp.boxes.back().text, "緯度・経度が不正です。URLを生成できませんでした。");
}

}  // namespace
}  // namespace ui_test
