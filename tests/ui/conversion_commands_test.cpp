// The point commands and what guards them: empty boxes, points the core cannot project, the parameter
// file, the full list, correction and deletion in the middle of the list, the setting lock, clearing.
#include "conversion_fixture.h"

#include "core/current_point.h"
#include "core/point_list_row.h"

#include <QGroupBox>

using namespace ui_test;
using core::CoordinateRoute;
using widgets::s;

namespace {

// The single message the window gives for any typed point it cannot read or project. Every refusal
// case in this file expects exactly this text and no other box.
const char* const inputError = "入力データの形式や大きさをチェックして下さい。";

// Point-command fixture. Each test starts with the window open, input and output X/Y decimals both
// at code 1, and packed latitude and longitude both in and out. No parameter grid is loaded until
// a test loads one.
class ConversionCommandsTest : public PointConversionTest {
protected:
    void SetUp() override
    {
        // Set before open(). The input message is expected under this title, while the empty-box
        // messages are expected under core::appTitle.
        sp.info.exeName = "TolvTool";
        open();
        // Option2[1], Option3[1], Option4[0] and Option5[0]: X/Y decimals code 1 both ways, and
        // packed ddmmss for latitude and longitude both ways.
        chooseFormats(1, 1, 0, 0);
    }
    // Loads a datum grid by writing the datum header text into parHeader[1] and filling every node
    // with +10 seconds of latitude and -12 seconds of longitude. Datum-change points between
    // 35°N..36.5°N and 139°E..140.5°E can then be moved.
    void loadDatumGrid()
    {
        core::parHeader[1] = datumLine1;
        fillGrid([](int, int) { return 10.0; }, [](int, int) { return -12.0; });
    }
    // Three points of the plane/geographic conversion named A, B, C.
    void listThreePoints()
    {
        // Kind 2 is plane/geographic. The route and notations are whatever the test set before
        // calling this.
        chooseKind(2);
        // A at X 100, B at X 200, C at X 300, each with Y 50, converted one after another into
        // three rows.
        for (auto [name, x] : {std::pair{"A", "100"}, std::pair{"B", "200"}, std::pair{"C", "300"}}) {
            type(name, x, "50");
            window->convertNewPoint();
        }
        // Fails the test if any of the three points was refused. Being an ASSERT in a helper, it
        // returns only from this helper.
        ASSERT_EQ(window->List1->count(), 3);
    }
    // How many of the locked frames and buttons are enabled: none while rows exist, all nine after.
    int enabledSettings() const
    {
        const frmMain& w = *window;
        int n = 0;
        // Nine widgets: six frames, frm0, and the break and parameter buttons. The count therefore
        // runs from 0 to 9.
        for (QWidget* f : std::initializer_list<QWidget*>{w.Frame1, w.Frame3, w.Frame4, w.Frame5, w.Frame7, w.Frame15,
                                                           w.frm0, w.cmdBreak, w.cmdPara})
            n += f->isEnabled() ? 1 : 0;
        return n;
    }
    // Locked means none of the nine is enabled and unlocked means all nine are. A partial count
    // satisfies neither, so both checks can fail at once.
    bool settingsLocked() const { return enabledSettings() == 0; }
    bool settingsUnlocked() const { return enabledSettings() == 9; }
};

TEST_F(ConversionCommandsTest, EmptyBoxesAreReportedFirst)
{
    // focusMoves tells whether the message leaves focus on an input box or back on Command2, which
    // held focus when the command ran.
    struct Case {
        int kind;
        CoordinateRoute route;
        const char* x;
        const char* y;
        const char* message;
        bool focusMoves;
    };
    // The message names the first empty box. X comes before Y, and the latitude box (txtX) before
    // the longitude box (txtY). For example, x "" with y "" on a BL route reports latitude, not
    // longitude. Focus moves in every XY case and in the crustal BL case, but stays on Command2 in
    // the datum and plane/geographic BL cases.
    const Case cases[] = {
        {0, CoordinateRoute::XyToXy, "", "1", "Xを入力して下さい。", true},
        {0, CoordinateRoute::XyToXyAndBl, "1", "", "Yを入力して下さい。", true},
        {0, CoordinateRoute::BlToBlAndXy, "1", "", "経度を入力して下さい。", false},
        {0, CoordinateRoute::BlToBl, "", "", "緯度を入力して下さい。", false},
        {1, CoordinateRoute::BlToBl, "1", "", "経度を入力して下さい。", true},
        {1, CoordinateRoute::XyToXy, "", "1", "Xを入力して下さい。", true},
        {2, CoordinateRoute::BlToBlAndXy, "", "1", "緯度を入力して下さい。", false},
        {2, CoordinateRoute::XyToXyAndBl, "1", "", "Yを入力して下さい。", true},
    };
    frmMain& w = *window;
    // Shown and activated so that QApplication::focusWidget reports the window's real focus
    // changes.
    w.show();
    w.activateWindow();
    // With a grid loaded, the datum change is not refused for lack of its parameter file. The
    // empty box is then the only thing to report.
    loadDatumGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        chooseKind(c.kind);
        chooseRoute(c.route);
        type("P", c.x, c.y);
        // Focus is put on a button first, so a message that moves focus to a box can be told apart
        // from one that leaves focus alone.
        w.Command2->setFocus();
        // Lets the focus change take effect before the command runs.
        QApplication::processEvents();
        // The scripted Ok answers the one box convertNewPoint opens. TearDown fails the test if a
        // scripted answer is left unused.
        sp.answerNext(platform::MsgResult::Ok);
        w.convertNewPoint();
        ASSERT_FALSE(sp.boxes.empty());
        EXPECT_EQ(sp.boxes.back().text, c.message);
        EXPECT_EQ(sp.boxes.back().title, core::appTitle);
        EXPECT_EQ(sp.boxes.back().buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_EQ(s(w.txtX->text()), c.x);  // nothing else changes, the upper digits are not put in front
        QApplication::processEvents();
        // When focus moves it goes to X if X is empty, otherwise to Y. For example, x "" gives
        // txtX and x "1" gives txtY.
        QWidget* expectedFocus = c.focusMoves ? static_cast<QWidget*>(c.x[0] ? w.txtY : w.txtX) : w.Command2;
        EXPECT_EQ(QApplication::focusWidget(), expectedFocus);
        // Cleared so each case checks only the box it produced.
        sp.boxes.clear();
    }
    // a box of blanks is not empty; "変換" still disables the about button, the settings stay unlocked
    EXPECT_FALSE(w.Command14->isEnabled());
    EXPECT_TRUE(settingsUnlocked());
}

// Each case first lists a good point. The bad point must then raise only the input message, leave
// the list and the first row unchanged, and leave the result labels blank.
TEST_F(ConversionCommandsTest, PointsTheCoreCannotProjectAreRefusedWithoutTheLastPointsValues)
{
    frmMain& w = *window;
    loadDatumGrid();
    struct Case {
        const char* what;
        int kind;
        CoordinateRoute route;
        int inBl;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {"datum change, latitude and longitude swapped", 0, CoordinateRoute::BlToBlAndXy, 0, "1395000", "360000"},
        {"datum change, short pair", 0, CoordinateRoute::BlToBl, 0, "1395000", "360000"},
        {"crustal correction, 139.5 as a latitude", 1, CoordinateRoute::BlToBlAndXy, 2, "139.5", "36"},
        {"plane/geographic, 1395000 as a latitude", 2, CoordinateRoute::BlToBlAndXy, 0, "1395000", "360000"},
        {"decimal degrees that are no number", 2, CoordinateRoute::BlToBlAndXy, 2, "35.5.5", "139.5"},
        {"dashed value too short to cut", 0, CoordinateRoute::BlToBl, 3, "5-9", "139-30-00"},
        {"serial number beyond 32 bits", 2, CoordinateRoute::XyToXyAndBl, 0, "1", "2"},
        {"X and Y beyond the pole", 2, CoordinateRoute::XyToXyAndBl, 0, "20000000", "0"},
        {"datum change from X beyond the pole", 0, CoordinateRoute::XyToXy, 0, "20000000", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.ToOption();
        chooseKind(c.kind);
        // The crustal case gets the crustal header over the same grid, and every other case gets
        // the datum header.
        core::parHeader[1] = c.kind == 1 ? crustalLine1 : datumLine1;
        chooseRoute(c.route);
        // inBl comes from the case: 0 packed, 2 decimal degrees, 3 dashed. Every case converts
        // with X/Y decimals code 1.
        chooseFormats(1, 1, c.inBl, 0);
        // Only the serial-number case turns Check2 on. It then names the bad point 3000000000,
        // which is larger than 2147483647, the largest signed 32-bit value.
        const bool serial = std::string(c.what).find("serial") != std::string::npos;
        w.Check2->setChecked(serial);
        // a good point first, whose values must not turn up again
        type("1", c.route == CoordinateRoute::BlToBlAndXy || c.route == CoordinateRoute::BlToBl
                      ? (c.inBl == 2 ? "36" : c.inBl == 3 ? "36-00-00" : "360000")
                      : "0",
             c.route == CoordinateRoute::BlToBlAndXy || c.route == CoordinateRoute::BlToBl
                 ? (c.inBl == 2 ? "139.5" : c.inBl == 3 ? "139-50-00" : "1395000")
                 : "0");
        w.convertNewPoint();
        ASSERT_EQ(w.List1->count(), 1);
        // Kept so the refused conversion can be shown to have neither replaced nor added a row.
        const std::string firstRow = lastRow();

        type(serial ? "3000000000" : "2", c.x, c.y);
        // Check3 and a blank Text5[0] apply only to the bad point. Both checks are cleared at the
        // end of the case, so the next case's good point runs without them.
        w.Check3->setChecked(true);
        w.Text5[0]->setText("");
        sp.answerNext(platform::MsgResult::Ok);
        w.convertNewPoint();
        // Exactly one box: the input message, with nothing before or after it.
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, inputError);
        EXPECT_EQ(sp.boxes[0].title, "TolvTool");
        EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::Ok);
        sp.boxes.clear();
        EXPECT_EQ(w.List1->count(), 1);
        EXPECT_EQ(lastRow(), firstRow);
        // the boxes show what was typed, not a packed or joined form the next try would misread
        EXPECT_EQ(s(w.txtX->text()), c.x);
        EXPECT_EQ(s(w.txtY->text()), c.y);
        // Plane/geographic rows fill labels 0..3 and the other kinds fill 0..9, so those are the
        // ranges that must stay blank.
        for (int i = 0; i < (c.kind == 2 ? 4 : 10); ++i) EXPECT_EQ(label(i), "") << "Label10(" << i << ")";
        w.Check3->setChecked(false);
        w.Check2->setChecked(false);
    }
}

