// The conversion options (kind, plane datum, route, direction, datum method, number formats, input
// delimiter, print settings) and the save-format rules, and the BatchOptions the engines read from them.
#include "mainwindow/frmMain.h"

#include "core/shared_state.h"
#include "mainwindow/list_titles.h"
#include "widgets/twips.h"
#include "output/print_settings.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/readers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

using namespace mainwindow;
using namespace widgets;
using core::ConversionKind;
using core::CoordinateRoute;

namespace {
// One row of the kind-dependent captions and enabled states; setKindControls applies a row field
// by field, so the fields here and the steps there must stay in step.
struct KindControls {
    const char* inverseCaption;
    bool inverseEnabled;
    bool planeDatumEnabled;
    const char* xyCaption;
    const char* blCaption;
    bool xyBlEnabled;
    bool shortRoutesEnabled;
    bool shortRoutesShown;
    const char* sideCaptions[2];   // Option1(5), Option1(6)
    const char* resultTitles[2];   // Label10(11), Label10(12)
    bool dataKindEnabled;
};

// The caption shared by every kind except PlaneGeographic.
const char* const xyToXyAndBlCaption = "XY -> XYBL";

// DatumChange falls through to the row after the switch. So does any value outside the enum, such
// as a cast from a stray index. PlaneGeographic is the only row that enables the plane-datum pair
// and hides the short routes.
KindControls controlsOf(ConversionKind kind)
{
    switch (kind) {
    case ConversionKind::CrustalCorrection:
        return {"逆方向変換(変動後→変動前)", true, false, xyToXyAndBlCaption, "BL -> BLXY", true, true, true,
                {"変動前座標", "変動後座標"}, {"変動前", "変動後"}, false};
    case ConversionKind::PlaneGeographic:
        return {"逆方向変換", false, true, "XY -> BL", "BL -> XY", true, false, false,
                {"日本測地系", "世界測地系"}, {"", ""}, false};
    case ConversionKind::FormatConversion:
        return {"逆方向変換", false, false, xyToXyAndBlCaption, "BL -> BLXY", false, false, true,
                {"日本測地系", "世界測地系"}, {"", ""}, true};
    case ConversionKind::DatumChange: break;
    }
    return {"逆方向変換(世界→日本測地系)", true, false, xyToXyAndBlCaption, "BL -> BLXY", true, true, true,
            {"日本測地系", "世界測地系"}, {"日本測地系", "世界測地系"}, false};
}

// optWork indexes 0, 1, 2 and 5 are conversion kinds whose value equals the index. Indexes 3 and 4
// are the plane-datum pair, which selectConversionKind resets without changing the kind controls.
bool isKindIndex(int index) { return index == 0 || index == 1 || index == 2 || index == 5; }

// a number too large to read ("9e999") counts as none
double boxNumber(const QString& text) { return rt::leadingNumberOrZero(s(text)); }

// Rounds half to even, so "2.5" gives 2 and "3.5" gives 4. A result outside the int32_t range
// gives 0 rather than an out-of-range cast.
int32_t wholeNumber(const QString& text)
{
    const double whole = rt::roundHalfEven(boxNumber(text));
    if (whole > 2147483647.0 || whole < -2147483648.0) return 0;
    return static_cast<int32_t>(whole);
}

// Returns the index of the first checked button, skipping null entries, or the fallback when none
// is checked.
template <size_t N>
int selectedIndex(const std::array<QRadioButton*, N>& options, int fallback)
{
    for (size_t i = 0; i < N; ++i)
        if (options[i] && options[i]->isChecked()) return static_cast<int>(i);
    return fallback;
}
}  // namespace

// The handler runs once either way: when the button is already checked, setChecked(true) would
// emit no toggle, so the handler is called directly.
void frmMain::chooseOption(QRadioButton* option, const std::function<void()>& handler)
{
    if (option->isChecked())
        handler();
    else
        option->setChecked(true);  // its toggled signal runs the handler
}

// Every key goes to the "Startup" section under the application title.
void frmMain::saveKey(const char* key, const std::string& value)
{
    platform::saveSetting(core::appTitle, "Startup", key, value);
}

// Focus is moved only when the point-name box can take it, so a locked or hidden form is left
// alone.
void frmMain::focusPointName()
{
    if (txtP->isEnabled() && txtP->isVisible()) txtP->setFocus();
}

// Only the four kind buttons are read, and the first checked one wins. With none checked the
// result is DatumChange, the same default controlsOf uses.
ConversionKind frmMain::conversionKind() const
{
    for (int i : {0, 1, 2, 5})
        if (optWork[static_cast<size_t>(i)]->isChecked()) return static_cast<ConversionKind>(i);
    return ConversionKind::DatumChange;
}

// optXy is never tested: it is the default when none of the other three is checked.
CoordinateRoute frmMain::coordinateRoute() const
{
    if (optXy2->isChecked()) return CoordinateRoute::XyToXy;
    if (optBl->isChecked()) return CoordinateRoute::BlToBlAndXy;
    if (optBl2->isChecked()) return CoordinateRoute::BlToBl;
    return CoordinateRoute::XyToXyAndBl;
}

