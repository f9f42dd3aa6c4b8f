// The conversion options: the kind table, the direction, the routes, the save-format rules, the keys
// written on each change and the BatchOptions read from the controls.
#include "ui_fixture.h"

#include "output/print_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <set>
#include <vector>

using namespace ui_test;
using core::ConversionKind;
using core::CoordinateRoute;

namespace {

// Fixture whose starter also makes the crustal-deformation kind choosable; tests that only need
// plane/geographic use start() instead.
class OptionsTest : public MainWindowTest {
protected:
    // Enables optWork[1] by hand, with no file loaded, so the tests can choose kind 1 as freely as
    // the other kinds.
    frmMain& startWithKinds()
    {
        frmMain& w = start();
        w.optWork[1]->setEnabled(true);  // as a loaded crustal-deformation file allows
        return w;
    }
};

TEST_F(OptionsTest, KindChoiceSetsItsControlsAndResetsTheOptions)
{
    frmMain& w = startWithKinds();
    // index is both the optWork slot clicked and the ConversionKind expected, since the check at
    // the end casts it straight across.
    struct Case {
        int index;
        const char* inverse;
        bool inverseEnabled;
        bool datumEnabled;
        const char* xy;
        const char* bl;
        bool shortShown;
        bool shortEnabled;
        const char* side5;
        const char* title11;
        bool dataKind;
    };
    // Kind 2 (plane/geographic) disables the inverse, enables plane datum option 4 and hides the
    // short routes; kind 5 disables optXy and enables the data-kind pair; only kinds 0 and 1
    // rename the sides.
    const Case cases[] = {
        {0, "逆方向変換(世界→日本測地系)", true, false, "XY -> XYBL", "BL -> BLXY", true, true, "日本測地系", "日本測地系", false},
        {1, "逆方向変換(変動後→変動前)", true, false, "XY -> XYBL", "BL -> BLXY", true, true, "変動前座標", "変動前", false},
        {2, "逆方向変換", false, true, "XY -> BL", "BL -> XY", false, false, "日本測地系", "", false},
        {5, "逆方向変換", false, false, "XY -> XYBL", "BL -> BLXY", true, false, "日本測地系", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // leave options set that the kind choice must reset, under another kind
        w.optWork[c.index == 0 ? 1 : 0]->setChecked(true);
        w.chkInv->setChecked(true);
        w.Option1[3]->setChecked(true);
        w.optBl->setChecked(true);
        w.optWork[c.index]->setChecked(true);
        EXPECT_EQ(w.chkInv->text(), c.inverse);
        EXPECT_EQ(w.chkInv->isEnabled(), c.inverseEnabled);
        EXPECT_FALSE(w.chkInv->isChecked());
        // The plane datum falls back to optWork[3] whatever the kind.
        EXPECT_TRUE(w.optWork[3]->isChecked());
        EXPECT_EQ(w.optWork[4]->isEnabled(), c.datumEnabled);
        EXPECT_EQ(w.optXy->text(), c.xy);
        EXPECT_EQ(w.optBl->text(), c.bl);
        EXPECT_EQ(w.optXy->isEnabled(), c.index != 5);
        EXPECT_EQ(w.optXy2->isHidden(), !c.shortShown);
        EXPECT_EQ(w.optBl2->isEnabled(), c.shortEnabled);
        EXPECT_EQ(w.Option1[5]->text(), c.side5);
        EXPECT_EQ(w.Label10[11]->text(), c.title11);
        EXPECT_EQ(w.Option7[0]->isEnabled(), c.dataKind);
        EXPECT_EQ(w.Option7[1]->isEnabled(), c.dataKind);
        // Defaults after the reset: save format Option1[0], route optXy and data kind Option7[0],
        // with the sides (Option1[5]) disabled again.
        EXPECT_TRUE(w.Option1[0]->isChecked());
        EXPECT_FALSE(w.Option1[5]->isEnabled());
        EXPECT_TRUE(w.Option1[3]->isEnabled());
        EXPECT_TRUE(w.optXy->isChecked());
        EXPECT_TRUE(w.Option7[0]->isChecked());
        EXPECT_EQ(w.conversionKind(), static_cast<ConversionKind>(c.index));
    }
}

// Choosing the Tokyo plane datum resets inverse, save format and route just as a kind choice does.
TEST_F(OptionsTest, PlaneDatumChoiceResetsTheSameOptions)
{
    frmMain& w = start();  // no parameter file: plane/geographic
    ASSERT_TRUE(w.optWork[2]->isChecked());
    // The inverse is disabled under plane/geographic, so it is enabled by hand to leave it
    // checked.
    w.chkInv->setEnabled(true);
    w.chkInv->setChecked(true);
    w.Option1[1]->setChecked(true);
    w.optBl->setChecked(true);
    w.optWork[4]->setChecked(true);
    EXPECT_FALSE(w.chkInv->isChecked());
    EXPECT_TRUE(w.Option1[0]->isChecked());
    EXPECT_TRUE(w.optXy->isChecked());
    EXPECT_EQ(w.optXy->text(), "XY -> BL");
    EXPECT_EQ(w.batchOptions().planeDatum, core::PlaneDatum::Tokyo);
}

TEST_F(OptionsTest, InverseSwapsTheSideCaptionsAndGreysTheList)
{
    frmMain& w = startWithKinds();
    w.optWork[0]->setChecked(true);
    w.chkInv->setChecked(true);
    EXPECT_EQ(w.Option1[5]->text(), "世界測地系");
    EXPECT_EQ(w.Option1[6]->text(), "日本測地系");
    EXPECT_EQ(w.Label10[11]->text(), "世界測地系");
    // While the inverse is checked the list's base turns grey (128, 128, 128); unchecking restores
    // white.
    EXPECT_EQ(w.List1->palette().color(QPalette::Base), QColor(128, 128, 128));
    w.chkInv->setChecked(false);
    EXPECT_EQ(w.Option1[5]->text(), "日本測地系");
    EXPECT_EQ(w.List1->palette().color(QPalette::Base), QColor(Qt::white));
    // Changing the kind unchecks the inverse, so it is checked again to see kind 1's swapped
    // captions.
    w.optWork[1]->setChecked(true);
    w.chkInv->setChecked(true);
    EXPECT_EQ(w.Option1[5]->text(), "変動後座標");
    EXPECT_EQ(w.Label10[12]->text(), "変動前");
    EXPECT_TRUE(w.batchOptions().inverse);
}

TEST_F(OptionsTest, RoutesSetTitlesAndSaveFormats)
{
    frmMain& w = startWithKinds();
    w.optWork[0]->setChecked(true);
    w.Option1[3]->setChecked(true);  // SIMA: the sides become choosable
    EXPECT_TRUE(w.Option1[5]->isEnabled());
    // Option1[6] is the side chosen by default once sides become choosable.
    EXPECT_TRUE(w.Option1[6]->isChecked());

    // The BL short route sends the save format back to Option1[0] and locks formats 3 to 6 and the
    // parameter combo.
    w.optBl2->setChecked(true);
    EXPECT_TRUE(w.Option1[0]->isChecked());
    for (int i : {3, 4, 5, 6}) EXPECT_FALSE(w.Option1[static_cast<size_t>(i)]->isEnabled()) << i;
    EXPECT_FALSE(w.cmbPara->isEnabled());
    EXPECT_EQ(w.Label20[23]->text(), "緯度");
    EXPECT_TRUE(w.Label5->text().startsWith("　　　点名　　　　　　 緯度"));
    // The header widths differ by route: 71 characters for BL, 72 for XY.
    EXPECT_EQ(w.Label5->text().size(), 71);

    w.optXy2->setChecked(true);
    EXPECT_TRUE(w.cmbPara->isEnabled());
    EXPECT_TRUE(w.Option1[3]->isEnabled());
    EXPECT_FALSE(w.Option1[5]->isEnabled()) << "a text format keeps the sides disabled";
    EXPECT_EQ(w.Label20[24]->text(), "Ｙ座標");
    EXPECT_EQ(w.Label5->text().size(), 72);
    EXPECT_EQ(w.coordinateRoute(), CoordinateRoute::XyToXy);
}

TEST_F(OptionsTest, SaveFormatAndDataKindRules)
{
    frmMain& w = startWithKinds();
    w.optWork[1]->setChecked(true);
    w.Option1[3]->setChecked(true);
    w.Option1[4]->setChecked(true);
    EXPECT_TRUE(w.Option1[5]->isEnabled()) << "APA after SIMA in crustal correction";
    // Option1[2] is a text format, which disables the sides again.
    w.Option1[2]->setChecked(true);
    EXPECT_FALSE(w.Option1[5]->isEnabled());
    EXPECT_TRUE(w.Option1[6]->isChecked()) << "disabling never changes the side";

    w.optWork[2]->setChecked(true);
    w.Option1[4]->setChecked(true);
    EXPECT_FALSE(w.Option1[5]->isEnabled()) << "no sides in plane/geographic";

    // Under kind 5 with data kind Option7[1], Option1[3] is disabled and the format falls back to
    // Option1[0] although Option1[1] was chosen.
    w.optWork[5]->setChecked(true);
    w.Option1[1]->setChecked(true);
    w.Option7[1]->setChecked(true);
    EXPECT_FALSE(w.Option1[3]->isEnabled());
    EXPECT_TRUE(w.Option1[0]->isChecked());
    w.Option7[0]->setChecked(true);
    // Going back to Option7[0] re-enables the formats but keeps the fallback choice.
    EXPECT_TRUE(w.Option1[4]->isEnabled());
    EXPECT_TRUE(w.Option1[0]->isChecked());
}

TEST_F(OptionsTest, ChangesWriteTheirKeys)
{
    frmMain& w = start();
    w.Option3[3]->setChecked(false);
    // Checking option 0 first makes the check of option 3 a change whatever was chosen at start,
    // so its key is written.
    w.Option3[0]->setChecked(true);
    w.Option3[3]->setChecked(true);
    // The stored value is the option's index, mirrored in the core global.
    EXPECT_EQ(setting("outXY"), "3");
    EXPECT_EQ(core::outXyDecimals, 3);
    w.Option4[2]->setChecked(true);
    EXPECT_EQ(setting("inBL"), "2");
    EXPECT_EQ(core::inBlFormat, 2);
    // The datum method key holds a letter or digit per option: optR writes "R", opt3 writes "3".
    w.optR->setChecked(true);
    EXPECT_EQ(setting("opt"), "R");
    w.opt3->setChecked(true);
    EXPECT_EQ(setting("opt"), "3");
    EXPECT_EQ(w.batchOptions().datumMethod, core::DatumMethod::All3Par);
    // The print offset boxes are stored as typed, not parsed: "-3" and "abc" both reach their keys
    // unchanged.
    w.Text2[1]->setText("-3");
    EXPECT_EQ(setting("px"), "-3");
    EXPECT_EQ(output::printOffsetX, "-3");
    w.Text2[2]->setText("abc");
    EXPECT_EQ(setting("pn"), "abc");
    // Delimiter option 2 writes KG "2" and reads as Tab.
    w.Option6[2]->setChecked(true);
    EXPECT_EQ(setting("KG"), "2");
    EXPECT_EQ(w.batchOptions().delimiter, core::Delimiter::Tab);
}

TEST_F(OptionsTest, BatchOptionsReadTheControlsAtTheCall)
{
    frmMain& w = startWithKinds();
    w.optWork[1]->setChecked(true);
    w.optBl->setChecked(true);
    w.Option1[4]->setChecked(true);
    w.Option1[5]->setChecked(true);
    w.Text7[0]->setText("12");
    // A start row that is not a number reads as 0.
    w.Text7[3]->setText("x");
    w.Check9[1]->setChecked(true);
    w.Text8[2]->setText("@");
    w.Check2->setChecked(true);
    w.Text7[4]->setText("100");
    w.Text4[0]->setText("No.");
    // o is a copy taken now; the box edits below leave it unchanged, and each fresh value comes
    // from a new batchOptions() call.
    const core::BatchOptions o = w.batchOptions();
    EXPECT_EQ(o.conversionKind, ConversionKind::CrustalCorrection);
    EXPECT_EQ(o.route, CoordinateRoute::BlToBlAndXy);
    EXPECT_EQ(o.saveFormat, core::SaveFormat::Apa);
    EXPECT_EQ(o.saveSide, core::SaveSide::InputSide);
    EXPECT_EQ(o.nameColumn, 12);
    EXPECT_EQ(o.startRow, 0);
    w.Text7[3]->setText("2.5");
    EXPECT_EQ(w.batchOptions().startRow, 2.5) << "the start row is not rounded";
    // Check9[1] selects the half-width lead-character class.
    EXPECT_EQ(o.leadCharClass, core::LeadCharClass::HalfWidth);
    // Slot 0 keeps its "#" while Text8[2] fills slot 2.
    EXPECT_EQ(o.excludeChars[0], "#");
    EXPECT_EQ(o.excludeChars[2], "@");
    EXPECT_TRUE(o.serialNumbering);
    EXPECT_EQ(o.startNumber, 100);
    w.Text7[4]->setText("1.5");
    EXPECT_EQ(w.batchOptions().startNumber, 1.5) << "the start number is taken as it stands";
    w.Text7[4]->setText("");
    EXPECT_EQ(w.batchOptions().startNumber, 0);
    // Restores "100" so that txtP shows the next serial name.
    w.Text7[4]->setText("100");
    EXPECT_EQ(o.namePrefix, "No.");
    EXPECT_EQ(w.txtP->text(), "100") << "the start number is the next name";

    // the core reads the same controls at every call
    w.opt3->setChecked(true);
    w.chkInv->setChecked(true);
    // The live view is the window itself, so opt3 and the inverse, set after o was taken, are seen
    // at once.
    const core::LiveOptionsView& live = core::liveOptions();
    EXPECT_EQ(&live, static_cast<const core::LiveOptionsView*>(&w));
    EXPECT_EQ(live.conversionKind(), ConversionKind::CrustalCorrection);
    EXPECT_EQ(live.datumMethod(), core::DatumMethod::All3Par);
    EXPECT_EQ(live.coordinateRoute(), CoordinateRoute::BlToBlAndXy);
    EXPECT_TRUE(live.inverseChecked());
}

}  // namespace

namespace {

// A number too large to read, typed into a box the options are read from, counts as none instead of
// raising an overflow out of the window's handlers.
TEST_F(OptionsTest, UnreadablyLargeNumbersInTheBoxesCountAsNone)
{
    frmMain& w = start();
    w.Text7[4]->setText("9e999");
    EXPECT_EQ(w.batchOptions().startNumber, 0);
    w.Text3[6]->setText("9e999");  // its change handler cuts the decimals to 1..6
    // "9e999" is not read as a number, and the handler leaves the upper bound 6 in the box.
    EXPECT_EQ(w.Text3[6]->text().toStdString(), "6");
}

}  // namespace

namespace {

// Every option group of the window, its chosen option clicked as the user clicks it: the option stays
// chosen and no other option anywhere changes; the handlers that run on a change do not run (no key is
// written), the map datum's handler, which runs on every click, does.
TEST_F(OptionsTest, ClickOnTheChosenOptionLeavesItChosen)
{
    frmMain& w = startWithKinds();
    struct Group {
        const char* name;
        std::function<void()> setUp;  // makes the group's chosen option clickable
        QRadioButton* chosen;
    };
    // The map datum group is the only one whose handler runs on a click that changes nothing,
    // raising mapReady.
    const std::vector<Group> groups = {
        {"kind (plane/geographic)", [&] { w.optWork[2]->setChecked(true); }, w.optWork[2]},
        {"kind (datum change)", [&] { w.optWork[0]->setChecked(true); }, w.optWork[0]},
        {"plane datum", [&] { w.optWork[2]->setChecked(true); }, w.optWork[3]},
        {"route", [&] { w.optWork[0]->setChecked(true); }, w.optXy},
        {"format data kind", [&] { w.optWork[5]->setChecked(true); }, w.Option7[0]},
        {"save format", [] {}, w.Option1[0]},
        {"save side",
         [&] {
             w.optWork[0]->setChecked(true);
             w.Option1[3]->setChecked(true);
         },
         w.Option1[6]},
        {"datum method", [] {}, w.optR3},
        {"input decimals", [] {}, w.Option2[3]},
        {"output decimals", [] {}, w.Option3[3]},
        {"input angles", [] {}, w.Option4[0]},
        {"output angles", [] {}, w.Option5[0]},
        {"delimiter", [] {}, w.Option6[0]},
        {"map datum", [] {}, w.Option8[0]},
        {"analysis corner mode", [&] { w.openAnalysisPanel(); }, w.Option9[0]},
    };

    // A group is identified by its radios' parent widget; the set of all parents must equal the
    // set the table covers, so a new group without a row fails here.
    const QList<QRadioButton*> all = w.findChildren<QRadioButton*>();
    std::set<QWidget*> containers, covered;
    for (QRadioButton* o : all) containers.insert(o->parentWidget());
    for (const Group& g : groups) covered.insert(g.chosen->parentWidget());
    EXPECT_EQ(covered, containers) << "every option group of the window is clicked";

    // Snapshot of every radio's checked state, in findChildren order, to compare whole before and
    // after.
    auto states = [&] {
        std::vector<bool> s;
        for (QRadioButton* o : all) s.push_back(o->isChecked());
        return s;
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        // setUp runs before the snapshot, since it may itself change options and write keys.
        g.setUp();
        ASSERT_TRUE(g.chosen->isChecked());
        ASSERT_TRUE(g.chosen->isEnabled());
        const std::vector<bool> before = states();
        const auto keys = sp.settings;
        // Cleared so that only this click's effect is counted.
        w.mapReady = 0;
        click(g.chosen);
        EXPECT_TRUE(g.chosen->isChecked());
        EXPECT_EQ(states(), before);
        EXPECT_EQ(sp.settings, keys);
        EXPECT_EQ(w.mapReady, g.chosen == w.Option8[0] ? 1 : 0);
    }

    // choosing another option of a group clears the chosen one of that group and of no other
    w.optWork[2]->setChecked(true);
    // Switching the plane datum to optWork[4] clears optWork[3], while the kind, the route and the
    // data kind stay chosen.
    click(w.optWork[4]);
    EXPECT_TRUE(w.optWork[4]->isChecked());
    EXPECT_FALSE(w.optWork[3]->isChecked());
    EXPECT_TRUE(w.optWork[2]->isChecked());
    EXPECT_TRUE(w.optXy->isChecked());
    EXPECT_TRUE(w.Option7[0]->isChecked());
}

}  // namespace
