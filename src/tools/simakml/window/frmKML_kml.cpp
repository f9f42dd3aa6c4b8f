// The converter's documents: the point KML panel, the parcel KML panel and their delivery.
#include "tools/simakml/window/frmKML.h"

#include "batch/kml_writer.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "tools/simakml/parcel_kml.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using widgets::caption;
using widgets::place;
using widgets::q;
using widgets::s;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

// A label that selects its option button when clicked.
class OptionLabel : public QLabel {
public:
    // Keeps only a pointer to the option; the label does not own it, and both have Frame9 as their
    // parent.
    OptionLabel(QRadioButton* option, QWidget* parent) : QLabel(parent), option_(option) {}

protected:
    // Any press on the label checks its option. The four Option3 buttons share Frame9 as their
    // parent, so Qt's auto-exclusive radio buttons uncheck the other three.
    void mousePressEvent(QMouseEvent*) override { option_->setChecked(true); }

private:
    QRadioButton* option_;
};

}  // namespace

void frmKML::buildPointKmlPanel()
{
    // Frame6 and Frame9 take the same rectangle (60, 4320, 3900 by 3480 twips), so they overlap;
    // openParcelPanel hides Frame6 when it shows Frame9.
    Frame6 = newPanel(60, 4320, 3900, 3480);
    Check3 = new QCheckBox("座標値を非表示にする。", Frame6);
    place(Check3, 120, 180, 3600, 300);
    Check5 = new QCheckBox("作成後 Google Earth を起動する。", Frame6);
    place(Check5, 120, 600, 3600, 300);
    auto* note = caption(Frame6, "Google Earth がｲﾝｽﾄｰﾙされていてKMLﾌｧｲﾙがGoogle Earth に関連付けされている必要があります。",
                         120, 1020, 3660, 1020);
    note->setWordWrap(true);
    Command12[0] = new QPushButton("実行(&S)", Frame6);
    place(Command12[0], 120, 2880, 1740, 375);
    Command12[1] = new QPushButton("取消(&T)", Frame6);
    place(Command12[1], 1980, 2880, 1740, 375);
    connect(Command12[0], &QPushButton::clicked, this, &frmKML::runPointKml);
    connect(Command12[1], &QPushButton::clicked, this, &frmKML::closePointKmlPanel);
}

void frmKML::buildParcelPanel()
{
    Frame9 = newPanel(60, 4320, 3900, 3480);
    // The colours follow Option3's order. They only paint the samples; the document's colour comes
    // from parcelColour with the chosen index.
    const QColor colours[] = {QColor(0, 0, 255), QColor(255, 128, 128), QColor(128, 255, 128), QColor(255, 255, 0)};
    for (int i = 0; i < 4; ++i) {
        Option3[i] = new QRadioButton(Frame9);
        place(Option3[i], 120, 180 + i * 390, 300, 300);
        auto* sample = new QFrame(Frame9);  // the line's colour beside its option
        sample->setAutoFillBackground(true);
        QPalette palette = sample->palette();
        palette.setColor(QPalette::Window, colours[i]);
        sample->setPalette(palette);
        // A 30-twip strip beside its option, 135 twips below the option's top (180 + 135 = 315 for
        // the first), so it sits about halfway down the 300-twip row.
        place(sample, 480, 315 + i * 390, 1500, 30);
        auto* label = new OptionLabel(Option3[i], Frame9);
        place(label, 420, 180 + i * 390, 1620, 300);
    }
    Option3[0]->setChecked(true);
    caption(Frame9, "幅", 2280, 210, 300);
    // The width starts at "1", takes at most three characters and is handed on as text, unchecked
    // here.
    Text3 = new QLineEdit("1", Frame9);
    Text3->setMaxLength(3);
    Text3->setAlignment(Qt::AlignCenter);
    place(Text3, 2640, 180, 600, 315);
    Check8 = new QCheckBox("作成後 Google Earth で表示", Frame9);
    place(Check8, 120, 1860, 3600, 300);
    Command14 = new QPushButton("SIMA読込(&G)", Frame9);
    place(Command14, 120, 2880, 1740, 375);
    Command15 = new QPushButton("閉じる(&H)", Frame9);
    place(Command15, 1980, 2880, 1740, 375);
    connect(Command14, &QPushButton::clicked, this, &frmKML::runParcelKml);
    connect(Command15, &QPushButton::clicked, this, &frmKML::closeParcelPanel);
}

