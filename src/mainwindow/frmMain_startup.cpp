// Start-up: from the single-instance check to the stores of online maps and extraction patterns. The
// steps run in a fixed order, because each relies on what the earlier ones and their handlers left.
#include "mainwindow/frmMain.h"

#include "core/ellipsoid.h"
#include "core/grid_view.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "mainwindow/dir_controls.h"
#include "mainwindow/data/map_record.h"
#include "mainwindow/data/pattern_record.h"
#include "mainwindow/data/startup_settings.h"
#include "widgets/twips.h"
#include "mainwindow/data/zone_table.h"
#include "output/print_settings.h"
#include "platform/platform.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

using namespace mainwindow;
using namespace widgets;

namespace {
const char* const duplicateMessage = "このアプリケーションはすでに開かれています。";

// Appends items without choosing one: a list starts with no choice, so that choosing its first item
// later counts as a change and runs the list's handler.
void appendQuietly(QComboBox* combo, const QStringList& items)
{
    const QSignalBlocker blocker(combo);
    const int before = combo->currentIndex();
    combo->addItems(items);
    combo->setCurrentIndex(before);
}

// Whether the saved top left lies on one of the screens; a rectangle saved on a screen that is gone
// would open the window out of reach.
bool onSomeScreen(const QPoint& topLeft)
{
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().contains(topLeft)) return true;
    return false;
}

// The stored rectangle (outer size, frame and caption included) brought inside the available area of
// the screen it starts on: no larger than that area, and moved in where it sticks out. A hand-edited
// size would otherwise open a window whose bottom strip lies off the screen. The layout's minimum size
// still holds on a screen smaller than the designed window.
QRect keptOnScreen(const QPoint& topLeft, double widthTwips, double heightTwips)
{
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area =
        screen ? screen->availableGeometry() : QRect(topLeft, QSize(px(designWidthTwips), px(designHeightTwips)));
    // bounded in twips first, so that no stored number is too large for a pixel count
    QRect kept(topLeft, QSize(px(std::min(widthTwips, twips(area.width()))),
                              px(std::min(heightTwips, twips(area.height())))));
    kept.moveLeft(std::max(area.left(), std::min(kept.left(), area.right() + 1 - kept.width())));
    kept.moveTop(std::max(area.top(), std::min(kept.top(), area.bottom() + 1 - kept.height())));
    return kept;
}

std::vector<std::string> readLinesSoFar(const std::string& path, bool& failed);
}  // namespace

bool frmMain::loadMainWindow()
{
    platform::Platform& host = platform::current();
    // 1. one copy only
    if (!host.acquireSingleInstance()) {
        platform::msgBox(duplicateMessage, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, "重複起動禁止");
        return false;
    }
    const platform::ProgramInfo info = host.programInfo();
    programFolder_ = info.folder;
    QDir().mkpath(q(programFolder_));  // the first start makes the program folder

    // 2. caption
    setWindowTitle(QString("Tolv TOOL Ver.%1.%2.%3").arg(info.major).arg(info.minor).arg(info.revision));

    // 3. the built-in online map, 4. the built-in extraction pattern
    for (const std::string& line : builtInMapRecord()) List2 << q(line);
    appendQuietly(Combo1, {q(builtInMapRecord()[0])});
    List3 << builtInPattern;
    appendQuietly(Combo2, {q(patternName(builtInPattern))});

    // 5. window rectangle; the default centres the window in its designed size
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    const float centreLeft = static_cast<float>((twips(screen.width()) - designWidthTwips) / 2);
    const float centreTop = static_cast<float>((twips(screen.height()) - designHeightTwips) / 2);
    const StartupSettings saved = readStartupSettings(programFolder_, centreLeft, centreTop);
    QPoint topLeft(px(saved.mainLeft), px(saved.mainTop));
    if (!onSomeScreen(topLeft)) topLeft = QPoint(px(centreLeft), px(centreTop));
    const QRect outer = keptOnScreen(topLeft, saved.mainWidth, saved.mainHeight);
    move(outer.topLeft());
    setOuterSizeTwips(twips(outer.width()), twips(outer.height()));
    layoutMainWindow();

    // 6. zone list
    QStringList zones;
    for (const ZoneEntry& z : zoneTable()) zones << z.item;
    appendQuietly(cmbPara, zones);

    // 7. settings
    core::parFileName = saved.parFile;
    core::parPath = saved.parFileFull;
    core::zoneNo = saved.kei;
    core::inXyDecimals = saved.inXY;
    core::outXyDecimals = saved.outXY;
    core::inBlFormat = saved.inBL;
    core::outBlFormat = saved.outBL;
    output::printOffsetY = saved.py;
    output::printOffsetX = saved.px;
    output::printLines = saved.pn;
    output::printFont = saved.pf;
    output::printFontSize = saved.ps;

    // 8. work folder; a stored folder that is gone gives way to the program folder, and so does another live
    // instance's work-file folder or a folder inside one, as a choice of it in the folder tree is refused
    const WorkFolderChoice work = chooseWorkFolder(saved.tmp, programFolder_,
                                                   rt::folderExists(saved.tmp) && !core::isInSessionFolder(saved.tmp));
    Check6->setChecked(work.programFolder);
    core::workFolder = work.folder;
    Label6->setText(q(folderLabelText(core::workFolder)));
    Drive1->setDrive(q(core::workFolder));
    Dir1->setPath(q(core::workFolder));

    // 9. datum-change method
    if (const auto method = core::datumMethodFromKey(saved.opt)) {
        if (*method == core::DatumMethod::RegionalOnly) optR->setChecked(true);
        else if (*method == core::DatumMethod::All3Par) opt3->setChecked(true);
        else optR3->setChecked(true);
    }

    // 10. print settings
    Label19[0]->setText(q(output::printFont));
    Label19[1]->setText(q(output::printFontSize));
    Text2[0]->setText(q(saved.py));
    Text2[1]->setText(q(saved.px));
    Text2[2]->setText(q(saved.pn));

    // 11. number formats
    Option2[static_cast<size_t>(core::inXyDecimals)]->setChecked(true);
    Option3[static_cast<size_t>(core::outXyDecimals)]->setChecked(true);
    Option4[static_cast<size_t>(core::inBlFormat)]->setChecked(true);
    Option5[static_cast<size_t>(core::outBlFormat)]->setChecked(true);

    // 12. zone
    cmbPara->setCurrentIndex(core::zoneNo - 1);
    cmdBreak->show();
    keiset();

    // 13. parameter file; from here on the core shows its work and reads its options on this window
    core::setGridView(this);
    core::setLiveOptionsView(this);
    core::parPathPrev = core::parPath;
    if (core::loadParFile(core::parPath).empty()) optWork[2]->setChecked(true);
    lblParFile->setToolTip(q(core::parPath));

    // 14. ellipsoids, only now: nothing before converts coordinates
    core::fillEllipsoids();

    // 15 to 17
    mapReady = 0;
    readMapStore(saved.map);
    readPatternStore(saved.pat);
    return true;
}

