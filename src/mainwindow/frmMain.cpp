// Building the main window's controls in their designed places and states, and wiring their handlers.
#include "mainwindow/frmMain.h"

#include "mainwindow/dir_controls.h"
#include "mainwindow/list_titles.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "mainwindow/data/zone_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

// The zone map lives in the UI library's resources; a static library needs them registered by hand.
static void initMainWindowResources() { Q_INIT_RESOURCE(zonemap); }

using namespace mainwindow;
using namespace widgets;

namespace {

// Standard control heights in the design's twips, used as the defaults of the helpers below.
constexpr double rowHeight = 255;   // an option button or caption line
constexpr double boxHeight = 300;   // a text box
constexpr double listHeight = 330;  // a drop-down list
constexpr double buttonHeight = 375;

// Each helper creates its control as a child of `parent`, so Qt's parent ownership deletes it with
// the window. Coordinates are relative to that parent.
QGroupBox* frame(QWidget* parent, const QString& title, double l, double t, double w, double h)
{
    auto* f = new QGroupBox(title, parent);
    place(f, l, t, w, h);
    return f;
}

QFrame* plainFrame(QWidget* parent, double l, double t, double w, double h)
{
    auto* f = new QFrame(parent);
    place(f, l, t, w, h);
    return f;
}

QRadioButton* option(QWidget* parent, const QString& text, double l, double t, double w, double h = rowHeight)
{
    auto* o = new QRadioButton(text, parent);
    place(o, l, t, w, h);
    return o;
}

QCheckBox* checkBox(QWidget* parent, const QString& text, double l, double t, double w)
{
    auto* c = new QCheckBox(text, parent);
    place(c, l, t, w, rowHeight);
    return c;
}

QPushButton* button(QWidget* parent, const QString& text, double l, double t, double w, double h = buttonHeight)
{
    auto* b = new QPushButton(text, parent);
    place(b, l, t, w, h);
    // Every button starts with auto-default off; the one default button, Command13, is set
    // explicitly in buildOptionsPage.
    b->setAutoDefault(false);
    return b;
}

QPushButton* toggleButton(QWidget* parent, const QString& text, double l, double t, double w, double h)
{
    QPushButton* b = button(parent, text, l, t, w, h);
    b->setCheckable(true);
    return b;
}

QLineEdit* textBox(QWidget* parent, double l, double t, double w, int maxLength = 0, const QString& text = {})
{
    auto* e = new QLineEdit(text, parent);
    place(e, l, t, w, boxHeight);
    // A maxLength of 0 leaves the edit's own limit in place.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QLabel* label(QWidget* parent, const QString& text, double l, double t, double w, double h = rowHeight)
{
    return caption(parent, text, l, t, w, h);
}

QLabel* sunkenLabel(QWidget* parent, const QString& text, double l, double t, double w, double h = rowHeight)
{
    QLabel* lb = caption(parent, text, l, t, w, h);
    lb->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return lb;
}

// The picture of the notice panel: the program's name on a quiet background.
QPixmap noticePicture(int width, int height)
{
    QPixmap pm(width, height);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(232, 240, 250));
    g.setColorAt(1, QColor(200, 216, 236));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(40, 60, 110));
    QFont f = windowFont();
    // Font sizes follow the picture's height in whole pixels. For a picture 89 pixels high, the
    // title gets 89 / 3 = 29 pixels and the subtitle 89 / 7 = 12.
    f.setPixelSize(height / 3);
    f.setBold(true);
    p.setFont(f);
    // The title is centred in the top two thirds. The subtitle's band starts at three fifths of
    // the height, so the two bands overlap slightly.
    p.drawText(QRect(0, 0, width, height * 2 / 3), Qt::AlignCenter, "Tolv TOOL 4");
    f.setPixelSize(height / 7);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, height * 3 / 5, width, height / 3), Qt::AlignCenter, "平面直角座標・緯度経度 変換ツール");
    return pm;
}

}  // namespace

// Later builders place controls inside frames made by earlier ones; buildWorkFolderFrame, for
// example, puts Frame22 inside buildOptionsPage's Frame8. So the build order matters, and handlers
// are connected only once every control exists.
frmMain::frmMain(QWidget* parent) : QWidget(parent)
{
    // The resources must be registered before buildZonePanel loads ":/zonemap.png"; an
    // unregistered resource gives an empty pixmap.
    initMainWindowResources();
    setFont(windowFont());
    setObjectName("frmMain");
    buildZonePanel();
    buildKindFrame();
    buildDetailPanel();
    buildSaveAndAidFrames();
    buildCommandBarAndInputs();
    buildBottomStrip();
    buildOptionsPage();
    buildWorkFolderFrame();
    buildMapPanel();
    buildNoticePanel();
    buildAnalysisPanel();
    setOuterSizeTwips(12000, 9000);
    connectHandlers();
    connectConversionHandlers();
    connectFormatConv();
}

