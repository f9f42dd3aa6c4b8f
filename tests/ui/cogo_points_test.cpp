// The calculations of new points in the coordinate geometry window: the boxes they rewrite, their
// report blocks line for line, registration of one and two points, and the messages where a point
// does not exist.
#include "fake_tool_host.h"
#include "core/ellipsoid.h"
#include "support/scripted_platform.h"
#include "tools/cogo/window/frmC.h"
#include "tools/tool_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using platform::MsgResult;

namespace {

using Host = testing_support::FakeToolHost;

// The separator that closes every report block: one blank followed by 68 hyphens.
const std::string rule = " " + std::string(68, '-');

// Each test gets a new window on the fake host. It is shown and the event loop is run once, so
// visibility checks such as the one on Frame4 reflect the real state. The scripted platform is
// declared first, so it outlives the host and the window.
class CogoPointsTest : public ::testing::Test {
protected:
    CogoPointsTest()
    {
        w = new frmC(host);
        w->show();
        QApplication::processEvents();
    }
    ~CogoPointsTest() override
    {
        // The explicit delete is the only release of the window. The delete-on-close attribute is
        // cleared first so that closing cannot also queue a deletion.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        delete w;
    }
    // Chooses the calculation and fills the name boxes and the X and Y boxes of the point rows.
    void setUp(int index, std::vector<std::vector<const char*>> rows)
    {
        // Relabelling empties every box, so it must come before the rows are filled or the typed
        // values would be lost.
        w->Combo1->setCurrentIndex(index);
        w->relabelCogoRows();
        for (size_t r = 0; r < rows.size(); ++r) {
            w->Text3[r]->setText(rows[r][0]);
            // A one-entry row is a value row (an angle in DDDMMSS, a distance or a radius), and
            // only its name box is filled. A three-entry row also fills its X and Y pair in Text1,
            // so row 2 writes Text1[4] and Text1[5].
            if (rows[r].size() == 3) {
                w->Text1[2 * r]->setText(rows[r][1]);
                w->Text1[2 * r + 1]->setText(rows[r][2]);
            }
        }
    }
    // Returns the report list line by line as std::string, so whole blocks can be compared with
    // EXPECT_EQ.
    std::vector<std::string> results() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < w->List2->count(); ++i) out.push_back(w->List2->item(i)->text().toStdString());
        return out;
    }
    // Runs the calculation with the naming pop-up.
    void registerAs(const char* p1, const char* p2 = "")
    {
        // Command1 runs the calculation and opens the naming pop-up. The names are typed
        // afterwards, and Command9 registers. The second name box is filled even for one-point
        // calculations, which do not use it.
        w->Command1->click();
        w->Text2[0]->setText(p1);
        w->Text2[1]->setText(p2);
        w->Command9->click();
    }

    // Records every message box and file or printer dialog and supplies the queued answers. Tests
    // read its boxes to see which messages appeared.
    testing_support::ScriptedPlatform sp;
    Host host;
    frmC* w = nullptr;
};