std::string frmKML::kmlWorkPath() const { return core::workFilePath("kml.txt"); }

tools::simakml::PointKmlOptions frmKML::pointKmlOptions(bool hideCoordinates)
{
    // The box keeps the base address with its "/".
    Text1[4]->setText(q(tools::simakml::withTrailingSlash(s(Text1[4]->text()))));
    return {s(Text1[4]->text()), s(Text1[5]->text()), s(Text1[6]->text()), hideCoordinates};
}

void frmKML::reportLeftOutRows(size_t rows)
{
    // Zero rows left out shows no message.
    if (rows == 0) return;
    platform::msgBox(std::to_string(rows) + " 行は緯度・経度が数値でないため出力しません。", MsgButtons::Ok,
                     MsgIcon::Information, core::appTitle);
}

void frmKML::runPointKml()
{
    // When some rows are already marked this goes straight on; otherwise every row is marked only
    // after a Yes.
    if (!markAllAsked("データが選択されていなかったので、全点選択します。\r\n「コンバート」を続行してよろしいですか？",
                      "確認"))
        return;
    // Declared outside the try so the catch can remove the work file; it stays empty if
    // kmlWorkPath throws, and then nothing is removed.
    std::string work;
    try {
        work = kmlWorkPath();
        const size_t leftOut = tools::simakml::writePointKml(work, table.markedRows(), pointKmlOptions(Check3->isChecked()));
        reportLeftOutRows(leftOut);
        // outfilename changes only when writeUtf8Kml returns a path; otherwise it keeps its
        // earlier value.
        if (const auto saved = batch::writeUtf8Kml(work, "", Check5->isChecked())) outfilename = *saved;
    } catch (const rt::RuntimeError& e) {
        if (!work.empty()) rt::removeIfPresentQuietly(work);
        reportFailure(e);
    }
    // The panel closes and Command6 is enabled again on success and on failure alike.
    closePointKmlPanel();
}

void frmKML::closePointKmlPanel()
{
    Frame6->hide();
    Command6->setEnabled(true);
}

void frmKML::openParcelPanel()
{
    showPanel(Frame9);
    // Only the parcel panel stays visible; the reading, search and point KML panels are hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame5, Frame1, Frame6}) w->hide();
    setNineButtonsEnabled(false);
    setRowBoxesEnabled(false);
}

void frmKML::closeParcelPanel()
{
    // Hides all four panels, not only Frame9, before the buttons and row boxes are unlocked.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame9, Frame5, Frame1, Frame6}) w->hide();
    setNineButtonsEnabled(true);
    setRowBoxesEnabled(true);
}

void frmKML::setRowBoxesEnabled(bool enabled)
{
    // Text2[0] is unused, so only boxes 1 to 8 are switched.
    for (int k = 1; k <= 8; ++k) Text2[k]->setEnabled(enabled);
    for (int i = 1; i <= 4; ++i) Check1[i]->setEnabled(enabled);
    Combo1->setEnabled(enabled);
}

void frmKML::runParcelKml()
{
    // keiset is called before the file dialog and before projection_ is passed to the conversion.
    keiset();
    if (!chooseSimaFile()) return;
    // The last checked of the first three options wins, and 3 remains when none of them is
    // checked; e.g. Option3[1] checked gives 1, Option3[3] checked gives 3.
    int option = 3;
    for (int i = 0; i < 3; ++i)
        if (Option3[i]->isChecked()) option = i;
    std::string work;
    try {
        work = core::workFilePath("kml2.tmp");
        // outfilename names the work file from here on, even if the conversion fails; a later
        // successful delivery replaces it.
        outfilename = work;
        const auto leftOut =
            tools::simakml::runParcelKml(infilename, projection_, tools::simakml::parcelColour(option), s(Text3->text()), work);
        if (!leftOut.empty())
            platform::msgBox(tools::simakml::parcelsLeftOutMessage(leftOut), MsgButtons::Ok, MsgIcon::Information,
                             core::appTitle);
    } catch (const rt::RuntimeError& e) {
        // A failed conversion removes the work file and returns before any delivery.
        rt::removeIfPresentQuietly(work);
        reportFailure(e);
        return;
    }
    // Delivery runs only after the conversion succeeded; Check8 decides whether the result is
    // opened.
    if (const auto saved = batch::writeUtf8Kml(work, "", Check8->isChecked())) outfilename = *saved;
}
