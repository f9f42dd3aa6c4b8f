// The parameter analysis of the main window: its panel over the whole window (the rectangle of the nodes,
// the zone map with its clickable zone numbers), and the run that loads a parameter file, writes the nodes
// inside the rectangle to the work file "temp", runs the latitude/longitude engine over them into "temp2"
// on the locked window, turns the listing into the analysis picture and delivers it as a UTF-8 KML file.
//
// The node extraction and the picture are batch/param_analysis.h; this file holds the window's part:
// the controls, the presets of the engine options, the lock and the reports. Every failure after the file
// dialog is reported (the work folder's own texts for a full disk and a missing path), with the pointer
// restored and the run files closed; the analysis goes on only with a grid that was loaded completely.
#include "mainwindow/frmMain.h"

#include "batch/dispatch.h"
#include "batch/file_engine.h"
#include "batch/kml_writer.h"
#include "batch/param_analysis.h"
#include "core/current_point.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "widgets/input_boxes.h"
#include "widgets/option_groups.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "mainwindow/data/zone_table.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/readers.h"
#include "runtime/textfile.h"
#include "runtime/undo_on_escape.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <array>
#include <functional>
#include <optional>
#include <utility>

using namespace mainwindow;
using namespace widgets;

namespace {

const char* const analysisStopCaption = "解析中止(&J)";
const char* const runStopCaption = "処理中止(&J)";

// The zone map of the panel: the main window's zone map drawn larger, its top-left corner and scale.
constexpr double mapLeft = 4560;
constexpr double mapTop = 120;
constexpr double mapScale = 1.8;
// The zone's "+" marker of the main window's map is a 21-pixel box; the origin is its centre.
constexpr double markerCentre = 157;
constexpr double zoneLabelWidth = 375;
constexpr double zoneLabelHeight = 255;

// Twips on the panel of a place in twips on the main window's zone map.
double panelX(double mapTwips) { return mapLeft + mapScale * mapTwips; }
double panelY(double mapTwips) { return mapTop + mapScale * mapTwips; }

// A label that acts on a click, as the zone numbers do.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// The background: the zone map with each zone's origin marked and the origins' latitudes drawn across
// it, labelled in degrees and minutes, and the origins' meridians marked by arrows at the top.
QPixmap zoneOriginMap()
{
    const QPixmap base(":/zonemap.png");
    const int w = px(mapScale * twips(base.width()));
    const int h = px(mapScale * twips(base.height()));
    QPixmap pm(w, h);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(QRect(0, 0, w, h), base);
    QFont f = windowFont();
    f.setPixelSize(10);
    p.setFont(f);

    const auto& zones = zoneTable();
    QList<int> latitudesDrawn;
    QList<int> longitudesDrawn;
    for (const ZoneEntry& z : zones) {
        const int x = px(mapScale * (z.markerLeft + markerCentre));
        const int y = px(mapScale * (z.markerTop + markerCentre));
        const int lat = static_cast<int>(zoneItemLatitude(z.item));
        const int lon = static_cast<int>(zoneItemLongitude(z.item));
        if (!latitudesDrawn.contains(lat)) {
            latitudesDrawn << lat;
            p.setPen(QPen(QColor(90, 120, 170), 1, Qt::DashLine));
            p.drawLine(0, y, w, y);
            p.setPen(QColor(40, 60, 110));
            p.drawText(QPoint(2, y - 2), QString("%1°%2′").arg(lat / 10000).arg(lat / 100 % 100, 2, 10, QChar('0')));
        }
        if (!longitudesDrawn.contains(lon)) {
            longitudesDrawn << lon;
            p.setPen(QPen(QColor(90, 120, 170), 1));
            p.drawLine(x, 0, x, 8);
            p.drawLine(x, 8, x - 3, 4);
            p.drawLine(x, 8, x + 3, 4);
        }
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(x - 4, y, x + 4, y);
        p.drawLine(x, y - 4, x, y + 4);
    }
    p.setPen(QColor(40, 60, 110));
    p.drawText(QRect(0, h - 16, w - 4, 14), Qt::AlignRight, "＋：平面直角座標系の原点");
    return pm;
}

// The sample picture beside the legend: a pin and the balloon Google Earth shows for it.
QPixmap samplePicture(int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(QColor(60, 90, 60));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(QColor(120, 120, 120));
    const QRect balloon(8, 8, width - 16, height * 3 / 5);
    p.drawRoundedRect(balloon, 6, 6);
    QFont f = windowFont();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(balloon.adjusted(8, 6, -4, -4), Qt::AlignLeft | Qt::AlignTop,
               "3次ﾒｯｼｭｺｰﾄﾞ　52360022\nB = 34.683333　L = 136.025000\nX = -146049.670　Y = 2290.459\n"
               "（ X , Y は  6系で計算 ）\ndx = 298.367　dy = -255.913　S = 393.083");
    const QPoint pin(width / 2, height - 16);
    p.setPen(QPen(QColor(20, 40, 160), 2));
    p.drawLine(pin, pin - QPoint(0, 22));
    p.setBrush(QColor(40, 90, 230));
    p.drawEllipse(pin - QPoint(0, 28), 8, 8);
    return pm;
}

QLabel* panelLabel(QWidget* parent, const QString& text, double l, double t, double w, double h = 255)
{
    QLabel* lb = caption(parent, text, l, t, w, h);
    lb->setWordWrap(true);
    return lb;
}

}  // namespace