TEST_F(CogoPointsTest, BlocksLineForLine)
{
    struct Case {
        int index;
        std::vector<std::vector<const char*>> rows;
        std::vector<std::string> block;
    };
    // Worked values: the foot of C(5,3) on the Y axis is (0,3), giving A～P 3, B～P 7 and C～P 5.
    // "4000000" is 400-00-00, so P = (10·cos40°, 10·sin40°) = (7.660, 6.428). Circles of radius 5
    // centred 8 apart meet at (4, ±3). A radius of -3 is still reported as -3.000, and its points
    // are Y = 5 ± 3.
    const Case cases[] = {
        {3,
         {{"A", "0", "0"}, {"B", "0", "10"}, {"C", "5", "3"}},  // AB along the Y axis
         {"【垂線】", " 測点A (A               ) X = 0.000 Y = 0.000",
          " 測点B (B               ) X = 0.000 Y = 10.000", " 測点C (C               ) X = 5.000 Y = 3.000",
          " 交点P (P               ) X = 0.000 Y = 3.000", " 方向角 A～B =  90-00-00 C～P = 180-00-00",
          " 距  離 A～B = 10.000 A～P = 3.000 B～P = 7.000 C～P = 5.000", rule}},
        {4,
         {{"A", "0", "0"}, {"B", "10", "10"}, {"C", "0", "4"}, {"D", "5", "4"}},
         {"【４点交点】", " 測点A (A               ) X = 0.000 Y = 0.000",
          " 測点B (B               ) X = 10.000 Y = 10.000", " 測点C (C               ) X = 0.000 Y = 4.000",
          " 測点D (D               ) X = 5.000 Y = 4.000", " 交点P (P               ) X = 4.000 Y = 4.000",
          " 方向角 A～B = 45-00-00  C～D = 0-00-00", " 距  離 A～B = 14.142 C～D = 5.000",
          " 距  離 A～P = 5.657 B～P = 8.485 C～P = 4.000 D～P = 1.000", rule}},
        {6,
         {{"A", "1000", "1000"}, {"900000"}, {"B", "2000", "3000"}, {"1800000"}},  // 90 degrees at A
         {"【２点交点】", " 測点A (A               ) X = 1000.000 Y = 1000.000", " 方向角 A～P =  90-00-00",
          " 測点B (B               ) X = 2000.000 Y = 3000.000", " 方向角 B～P = 180-00-00",
          " 交点P (P               ) X = 1000.000 Y = 3000.000", " 方向角 A～B =  63-26-06",
          " 距  離 A～B = 2236.068 A～P = 2000.000 B～P = 1000.000", rule}},
        {8,
         {{"A", "0", "0"}, {"4000000"}, {"10"}},  // 400 degrees stay 400
         {"【方向角と距離による座標計算】", " 器械点A (A               ) X = 0.000 Y = 0.000",
          " 方向角 = 400-00-00", " 距  離 = 10.000", " 求点P (P               ) X = 7.660 Y = 6.428", rule}},
        {9,
         {{"A", "0", "0"}, {"5"}, {"B", "8", "0"}, {"5"}},
         {"【２円の交点】", " 中心点A (A               ) X = 0.000 Y = 0.000", " 半径Ra = 5.000",
          " 中心点B (B               ) X = 8.000 Y = 0.000", " 半径Rb = 5.000",
          " 交点P1 (P               ) X = 4.000 Y = 3.000", " 交点P2 (Q               ) X = 4.000 Y = -3.000",
          " 方向角 A～B =   0-00-00 距離 A～B = 8.000", " 方向角 A～P1 =  36-52-12 A～P2 = 323-07-48",
          " 方向角 B～P1 = 143-07-48 B～P2 = 216-52-12", rule}},
        {10,
         {{"A", "0", "0"}, {"B", "0", "10"}, {"C", "0", "5"}, {"-3"}},  // an east-west line
         {"【直線と円の交点】", " 測  点A (A               ) X = 0.000 Y = 0.000",
          " 測  点B (B               ) X = 0.000 Y = 10.000", " 中心点C (C               ) X = 0.000 Y = 5.000",
          " 半径Rc = -3.000", " 交点P1 (P               ) X = 0.000 Y = 8.000",
          " 交点P2 (Q               ) X = 0.000 Y = 2.000", " 方向角 A～B =  90-00-00",
          " 距  離 A～B = 10.000 A～P1 = 8.000 A～P2 = 2.000", rule}},
    };
    // Only the report list is cleared per case, so each block is compared alone. The coordinate
    // list keeps growing across cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        w->List2->clear();
        setUp(c.index, c.rows);
        registerAs("P", "Q");
        EXPECT_EQ(results(), c.block);
    }
    // the two-point calculations registered P1 and P2 with consecutive numbers
    ASSERT_GE(w->List1->count(), 2);
    // Cases 3, 4, 6 and 8 register one point each and cases 9 and 10 register two each: eight rows
    // in all. The last row must therefore begin "00008,Q", its number being the row count padded
    // to five digits.
    EXPECT_TRUE(w->List1->item(w->List1->count() - 1)->text().startsWith(QString("%1,Q").arg(w->List1->count(), 5, 10, QChar('0'))));
}

TEST_F(CogoPointsTest, BoxesAreRewrittenAndNegativeAnglesTurnIntoTheCircle)
{
    // With registration unticked, Command1 only reports. The point name is therefore typed into
    // the pop-up box before the click, and Command9 is never pressed.
    w->Check1->setChecked(false);
    setUp(7, {{"A", "0", "0"}, {"B", "0", "100"}, {"-900000.4"}, {"10.0004"}});
    w->Text2[0]->setText("K1");
    w->Command1->click();
    // The angle box is rewritten to whole seconds, and the distance box to the three input
    // decimals.
    EXPECT_EQ(w->Text3[2]->text().toStdString(), "-900000");
    EXPECT_EQ(w->Text3[3]->text().toStdString(), "10.000");
    const auto block = results();
    ASSERT_EQ(block.size(), 9u);
    // A direction of -90-00-00 is shown as 270-00-00. Added to A～B's 90 it gives 360, reported as
    // 0, and P = (10, 0).
    EXPECT_EQ(block[3], " 夾角 = 270-00-00");
    EXPECT_EQ(block[5], " 求点P (K1              ) X = 10.000 Y = 0.000");
    EXPECT_EQ(block[6], " 方向角 A～B =  90-00-00 A～P =   0-00-00");  // 90 + 270 lowered by 360
    EXPECT_EQ(w->List1->count(), 0) << "nothing registered with 登録 unticked";
}

