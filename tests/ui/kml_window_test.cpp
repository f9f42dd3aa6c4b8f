// The SIMA to KML converter's window through the scripted platform: load, panels and the buttons they
// disable, settings, the close questions, the table's marks, search and bulk update, the table file, and
// the documents delivered from the window.
#include "escaped_errors.h"
#include "fake_tool_host.h"
#include "core/work_files.h"
#include "support/session_work_file.h"
#include "tools/simakml/window/frmKML.h"
#include "tools/simakml/kml_point_row.h"

#include "core/shared_state.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "support/kml_check.h"
#include "support/scripted_platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using testing_support::ScratchFolder;

namespace {

using FakeHost = testing_support::FakeToolHost;

// The SIMA text the tests read: four A01 points between a header and A99. Searching "A1" marks the
// first row and not the "A10" row, and the "A&B" name checks that & is escaped in the KML.
const char* const simaFile =
    "G00,03,\r\nA00,\r\nA01,1,A1,100.0,200.0,,\r\nA01,2,A10,300.0,400.0,,\r\nA01,3,a1,500,600,\r\n"
    "A01,4,A&B,700,800,\r\nA99,\r\n";

// Each test gets a scripted platform whose queued answers and file choices stand for the user, a
// scratch folder as the work folder, and a fake host. The window is built only by open(), so a
// test can plant settings before the constructor reads them.
class KmlWindowTest : public ::testing::Test {
protected:
    testing_support::ScriptedPlatform sp;
    ScratchFolder folder;
    FakeHost host;
    frmKML* w = nullptr;
    std::string savedWorkFolder = core::workFolder;
    // The main zone is saved here and set to 13 in SetUp, so the window opens on "13系"; TearDown
    // restores both globals.
    int savedZone = core::zoneNo;

    void SetUp() override
    {
        sp.info.folder = folder.path();
        core::workFolder = folder.path();
        core::zoneNo = 13;
        // Every test starts with p.sim in the scratch folder, written byte for byte with its CR LF
        // line ends.
        testing_support::writeBytes(folder.file("p.sim"), simaFile);
    }
    void TearDown() override
    {
        // w is null when the test never opened the window, or when the window unloaded itself (the
        // back button test clears w), so only a live window is deleted here.
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w;
        }
        core::workFolder = savedWorkFolder;
        core::zoneNo = savedZone;
        // Every queued answer and file choice must have been used; one left over means the window
        // asked fewer questions, or opened fewer dialogs, than the test scripted.
        EXPECT_TRUE(sp.scriptDone());
    }
    frmKML& open()
    {
        w = new frmKML(host);
        w->show();
        // Lets the show and layout events run before the test reads sizes, positions and
        // visibility.
        QApplication::processEvents();
        return *w;
    }
    // Reads p.sim into the table by "新規読込(&I)".
    void readPoints()
    {
        w->Command1->click();
        // The file choice must be queued before the click that opens the file dialog.
        sp.chooseNextFile(folder.file("p.sim"));
        w->Command9[0]->click();
    }
    // The nine buttons the reading and parcel panels disable and that come back when the panel
    // closes; Command2, the back button, is not among them.
    std::vector<QPushButton*> nineButtons() const
    {
        return {w->Command1, w->Command3, w->Command4, w->Command5, w->Command6,
                w->Command7, w->Command10, w->Command11, w->Command13};
    }
    // One character per table row: 'x' for a checked row, '.' otherwise; "x.x." means the first
    // and third of four rows are marked.
    std::string marks() const
    {
        std::string m;
        for (int i = 0; i < w->List1->count(); ++i) m += w->List1->item(i)->checkState() == Qt::Checked ? 'x' : '.';
        return m;
    }
};

TEST_F(KmlWindowTest, OpensWithTheMainZoneTheSettingsAndItsPanelsHidden)
{
    // Planted before open() so the constructor reads them into the default 種別 box and the icon URL
    // box.
    sp.settings["Tolv TOOL 4/Startup/shubetsu"] = "基準点";
    sp.settings["Tolv TOOL 4/Startup/url"] = "http://icons/";
    frmKML& k = open();
    EXPECT_EQ(k.windowTitle(), "SIMA→KML コンバータ");
    EXPECT_EQ(k.pos(), QPoint(40, 30));
    // Nineteen zones, from " 1系"; single digits carry a leading space.
    EXPECT_EQ(k.cmbKei->count(), 19);
    EXPECT_EQ(k.cmbKei->itemText(0), " 1系");
    EXPECT_EQ(k.cmbKei->currentText(), "13系");
    EXPECT_FALSE(k.cmbKei->isEditable()) << "a typed zone would select none";
    EXPECT_EQ(k.Text1[0]->text(), "基準点");
    EXPECT_EQ(k.Text1[4]->text(), "http://icons/");
    EXPECT_EQ(k.Combo2->currentText(), "default");
    EXPECT_GE(k.width(), 800);  // 12000 twips
    EXPECT_GE(k.height(), 472); // 7080 twips
    // None of the four panels shows at start.
    for (QFrame* panel : {k.Frame5, k.Frame1, k.Frame6, k.Frame9}) EXPECT_FALSE(panel->isVisible());
    // The X, Y, 緯度 and 経度 row boxes (Text2 3, 4, 7, 8) start disabled.
    for (int i : {3, 4, 7, 8}) EXPECT_FALSE(k.Text2[i]->isEnabled()) << i;
    // A resize below the minimum is refused: the width stays at 800 or more.
    k.resize(300, 200);
    EXPECT_GE(k.width(), 800);
    k.resize(1000, 700);
    QApplication::processEvents();
    // After the events run, the table follows the window's size, keeping fixed margins on its left
    // and top.
    EXPECT_EQ(k.List1->width(), 1000 - 279);
    EXPECT_EQ(k.List1->height(), 700 - 48);
}

