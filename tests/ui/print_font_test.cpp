// "ﾌｫﾝﾄ(&W)": the font dialog's start, the labels and presets after OK, the five keys written in order,
// Cancel writing nothing; and the faces the Qt font dialog offers.
#include "ui_fixture.h"

#include "output/print_settings.h"
#include "platform/qt/qt_printing.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui_test {
namespace {

using Writes = std::vector<std::pair<std::string, std::string>>;

// Builds one expected setting write in the form sp.settingWrites records it: the key under the
// "Tolv TOOL 4/Startup/" section, paired with its value as text.
std::pair<std::string, std::string> w(const std::string& key, const std::string& value)
{
    return {"Tolv TOOL 4/Startup/" + key, value};
}

class PrintFontTest : public MainWindowTest {
protected:
    // After every test, checks that the scripted platform's script ran to its end, so an answer
    // queued with chooseFontNext but never asked for fails the test.
    void TearDown() override { EXPECT_TRUE(sp.scriptDone()); }
};

TEST_F(PrintFontTest, SizesSixToNineAndTheirPresets)
{
    // One font size chosen in the dialog. Sizes 6 and 7.5 leave the three boxes at 2, -3 and 40
    // and write no presets. Sizes 7, 8 and 9 replace the boxes, and each of those changes is
    // written before the five keys.
    struct Case {
        double size;
        std::string label;
        std::array<std::string, 3> boxes;
        Writes presetWrites;  // through the boxes' change rule, before the five keys
    };
    const Case cases[] = {
        {6, "6", {"2", "-3", "40"}, {}},
        {7, "7", {"3", "10", "60"}, {w("py", "3"), w("px", "10"), w("pn", "60")}},
        {8, "8", {"0", "0", "53"}, {w("py", "0"), w("px", "0"), w("pn", "53")}},
        {9, "9", {"5", "-5", "30"}, {w("py", "5"), w("px", "-5"), w("pn", "30")}},
        {7.5, "7.5", {"2", "-3", "40"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        frmMain& win = start();
        // These starting values are the ones sizes 6 and 7.5 must leave untouched.
        win.Text2[0]->setText("2");
        win.Text2[1]->setText("-3");
        win.Text2[2]->setText("40");
        // Cleared after the setText calls, so only writes caused by the dialog's OK are compared.
        sp.settingWrites.clear();
        // The dialog answers with IPAGothic at c.size. The check asserts that the dialog starts at
        // ＭＳ 明朝 8 and limits sizes to the range 6 to 9.
        sp.chooseFontNext(std::make_pair(std::string("IPAGothic"), c.size), [](const platform::CommonDialog& d) {
            EXPECT_EQ(d.fontName, "ＭＳ 明朝");
            EXPECT_EQ(d.fontSize, 8);
            EXPECT_EQ(d.min, 6);
            EXPECT_EQ(d.max, 9);
        });
        click(win.Command10);
        EXPECT_EQ(widgets::s(win.Label19[0]->text()), "IPAGothic");
        EXPECT_EQ(widgets::s(win.Label19[1]->text()), c.label);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(widgets::s(win.Text2[i]->text()), c.boxes[i]);
        Writes expected = c.presetWrites;
        // The expected order is the preset writes first, then pf, ps, py, px and pn. The last
        // three carry the box values as they stand after any preset.
        for (const auto& kv : Writes{w("pf", "IPAGothic"), w("ps", c.label), w("py", c.boxes[0]), w("px", c.boxes[1]),
                                     w("pn", c.boxes[2])})
            expected.push_back(kv);
        EXPECT_EQ(sp.settingWrites, expected);
        EXPECT_EQ(output::printFont, "IPAGothic");
        EXPECT_EQ(output::printFontSize, c.label);
        EXPECT_EQ(output::printLines, c.boxes[2]);
        // Dropping the window and the stored settings makes the next case's start() begin again
        // from the defaults.
        window.reset();
        sp.settings.clear();
    }
}

TEST_F(PrintFontTest, CancelChangesAndWritesNothing)
{
    frmMain& win = start();
    // The dialog starts at 7.5 from "7.5pt", so the leading number of the label is read and the
    // unit after it is ignored.
    win.Label19[1]->setText("7.5pt");
    sp.settingWrites.clear();
    // std::nullopt answers the font dialog as cancelled.
    sp.chooseFontNext(std::nullopt, [](const platform::CommonDialog& d) { EXPECT_EQ(d.fontSize, 7.5); });
    win.choosePrintFont();
    EXPECT_TRUE(sp.settingWrites.empty());
    EXPECT_EQ(widgets::s(win.Label19[0]->text()), "ＭＳ 明朝");
    EXPECT_EQ(widgets::s(win.Text2[2]->text()), "53");
}

// A size edited by hand into the settings beyond any number starts the dialog at 0, as a size without a
// number does.
TEST_F(PrintFontTest, SizeBeyondAnyNumberStartsTheDialogAtZero)
{
    frmMain& win = start();
    // "1e999" overflows a double, so the dialog's start is the same 0 that a label with no number
    // gives.
    win.Label19[1]->setText("1e999");
    sp.chooseFontNext(std::nullopt, [](const platform::CommonDialog& d) { EXPECT_EQ(d.fontSize, 0); });
    win.choosePrintFont();
    EXPECT_TRUE(sp.scriptDone());
    EXPECT_EQ(win.Label19[1]->text(), "1e999");
}

TEST(PrintFontFilterTest, OnlyJapaneseFacesWithTwoWidths)
{
    // The failure message lists every family offered, because the result depends on the fonts
    // installed on the machine.
    const QStringList offered = platform::qt::japaneseFixedPitchFamilies();
    EXPECT_TRUE(offered.contains("IPAGothic")) << offered.join(", ").toStdString();
    EXPECT_TRUE(offered.contains("IPAMincho"));
    EXPECT_FALSE(offered.contains("IPAPGothic"));
    EXPECT_FALSE(offered.contains("DejaVu Sans Mono"));
    EXPECT_FALSE(platform::qt::isJapaneseFixedPitch("IPAPMincho"));
}

}  // namespace
}  // namespace ui_test