TEST_F(CogoPointsTest, NoPointGivesItsMessageAndNothingElse)
{
    struct Case {
        int index;
        std::vector<std::vector<const char*>> rows;
        const char* message;
    };
    // Each input has no answer. Coincident A and B have no perpendicular. Radii 4 and 3.999 fall
    // short of a centre distance of 8. A circle centred at Y = 2.001 with radius 2 misses the line
    // Y = 0. Centres at 1e200 give the overflow message.
    const Case cases[] = {
        {3, {{"", "5", "5"}, {"", "5", "5"}, {"", "0", "0"}}, "測点Aと測点Bが同じ位置です。"},
        {4, {{"", "0", "0"}, {"", "0", "10"}, {"", "5", "0"}, {"", "5", "20"}}, "２直線が平行なので交点がありません。"},
        {4, {{"", "0", "0"}, {"", "1", "1"}, {"", "5", "0"}, {"", "5", "0"}}, "測点Cと測点Dが同じ位置です。"},
        {5, {{"", "0", "0"}, {"", "10", "10"}, {"", "0", "5"}, {"450000"}}, "２直線が平行なので交点がありません。"},
        {6, {{"", "0", "0"}, {"450000"}, {"", "10", "0"}, {"2250000"}}, "２直線が平行なので交点がありません。"},
        {9, {{"", "0", "0"}, {"4"}, {"", "8", "0"}, {"3.999"}}, "２円が交わりません。"},
        {9, {{"", "0", "0"}, {"4"}, {"", "0", "0"}, {"4"}}, "２円の中心が同じ位置です。"},
        {9, {{"", "0", "0"}, {"0"}, {"", "8", "0"}, {"8"}}, "半径Raが0です。"},
        {10, {{"", "0", "0"}, {"", "10", "0"}, {"", "5", "2.001"}, {"2"}}, "直線と円が交わりません。"},
        {9, {{"", "0", "0"}, {"4"}, {"", "1e200", "1e200"}, {"4"}}, "オーバーフローしました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        w->List2->clear();
        w->List1->clear();
        // The recorded boxes are cleared and exactly one Ok is queued, matching the single message
        // each case must produce.
        sp.boxes.clear();
        setUp(c.index, c.rows);
        sp.answerNext(MsgResult::Ok);
        registerAs("P", "Q");
        ASSERT_EQ(sp.boxes.size(), 1u);
        EXPECT_EQ(sp.boxes[0].text, c.message);
        EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::None);
        EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
        EXPECT_EQ(w->List2->count(), 0);
        EXPECT_EQ(w->List1->count(), 0);
        // After a failed calculation the naming pop-up is not left open.
        EXPECT_FALSE(w->Frame4->isVisible());
    }
}