void frmMain::buildAnalysisPanel()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    Picture1->setAutoFillBackground(true);
    Picture1->hide();
    Picture1->setEnabled(false);

    analysisMap = new QLabel(Picture1);
    analysisMap->setPixmap(zoneOriginMap());
    analysisMap->move(px(mapLeft), px(mapTop));
    analysisMap->adjustSize();

    Option9[0] = new QRadioButton("緯度・経度(ddd.mmss)", Picture1);
    place(Option9[0], 120, 120, 2175, 255);
    Option9[1] = new QRadioButton("平面直角座標", Picture1);
    place(Option9[1], 2400, 120, 1455, 255);
    Option9[0]->setChecked(true);

    Label1[15] = panelLabel(Picture1, "矩形の対角の緯度・経度を指定してください。", 240, 420, 3855);
    Label1[18] = panelLabel(Picture1, "緯度", 720, 680, 1335);
    Label1[19] = panelLabel(Picture1, "経度", 2160, 680, 1335);
    Label1[18]->setAlignment(Qt::AlignCenter);
    Label1[19]->setAlignment(Qt::AlignCenter);
    Label1[16] = panelLabel(Picture1, "右上", 120, 920, 615);
    Label1[17] = panelLabel(Picture1, "左下", 120, 1250, 615);
    const double boxes[4][2] = {{720, 880}, {2160, 880}, {720, 1200}, {2160, 1200}};
    for (size_t i = 0; i < Text10.size(); ++i) {
        Text10[i] = new QLineEdit(Picture1);
        place(Text10[i], boxes[i][0], boxes[i][1], 1335, 270);
        Text10[i]->setAlignment(Qt::AlignCenter);
    }
    Label1[14] = panelLabel(Picture1, "入力がない場合は、全点出力します。", 240, 1560, 3495);
    Label1[20] = panelLabel(Picture1, "現在の座標系：", 240, 1920, 1500);
    Label1[21] = panelLabel(Picture1, QString(), 1755, 1845, 600, 375);
    QFont large = windowFont();
    large.setPixelSize(22);
    large.setBold(true);
    Label1[21]->setFont(large);
    Label1[21]->setStyleSheet("color: rgb(255, 255, 0); background: rgb(0, 0, 128);");
    Label1[21]->setAlignment(Qt::AlignCenter);
    Label1[22] = panelLabel(Picture1, "赤字の座標系番号をクリックすると座標系を変更することができます。", 240, 2160,
                            3495, 495);
    Command21[0] = new QPushButton("実行", Picture1);
    place(Command21[0], 120, 2640, 1335, 375);
    Command21[1] = new QPushButton("取消", Picture1);
    place(Command21[1], 1560, 2640, 1335, 375);
    for (QPushButton* b : Command21) b->setAutoDefault(false);
    Check7 = new QCheckBox("実行後、Google Earth で開く", Picture1);
    place(Check7, 120, 3075, 2775, 255);
    Label1[24] = panelLabel(Picture1,
                            "※ Google Earth がインストールされ、KMLファイルが関連付けられている必要があります。",
                            240, 3360, 2790, 615);

    const auto& zones = zoneTable();
    for (size_t i = 0; i < Label3.size(); ++i) {
        const ZoneEntry& z = zones[i];
        const int index = static_cast<int>(i);
        auto* lb = new ClickLabel(QString::number(index + 1), Picture1, [this, index] { selectZoneFromPanel(index); });
        // just right of the zone's origin, level with it
        place(lb, panelX(z.markerLeft + markerCentre) + 75, panelY(z.markerTop + markerCentre) - zoneLabelHeight / 2,
              zoneLabelWidth, zoneLabelHeight);
        QFont bold = windowFont();
        bold.setBold(true);
        lb->setFont(bold);
        lb->setStyleSheet("color: rgb(255, 0, 0);");
        lb->setCursor(Qt::PointingHandCursor);
        lb->setToolTip(QString("%1系").arg(index + 1));
        Label3[i] = lb;
    }

    Label1[23] = panelLabel(Picture1,
                            "パラメータ解析の手順\n"
                            "1. パラメータファイルの3次メッシュコードを緯度・経度に変換します。\n"
                            "2. その緯度・経度を同じパラメータで変換します。\n"
                            "3. 変換前後の平面直角座標とその差を計算します。\n"
                            "4. 結果を Google Earth 用の KML ファイルとして保存します。",
                            6960, 5880, 4455, 1455);
    Label1[23]->setStyleSheet("color: rgb(0, 0, 128);");
    Label1[23]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label4[0] = panelLabel(Picture1, "Google Earth 表示サンプル", 12120, 120, 3000);
    Image2 = new QLabel(Picture1);
    place(Image2, 12120, 420, 3600, 2400);
    Image2->setPixmap(samplePicture(Image2->width(), Image2->height()));
    Label4[1] = panelLabel(Picture1,
                           "B,L：変換前の緯度・経度(dd.dddddd)\nX,Y：変換前の平面直角座標値\n"
                           "dx：変換後x － 変換前x\ndy：変換後y － 変換前y\nS：√(dx^2 + dy^2)",
                           12120, 2940, 3600, 1335);
    Label4[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmMain::connectAnalysisHandlers()
{
    connect(Command9, &QPushButton::clicked, this, [this] { openAnalysisPanel(); });
    for (int i = 0; i < 2; ++i) {
        onChosen(Option9[static_cast<size_t>(i)], this, [this, i] { setCornerMode(i); });
        connect(Command21[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { runParAnalysis(i); });
    }
    auto* boxes = new widgets::InputBoxes(this);
    boxes->add(Text10[0], {.enter = [this] { return Text10[1]; }});
    boxes->add(Text10[1], {.enter = [this] { return Text10[2]; }});
    boxes->add(Text10[2], {.enter = [this] { return Text10[3]; }});
    boxes->add(Text10[3], {.enter = [this] { return Command21[0]; }});
}

// ------------------------------------------------------------------------------- the panel

void frmMain::openAnalysisPanel()
{
    Label1[21]->setText(" " + QString::number(core::zoneNo));
    Picture1->show();
    Picture1->raise();
    Picture1->setEnabled(true);
    Text10[0]->setFocus();
}

void frmMain::selectZoneFromPanel(int index)
{
    cmbPara->setCurrentIndex(index);
    Label1[21]->setText(" " + QString::number(core::zoneNo));
}

void frmMain::setCornerMode(int index)
{
    if (index == 0) {
        Label1[15]->setText("矩形の対角の緯度・経度を指定してください。");
        Label1[18]->setText("緯度");
        Label1[19]->setText("経度");
    } else {
        Label1[15]->setText("矩形の対角の平面直角座標を指定してください。");
        Label1[18]->setText("Ｘ座標");
        Label1[19]->setText("Ｙ座標");
    }
    Text10[0]->setFocus();
}

bool frmMain::convertPlaneCorners()
{
    // both corners converted before either is written back: a refused corner leaves all four boxes as
    // typed, still in plane coordinates, so that the user corrects one box and runs again
    std::array<std::optional<QString>, 4> converted;
    for (size_t corner : {size_t{0}, size_t{2}}) {
        QLineEdit* xBox = Text10[corner];
        QLineEdit* yBox = Text10[corner + 1];
        const std::string xText = s(xBox->text());
        const std::string yText = s(yBox->text());
        if (xText.empty() && yText.empty()) continue;
        core::PointSide& side = core::curPoint.side[2];
        QLineEdit* faulty = xText.empty() ? yBox : xBox;
        bool ok = false;
        try {
            // the box that is no number is the one to correct
            if (!xText.empty()) rt::strictNumber(xText);
            faulty = yText.empty() ? xBox : yBox;
            if (!yText.empty()) rt::strictNumber(yText);
            faulty = xText.empty() ? yBox : xBox;
            side.x = xText.empty() ? "0" : xText;
            side.y = yText.empty() ? "0" : yText;
            ok = core::calcXy2blPlain(2);
        } catch (const rt::RuntimeError&) {
            ok = false;
        }
        if (!ok) {
            platform::msgBox(core::inputCheckMessage, platform::MsgButtons::Ok, platform::MsgIcon::None,
                             platform::current().programInfo().exeName);
            faulty->setFocus();
            return false;
        }
        // packed ddmmss.sssss to ddd.mmss
        if (!xText.empty()) converted[corner] = q(rt::strText(rt::leadingNumber(side.latText) / 10000));
        if (!yText.empty()) converted[corner + 1] = q(rt::strText(rt::leadingNumber(side.lonText) / 10000));
    }
    for (size_t i = 0; i < converted.size(); ++i)
        if (converted[i]) Text10[i]->setText(*converted[i]);
    return true;
}

// ------------------------------------------------------------------------------- the run

void frmMain::runParAnalysis(int index)
{
    if (index == 1) {
        Picture1->hide();
        Picture1->setEnabled(false);
        return;
    }
    if (runActive_) return;
    if (!rt::folderExists(core::workFolder)) {
        core::showWorkFolderMissing(core::workFolder);
        return;
    }
    try {
        for (const char* name : {"temp", "temp2"}) rt::removeIfPresent(core::workFilePath(name));
    } catch (const rt::RuntimeError& e) {
        core::showWorkFolderError(e.number(), core::errNumberMessage(e.description(), e.number()));
        return;
    }
    if (Option9[1]->isChecked() && !convertPlaneCorners()) return;
    chooseOption(Option9[0], [this] { setCornerMode(0); });

    runActive_ = true;
    const auto runEnds = qScopeGuard([this] {
        runActive_ = false;
        cmdBreak2->setText(runStopCaption);
    });
    // an error that none of the steps' handlers catches ends the run as a failed step does; an exit asked for
    // during the run goes with it, so that no later run ends the program
    const rt::UndoOnEscape abandon([this] {
        exitAfterRun_ = false;
        platform::current().setBusyCursor(false);
        cmdBreak->hide();
    });
    try {
        parAnalysisSteps();
    } catch (const rt::RuntimeError& e) {
        // the run's files are closed by now: they live in the steps
        platform::current().setBusyCursor(false);
        cmdBreak->hide();
        core::showWorkFolderError(e.number(), core::errNumberMessage(e.description(), e.number()));
    }
    if (exitAfterRun_) {
        exitAfterRun_ = false;
        saveStateAndWorkFiles();
        endProgram();
    }
}

void frmMain::parAnalysisSteps()
{
    platform::CommonDialog dialog = parFileOpenDialog();
    if (!platform::showOpen(dialog)) {  // no file chosen: the run ends without a message
        cmdBreak->hide();
        return;
    }
    const std::string chosen = dialog.fileName;

    core::elevationMode = 0;
    rt::TextFileReader held(chosen);  // a file that cannot be read ends the run here
    Picture1->hide();
    Picture1->setEnabled(false);
    Check1->setChecked(false);
    const bool loaded = loadChosenParFile(chosen);
    cmdBreak->hide();
    // a refused file (the loader has said why) or a stopped load leaves the grid that was there
    if (!loaded) return;
    Check1->setChecked(true);
    held.close();

    {
        rt::TextFileReader parFile(chosen);
        rt::TextFileWriter nodeFile(core::workFilePath("temp"), rt::TextFileWriter::Mode::Output);
        platform::current().setBusyCursor(true);
        const batch::AnalysisRectangle rect = batch::rectangleFromBoxes(
            s(Text10[0]->text()), s(Text10[1]->text()), s(Text10[2]->text()), s(Text10[3]->text()));
        batch::extractNodes(parFile, nodeFile, rect);
        parFile.close();
        nodeFile.close();
    }

    presetAnalysisOptions();
    cmdBreak2->setText(analysisStopCaption);
    if (!bl2blxy()) return;
    makeXML();
    const std::optional<std::string> saved = batch::deliverMainKml();
    if (Check7->isChecked() && saved && !platform::openFile(*saved)) core::showOpenFailed(*saved);
    cmdBreak2->setText(runStopCaption);
}

void frmMain::presetAnalysisOptions()
{
    using core::CoordinateRoute;
    chkInv->setChecked(false);
    chooseOption(optBl, [this] { selectRoute(CoordinateRoute::BlToBlAndXy); });
    chooseOption(Option1[0], [this] { selectSaveFormat(0); });
    Check2->setChecked(false);
    Text4[0]->setText(QString());
    Text4[1]->setText(QString());
    Text7[4]->setText("1");
    Check3->setChecked(false);
    Text5[0]->setText(QString());
    Text5[1]->setText(QString());
    Frame8->setEnabled(true);
    chooseOption(Option2[1], [this] { selectNumberFormat(0, 1); });
    chooseOption(Option3[1], [this] { selectNumberFormat(1, 1); });
    chooseOption(Option4[2], [this] { selectNumberFormat(2, 2); });
    chooseOption(Option5[2], [this] { selectNumberFormat(3, 2); });
    chooseOption(optR, [this] { selectDatumMethod(core::DatumMethod::RegionalOnly); });
    Combo2->setCurrentIndex(0);
    chooseOption(Option6[0], [this] { selectDelimiter(0); });
    const char* const columns[] = {"3", "1", "2", "1"};
    for (size_t i = 0; i < 4; ++i) Text7[i]->setText(columns[i]);
    Text8[0]->setText("#");
    for (size_t i = 1; i < Text8.size(); ++i) Text8[i]->setText(QString());
    Check9[0]->setChecked(false);
    Check9[1]->setChecked(false);
    Text1->setText("TKY2JGD・PatchJGD形式");
    Frame8->setEnabled(false);
}

bool frmMain::bl2blxy()
{
    core::runStopped = false;
    const auto endRun = [this] {
        platform::current().setBusyCursor(false);
        unlockMainForm();
        Command14->setEnabled(true);
        cmdBreak2->hide();
        ProgressBar1->setValue(0);
        applyListRule();
    };
    // an error that none of the handlers below catches ends the run as a failed one, also one that comes
    // as the window is locked for it
    const rt::UndoOnEscape abandon([&] {
        if (core::runStopped) {
            endStoppedRun();
        } else {
            endRun();
        }
    });
    ProgressBar1->setValue(0);
    lockMainForm();
    core::batchMode = 1;
    Command14->setEnabled(false);
    cmdBreak2->show();
    cmdBreak2->setFocus();
    platform::current().setBusyCursor(true);

    rt::TextFileWriter out;
    try {
        const std::string nodePath = core::workFilePath("temp");
        const std::string listingPath = core::workFilePath("temp2");
        out.open(listingPath, rt::TextFileWriter::Mode::Output);
        const core::BatchOptions options = batchOptions();
        const bool shifted = options.conversionKind == core::ConversionKind::DatumChange ||
                             options.conversionKind == core::ConversionKind::CrustalCorrection;
        const batch::EngineRow* row =
            shifted ? batch::findEngine(options.conversionKind, core::CoordinateRoute::BlToBlAndXy) : nullptr;
        batch::RunResult result;
        if (row != nullptr && row->engine != nullptr)
            result = runEngine(row->engine, options, nodePath, rt::FileOrigin::Program, out, -1);
        if (result.end == batch::RunEnd::Stopped || core::runStopped) {
            // the stop button has asked; "temp" stays, as its caption says
            ProgressBar1->setValue(0);
            endStoppedRun();
            return false;
        }
        out.close();
        endRun();
        return true;
    } catch (const rt::RuntimeError& e) {
        const bool stopped = core::runStopped;
        try {
            out.close();
        } catch (const rt::RuntimeError&) {
            // the listing is given up: its error is not the one to report
        }
        if (stopped) {
            ProgressBar1->setValue(0);
            endStoppedRun();
            return false;
        }
        platform::current().setBusyCursor(false);
        core::showWorkFolderError(e.number(), core::errNumberMessage(e.description(), e.number()));
        endRun();
        core::runStopped = true;
        return false;
    }
}

void frmMain::makeXML()
{
    if (core::runStopped) return;
    batch::makeAnalysisKml(core::workFolder, static_cast<int>(core::zoneNo));
}