TEST_F(ConversionCommandsTest, NegativeAnglesKeepTheirSignInEveryNotation)
{
    frmMain& w = *window;
    chooseKind(2);
    chooseRoute(CoordinateRoute::BlToBlAndXy);
    struct Case {
        int inBl;
        const char* lat;
        const char* kept;
    };
    // Each notation's text for -36° as the latitude box shows it after conversion. It is padded to
    // that notation's decimals: 5 on packed seconds, 9 dotted, 12 in decimal degrees, 5 on dashed
    // seconds.
    const Case cases[] = {{0, "-360000", "-360000.00000"},
                          {1, "-36", "-36.000000000"},
                          {2, "-36", "-36.000000000000"},
                          {3, "-36-00-00", "-36-00-00.00000"}};
    std::string southX;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat);
        chooseFormats(1, 1, c.inBl, 0);
        // The longitude is the zone's central meridian, 139°50′, in each notation. Y stays near 0,
        // and X alone carries the southward distance.
        type("S", c.lat, c.inBl == 0 ? "1395000" : c.inBl == 1 ? "139.5" : c.inBl == 2 ? "139.833333333333" : "139-50-00");
        w.convertNewPoint();
        EXPECT_EQ(s(w.txtX->text()), c.kept);
        // 72° of meridian arc south of the origin: about -7,975 km, the same in every notation
        const double x = std::stod(label(0));
        EXPECT_LT(x, -7.9e6);
        // The first notation's X text is kept, and every later notation must give the same text
        // character for character.
        if (southX.empty()) southX = label(0);
        EXPECT_EQ(label(0), southX);
    }
}