TEST_F(CogoPointsTest, AValueItsBoxCannotHoldIsRefusedNotChanged)
{
    struct Case {
        int index;
        std::vector<std::vector<const char*>> rows;
        int box;  // the value row's name box
        bool refused;
        const char* rewritten;  // the box after an accepted run
    };
    // The boxes hold 16 characters. "999999999999.000" is exactly 16, while 1e16 would need 21
    // ("10000000000000000.000"). A direction fits as long as its text does, up to 15 digits with
    // or without a sign.
    const Case cases[] = {
        // distances and radii whose "0.000" text is longer than the 16-character box
        {8, {{"A", "0", "0"}, {"0"}, {"1e16"}}, 2, true, ""},
        {8, {{"A", "0", "0"}, {"0"}, {"-1e15"}}, 2, true, ""},
        {8, {{"A", "0", "0"}, {"0"}, {"1e300"}}, 2, true, ""},
        {8, {{"A", "0", "0"}, {"0"}, {"1000000000000"}}, 2, true, ""},
        {7, {{"A", "0", "0"}, {"B", "0", "1"}, {"0"}, {"-100000000000"}}, 3, true, ""},
        {9, {{"A", "0", "0"}, {"1e16"}, {"B", "8", "0"}, {"5"}}, 1, true, ""},
        {10, {{"A", "0", "0"}, {"B", "0", "10"}, {"C", "0", "5"}, {"-1e15"}}, 3, true, ""},
        // the longest that fit
        {8, {{"A", "0", "0"}, {"0"}, {"999999999999"}}, 2, false, "999999999999.000"},
        {7, {{"A", "0", "0"}, {"B", "1", "0"}, {"0"}, {"-99999999999.4"}}, 3, false, "-99999999999.400"},
        // directions whose degrees cannot be formed from their whole seconds
        {8, {{"A", "0", "0"}, {"1e20"}, {"10"}}, 1, true, ""},
        {8, {{"A", "0", "0"}, {"1e15"}, {"10"}}, 1, true, ""},
        {6, {{"A", "0", "0"}, {"0"}, {"B", "10", "10"}, {"-1e15"}}, 3, true, ""},
        {7, {{"A", "0", "0"}, {"B", "1", "0"}, {"1e20"}, {"10"}}, 2, true, ""},
        {8, {{"A", "0", "0"}, {"999999999999999"}, {"10"}}, 1, false, "999999999999999"},
        {8, {{"A", "0", "0"}, {"-999999999999999"}, {"10"}}, 1, false, "-999999999999999"},
    };
    for (const Case& c : cases) {
        // The value typed into the checked box: c.box indexes both the rows and Text3.
        const char* typed = c.rows[static_cast<size_t>(c.box)][0];
        SCOPED_TRACE(testing::Message() << c.index << ": " << typed);
        w->List1->clear();
        w->List2->clear();
        sp.boxes.clear();
        setUp(c.index, c.rows);
        // A message answer is queued only for refused cases; accepted cases expect no box at all.
        if (c.refused) sp.answerNext(MsgResult::Ok);
        registerAs("P", "Q");
        if (c.refused) {
            ASSERT_EQ(sp.boxes.size(), 1u);
            EXPECT_EQ(sp.boxes[0].text, "オーバーフローしました。");
            EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
            EXPECT_EQ(w->Text3[c.box]->text().toStdString(), typed) << "the box keeps what was typed";
            EXPECT_EQ(w->List2->count(), 0);
            EXPECT_EQ(w->List1->count(), 0);
        } else {
            // On failure, prints the unexpected message's text to show what was shown.
            EXPECT_TRUE(sp.boxes.empty()) << (sp.boxes.empty() ? "" : sp.boxes[0].text);
            EXPECT_EQ(w->Text3[c.box]->text().toStdString(), c.rewritten);
            EXPECT_GE(w->List1->count(), 1);
        }
    }
    // an accepted length is the one the block reports and the point is computed with
    setUp(8, {{"A", "0", "0"}, {"0"}, {"999999999999"}});
    w->List2->clear();
    registerAs("P");
    const auto block = results();
    ASSERT_EQ(block.size(), 6u);
    EXPECT_EQ(block[3], " 距  離 = 999999999999.000");
    EXPECT_EQ(block[4], " 求点P (P               ) X = 999999999999.000 Y = 0.000");
}

TEST_F(CogoPointsTest, ARegisteredPointKeepsTheDigitsBeforeItsPoint)
{
    // eight decimals with eight digits before the point: the row keeps its leftmost 16 characters and
    // loses the last decimal only
    w->Option4[3]->setChecked(true);
    // With eight decimals, X needs 17 characters ("12345678.12500000"). The row keeps the leftmost
    // 16, so only the final 0 is lost, while Y fits padded.
    setUp(8, {{"A", "12345678.125", "0"}, {"0"}, {"0"}});
    registerAs("P");
    EXPECT_TRUE(sp.boxes.empty());
    ASSERT_EQ(w->List1->count(), 1);
    EXPECT_EQ(w->List1->item(0)->text().toStdString(),
              "00001,P               ,12345678.1250000,      0.00000000");

    // a point whose X has more digits before its point than the row holds is reported, and the block stays
    w->Option4[1]->setChecked(true);
    w->List2->clear();
    // A distance of 1 from X = 1e16 leaves 17 digits before the point. The report still gets its 6
    // lines, but the coordinate list keeps the single row from above.
    setUp(8, {{"A", "1e16", "0"}, {"0"}, {"1"}});
    sp.answerNext(MsgResult::Ok);
    registerAs("P");
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "オーバーフローしました。");
    EXPECT_EQ(w->List1->count(), 1) << "nothing registered";
    EXPECT_EQ(w->List2->count(), 6);
    EXPECT_EQ(results()[4], " 求点P (P               ) X = 10000000000000000.000 Y = 0.000");

    // of two computed points neither is registered when one does not fit
    w->List2->clear();
    // The line is Y = 0 and the circle meets it at 9999999999999000 ± 999999999999. The greater of
    // these, 10000999999998999, has 17 digits before its point.
    setUp(10, {{"A", "0", "0"}, {"B", "1", "0"}, {"C", "9999999999999000", "0"}, {"999999999999"}});
    sp.answerNext(MsgResult::Ok);
    registerAs("P", "Q");
    ASSERT_EQ(sp.boxes.size(), 2u);
    EXPECT_EQ(w->List1->count(), 1);
}

}  // namespace