TEST_F(KmlWindowTest, ReadingPanelDisablesTheNineButtonsReadsAndEndsAlsoAfterACancel)
{
    frmKML& k = open();
    // Opening the reading panel disables the nine buttons, while the back button stays usable.
    k.Command1->click();
    EXPECT_TRUE(k.Frame5->isVisible());
    for (auto* b : nineButtons()) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(k.Command2->isEnabled());

    sp.chooseNextFile(std::nullopt);  // 追加読込 cancelled: the panel closes, nothing read
    k.Command9[1]->click();
    EXPECT_FALSE(k.Frame5->isVisible());
    EXPECT_EQ(k.List1->count(), 0);
    for (auto* b : nineButtons()) EXPECT_TRUE(b->isEnabled());

    // Index 8 picks the ninth zone, so the zone check passes for the reading below.
    k.cmbKei->setCurrentIndex(8);
    // The callback checks the dialog the reading opens: its title and its filter string.
    sp.chooseNextFile(folder.file("p.sim"), [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "SIMAﾌｧｲﾙ読込");
        EXPECT_EQ(d.filter, "SIMAﾌｧｲﾙ (*.sim)|*.sim");
    });
    k.Command1->click();
    // A tab typed into the default 種別 box comes back as a space in the row box; tabs separate the
    // fields of a table row, as in the rows at 320 and 416.
    k.Text1[0]->setText("種\t別");
    k.Command9[0]->click();
    // All four points are read; the first row is highlighted and its fields shown in the row
    // boxes.
    ASSERT_EQ(k.List1->count(), 4);
    EXPECT_EQ(k.List1->currentRow(), 0);
    EXPECT_EQ(k.Text2[1]->text(), "種 別");
    EXPECT_EQ(k.Text2[2]->text(), "A1");
    // A row with no icon shows "default" in the icon box.
    EXPECT_EQ(k.Combo1->currentText(), "default");
    EXPECT_FALSE(k.Frame5->isVisible());
    EXPECT_TRUE(sp.settingWrites.empty()) << "reading stores no setting";
    EXPECT_TRUE(sp.boxes.empty());
}

TEST_F(KmlWindowTest, ReadingChecksRefuseWithTheirMessagesAndKeepThePanelOpen)
{
    frmKML& k = open();
    // Each case sets up one refusal. Both reading buttons, 0 (新規読込) and 1 (追加読込), must show the
    // same message, keep the panel open and open no file dialog.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* text;
        MsgIcon icon;
        const char* title;
    };
    const Case cases[] = {
        {"zone", [&] { k.cmbKei->setCurrentIndex(-1); }, "\r\n座標系が選択されていません。", MsgIcon::Exclamation, "確認"},
        {"full table",
         [&] {
             // The ninth zone is selected again so that only the full table is refused.
             k.cmbKei->setCurrentIndex(8);
             // The rows are set straight into the table, 32,000 of them, the limit the message
             // names.
             k.table.rows.assign(32000, {"\tP\t0\t0\t\t\t36\t140\t", false});
         },
         "\r\n既に制限点数 32,000点 に達しています。\r\n追加読込はできません。", MsgIcon::Exclamation, "確認"},
    };
    for (const auto& c : cases) {
        c.arrange();
        for (int button : {0, 1}) {
            k.Command1->click();
            // The box is answered OK before the click that raises it.
            sp.answerNext(MsgResult::Ok);
            k.Command9[button]->click();
            ASSERT_FALSE(sp.boxes.empty());
            EXPECT_EQ(sp.boxes.back().text, c.text) << c.what;
            EXPECT_EQ(sp.boxes.back().icon, c.icon) << c.what;
            EXPECT_EQ(sp.boxes.back().title, c.title) << c.what;
            EXPECT_TRUE(k.Frame5->isVisible()) << c.what;
            EXPECT_TRUE(sp.dialogs.empty()) << c.what;
        }
    }
    // With the work folder pointing at a folder that does not exist, 新規読込 shows a critical box
    // titled with the application's name that names the folder. The panel is still open from the
    // last case, so no Command1 click is needed.
    core::workFolder = folder.file("missing");
    sp.answerNext(MsgResult::Ok);
    k.Command9[0]->click();
    EXPECT_EQ(sp.boxes.back().icon, MsgIcon::Critical);
    EXPECT_EQ(sp.boxes.back().title, "Tolv TOOL 4");
    EXPECT_NE(sp.boxes.back().text.find(folder.file("missing")), std::string::npos);
}