// No grid is loaded in this test, so the datum change has no parameter file to use.
TEST_F(ConversionCommandsTest, DatumChangeWithoutItsParameterFile)
{
    frmMain& w = *window;
    chooseKind(0);
    chooseRoute(CoordinateRoute::BlToBl);
    type("P", "360000", "1395000");
    // optR3 is not enough without a file: the box still comes up and nothing is listed.
    w.optR3->setChecked(true);
    sp.answerNext(platform::MsgResult::Ok);
    w.convertNewPoint();
    ASSERT_EQ(sp.boxes.size(), 1u);
    // Only the leading bracketed heading of the message is compared.
    EXPECT_EQ(sp.boxes[0].text.substr(0, std::string("【測地系の変換】").size()), "【測地系の変換】");
    EXPECT_EQ(w.List1->count(), 0);
    // After a refusal with an empty list, the about button stays enabled.
    EXPECT_TRUE(w.Command14->isEnabled());

    // the correction asks nothing before the same message
    w.List1->addItem("X");
    select(0);
    sp.answerNext(platform::MsgResult::Ok);
    w.correctSelectedPoint();
    // One box was added, the same message, with no confirmation asked first. Only one answer was
    // scripted for it.
    EXPECT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(row(0), "X");
    w.List1->clear();

    // with the 3-parameter shift for every point no file is needed
    w.opt3->setChecked(true);
    type("P", "360000", "1395000");
    w.convertNewPoint();
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(lastRow().substr(lastRow().size() - 5), " 3par");

    // a crustal-deformation file never stops the crustal correction, whatever is loaded
    w.ToOption();
    chooseKind(1);
    chooseRoute(CoordinateRoute::BlToBl);
    type("P", "360000", "1395000");
    // The datum header is still in parParHeader[1], yet the crustal correction lists the point.
    // Its moved pair comes out as -9999., and no box is added: the count stays at 2.
    w.convertNewPoint();
    ASSERT_EQ(w.List1->count(), 1);
    EXPECT_EQ(lastRow(), expectedRow("P", {"360000.00000", "1395000.00000", "-9999.", "-9999."}));
    EXPECT_EQ(sp.boxes.size(), 2u);
}