frmMain::~frmMain()
{
    disconnectConversionHandlers();
    disconnectFormatConv();
    delete toolWindow_;  // a tool still open holds on to this window
    // The shared state is cleared only where it still refers to this window, so another window
    // that has registered itself since is left in place.
    if (core::gridView() == this) core::setGridView(nullptr);
    if (&core::liveOptions() == this) core::setLiveOptionsView(nullptr);
}

void frmMain::buildZonePanel()
{
    // Frame3 holds the zone map, the zone list and the clickable zone numbers, and every position
    // below is relative to it.
    Frame3 = frame(this, QString(), 120, 0, 4230, 3380);
    Image1 = new QLabel(Frame3);
    place(Image1, 360, 120, 3750, 3225);
    Image1->setPixmap(QPixmap(":/zonemap.png"));

    cmbPara = new QComboBox(Frame3);
    place(cmbPara, 105, 240, 2430, listHeight);
    cmbPara->setFont(fixedFont());
    cmbPara->setToolTip("平面直角座標系の系番号と原点の緯度・経度");
    Check4 = toggleButton(Frame3, "平面直角座標系", 105, 660, 1560, 345);
    Check4->setToolTip("系の適用区域を表示します。");
    Command9 = button(Frame3, "パラメータ解析", 105, 1080, 1560, 345);

    // One label per zone is placed from zoneTable, and label i shows zone i + 1. A QLabel has no
    // click signal, so the window filters each label's events.
    for (int i = 0; i < zoneCount; ++i) {
        const ZoneEntry& z = zoneTable()[static_cast<size_t>(i)];
        auto* lb = new QLabel(QString::number(i + 1), Frame3);
        // These labels use px directly, with the twips of zoneTable, and take their natural size
        // from adjustSize instead of a designed one.
        lb->move(px(z.labelLeft), px(z.labelTop));
        lb->adjustSize();
        lb->setCursor(Qt::CrossCursor);
        lb->setToolTip(QString("%1系").arg(i + 1));
        lb->installEventFilter(this);
        Label15[static_cast<size_t>(i)] = lb;
    }
    Label14 = new QLabel("＋", Frame3);
    QFont marker = windowFont();
    marker.setPixelSize(21);  // 15.75 points
    Label14->setFont(marker);
    Label14->setAlignment(Qt::AlignCenter);
    Label14->setStyleSheet("color: rgb(255, 0, 0);");
    Label14->resize(21, 21);
    // The marker starts at the map's top-left corner. Because it ignores the mouse, a click on it
    // reaches the map or number underneath.
    Label14->move(Image1->x(), Image1->y());
    Label14->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void frmMain::buildKindFrame()
{
    // optWork 0, 1, 2 and 5 are children of Frame7 and form one exclusive group. optWork 3 and 4
    // sit in Frame12, Option7 in Frame18, and the four XY/BL options in Frame14, so each of those
    // sets is exclusive only within itself.
    Frame7 = frame(this, "変換の種類", 4440, 0, 3390, 2160);
    optWork[0] = option(Frame7, "測地系の変換", 120, 240, 1380);
    optWork[1] = option(Frame7, "地殻変動の補正", 1560, 240, 1740);
    optWork[2] = option(Frame7, "平面直角座標 ⇔ 緯度・経度 変換", 120, 495, 3120);
    Frame12 = plainFrame(Frame7, 360, 750, 2880, rowHeight);
    optWork[3] = option(Frame12, "世界測地系", 0, 0, 1320);
    optWork[4] = option(Frame12, "日本測地系", 1440, 0, 1320);
    optWork[5] = option(Frame7, "ﾌｫｰﾏｯﾄ変換", 120, 1005, 1440);
    Frame18 = plainFrame(Frame7, 1680, 1005, 1560, rowHeight);
    Option7[0] = option(Frame18, "XY", 0, 0, 720);
    Option7[1] = option(Frame18, "BL", 780, 0, 720);
    Option7[0]->setToolTip("座標ﾃﾞｰﾀのﾌｫｰﾏｯﾄ変換をします。");
    Option7[1]->setToolTip("緯度・経度ﾃﾞｰﾀのﾌｫｰﾏｯﾄ変換をします。");

    Frame14 = plainFrame(Frame7, 120, 1275, 3120, 510);
    optXy = option(Frame14, "XY -> XYBL", 0, 0, 1500);
    optXy2 = option(Frame14, "XY -> XY", 1560, 0, 1500);
    optBl = option(Frame14, "BL -> BLXY", 0, 255, 1500);
    optBl2 = option(Frame14, "BL -> BL", 1560, 255, 1500);
    optXy->setToolTip(" 座標系を正しく指定してください。 ");
    optXy2->setToolTip(" 座標系を正しく指定してください。 ");
    optBl->setToolTip(" 注意!! 座標系を正しく指定してください。 ");
    optBl2->setToolTip(" 座標系の指定は不要です。 ");
    chkInv = checkBox(Frame7, "逆方向変換(世界→日本測地系)", 120, 1815, 3120);

    // The starting state is datum conversion with the world datum chosen and XY -> XYBL. The
    // crustal option, the datum pair and the XY/BL pair start disabled.
    optWork[0]->setChecked(true);
    optWork[1]->setEnabled(false);
    optWork[3]->setChecked(true);
    optWork[3]->setEnabled(false);
    optWork[4]->setEnabled(false);
    optXy->setChecked(true);
    Option7[0]->setChecked(true);
    Option7[0]->setEnabled(false);
    Option7[1]->setEnabled(false);
}

void frmMain::buildDetailPanel()
{
    fraMc = frame(this, "Bilinear補間の詳細", 7890, 0, 3885, 2160);
    // corner blocks: north-west, south-west, north-east, south-east (mesh code, value 1, value 2)
    const struct { int first; double left, top; } blocks[] = {
        {0, 30, 240}, {3, 30, 1080}, {6, 2640, 240}, {9, 2640, 1080}};
    static const char* const initial[] = {"3次ﾒｯｼｭｺｰﾄﾞ", "緯度差", "経度差"};
    for (const auto& b : blocks) {
        for (int k = 0; k < 3; ++k) {
            // Rows are 255 apart; for example, the south-west block's third label is Label1[5] at
            // top 1080 + 2 * 255 = 1590.
            QLabel* lb = label(fraMc, initial[k], b.left, b.top + k * 255, 1215);
            lb->setFont(fixedFont());
            // Blocks at left 30 are right-aligned toward the picture between the blocks, and
            // blocks at left 2640 are left-aligned toward it.
            lb->setAlignment(b.left < 1000 ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
            Label1[static_cast<size_t>(b.first + k)] = lb;
        }
    }
    picMc = plainFrame(fraMc, 1560, 360, 1000, 1000);
    picMc->setFrameStyle(QFrame::Box | QFrame::Plain);
    picMc->setStyleSheet("background: white;");
    shp1 = new QLabel(picMc);
    shp1->setStyleSheet("background: rgb(255, 0, 0); border-radius: 3px;");
    place(shp1, 450, 1020, 100, 100);
    // lblDX is centred under the 1000-square picture, and lblDY stands to its left at mid-height.
    lblDX = label(fraMc, QString(), 1560, 1380, 1000, 240);
    lblDX->setAlignment(Qt::AlignCenter);
    lblDY = label(fraMc, QString(), 1245, 720, 315);
    lblDY->setAlignment(Qt::AlignCenter);
    Label20[6] = label(fraMc, QString(), 120, 1860, 400);
    lblBdata = sunkenLabel(fraMc, QString(), 540, 1830, 1380, 270);
    Label20[4] = label(fraMc, QString(), 1980, 1860, 400);
    lblLdata = sunkenLabel(fraMc, QString(), 2400, 1830, 1380, 270);
    lblBdata->setFont(fixedFont());
    lblLdata->setFont(fixedFont());
    lblBdata->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLdata->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void frmMain::buildSaveAndAidFrames()
{
    Frame9 = frame(this, "保存形式", 4440, 2190, 3390, 1190);
    static const char* const formats[] = {"ｽﾍﾟｰｽ", "ｶﾝﾏ", "ﾀﾌﾞ", "SIMA", "APA"};
    for (int i = 0; i < 5; ++i)
        Option1[static_cast<size_t>(i)] = option(Frame9, formats[i], 120 + (i % 3) * 1020, 255 + (i / 3) * 270, 960);
    Frame2 = plainFrame(Frame9, 120, 840, 3120, rowHeight);
    // Option1 5 and 6 sit in their own plain frame, so the datum pair is exclusive apart from the
    // five formats.
    Option1[5] = option(Frame2, "日本測地系", 0, 0, 1500);
    Option1[6] = option(Frame2, "世界測地系", 1560, 0, 1500);
    Option1[0]->setChecked(true);
    Option1[6]->setChecked(true);
    Option1[5]->setEnabled(false);
    Option1[6]->setEnabled(false);

    Frame10 = frame(this, "点名入力補助", 7890, 2190, 2040, 1190);
    Check2 = checkBox(Frame10, "連番", 120, 255, 900);
    QLabel* startCaption = label(Frame10, "開始番号", 120, 570, 720);
    startCaption->setToolTip("点名入力補助の「連番」をﾁｪｯｸすると有効になります。");
    // The start-number box takes up to 6 characters, starts at 1 and starts disabled; its
    // caption's tip ties it to the Check2 sequence box.
    Text7[4] = textBox(Frame10, 900, 540, 1020, 6, "1");
    Text7[4]->setEnabled(false);
    label(Frame10, "先頭", 120, 885, 420);
    Text4[0] = textBox(Frame10, 480, 855, 510);
    label(Frame10, "末尾", 1050, 885, 420);
    Text4[1] = textBox(Frame10, 1410, 855, 510);

    Frame13 = frame(this, "データ入力補助", 9990, 2190, 1785, 1190);
    Check3 = checkBox(Frame13, "上位桁省略", 120, 255, 1560);
    Label20[23] = label(Frame13, "Ｘ座標", 120, 570, 600);
    Text5[0] = textBox(Frame13, 720, 540, 945, 15);
    Label20[24] = label(Frame13, "Ｙ座標", 120, 885, 600);
    Text5[1] = textBox(Frame13, 720, 855, 945, 15);
    Text5[0]->setEnabled(false);
    Text5[1]->setEnabled(false);
}

void frmMain::buildCommandBarAndInputs()
{
    constexpr double barTop = 3390;
    Command1 = button(this, "変換(&A)", 120, barTop, 1230);
    Command2 = button(this, "訂正(&B)", 1410, barTop, 1230);
    Command3 = button(this, "削除(&C)", 2700, barTop, 1230);
    Command4 = button(this, "保存(&E)", 3990, barTop, 1230);
    Command5 = button(this, "印刷(&F)", 5280, barTop, 1230);
    cmdIkkatsu = button(this, "一括変換(&G)", 6570, barTop, 1230);
    // cmdBreak2 has exactly cmdIkkatsu's rectangle and starts hidden, so showing one in place of
    // the other keeps the bar's layout.
    cmdBreak2 = button(this, "処理中止(&J)", 6570, barTop, 1230);
    cmdBreak2->hide();
    cmdClear = button(this, "初期化(&D)", 7860, barTop, 1230);
    Command7 = button(this, "ｵﾌﾟｼｮﾝ(&H)", 9240, barTop, 1230);
    Command6 = button(this, "終了(&X)", 10530, barTop, 1230);

    // input row: the typed point and the input side's results; below, the row count and the output side
    const QFont fixed = fixedFont();
    txtP = textBox(this, 120, 3780, 1740, 16);
    txtX = textBox(this, 1920, 3780, 1500, 16);
    txtY = textBox(this, 3480, 3780, 1500, 16);
    for (QLineEdit* e : {txtP, txtX, txtY}) {
        e->setAlignment(Qt::AlignCenter);
        e->setFont(fixed);
    }
    // Label10 0..3 continue the input row after txtY at top 3780, and 4..9 form the row below at
    // top 4080, starting under txtX. For example, Label10[4] is at 1920, 4080 and 1500 wide.
    const double columns[] = {5040, 6600, 8160, 9420, 1920, 3480, 5040, 6600, 8160, 9420};
    const double widths[] = {1500, 1500, 1200, 1050, 1500, 1500, 1500, 1500, 1200, 1050};
    for (int i = 0; i < 10; ++i) {
        QLabel* lb = sunkenLabel(this, QString(), columns[i], i < 4 ? 3780 : 4080, widths[i], boxHeight);
        lb->setFont(fixed);
        lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label10[static_cast<size_t>(i)] = lb;
    }
    Label10[11] = label(this, "日本測地系", 10530, 3780, 1230, boxHeight);
    Label10[12] = label(this, "世界測地系", 10530, 4080, 1230, boxHeight);
    Label10[25] = label(this, QString(), 120, 4080, 1740, boxHeight);
    Label10[25]->setAlignment(Qt::AlignCenter);
    // The titles sit just above the list with the same fixed font, left edge and width, so they
    // line up with the list's text columns. Plain text keeps their runs of blanks, which rich text
    // would collapse.
    Label5 = label(this, xyListTitles, 120, 4380, 11655, 210);
    Label5->setFont(fixed);
    Label5->setTextFormat(Qt::PlainText);

    List1 = new QListWidget(this);
    place(List1, 120, 4620, 11655, 3020);
    List1->setFont(fixed);
    // Uniform item sizes let the list skip measuring each row, which matters for a long point
    // list.
    List1->setUniformItemSizes(true);
}

void frmMain::buildBottomStrip()
{
    // The strip is laid out from the design's bottom and right edges. For example, the progress
    // bar's top is 9000 - 1280 = 7720 and its width is 12000 - 1305 = 10695.
    constexpr double H = 9000, W = 12000;
    Command17 = button(this, "転送(&L)", 120, H - 1310, 900, 300);
    Command17->setToolTip("ﾘｽﾄﾎﾞｯｸｽの内容を指定の保存形式でｸﾘｯﾌﾟﾎﾞｰﾄﾞへ転送します。");
    ProgressBar1 = new QProgressBar(this);
    place(ProgressBar1, 1080, H - 1280, W - 1305, 240);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Command15[0] = button(this, "▽", 100, H - 960, 450);
    Command15[1] = button(this, "△", 580, H - 960, 450);
    Label2 = sunkenLabel(this, QString(), 1080, H - 950, 1560, 360);
    // Text6 lies inside Label2's sunken border, 40 twips in from each side and with no frame of
    // its own, so the pair reads as one sunken box.
    Text6 = textBox(this, 1120, H - 900, 1480);
    Text6->setFrame(false);
    cmdPara = button(this, "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ(&I)", 2700, H - 960, 1650);
    // cmdBreak takes cmdPara's exact place and starts hidden, as cmdBreak2 does for cmdIkkatsu.
    cmdBreak = button(this, "中止(&K)", 2700, H - 960, 1650);
    cmdBreak->hide();
    Label7 = sunkenLabel(this, QString(), 4440, H - 950, W - 6780, 360);
    // lblParFile is a plain label lying inside Label7's sunken panel, which runs from 4440 to
    // 12000 - 2340 = 9660.
    lblParFile = label(this, QString(), 4600, H - 860, 4900, 210);
    Check1 = toggleButton(this, "詳細", W - 2320, H - 960, 1680, buttonHeight);
    Command14 = button(this, "？", W - 600, H - 960, 375);

    // Frame11 starts hidden and covers the list area: its top is 4590 against the list's 4620, and
    // its bottom is 4590 + 3405 = 7995 against 7640. The window filters Label13's events, and its
    // tip says a click hides it.
    Frame11 = frame(this, QString(), 120, 4590, W - 315, H - 5595);
    Frame11->setAutoFillBackground(true);
    Label13 = label(Frame11, QString(), 120, 240, W - 585, H - 5955);
    Label13->setWordWrap(true);
    Label13->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label13->setToolTip("クリックで非表示");
    Label13->setFont(fixedFont());
    Label13->installEventFilter(this);
    Frame11->hide();
}

void frmMain::buildOptionsPage()
{
    // Frame8, the options page, starts at the zone panel's corner and height and spans 11680 wide.
    // It starts hidden, and its filled background hides the zone, kind and detail frames beneath
    // it when it is shown.
    Frame8 = plainFrame(this, 120, 0, 11680, 3380);
    Frame8->setFrameStyle(QFrame::Box | QFrame::Raised);
    Frame8->setAutoFillBackground(true);
    Frame8->hide();

    frm0 = frame(Frame8, "日本測地系⇔世界測地系 の変換方法", 120, 60, 3960, 1560);
    // The texts of optR3 and optR each hold a line break, so those two options are 450 high,
    // against 270 for the one-line opt3.
    optR3 = option(frm0, "「地域毎のﾊﾟﾗﾒｰﾀ」で変換する。その\nﾊﾟﾗﾒｰﾀがない所は「3ﾊﾟﾗﾒｰﾀ」で変換する。", 120, 255, 3780, 450);
    optR = option(frm0, "「地域毎のﾊﾟﾗﾒｰﾀ」で変換する。\nそのﾊﾟﾗﾒｰﾀがない所は変換しない。", 120, 735, 3780, 450);
    opt3 = option(frm0, "すべて「３ﾊﾟﾗﾒｰﾀ」で変換する。", 120, 1215, 3780, 270);
    optR3->setChecked(true);

    Frame6 = frame(Frame8, "印刷設定", 120, 1680, 3960, 1080);
    Command10 = button(Frame6, "ﾌｫﾝﾄ(&W)", 120, 255, 1020, 345);
    Label19[0] = sunkenLabel(Frame6, QString(), 1200, 285, 1920, 285);
    Label19[1] = sunkenLabel(Frame6, QString(), 3180, 285, 660, 285);
    label(Frame6, "位置補正　縦", 120, 690, 1080);
    Text2[0] = textBox(Frame6, 1200, 660, 540, 0, "0");
    label(Frame6, "横", 1800, 690, 240);
    // The boxes below the "位置補正" (position correction) caption start with the vertical offset 0,
    // the horizontal offset -5 and 53 lines.
    Text2[1] = textBox(Frame6, 2040, 660, 540, 0, "-5");
    label(Frame6, "行数", 2700, 690, 420);
    Text2[2] = textBox(Frame6, 3180, 660, 660, 0, "53");

    Command19 = button(Frame8, "作業ﾌｫﾙﾀﾞ(&V)", 120, 2880, 1920);
    Command16 = button(Frame8, "ｵﾝﾗｲﾝ地図(&T)", 2160, 2880, 1920);

    static const char* const decimals[] = {"小数２位", "小数３位", "小数４位", "小数８位"};
    static const char* const angles[] = {"ddmmss.ss", "dd.mmssss", "dd.dddddd", "dd-mm-ss."};
    // Each Group names a frame pointer, an option array and a caption set. One loop makes the four
    // 1500-square frames: coordinates in and out at top 60, and angles in and out at top 1680.
    struct Group { QGroupBox** frame; std::array<QRadioButton*, 4>* options; const char* title; double l, t; const char* const* texts; };
    const Group groups[] = {{&Frame5, &Option2, "座標 (入力)", 4200, 60, decimals},
                            {&Frame1, &Option3, "座標 (出力)", 5760, 60, decimals},
                            {&Frame4, &Option4, "角度 (入力)", 4200, 1680, angles},
                            {&Frame15, &Option5, "角度 (出力)", 5760, 1680, angles}};
    for (const Group& g : groups) {
        *g.frame = frame(Frame8, g.title, g.l, g.t, 1500, 1500);
        // Options are 285 apart; option 3 of a group, for example, sits at top 270 + 3 * 285 =
        // 1125 in its frame.
        for (int i = 0; i < 4; ++i) (*g.options)[static_cast<size_t>(i)] = option(*g.frame, g.texts[i], 120, 270 + i * 285, 1320);
    }
    Frame5->setToolTip(" 上段が入力値、下段が出力値 ");
    Frame1->setToolTip(" 上段が入力値、下段が出力値 ");
    // The starting choices are option 3 (8 places) for coordinates and option 0 (ddmmss.ss) for
    // angles, matching the stored defaults 3 and 0.
    Option2[3]->setChecked(true);
    Option3[3]->setChecked(true);
    Option4[0]->setChecked(true);
    Option5[0]->setChecked(true);

    Frame17 = frame(Frame8, "SIMA・APA以外の変換元ﾌｧｲﾙのﾌｫｰﾏｯﾄ", 7320, 60, 4240, 3240);
    Combo2 = new QComboBox(Frame17);
    place(Combo2, 120, 255, 4000, listHeight);
    // Option6 0..2 are the pattern's delimiter, in the order of a pattern record's first field.
    Option6[0] = option(Frame17, "ｽﾍﾟｰｽ", 120, 630, 900);
    Option6[1] = option(Frame17, "ｶﾝﾏ", 1080, 630, 840);
    Option6[2] = option(Frame17, "ﾀﾌﾞ", 1980, 630, 840);
    Option6[0]->setChecked(true);
    label(Frame17, "抽出ﾃﾞｰﾀの列", 120, 945, 1200);
    label(Frame17, "抽出開始行", 2160, 945, 900);
    // The start line takes up to 6 characters and the three column boxes up to 2, enough for the 1
    // to 20 that firstBadColumn allows. The starting values 3, 1, 2 and 1 match fields 2 to 5 of
    // the built-in pattern.
    Text7[3] = textBox(Frame17, 3120, 915, 1000, 6, "1");
    label(Frame17, "点名", 120, 1260, 360);
    Text7[0] = textBox(Frame17, 480, 1230, 420, 2, "3");
    label(Frame17, "XorB", 960, 1260, 450);
    Text7[1] = textBox(Frame17, 1440, 1230, 420, 2, "1");
    label(Frame17, "YorL", 1920, 1260, 450);
    Text7[2] = textBox(Frame17, 2400, 1230, 420, 2, "2");
    label(Frame17, "列目", 2880, 1260, 420);
    for (int i = 0; i < 3; ++i) Text7[static_cast<size_t>(i)]->setToolTip("空欄不可。1～20列まで指定可能");
    Text7[3]->setToolTip("空欄不可。開始行以前の行は抽出をしません。");

    Frame20 = frame(Frame17, "抽出除外行の先頭文字", 120, 1560, 4000, 900);
    Check9[0] = checkBox(Frame20, "全角文字", 120, 270, 1080);
    Check9[1] = checkBox(Frame20, "半角文字", 1260, 270, 1080);
    Check9[0]->setToolTip("先頭が全角文字のすべての行を除外");
    Check9[1]->setToolTip("先頭が半角文字のすべての行を除外");
    Command12[2] = button(Frame20, "ｸﾘｱ(&Q)", 3000, 210, 900, 345);
    label(Frame20, "指定文字", 120, 585, 780);
    for (int i = 0; i < 5; ++i) {
        // Each exclusion box takes one character, and box 0 starts with "#" as in the built-in
        // pattern.
        Text8[static_cast<size_t>(i)] = textBox(Frame20, 960 + i * 420, 555, 360, 1);
        Text8[static_cast<size_t>(i)]->setAlignment(Qt::AlignCenter);
        Text8[static_cast<size_t>(i)]->setToolTip("この文字が先頭にある場合は除外");
    }
    Text8[0]->setText("#");
    label(Frame17, "パターン名", 120, 2550, 900);
    Text1 = textBox(Frame17, 1080, 2520, 3040);
    Command12[1] = button(Frame17, "ﾊﾟﾀｰﾝ削除(&R)", 1080, 2850, 1480, 345);
    Command12[0] = button(Frame17, "ﾊﾟﾀｰﾝ登録(&S)", 2640, 2850, 1480, 345);

    // Frame21 is a raised panel over the right end of the command bar, covering Command7 and
    // Command6, and starts hidden. Command13 on it is the only button in this window made default.
    Frame21 = plainFrame(this, 9200, 3390, 2580, 870);
    Frame21->setFrameStyle(QFrame::Box | QFrame::Raised);
    Frame21->setAutoFillBackground(true);
    Command13 = button(Frame21, "次へ(&N)", 60, 45, 1200);
    Command13->setDefault(true);
    Command18 = button(Frame21, "戻る(&B)", 1320, 45, 1200);
    Combo3 = new QComboBox(Frame21);
    place(Combo3, 60, 480, 2460, listHeight);
    Frame21->hide();
}

void frmMain::buildWorkFolderFrame()
{
    // Frame22 is a child of Frame8 at its corner, so it lies over the options page's left groups
    // and can show only while Frame8 shows. It also starts hidden and disabled.
    Frame22 = frame(Frame8, "作業用ﾌｫﾙﾀﾞの設定", 0, 0, 4095, 2655);
    Frame22->setAutoFillBackground(true);
    Drive1 = new DriveList(Frame22);
    place(Drive1, 120, 255, 1800, listHeight);
    Check6 = checkBox(Frame22, "Tolv TOOL のﾌｫﾙﾀﾞ", 2040, 285, 1980);
    // Starts ticked, as chooseWorkFolder reports the program folder when no other stored folder is
    // usable.
    Check6->setChecked(true);
    Label6 = sunkenLabel(Frame22, QString(), 120, 645, 3855, 285);
    Dir1 = new DirList(Frame22);
    place(Dir1, 120, 990, 2760, 1560);
    Command20 = button(Frame22, "設定(&W)", 3000, 2175, 975);
    Frame22->hide();
    Frame22->setEnabled(false);
}

void frmMain::buildMapPanel()
{
    // Frame16, the online-map panel, has exactly the options page's rectangle. Like it, Frame16 is
    // filled and starts hidden, so whichever is shown covers the top part of the window.
    Frame16 = frame(this, QString(), 120, 0, 11680, 3380);
    Frame16->setAutoFillBackground(true);
    Frame16->hide();
    label(Frame16, "オンライン地図", 120, 165, 1200);
    Combo1 = new QComboBox(Frame16);
    place(Combo1, 1320, 120, 3000, listHeight);
    Check5[0] = toggleButton(Frame16, "緯度－経度", 4440, 105, 1440, 360);
    Check5[0]->setToolTip("緯度と経度の順番を入れ替えます。");
    Check5[1] = toggleButton(Frame16, "度分秒", 5940, 105, 1140, 360);
    Check5[1]->setToolTip("緯度・経度の単位(度分秒－度)を切り替えます。");
    Command11[1] = button(Frame16, " 削除(&N)", 7200, 105, 1260, 360);
    Command11[1]->setToolTip("「map.dat」から削除します。");
    Command11[0] = button(Frame16, " 登録(&M)", 8520, 105, 1260, 360);
    Command11[0]->setToolTip("「map.dat」に追加登録します。");
    label(Frame16, "http://", 120, 570, 720);
    Text3[0] = textBox(Frame16, 840, 540, 10700);
    lblMapFirst = label(Frame16, "緯度", 120, 930, 600);
    Text3[1] = textBox(Frame16, 720, 900, 4000);
    lblMapSecond = label(Frame16, "経度", 4800, 930, 600);
    Text3[2] = textBox(Frame16, 5400, 900, 4000);
    label(Frame16, "緯度・経度ﾌｫｰﾏｯﾄ  度", 120, 1290, 1800);
    Text3[3] = textBox(Frame16, 1920, 1260, 500);
    Text3[3]->setToolTip("「度」の後ろの区切り文字");
    lblMapMinute = label(Frame16, "分", 2460, 1290, 300);
    Text3[4] = textBox(Frame16, 2760, 1260, 500);
    Text3[4]->setToolTip("「分」の後ろの区切り文字");
    lblMapSecondMark = label(Frame16, "秒", 3300, 1290, 300);
    Text3[5] = textBox(Frame16, 3600, 1260, 500);
    Text3[5]->setToolTip("「秒」の後ろの区切り文字");
    label(Frame16, "以下", 4140, 1290, 420);
    // The box of digits below the seconds takes one character.
    Text3[6] = textBox(Frame16, 4560, 1260, 360, 1);
    Text3[6]->setToolTip("「秒」以下の桁数");
    label(Frame16, "桁", 4980, 1290, 300);
    label(Frame16, "名称", 5400, 1290, 480);
    Text9 = textBox(Frame16, 5940, 1260, 3000);
    Option8[0] = option(Frame16, "世界測地系", 120, 1650, 1500);
    Option8[1] = option(Frame16, "日本測地系", 1680, 1650, 1500);
    Option8[0]->setChecked(true);
    label(Frame16, "緯度", 120, 2040, 420);
    mapB = textBox(Frame16, 540, 2010, 1800, 12);
    mapB->setToolTip("緯度(ddmmss)");
    label(Frame16, "経度", 2460, 2040, 420);
    mapL = textBox(Frame16, 2880, 2010, 1800, 13);
    mapL->setToolTip("経度(ddmmss)");
    Command8[1] = button(Frame16, "地図を開く(&O)", 4800, 1965, 1620);
    Command8[2] = button(Frame16, "閉じる(&P)", 6540, 1965, 1380);
    Text3[7] = textBox(Frame16, 120, 2460, 11440);
}

void frmMain::buildNoticePanel()
{
    // Frame19 starts at left 12240, beyond the window's 12000-twip design width, and is also
    // hidden. The frame, its picture and its four text labels all send their events to the
    // window's filter.
    Frame19 = plainFrame(this, 12240, 4200, 7335, 3380);
    Frame19->setObjectName("Frame19");
    // The rule is bound to the object name, so the white background and grey border do not pass to
    // the labels inside, which a bare QFrame rule would also style.
    Frame19->setStyleSheet("QFrame#Frame19 { background: white; border: 1px solid rgb(128, 128, 128); }");
    Frame19->hide();
    Frame19->installEventFilter(this);
    Image3 = new QLabel(Frame19);
    place(Image3, 1920, 80, 3135, 1335);
    // The picture is drawn at the label's own pixel size, its 3135 by 1335 twips converted with
    // px.
    Image3->setPixmap(noticePicture(px(3135), px(1335)));
    Image3->installEventFilter(this);
    const double tops[] = {1440, 2160, 2400, 2640};
    for (int i = 0; i < 4; ++i) {
        // Label23[0] is a 615-high block for several lines of text; Label23 1..3 are single rows
        // at tops 2160, 2400 and 2640.
        QLabel* lb = i == 0 ? label(Frame19, QString(), 360, tops[0], 6375, 615)
                            : label(Frame19, QString(), 300, tops[i], 6975, 255);
        lb->installEventFilter(this);
        Label23[static_cast<size_t>(i)] = lb;
    }
    // the bottom row: three grey boxes, each with its line centred on it
    const double lefts[] = {120, 2520, 4920};
    constexpr double footTop = 2960, footWidth = 2295, footHeight = 315;
    // The grey boxes are made first and the text labels second over the same places, so each text,
    // the later sibling, is drawn above its box. Label17 3..5 are the boxes and Label17 0..2 the
    // texts.
    for (int i = 0; i < 3; ++i) {
        QLabel* box = label(Frame19, QString(), lefts[i], footTop, footWidth, footHeight);
        box->setStyleSheet("background: rgb(128, 128, 128); border: 1px solid rgb(64, 64, 64);");
        Label17[static_cast<size_t>(i + 3)] = box;
    }
    for (int i = 0; i < 3; ++i) {
        QLabel* lb = label(Frame19, QString(), lefts[i], footTop, footWidth, footHeight);
        lb->setAlignment(Qt::AlignCenter);
        lb->setStyleSheet("color: white; font-weight: bold; background: transparent;");
        Label17[static_cast<size_t>(i)] = lb;
    }
}