TEST_F(KmlWindowTest, ARectangleBoundTooLargeIsReportedAndTheTableKept)
{
    // a bound that overflows a double is the reading's error, reported as the direct conversion reports it
    frmKML& k = open();
    k.cmbKei->setCurrentIndex(8);
    readPoints();
    ASSERT_EQ(k.List1->count(), 4);
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        sp.boxes.clear();
        k.Command1->click();
        // "1e999" is beyond the range of a double.
        k.Text10[0]->setText("1e999");
        sp.chooseNextFile(folder.file("p.sim"));
        sp.answerNext(MsgResult::Ok);
        k.Command9[button]->click();
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_NE(sp.boxes[0].text.find("オーバーフローしました。"), std::string::npos) << sp.boxes[0].text;
        EXPECT_EQ(k.List1->count(), 4) << "nothing read, nothing cleared";
        // Unlike the refusals above, this error closes the panel.
        EXPECT_FALSE(k.Frame5->isVisible());
        // Cleared so that the next pass and later readings see no bound.
        k.Text10[0]->clear();
    }
}

TEST_F(KmlWindowTest, SettingsAreStoredOnlyBySettingButton)
{
    frmKML& k = open();
    k.Command1->click();
    k.Text1[1]->setText("備考");
    // Closing the panel with 閉じる (Command9[2]) after an edit stores nothing.
    k.Command9[2]->click();
    EXPECT_TRUE(sp.settingWrites.empty());
    k.Command1->click();
    // "設定記憶(&K)" (Command9[3]) writes seven settings at once, among them bikou1 from the edited
    // box and icon from Combo2's "default".
    k.Command9[3]->click();
    EXPECT_TRUE(k.Frame5->isVisible()) << "the panel stays open";
    EXPECT_EQ(sp.settingWrites.size(), 7u);
    EXPECT_EQ(sp.setting("bikou1"), "備考");
    EXPECT_EQ(sp.setting("icon"), "default");
}