core::DatumMethod frmMain::datumMethod() const
{
    // RegionalOnly when neither of the other two is chosen, as the engines take it
    if (opt3->isChecked()) return core::DatumMethod::All3Par;
    if (optR3->isChecked()) return core::DatumMethod::RegionalThen3Par;
    return core::DatumMethod::RegionalOnly;
}

bool frmMain::inverseChecked() const { return chkInv->isChecked(); }

// A snapshot of the controls at the moment of the call. Later changes to the form do not reach a
// BatchOptions already built.
core::BatchOptions frmMain::batchOptions() const
{
    core::BatchOptions o;
    o.conversionKind = conversionKind();
    // Tokyo only when optWork[4] is checked; anything else, optWork[3] included, gives Jgd2000.
    o.planeDatum = optWork[4]->isChecked() ? core::PlaneDatum::Tokyo : core::PlaneDatum::Jgd2000;
    o.route = coordinateRoute();
    o.inverse = inverseChecked();
    o.datumMethod = datumMethod();
    o.saveFormat = static_cast<core::SaveFormat>(selectedIndex(std::array<QRadioButton*, 5>{
        Option1[0], Option1[1], Option1[2], Option1[3], Option1[4]}, 0));
    o.saveSide = Option1[5]->isChecked() ? core::SaveSide::InputSide : core::SaveSide::OutputSide;
    o.formatDataKind = Option7[1]->isChecked() ? core::FormatDataKind::Bl : core::FormatDataKind::Xy;
    o.delimiter = static_cast<core::Delimiter>(selectedIndex(Option6, 0));
    // The column numbers are rounded to whole numbers, while startRow and startNumber keep any
    // fraction.
    o.nameColumn = wholeNumber(Text7[0]->text());
    o.xbColumn = wholeNumber(Text7[1]->text());
    o.ylColumn = wholeNumber(Text7[2]->text());
    o.startRow = boxNumber(Text7[3]->text());
    // If both boxes are ticked, FullWidth wins.
    o.leadCharClass = Check9[0]->isChecked()   ? core::LeadCharClass::FullWidth
                      : Check9[1]->isChecked() ? core::LeadCharClass::HalfWidth
                                               : core::LeadCharClass::None;
    for (size_t i = 0; i < 5; ++i) o.excludeChars[i] = s(Text8[i]->text());
    o.serialNumbering = Check2->isChecked();
    o.startNumber = boxNumber(Text7[4]->text());
    o.namePrefix = s(Text4[0]->text());
    o.nameSuffix = s(Text4[1]->text());
    return o;
}

void frmMain::setKindControls(ConversionKind kind)
{
    const KindControls c = controlsOf(kind);
    chkInv->setText(c.inverseCaption);
    chkInv->setEnabled(c.inverseEnabled);
    if (!optWork[3]->isChecked()) optWork[3]->setChecked(true);  // runs the common reset once more
    optWork[3]->setEnabled(c.planeDatumEnabled);
    optWork[4]->setEnabled(c.planeDatumEnabled);
    optXy->setText(c.xyCaption);
    optBl->setText(c.blCaption);
    optXy->setEnabled(c.xyBlEnabled);
    optBl->setEnabled(c.xyBlEnabled);
    optXy2->setEnabled(c.shortRoutesEnabled);
    optBl2->setEnabled(c.shortRoutesEnabled);
    optXy2->setVisible(c.shortRoutesShown);
    optBl2->setVisible(c.shortRoutesShown);
    Option1[5]->setText(c.sideCaptions[0]);
    Option1[6]->setText(c.sideCaptions[1]);
    Label10[11]->setText(c.resultTitles[0]);
    Label10[12]->setText(c.resultTitles[1]);
    Option7[0]->setEnabled(c.dataKindEnabled);
    Option7[1]->setEnabled(c.dataKindEnabled);
}

// Index 3 or 4 skips setKindControls, but the reset below still runs. It clears inverse, selects
// save format 0, re-enables formats 3 and 4, chooses the XY route and selects data kind 0.
void frmMain::selectConversionKind(int index)
{
    if (isKindIndex(index)) setKindControls(static_cast<ConversionKind>(index));
    // every choice, the plane datum's included, starts the options afresh
    chkInv->setChecked(false);
    chooseOption(Option1[0], [this] { selectSaveFormat(0); });
    Option1[3]->setEnabled(true);
    Option1[4]->setEnabled(true);
    if (!optXy->isChecked()) optXy->setChecked(true);
    chooseOption(Option7[0], [this] { selectFormatDataKind(0); });
}

