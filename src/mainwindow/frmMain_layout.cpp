// The main window's size: never below 12000 x 9000 twips; the point list grows with the window and the
// bottom strip, the text panel and the parameter-analysis panel follow the right and bottom edges.
//
// The sizes are the window's outer size. So that the layout is the same under every window manager, the
// frame is counted as the classic desktop drew it (4 pixels a side and a 26-pixel caption) rather than
// as the current decoration happens to be, which Qt learns only after the window is first shown.
#include "mainwindow/frmMain.h"

#include "widgets/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace mainwindow;
using namespace widgets;

namespace {
constexpr int frameWidthPixels = 8;    // both borders
constexpr int frameHeightPixels = 34;  // caption and both borders
constexpr double minimumWidthTwips = 12000;
constexpr double minimumHeightTwips = 9000;
}  // namespace

double frmMain::outerWidthTwips() const { return twips(width() + frameWidthPixels); }
double frmMain::outerHeightTwips() const { return twips(height() + frameHeightPixels); }

void frmMain::setOuterSizeTwips(double width, double height)
{
    resize(std::max(1, px(width) - frameWidthPixels), std::max(1, px(height) - frameHeightPixels));
    // a hidden window gets its resize event only when it is shown; the controls follow at once
    if (!isVisible()) layoutMainWindow();
}

void frmMain::layoutMainWindow()
{
    if (isMinimized()) return;
    // the window system keeps the window from being dragged smaller; the checks below mend a size set
    // by the program
    setMinimumSize(px(minimumWidthTwips) - frameWidthPixels, px(minimumHeightTwips) - frameHeightPixels);
    if (!isMaximized() && !isFullScreen()) {
        if (outerWidthTwips() < minimumWidthTwips) setOuterSizeTwips(minimumWidthTwips, outerHeightTwips());
        if (outerHeightTwips() < minimumHeightTwips) setOuterSizeTwips(outerWidthTwips(), minimumHeightTwips);
    }

    auto W = [this] { return outerWidthTwips(); };
    auto H = [this] { return outerHeightTwips(); };
    setHeightTwips(List1, H() - 5980);
    setWidthTwips(List1, W() - 345);
    setTop(ProgressBar1, H() - 1280);
    setWidthTwips(ProgressBar1, W() - 1305);
    setTop(cmdBreak, H() - 960);
    setTop(cmdPara, H() - 960);
    setTop(Label7, H() - 950);
    setWidthTwips(Label7, W() - 6780);
    setTop(lblParFile, H() - 860);
    setWidthTwips(lblParFile, W() - 6780 - 320);
    setTop(Check1, H() - 960);
    setLeft(Check1, W() - 2320);
    setTop(Command15[0], H() - 960);
    setTop(Command15[1], H() - 960);
    setTop(Label2, H() - 950);
    setTop(Text6, H() - 900);
    setWidthTwips(Frame11, W() - 315);
    setHeightTwips(Frame11, H() - 5595);
    setWidthTwips(Label13, W() - 585);
    setHeightTwips(Label13, H() - 5955);
    setLeft(Command14, W() - 600);
    setTop(Command14, H() - 960);
    setTop(Command17, H() - 1310);
    setWidthTwips(Picture1, W());
    setHeightTwips(Picture1, H());
    laidOut_ = true;
}