TEST_F(KmlWindowTest, CloseBoxAsksWithALineBreakAndTheBackButtonOnlyWithRows)
{
    frmKML& k = open();
    // The close question is answered No, so the window stays.
    sp.answerNext(MsgResult::No);
    k.close();
    ASSERT_EQ(sp.boxes.size(), 1u);
    // The title-bar close asks with a leading line break; the back button's question at 399 has
    // none.
    EXPECT_EQ(sp.boxes[0].text, "\r\nメイン画面に戻ります。よろしいですか？");
    EXPECT_EQ(sp.boxes[0].title, "SIMA→KMLコンバータ");
    EXPECT_EQ(sp.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(k.isVisible());

    readPoints();
    sp.answerNext(MsgResult::No);
    // Command2 is the back button; with rows in the table it asks first.
    k.Command2->click();
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(sp.boxes[1].text, "メイン画面に戻ります。よろしいですか？");
    EXPECT_EQ(sp.boxes[1].icon, MsgIcon::Question);
    EXPECT_TRUE(k.isVisible());

    // With an empty table the back button leaves without a question.
    k.table.rows.clear();
    k.Command2->click();
    EXPECT_EQ(sp.boxes.size(), 2u);
    // Leaving shows the host's main screen once.
    EXPECT_EQ(host.shown, 1);
    // The window unloaded itself, so the fixture must not delete it. Sending the deferred
    // deletions lets its posted deletion run now.
    w = nullptr;  // unloaded
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(KmlWindowTest, SearchTakesItsKeyFromTheChosenFieldsBox)
{
    // Row i holds "K" in the searched field i only; row 5 holds it as Y, whose box is no search key.
    frmKML& k = open();
    // Six rows set straight into the table. The fields are tab-separated: 種別, 点名, X, Y, 備考１, 備考２,
    // two coordinates and the icon.
    k.table.rows = {{"K\ta\t1\t2\tb\tc\t35\t139\td", false}, {"a\tK\t1\t2\tb\tc\t35\t139\td", false},
                    {"a\tb\t1\t2\tK\tc\t35\t139\td", false}, {"a\tb\t1\t2\tc\tK\t35\t139\td", false},
                    {"a\tb\t1\t2\tc\td\t35\t139\tK", false}, {"a\tb\t1\tK\tc\td\t35\t139\te", false}};
    k.Command8[1]->click();  // shows the table
    struct Case {
        int option;   // 種別, 点名, 備考１, 備考２, icon
        int box;      // its row edit box; 0: the icon box
        const char* marks;
    };
    const Case cases[] = {{0, 1, "x....."}, {1, 2, ".x...."}, {2, 5, "..x..."}, {3, 6, "...x.."}, {4, 0, "....x."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Every row box and the icon box are first set to "Z", which matches no row, so only the
        // chosen field's box carries the key.
        for (int b = 1; b <= 8; ++b) k.Text2[b]->setText("Z");
        k.Combo1->setEditText("Z");
        if (c.box == 0) k.Combo1->setEditText("K");
        else k.Text2[c.box]->setText("K");
        // Option1 picks the searched field and Option2[0] the first match mode; Command8[2]
        // searches and marks.
        k.Option1[c.option]->setChecked(true);
        k.Option2[0]->setChecked(true);
        k.Command8[2]->click();
        // For example, option 2 (備考１) takes its key from Text2[5] and marks only row 2: "..x...".
        EXPECT_EQ(marks(), c.marks);
    }
}

TEST_F(KmlWindowTest, MarksSearchAndBulkUpdate)
{
    frmKML& k = open();
    readPoints();
    // Command7 opens the search panel (Frame1).
    k.Command7->click();
    EXPECT_TRUE(k.Frame1->isVisible());
    k.Text2[2]->setText("A1");
    k.Option1[1]->setChecked(true);
    // Searching the 点名 "A1" marks the first row only, not "A10".
    k.Command8[2]->click();
    EXPECT_EQ(marks(), "x...");
    k.Text2[2]->setText("a1");
    k.Option2[1]->setChecked(true);
    // The second search keeps the marks already set and adds the third row: "x.x.".
    k.Command8[2]->click();
    EXPECT_EQ(marks(), "x.x.");
    // Command8[4] flips every mark: "x.x." becomes ".x.x".
    k.Command8[4]->click();
    EXPECT_EQ(marks(), ".x.x");
    k.List1->item(0)->setCheckState(Qt::Checked);  // a click on a row's box
    // The row's check box writes through to the row's marked flag.
    EXPECT_TRUE(k.table.rows[0].marked);
    // Afterwards no row is marked.
    k.Command8[1]->click();
    EXPECT_EQ(marks(), "....");

    // Bulk update with nothing marked: all marked first, and they stay marked on No.
    sp.answerNext(MsgResult::No);
    // 一括更新 (Command5) with nothing marked marks all rows first, then asks whether to go on.
    k.Command5->click();
    EXPECT_EQ(sp.boxes.back().text,
              "データが選択されていなかったので、全点選択しました。\r\n「一括更新」を続行してよろしいですか？");
    EXPECT_EQ(sp.boxes.back().title, "全点選択");
    EXPECT_EQ(marks(), "xxxx");

    // Check1[1] picks the 種別 field for the bulk update. An empty box deletes that field, as the
    // line "【 種別 】⇒ 削除" in the confirmation shows.
    k.Check1[1]->setChecked(true);
    k.Text2[1]->setText("");
    sp.answerNext(MsgResult::Ok);
    k.Command5->click();
    EXPECT_EQ(sp.boxes.back().title, "一括入力（変更）");
    EXPECT_EQ(sp.boxes.back().buttons, MsgButtons::OkCancel);
    EXPECT_NE(sp.boxes.back().text.find("   【 種別 】⇒ 削除\r\n"), std::string::npos);

    // Unticking row 1 leaves rows 0, 2 and 3 marked. 削除 (Command4) removes them, leaving the A10
    // row, whose 種別 was just emptied, so its text starts with a tab.
    k.List1->item(1)->setCheckState(Qt::Unchecked);
    sp.answerNext(MsgResult::Yes);
    k.Command4->click();
    EXPECT_EQ(sp.boxes.back().title, "削除");
    ASSERT_EQ(k.List1->count(), 1);
    EXPECT_EQ(k.table.rows[0].text.substr(0, 5), "\tA10\t");
}

TEST_F(KmlWindowTest, UpdateAfterADeletionWritesOnlyTheRowTheBoxesShow)
{
    std::string sima = "G00,03,\r\nA00,\r\n";
    // Eight points, P1 to P8, with X values from 100 to 800.
    for (int i = 1; i <= 8; ++i)
        sima += "A01," + std::to_string(i) + ",P" + std::to_string(i) + "," + std::to_string(100 * i) + ".0,200.0,\r\n";
    sima += "A99,\r\n";
    testing_support::writeBytes(folder.file("eight.sim"), sima);
    frmKML& k = open();
    // Reads the 点名 field of a row's text.
    const auto name = [](const std::string& row) { return std::string(tools::simakml::splitKmlPointRow(row)[tools::simakml::fName]); };
    struct Case {
        const char* what;
        std::vector<int> ticked;
        int highlighted;
        const char* followed;  // the point highlighted after the deletion; empty: none
    };
    // In each case the highlighted row is fixed and the ticked rows are deleted. The highlight
    // then follows the shown point if it survived; otherwise no row is highlighted.
    const Case cases[] = {
        {"the highlighted row", {3}, 3, ""},
        {"a row above the highlighted one", {1}, 3, "P4"},
        {"a row below the highlighted one", {5}, 3, "P4"},
        {"rows on both sides", {0, 2, 6, 7}, 3, "P4"},
        {"rows on both sides and the highlighted one", {0, 3, 7}, 3, ""},
        {"the highlighted last row", {7}, 7, ""},
        {"nothing: 更新 replaces the highlighted row", {}, 0, "P1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        k.Command1->click();
        sp.chooseNextFile(folder.file("eight.sim"));
        // The table is read fresh for each case, so every case starts from the same eight rows.
        k.Command9[0]->click();
        ASSERT_EQ(k.table.size(), 8u);
        k.List1->setCurrentRow(c.highlighted);  // a click on the row shows it in the boxes
        ASSERT_EQ(k.Text2[2]->text().toStdString(), "P" + std::to_string(c.highlighted + 1));
        for (int r : c.ticked) k.List1->item(r)->setCheckState(Qt::Checked);
        std::vector<std::string> expected;
        // expected keeps the unticked rows in their order.
        for (int r = 0; r < 8; ++r)
            if (std::find(c.ticked.begin(), c.ticked.end(), r) == c.ticked.end())
                expected.push_back(k.table.rows[static_cast<size_t>(r)].text);
        // With nothing ticked, no deletion is asked for.
        if (!c.ticked.empty()) {
            sp.answerNext(MsgResult::Yes);
            k.Command4->click();
        }
        ASSERT_EQ(k.List1->count(), static_cast<int>(expected.size()));

        // the boxes still show the point they showed; 更新 writes them over that point or over none
        k.Text2[5]->setText("edited");
        const size_t asked = sp.boxes.size();
        // An empty followed string means no row should stay highlighted.
        if (*c.followed) {
            ASSERT_GE(k.List1->currentRow(), 0);
            EXPECT_EQ(name(k.table.rows[static_cast<size_t>(k.List1->currentRow())].text), c.followed);
            EXPECT_EQ(k.Text2[2]->text().toStdString(), c.followed);
            // Builds the expected update: the followed row with its 備考１ replaced and its icon
            // written as "default".
            for (std::string& row : expected)
                if (name(row) == c.followed) {
                    auto fields = tools::simakml::splitKmlPointRow(row);
                    std::array<std::string, tools::simakml::kmlFieldCount> edited;
                    for (size_t f = 0; f < edited.size(); ++f) edited[f] = std::string(fields[f]);
                    edited[tools::simakml::fRemark1] = "edited";
                    edited[tools::simakml::fIcon] = "default";  // what the icon box showed for an empty icon
                    row = tools::simakml::joinKmlPointRow(edited);
                }
            // With a row highlighted, 更新 asks exactly one question, answered Yes.
            sp.answerNext(MsgResult::Yes);
            k.Command3->click();
            EXPECT_EQ(sp.boxes.size(), asked + 1);
        } else {
            EXPECT_EQ(k.List1->currentRow(), -1) << "no row highlighted";
            k.Command3->click();
            // No question is asked, and the table must stay as it was after the deletion.
            EXPECT_EQ(sp.boxes.size(), asked) << "更新 does nothing";
        }
        std::vector<std::string> rows;
        for (const auto& row : k.table.rows) rows.push_back(row.text);
        EXPECT_EQ(rows, expected);
        // Each list item shows its row's text exactly as the table holds it.
        for (int i = 0; i < k.List1->count(); ++i)
            EXPECT_EQ(k.List1->item(i)->text().toStdString(), rows[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(KmlWindowTest, TableFileRoundTripAndPointKmlDelivery)
{
    frmKML& k = open();
    readPoints();
    const std::string tableFile = folder.file("table.txt");
    sp.answerNext(MsgResult::Yes);  // nothing marked: mark all
    sp.chooseNextFile(tableFile, [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "TXT(タブ区切り)保存");
        // The save dialog must ask before overwriting a file.
        EXPECT_TRUE(d.overwritePrompt);
    });
    k.Command10->click();
    // A copy of the rows, taken before the file is read back.
    const auto saved = k.table.rows;
    // The question that 読込 (Command11) asks is answered Yes, so the file replaces the table.
    sp.answerNext(MsgResult::Yes);
    sp.chooseNextFile(tableFile);
    k.Command11->click();
    ASSERT_EQ(k.table.size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(k.table.rows[i].text, saved[i].text);
    // Read back, the rows come unmarked, and none is highlighted.
    EXPECT_EQ(marks(), "....");
    EXPECT_EQ(k.List1->currentRow(), -1);

    // A failed table save is reported.
    sp.answerNext(MsgResult::Yes);
    // A path inside a folder that does not exist makes the save fail.
    sp.chooseNextFile(folder.file("none/table.txt"));
    sp.answerNext(MsgResult::Ok);
    k.Command10->click();
    // rfind at position 0 checks that the report begins with the quoted path.
    EXPECT_EQ(sp.boxes.back().text.rfind("「" + folder.file("none/table.txt") + "」に保存できませんでした。", 0), 0u);

    // Point KML of the marked rows, saved as UTF-8 and opened.
    k.Command6->click();
    // The point KML panel is open, and its button stays disabled while it is.
    EXPECT_TRUE(k.Frame6->isVisible());
    EXPECT_FALSE(k.Command6->isEnabled());
    k.Check5->setChecked(true);
    const std::string target = folder.file("points.kml");
    sp.chooseNextFile(target);
    k.Command12[0]->click();
    EXPECT_FALSE(k.Frame6->isVisible());
    EXPECT_TRUE(k.Command6->isEnabled());
    // The written KML is opened exactly once.
    EXPECT_EQ(sp.openedFiles, std::vector<std::string>{target});
    EXPECT_EQ(k.outfilename, target);
    // No kml.txt work file is left behind.
    EXPECT_FALSE(rt::fileExists(testing_support::sessionWorkFile(core::workFolder, "kml.txt")));
    // The icon URL box ends with '/' after the delivery.
    EXPECT_EQ(k.Text1[4]->text().back(), QChar('/'));
    const std::string kml = testing_support::readBytes(target);
    // The & of "A&B" is written as &amp; inside the name, which ends with a full-width space;
    // xmllint must accept the whole file.
    EXPECT_NE(kml.find("<name>A&amp;B　</name>"), std::string::npos);
    EXPECT_EQ(testing_support::xmllint(target).status, 0);
}

TEST_F(KmlWindowTest, DirectConversionDeliversAndReportsAMissingWorkFolder)
{
    frmKML& k = open();
    // Takes a snapshot of the user's own files named like work files, so that 627 can check that
    // none of them changed.
    const testing_support::UsersFilesOfWorkFileNames mine(core::workFolder);
    k.cmbKei->setCurrentIndex(8);
    k.Command1->click();
    k.Check7->setChecked(true);
    const std::string target = folder.file("direct.kml");
    // Two choices are queued: the SIMA file to read, then the KML target.
    sp.chooseNextFile(folder.file("p.sim"));
    sp.chooseNextFile(target, [](const platform::CommonDialog& d) { EXPECT_EQ(d.dialogTitle, "KML保存"); });
    k.Command9[4]->click();
    EXPECT_FALSE(k.Frame5->isVisible());
    EXPECT_EQ(k.List1->count(), 0) << "the table is not touched";
    const std::string kml = testing_support::readBytes(target);
    size_t placemarks = 0;
    // Counts the <Placemark> tags, one per point: four in all.
    for (size_t at = kml.find("<Placemark>"); at != std::string::npos; at = kml.find("<Placemark>", at + 1)) ++placemarks;
    EXPECT_EQ(placemarks, 4u);
    EXPECT_EQ(kml.find("X= "), std::string::npos) << "coordinates hidden";
    // Unlike the point KML delivery, the direct conversion opens nothing.
    EXPECT_TRUE(sp.openedFiles.empty());
    EXPECT_FALSE(rt::fileExists(testing_support::sessionWorkFile(core::workFolder, "temp")));
    EXPECT_FALSE(rt::fileExists(testing_support::sessionWorkFile(core::workFolder, "kml.txt")));

    EXPECT_EQ(mine.changed(), std::vector<std::string>{}) << "the user's files of work-file names";
    // Second pass: a missing work folder is reported by a single box naming it, and the panel
    // closes.
    core::workFolder = folder.file("missing");
    k.Command1->click();
    sp.chooseNextFile(folder.file("p.sim"));
    sp.answerNext(MsgResult::Ok);
    k.Command9[4]->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_NE(sp.boxes[0].text.find(folder.file("missing")), std::string::npos);
    EXPECT_FALSE(k.Frame5->isVisible());
}

TEST_F(KmlWindowTest, DirectConversionRefusesItsWorkFileAsTheSimaFile)
{
    // the conversion writes "temp" before it reads the SIMA file: it would read nothing and save an empty KML
    frmKML& k = open();
    // The path of the "temp" work file; the SIMA text is written into it, so it is a readable SIMA
    // file.
    const std::string temp = core::workFilePath(core::workFolder, "temp");
    testing_support::writeBytes(temp, simaFile);
    k.Command1->click();
    sp.chooseNextFile(temp);
    sp.answerNext(MsgResult::Ok);
    k.Command9[4]->click();
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "作業用ﾌｧｲﾙは読み込めません。\r\n別のﾌｧｲﾙを指定してください。");
    // The refusal leaves that file's bytes untouched.
    EXPECT_EQ(testing_support::readBytes(temp), simaFile);
    EXPECT_FALSE(k.Frame5->isVisible());
    for (auto* b : nineButtons()) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
}

TEST_F(KmlWindowTest, ParcelPanelAndItsRun)
{
    frmKML& k = open();
    // Command13 opens the parcel panel. It disables the nine buttons, the row boxes and the icon
    // combo, but not the zone box.
    k.Command13->click();
    EXPECT_TRUE(k.Frame9->isVisible());
    for (auto* b : nineButtons()) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(k.Text2[i]->isEnabled()) << i;
    EXPECT_FALSE(k.Combo1->isEnabled());
    EXPECT_TRUE(k.cmbKei->isEnabled());

    sp.chooseNextFile(std::nullopt);  // a cancel ends the run: no save dialog follows
    k.Command14->click();
    // Only the cancelled file dialog was opened.
    EXPECT_EQ(sp.dialogs.size(), 1u);

    // Three points and two parcels: A-1 over points 1, 2 and 3, and "gone", which cites point 9
    // that is not in the file.
    testing_support::writeBytes(folder.file("parcels.sim"),
                                "A01,1,P1,0,0,\r\nA01,2,P2,10,0,\r\nA01,3,P3,10,10,\r\nD00,1,A-1,\r\nB01,1,\r\nB01,2,\r\n"
                                "B01,3,\r\nD00,2,gone,\r\nB01,9,\r\nB01,1,\r\nB01,2,\r\n");
    sp.chooseNextFile(folder.file("parcels.sim"));
    // OK answers the box that lists the parcels left out.
    sp.answerNext(MsgResult::Ok);
    const std::string target = folder.file("parcels.kml");
    sp.chooseNextFile(target);
    k.Command14->click();
    EXPECT_EQ(sp.boxes.back().text, "次の区画は境界点がそろわないため出力しません。\r\ngone");
    EXPECT_TRUE(rt::fileExists(target));
    // The kml2.tmp work file is gone after the run, and the KML is not opened.
    EXPECT_FALSE(rt::fileExists(folder.file("kml2.tmp")));
    EXPECT_TRUE(sp.openedFiles.empty());

    // Command15 closes the panel and enables the row boxes again.
    k.Command15->click();
    EXPECT_FALSE(k.Frame9->isVisible());
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(k.Text2[i]->isEnabled()) << i;
}

TEST_F(KmlWindowTest, AFailedReadIsReportedByItsNumberAndACancelIsSilent)
{
    frmKML& k = open();
    // A folder named like a table file, so reading it fails.
    std::filesystem::create_directory(folder.file("a folder.txt"));
    struct Case {
        const char* what;
        std::optional<std::string> chosen;
        std::string expected;  // empty: no message
    };
    const Case cases[] = {
        {"cancel", std::nullopt, ""},
        {"a folder chosen as the table file", folder.file("a folder.txt"), ",Err.Number 75"},
        {"a file that is not there", folder.file("gone.txt"), ",Err.Number 53"},
    };
    for (const auto& c : cases) {
        const size_t before = sp.boxes.size();
        sp.chooseNextFile(c.chosen);
        // Only a failing read gets a queued answer; an answer left over after the cancel would
        // fail scriptDone.
        if (!c.expected.empty()) sp.answerNext(MsgResult::Ok);
        k.Command11->click();
        if (c.expected.empty()) {
            EXPECT_EQ(sp.boxes.size(), before) << c.what;
            continue;
        }
        ASSERT_EQ(sp.boxes.size(), before + 1) << c.what;
        const auto& box = sp.boxes.back();
        // Checks that the message ends with the error number text.
        EXPECT_TRUE(box.text.size() > c.expected.size() &&
                    box.text.compare(box.text.size() - c.expected.size(), c.expected.size(), c.expected) == 0)
            << c.what << ": " << box.text;
        // The box is titled with the application title and offers OK only.
        EXPECT_EQ(box.title, core::appTitle) << c.what;
        EXPECT_EQ(box.buttons, MsgButtons::Ok) << c.what;
    }
    // None of the cases loaded a row.
    EXPECT_EQ(k.List1->count(), 0);
}

TEST_F(KmlWindowTest, ASimaFileThatCannotBeOpenedLeavesTheTableAsItWas)
{
    frmKML& k = open();
    readPoints();
    ASSERT_EQ(k.List1->count(), 4);
    // A folder named like a SIMA file.
    std::filesystem::create_directory(folder.file("a folder.sim"));
    struct Case {
        const char* what;
        std::string chosen;
        const char* expected;  // the end of the message
    };
    const Case cases[] = {
        {"a file that is not there", folder.file("gone.sim"), ",Err.Number 53"},
        {"a folder chosen as the SIMA file", folder.file("a folder.sim"), ",Err.Number 75"},
    };
    for (const Case& c : cases) {
        for (int button : {0, 1}) {  // 新規読込, 追加読込
            SCOPED_TRACE(std::string(c.what) + (button == 0 ? ", 新規読込" : ", 追加読込"));
            k.Command1->click();
            sp.chooseNextFile(c.chosen);
            sp.answerNext(MsgResult::Ok);
            k.Command9[button]->click();
            ASSERT_FALSE(sp.boxes.empty());
            const std::string& text = sp.boxes.back().text;
            // Only the end of the message is checked: the error number.
            EXPECT_TRUE(text.ends_with(c.expected)) << text;
            EXPECT_EQ(k.List1->count(), 4);
            EXPECT_EQ(k.table.size(), 4u);
            EXPECT_FALSE(k.Frame5->isVisible());
            for (auto* b : nineButtons()) EXPECT_TRUE(b->isEnabled());
        }
    }
    readPoints();  // the next reading works
    EXPECT_EQ(k.List1->count(), 4);
}

// A picture of the window with a table and the SIMA reading panel open (TOLV_SCREENSHOT_DIR), to see the
// layout: the left column, the table to its right, the panel over the table.
TEST_F(KmlWindowTest, Picture)
{
    // Runs only when the environment variable names a folder; otherwise the test is skipped.
    const char* dir = std::getenv("TOLV_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "TOLV_SCREENSHOT_DIR not set";
    frmKML& k = open();
    readPoints();
    QApplication::processEvents();
    // grab renders the window into a picture, saved as PNG in that folder.
    EXPECT_TRUE(k.grab().save(QString("%1/tool_kml_table.png").arg(dir)));
    k.Command1->click();
    QApplication::processEvents();
    EXPECT_TRUE(k.grab().save(QString("%1/tool_kml_reading.png").arg(dir)));
    // Each panel is closed before the next one is opened for its picture.
    k.Command9[2]->click();
    k.Command7->click();
    QApplication::processEvents();
    EXPECT_TRUE(k.grab().save(QString("%1/tool_kml_search.png").arg(dir)));
    k.Command13->click();
    QApplication::processEvents();
    EXPECT_TRUE(k.grab().save(QString("%1/tool_kml_parcel.png").arg(dir)));
    k.Command15->click();
    k.Command6->click();
    QApplication::processEvents();
    EXPECT_TRUE(k.grab().save(QString("%1/tool_kml_point.png").arg(dir)));
}

// An error that none of the handlers catches (the memory running out, say) ends at the event loop's last
// resort, which shows it. A reading, or a direct conversion, still ends as one that failed with a handled
// error: the hourglass gone, the panel closed, the nine buttons back, the table as it was and no work file
// left; and the next reading works.
TEST_F(KmlWindowTest, AnErrorThatEscapesAReadingEndsItAsAHandledErrorDoes)
{
    frmKML& k = open();
    readPoints();
    ASSERT_EQ(k.List1->count(), 4);
    k.Command1->click();
    sp.chooseNextFile(folder.file("gone.sim"));
    sp.answerNext(MsgResult::Ok);
    k.Command9[0]->click();
    // The state of the controls after a handled failure (the missing gone.sim); each escaped error
    // must leave exactly this state.
    const std::string failed = ui_test::controlsState(k, sp);
    // Lists the entries of the session's work folder; none may remain after any case.
    const auto workFiles = [] {
        std::vector<std::string> names;
        if (const auto session = core::sessionFolderOf(core::workFolder))
            for (const auto& entry : std::filesystem::directory_iterator(*session))
                names.push_back(entry.path().filename().string());
        return names;
    };
    struct Case {
        const char* what;
        int button;
        bool atTheSave;  // else as the hourglass comes
    };
    const Case cases[] = {
        {"新規読込", 0, false},
        {"追加読込", 1, false},
        {"the direct conversion as it begins", 4, false},
        {"the direct conversion at its save dialog", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sp.boxes.clear();
        k.Command1->click();
        sp.chooseNextFile(folder.file("p.sim"));
        if (c.atTheSave)
            sp.chooseNextFile(folder.file("out.kml"), [](const platform::CommonDialog&) { throw std::bad_alloc(); });
        else
            sp.onBusyCursor = [](bool on) {
                // Throws as the hourglass turns on, at the start of the work.
                if (on) throw std::bad_alloc();
            };
        // The last resort shows the error's what() text in a box, answered OK here.
        sp.answerNext(MsgResult::Ok);  // the last resort
        // The click goes through the event loop, whose last resort catches the error that escapes.
        ui_test::clickThroughTheEventLoop(k.Command9[c.button]);
        // The hook is cleared so that later readings show the hourglass normally.
        sp.onBusyCursor = nullptr;
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, std::bad_alloc().what());
        EXPECT_EQ(ui_test::controlsState(k, sp), failed);
        EXPECT_EQ(k.table.size(), 4u);
        EXPECT_EQ(workFiles(), std::vector<std::string>{});
        // No KML is written.
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.kml")));
    }
    readPoints();
    EXPECT_EQ(k.List1->count(), 4) << "the next reading works";
}

}  // namespace
