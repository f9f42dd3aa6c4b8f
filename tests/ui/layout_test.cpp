// The window's minimum size and the controls that follow its right and bottom edges; the list font.
#include "ui_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace ui_test;

namespace {

class LayoutTest : public MainWindowTest {};

TEST_F(LayoutTest, AnchoredControlsFollowTheSize)
{
    frmMain& w = start();
    struct Case {
        double width, height;        // asked for
        double actualW, actualH;     // after the minimum
    };
    // Each case is the size asked for and the size the window ends with; 10000 x 8000 is below the
    // minimum in both directions and becomes 12000 x 9000, while the other two are at or above it
    // and are kept.
    for (const Case c : {Case{10000, 8000, 12000, 9000}, Case{15000, 11000, 15000, 11000},
                         Case{12000, 20000, 12000, 20000}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        w.setOuterSizeTwips(c.width, c.height);
        EXPECT_TWIPS(w.outerWidthTwips(), c.actualW);
        EXPECT_TWIPS(w.outerHeightTwips(), c.actualH);
        // the offsets hold for the size the window has, to the pixel
        const double W = w.outerWidthTwips(), H = w.outerHeightTwips();
        // The expected offsets come from the size the window actually has, so in the first case
        // List1 must be 9000 - 5980 = 3020 twips high and 12000 - 345 = 11655 wide.
        EXPECT_TWIPS(heightOf(w.List1), H - 5980);
        EXPECT_TWIPS(widthOf(w.List1), W - 345);
        EXPECT_TWIPS(leftOf(w.List1), 120);
        EXPECT_TWIPS(topOf(w.ProgressBar1), H - 1280);
        EXPECT_TWIPS(widthOf(w.ProgressBar1), W - 1305);
        EXPECT_TWIPS(leftOf(w.ProgressBar1), 1080);
        EXPECT_TWIPS(topOf(w.cmdBreak), H - 960);
        EXPECT_TWIPS(topOf(w.cmdPara), H - 960);
        EXPECT_TWIPS(leftOf(w.cmdPara), 2700);
        EXPECT_TWIPS(topOf(w.Label7), H - 950);
        EXPECT_TWIPS(widthOf(w.Label7), W - 6780);
        EXPECT_TWIPS(topOf(w.lblParFile), H - 860);
        EXPECT_TWIPS(topOf(w.Check1), H - 960);
        EXPECT_TWIPS(leftOf(w.Check1), W - 2320);
        EXPECT_TWIPS(topOf(w.Command15[0]), H - 960);
        EXPECT_TWIPS(topOf(w.Command15[1]), H - 960);
        EXPECT_TWIPS(leftOf(w.Command15[1]), 580);
        EXPECT_TWIPS(topOf(w.Label2), H - 950);
        EXPECT_TWIPS(topOf(w.Text6), H - 900);
        EXPECT_TWIPS(widthOf(w.Frame11), W - 315);
        EXPECT_TWIPS(heightOf(w.Frame11), H - 5595);
        EXPECT_TWIPS(widthOf(w.Label13), W - 585);
        EXPECT_TWIPS(heightOf(w.Label13), H - 5955);
        EXPECT_TWIPS(leftOf(w.Command14), W - 600);
        EXPECT_TWIPS(topOf(w.Command14), H - 960);
        EXPECT_TWIPS(topOf(w.Command17), H - 1310);
        // Picture1 covers the whole outer size, not the client area.
        EXPECT_TWIPS(widthOf(w.Picture1), W);
        EXPECT_TWIPS(heightOf(w.Picture1), H);
        // the upper part keeps its place
        EXPECT_TWIPS(topOf(w.Command1), 3390);
        EXPECT_TWIPS(leftOf(w.txtP), 120);
    }
}

// Checked at the size start() gives, with no resize, so the anchored bottom strip and list must
// already fit.
TEST_F(LayoutTest, BottomStripStaysInsideTheWindow)
{
    frmMain& w = start();
    for (QWidget* c : std::initializer_list<QWidget*>{w.Command14, w.Check1, w.cmdPara, w.Text6, w.List1, w.ProgressBar1}) {
        // QRect::right() and bottom() are the last pixel inside the rectangle, so width() - 1 and
        // height() - 1 are the last pixels the window still owns.
        EXPECT_LE(c->geometry().right(), w.width() - 1) << c->metaObject()->className();
        EXPECT_LE(c->geometry().bottom(), w.height() - 1);
    }
}

TEST_F(LayoutTest, PointListFontHasFullWidthOfTwoHalfWidths)
{
    frmMain& w = start();
    const QFontInfo info(w.List1->font());
    EXPECT_EQ(info.family(), "IPAGothic");
    const QFontMetrics m(w.List1->font());
    // A full-width letter must take exactly two half-width advances, so columns of mixed text line
    // up in the list.
    EXPECT_EQ(m.horizontalAdvance("Ｘ"), 2 * m.horizontalAdvance("X"));
    // Two full-width characters count as 4 half widths, plus the space and the 9 characters of
    // 12345.678, giving 14, the length of the digit string.
    EXPECT_EQ(m.horizontalAdvance("点名 12345.678"), m.horizontalAdvance("12345678901234"));
    EXPECT_EQ(QFontInfo(w.Label5->font()).family(), "IPAGothic");
}

}  // namespace