TEST_F(ConversionCommandsTest, FullListSaysSoAndCorrectionStillWorks)
{
    frmMain& w = *window;
    chooseKind(2);
    QStringList rows;
    // Fills the list to core::maxListRows rows named R0, R1 and so on, with no conversion.
    for (int i = 0; i < core::maxListRows; ++i) rows << QString("R%1").arg(i);
    w.List1->addItems(rows);
    // A marker in label 0, which must survive the refused point.
    w.Label10[0]->setText("earlier");
    type("P", "0", "0");
    sp.answerNext(platform::MsgResult::Ok);
    w.convertNewPoint();
    ASSERT_EQ(sp.boxes.size(), 1u);
    // Only checks that the full-list message mentions 32000, under the application title.
    EXPECT_NE(sp.boxes[0].text.find("32000"), std::string::npos);
    EXPECT_EQ(sp.boxes[0].title, core::appTitle);
    EXPECT_EQ(w.List1->count(), core::maxListRows);
    EXPECT_EQ(label(0), "earlier");

    // Correction replaces row 2 in place while the list is full, so the count stays the same and
    // row 3 is still "R3".
    select(2);
    type("P", "0", "0");
    correctSelected();
    EXPECT_EQ(w.List1->count(), core::maxListRows);
    // The point 0, 0 gives the zone origin, as in the rows test's packed XY->BL case.
    EXPECT_EQ(row(2), expectedRow("P", {"0.000", "0.000", "360000.00000", "1395000.00000", "+00000.000", "0.99990000"}));
    EXPECT_EQ(row(3), "R3");
}