// Swaps the side and result captions for the two paired kinds only. Other kinds keep the captions
// controlsOf set.
void frmMain::applyInverseCaptions()
{
    const bool inverse = chkInv->isChecked();
    const ConversionKind kind = conversionKind();
    if (kind == ConversionKind::DatumChange) {
        Option1[5]->setText(inverse ? "世界測地系" : "日本測地系");
        Option1[6]->setText(inverse ? "日本測地系" : "世界測地系");
        Label10[11]->setText(inverse ? "世界測地系" : "日本測地系");
        Label10[12]->setText(inverse ? "日本測地系" : "世界測地系");
    } else if (kind == ConversionKind::CrustalCorrection) {
        Option1[5]->setText(inverse ? "変動後座標" : "変動前座標");
        Option1[6]->setText(inverse ? "変動前座標" : "変動後座標");
        Label10[11]->setText(inverse ? "変動後" : "変動前");
        Label10[12]->setText(inverse ? "変動前" : "変動後");
    }
}

// Recolours the point list on every toggle, then refreshes the captions, which depend on the new
// check state.
void frmMain::toggleInverse()
{
    // the inverse direction is marked by a grey list, so that it is not overlooked
    QPalette palette = List1->palette();
    if (chkInv->isChecked()) {
        palette.setColor(QPalette::Base, QColor(128, 128, 128));
        palette.setColor(QPalette::Text, Qt::white);
    } else {
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::ButtonText));
    }
    List1->setPalette(palette);
    applyInverseCaptions();
    focusPointName();
}

// BL -> BL forces save format 0 and disables formats 3 and 4, the side choice and cmbPara. Any
// other route re-enables the side choice only for a paired kind whose save format is 3 or 4.
void frmMain::selectRoute(CoordinateRoute route)
{
    const bool fromBl = route == CoordinateRoute::BlToBlAndXy || route == CoordinateRoute::BlToBl;
    Label5->setText(fromBl ? blListTitles : xyListTitles);
    Label20[23]->setText(fromBl ? "緯度" : "Ｘ座標");
    Label20[24]->setText(fromBl ? "経度" : "Ｙ座標");
    if (route == CoordinateRoute::BlToBl) {
        chooseOption(Option1[0], [this] { selectSaveFormat(0); });
        Option1[3]->setEnabled(false);
        Option1[4]->setEnabled(false);
        Option1[5]->setEnabled(false);
        Option1[6]->setEnabled(false);
        cmbPara->setEnabled(false);
    } else {
        Option1[3]->setEnabled(true);
        Option1[4]->setEnabled(true);
        const ConversionKind kind = conversionKind();
        const bool pairKind = kind == ConversionKind::DatumChange || kind == ConversionKind::CrustalCorrection;
        if (pairKind && (Option1[3]->isChecked() || Option1[4]->isChecked())) {
            Option1[5]->setEnabled(true);
            Option1[6]->setEnabled(true);
        }
        cmbPara->setEnabled(true);
    }
    focusPointName();
}

void frmMain::selectDatumMethod(core::DatumMethod method) { saveKey("opt", core::datumMethodKey(method)); }

// group selects both the key and the variable, so it must be 0..3. For example, group 2 with index
// 1 sets inBlFormat to 1 and saves "inBL" as "1".
void frmMain::selectNumberFormat(int group, int index)
{
    static const char* const keys[] = {"inXY", "outXY", "inBL", "outBL"};
    int16_t* const variables[] = {&core::inXyDecimals, &core::outXyDecimals, &core::inBlFormat, &core::outBlFormat};
    *variables[group] = static_cast<int16_t>(index);
    saveKey(keys[group], std::to_string(index));
}

void frmMain::selectDelimiter(int index)
{
    // Option7(1) is left to the kind choice, which alone decides when a format conversion is possible
    saveKey("KG", std::to_string(index));
    // Only Text7[0..3] are enabled here; Text7[4], the start number, is left as it is.
    for (int i = 0; i < 4; ++i) Text7[static_cast<size_t>(i)]->setEnabled(true);
}

// index 0..2 picks the box, the variable and the key together; the text is stored and saved
// exactly as typed.
void frmMain::printSettingEdited(int index)
{
    static const char* const keys[] = {"py", "px", "pn"};
    std::string* const variables[] = {&output::printOffsetY, &output::printOffsetX, &output::printLines};
    *variables[index] = s(Text2[static_cast<size_t>(index)]->text());
    saveKey(keys[index], *variables[index]);
}

// Formats 0-2 disable the side choice. Formats 3-4 enable it only for the paired kinds. An index
// above 4 changes nothing.
void frmMain::selectSaveFormat(int index)
{
    if (index <= 2) {
        Option1[5]->setEnabled(false);
        Option1[6]->setEnabled(false);
    } else if (index <= 4) {
        const ConversionKind kind = conversionKind();
        if (kind == ConversionKind::DatumChange || kind == ConversionKind::CrustalCorrection) {
            Option1[5]->setEnabled(true);
            Option1[6]->setEnabled(true);
        }
    }
}

// Data kind 0 allows formats 3 and 4, and any other index disables them. The save format then
// falls back to 0, so a disabled format never stays selected.
void frmMain::selectFormatDataKind(int index)
{
    Option1[3]->setEnabled(index == 0);
    Option1[4]->setEnabled(index == 0);
    chooseOption(Option1[0], [this] { selectSaveFormat(0); });
}