namespace {
// Reads the lines of a store file; an error keeps the lines read before it.
std::vector<std::string> readLinesSoFar(const std::string& path, bool& failed)
{
    std::vector<std::string> lines;
    failed = false;
    try {
        rt::TextFileReader reader(path);
        std::string line;
        while (reader.readLine(line)) lines.push_back(line);
    } catch (...) {
        failed = true;
    }
    return lines;
}
}  // namespace

void frmMain::readMapStore(int savedIndex)
{
    const std::string path = rt::joinPath(programFolder_, mapFileName);
    if (!rt::fileExists(path)) {
        Combo1->setCurrentIndex(0);
        return;
    }
    bool failed = false;
    std::vector<std::string> lines = readLinesSoFar(path, failed);
    mapStoreUnread = failed;
    // Only whole records: the lines of a record cut short at the end (a file broken off, or read only in
    // part) would otherwise stand as the first fields of the next record registered. They are kept
    // aside and written back after the whole records.
    const size_t whole = lines.size() - lines.size() % mapRecordLines;
    QStringList names;
    for (size_t n = 0; n < lines.size(); ++n) {
        if (n >= whole) {
            mapStoreTail_ << q(lines[n]);
            continue;
        }
        List2 << q(lines[n]);
        if (n % mapRecordLines == 0) names << q(lines[n]);
    }
    appendQuietly(Combo1, names);
    // a saved index past the list (or a file that could not be read) chooses the built-in map; for an
    // unread file the saved index stays for the next start
    choosingStandIn_ = failed;
    Combo1->setCurrentIndex(!failed && savedIndex < Combo1->count() ? savedIndex : 0);
    choosingStandIn_ = false;
}

void frmMain::readPatternStore(int savedIndex)
{
    const std::string path = rt::joinPath(programFolder_, patternFileName);
    if (!rt::fileExists(path)) {
        Combo2->setCurrentIndex(0);
        return;
    }
    bool failed = false;
    const std::vector<std::string> lines = readLinesSoFar(path, failed);
    patternStoreUnread = failed;
    QStringList names;
    for (const std::string& line : lines) {
        List3 << q(line);
        names << q(patternName(line));
    }
    appendQuietly(Combo2, names);
    choosingStandIn_ = failed;
    Combo2->setCurrentIndex(!failed && savedIndex < Combo2->count() ? savedIndex : 0);
    choosingStandIn_ = false;
    patternChoiceKept_ = failed;
}

bool frmMain::refuseUnreadStore(bool unread, const std::string& kind, const std::string& fileName) const
{
    if (!unread) return false;
    platform::msgBox(kind + "「" + rt::joinPath(programFolder_, fileName) + "」を読み込めなかったため、\r\n登録・削除できません。",
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, "エラー");
    return true;
}