TEST_F(ConversionCommandsTest, CorrectionAndDeletionInTheMiddle)
{
    frmMain& w = *window;
    chooseKind(2);
    // Five points N1..N5 at X = 1000, 2000 … 5000 and Y = 0.
    for (int i = 1; i <= 5; ++i) {
        type(QString("N%1").arg(i), QString::number(i * 1000), "0");
        w.convertNewPoint();
    }
    ASSERT_EQ(w.List1->count(), 5);
    std::vector<std::string> before;
    for (int i = 0; i < 5; ++i) before.push_back(row(i));
    // With rows listed, all nine settings are disabled, and so is the about button.
    EXPECT_TRUE(settingsLocked());
    EXPECT_FALSE(w.Command14->isEnabled());

    // Selecting row 2 loads its name and X back into the boxes, with X in the output decimals
    // ("3000.000").
    select(2);
    EXPECT_EQ(s(w.txtP->text()), "N3");
    EXPECT_EQ(s(w.txtX->text()), "3000.000");
    w.txtX->setText("3500");
    sp.answerNext(platform::MsgResult::No);
    // The No answer leaves the row as it was, even though X now reads 3500.
    w.correctSelectedPoint();  // No: nothing changes
    EXPECT_EQ(row(2), before[2]);
    correctSelected();
    EXPECT_EQ(sp.boxes.back().text, "選択した行を訂正してもよろしいですか？");
    EXPECT_EQ(sp.boxes.back().title, "確認");
    EXPECT_EQ(sp.boxes.back().icon, platform::MsgIcon::Question);
    ASSERT_EQ(w.List1->count(), 5);
    // 34 characters are the name padded to 16 plus a blank (17), then X right-aligned in 16 plus a
    // blank (17).
    EXPECT_EQ(row(2).substr(0, 34), "N3                       3500.000 ");
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(row(i), before[static_cast<size_t>(i)]);
    // The corrected row stays selected, and the count label still reads five.
    EXPECT_EQ(w.selectedRow(), 2);
    EXPECT_EQ(s(w.Label10[25]->text()), "全 5 点");

    // deleting the second row: the boxes and labels keep what they show, nothing is selected after
    select(1);
    // Kept to show that deletion leaves the boxes and the first result label as they were.
    const QString shownX = w.txtX->text(), shownLabel = w.Label10[0]->text();
    // Non-default texts, so that the reset which runs even after a No answer can be seen.
    w.Label1[0]->setText("detail");
    w.Text6->setText("N");
    sp.answerNext(platform::MsgResult::No);
    w.deleteSelectedPoint();
    EXPECT_EQ(w.List1->count(), 5);
    EXPECT_EQ(s(w.Label1[0]->text()), "3次ﾒｯｼｭｺｰﾄﾞ");  // reset after No as well
    EXPECT_EQ(s(w.Text6->text()), "");
    sp.answerNext(platform::MsgResult::Yes);
    w.deleteSelectedPoint();
    EXPECT_EQ(sp.boxes.back().text, "選択した行を削除してもよろしいですか？");
    ASSERT_EQ(w.List1->count(), 4);
    EXPECT_EQ(row(0), before[0]);
    // The corrected N3 moved from index 2 to index 1. Its first 17 characters are the name padded
    // to 16 plus a blank.
    EXPECT_EQ(row(1).substr(0, 17), "N3               ");
    EXPECT_EQ(row(2), before[3]);
    EXPECT_EQ(s(w.Label10[25]->text()), "全 4 行");
    EXPECT_EQ(w.txtX->text(), shownX);
    EXPECT_EQ(w.Label10[0]->text(), shownLabel);
    // No row is selected after a deletion, which is why the two commands below have nothing to act
    // on.
    EXPECT_EQ(w.selectedRow(), -1);
    EXPECT_TRUE(settingsLocked());

    // no selection: both commands do nothing at all
    w.deleteSelectedPoint();
    w.correctSelectedPoint();
    EXPECT_EQ(w.List1->count(), 4);

    // the last row deleted: unlocked, the about button back, the count label empty
    for (int i = 0; i < 4; ++i) {
        // Always row 0, each Yes removing one row, until none of the four remains.
        select(0);
        sp.answerNext(platform::MsgResult::Yes);
        w.deleteSelectedPoint();
    }
    EXPECT_EQ(w.List1->count(), 0);
    // The count label is emptied with the last row.
    EXPECT_EQ(s(w.Label10[25]->text()), "");
    EXPECT_TRUE(settingsUnlocked());
    EXPECT_TRUE(w.Command14->isEnabled());
}

TEST_F(ConversionCommandsTest, ClearingAsksThenEmptiesAndUnlocks)
{
    frmMain& w = *window;
    listThreePoints();
    select(1);
    EXPECT_TRUE(settingsLocked());
    // No keeps all three rows. The question is the clearing confirmation, titled like the other
    // confirmations.
    sp.answerNext(platform::MsgResult::No);
    w.initialisePointList();
    EXPECT_EQ(w.List1->count(), 3);
    EXPECT_EQ(sp.boxes.back().text, "初期化してもよろしいですか？");
    EXPECT_EQ(sp.boxes.back().title, "確認");

    // Non-default values, so that clearing can be seen to restore them: Label1[4], lblBdata, and
    // shp1's top at 300.
    w.Label1[4]->setText("1.2345");
    w.lblBdata->setText("1.0");
    widgets::setTop(w.shp1, 300);
    sp.answerNext(platform::MsgResult::Yes);
    w.initialisePointList();
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_TRUE(settingsUnlocked());
    EXPECT_TRUE(w.Command14->isEnabled());
    for (QLineEdit* box : {w.txtP, w.txtX, w.txtY, w.Text6}) EXPECT_EQ(box->text(), "");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(label(i), "");
    EXPECT_EQ(label(25), "");
    // Label1[4] goes back to its default caption, and lblBdata to empty.
    EXPECT_EQ(s(w.Label1[4]->text()), "緯度差");
    EXPECT_EQ(w.lblBdata->text(), "");
    EXPECT_TRUE(w.Check2->isEnabled());
    EXPECT_TRUE(w.Frame7->isEnabled());
    // Clearing puts shp1 back at a top of 1020 twips.
    EXPECT_TWIPS(widgets::topTwips(w.shp1), 1020);
}

TEST_F(ConversionCommandsTest, DatumRowsOfTheThreeMethodsOutsideTheGrid)
{
    frmMain& w = *window;
    loadDatumGrid();
    chooseKind(0);
    chooseRoute(CoordinateRoute::BlToBlAndXy);
    // Output latitude and longitude in decimal degrees (Option5[2]), so value 6 of a FullPair row
    // is the moved latitude in degrees.
    chooseFormats(1, 1, 0, 2);
    // 34°30′N lies south of the grid, inside Japan
    w.optR->setChecked(true);
    type("R", "343000", "1394500");
    w.convertNewPoint();
    const std::string onlyGrid = lastRow();
    // The last 92 characters are four 16-wide values, a 12-wide bearing and a 10-wide scale, each
    // followed by a blank: 4×17 + 13 + 11 = 92. All of them read -9999., with no note after them.
    EXPECT_EQ(onlyGrid.substr(onlyGrid.size() - 92),
              "          -9999.           -9999.           -9999.           -9999.       -9999.     -9999. ");
    // The result labels 4..9 show the same -9999. values as the row.
    for (int i : {4, 5, 6, 7, 8, 9}) EXPECT_EQ(s(w.Label10[static_cast<size_t>(i)]->text().trimmed()), "-9999.") << i;
    EXPECT_EQ(core::blFromDeg, 1);

    // optR3 outside the grid gives the 3-parameter mark. The moved latitude starts 34.503, a
    // little north of the typed 34.5°.
    w.optR3->setChecked(true);
    type("R3", "343000", "1394500");
    w.convertNewPoint();
    EXPECT_EQ(lastRow().substr(lastRow().size() - 5), " 3par");
    EXPECT_EQ(core::rowValues(lastRow(), core::RowLayout::FullPair)[6].substr(0, 6), "34.503");

    // inside the grid the 3-parameter method still marks every row
    w.opt3->setChecked(true);
    type("3", "360000", "1395000");
    w.convertNewPoint();
    EXPECT_EQ(lastRow().substr(lastRow().size() - 5), " 3par");
    // Inside the grid optR3 takes the grid shift instead, with no mark: 36° + 10″ = 36 + 10/3600 =
    // 36.002777777778.
    w.optR3->setChecked(true);
    type("G", "360000", "1395000");
    w.convertNewPoint();
    EXPECT_EQ(lastRow().back(), ' ');
    EXPECT_EQ(core::rowValues(lastRow(), core::RowLayout::FullPair)[6], "36.002777777778");
}

}  // namespace
