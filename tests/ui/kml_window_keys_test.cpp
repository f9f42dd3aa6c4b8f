// The converter's boxes from the keyboard: Enter walks each group's own sequence (the defaults of the
// reading panel to "設定記憶(&K)", the four corners round in a cycle, the row edit boxes past the
// shown-only ones to the icon box) and a box selects its whole text when it gets the focus.
#include "fake_tool_host.h"
#include "tools/simakml/window/frmKML.h"

#include "core/shared_state.h"
#include "support/kml_check.h"
#include "support/scripted_platform.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

void pressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class KmlWindowKeysTest : public ::testing::Test {
protected:
    testing_support::ScriptedPlatform sp;
    testing_support::ScratchFolder folder;
    testing_support::FakeToolHost host;
    frmKML* w = nullptr;
    std::string savedWorkFolder = core::workFolder;

    void SetUp() override
    {
        sp.info.folder = folder.path();
        core::workFolder = folder.path();
        w = new frmKML(host);
        w->show();
        w->activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        delete w;
        core::workFolder = savedWorkFolder;
    }
};

TEST_F(KmlWindowKeysTest, EnterMovesTheFocusAlongEachGroup)
{
    frmKML& k = *w;
    k.Command1->click();  // the reading panel, its default boxes shown
    // the parcel panel once opened and closed enables the shown-only boxes; Enter still passes them by
    k.Command13->click();
    k.Command15->click();
    struct Case {
        const char* what;
        QWidget* from;
        QWidget* to;  // nullptr: the focus stays where it is
    };
    const Case cases[] = {
        {"default 種別", k.Text1[0], k.Text1[1]},
        {"default 備考１", k.Text1[1], k.Text1[2]},
        {"default 備考２", k.Text1[2], k.Command9[3]},
        {"icon URL", k.Text1[4], nullptr},
        {"upper right X", k.Text10[0], k.Text10[1]},
        {"upper right Y", k.Text10[1], k.Text10[2]},
        {"lower left X", k.Text10[2], k.Text10[3]},
        {"lower left Y", k.Text10[3], k.Text10[0]},
    };
    for (const auto& c : cases) {
        c.from->setFocus();
        ASSERT_TRUE(c.from->hasFocus()) << c.what;
        pressEnter(c.from);
        QWidget* expected = c.to ? c.to : c.from;
        EXPECT_TRUE(expected->hasFocus()) << c.what << ": the focus is on "
                                          << (QApplication::focusWidget()
                                                  ? QApplication::focusWidget()->objectName().toStdString()
                                                  : std::string("nothing"));
    }

    k.Command9[2]->click();  // closes the reading panel: the row edit boxes
    const Case rowCases[] = {
        {"種別", k.Text2[1], k.Text2[2]}, {"点名", k.Text2[2], k.Text2[5]}, {"備考1", k.Text2[5], k.Text2[6]},
        {"備考2", k.Text2[6], k.Combo1},  {"X", k.Text2[3], nullptr},      {"Y", k.Text2[4], nullptr},
        {"緯度", k.Text2[7], nullptr},     {"経度", k.Text2[8], nullptr},
    };
    for (const auto& c : rowCases) {
        c.from->setFocus();
        ASSERT_TRUE(c.from->hasFocus()) << c.what;
        pressEnter(c.from);
        EXPECT_TRUE((c.to ? c.to : c.from)->hasFocus()) << c.what;
    }
}

TEST_F(KmlWindowKeysTest, EnterOnAFocusedButtonPressesIt)
{
    frmKML& k = *w;
    k.Command1->click();
    k.Text1[0]->setText("境界点");
    // the walk of the default boxes ends on "設定記憶(&K)"; a second Enter stores them
    k.Text1[2]->setFocus();
    pressEnter(k.Text1[2]);
    ASSERT_TRUE(k.Command9[3]->hasFocus());
    EXPECT_EQ(sp.settings.count("Tolv TOOL 4/Startup/shubetsu"), 0u);
    pressEnter(k.Command9[3]);
    EXPECT_EQ(sp.settings["Tolv TOOL 4/Startup/shubetsu"], "境界点");

    // "閉じる" of the reading panel, pressed by Enter
    k.Command9[2]->setFocus();
    pressEnter(k.Command9[2]);
    EXPECT_FALSE(k.Frame5->isVisibleTo(&k));
}

TEST_F(KmlWindowKeysTest, ABoxSelectsItsWholeTextWhenItGetsTheFocus)
{
    frmKML& k = *w;
    const auto selectsAll = [&](QLineEdit* box, const char* what) {
        box->setText("12345 abc");
        box->setCursorPosition(3);
        k.cmbKei->setFocus();
        QApplication::processEvents();
        box->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(box->selectedText(), "12345 abc") << what;
    };
    k.Command1->click();
    selectsAll(k.Text1[0], "default 種別");
    selectsAll(k.Text1[2], "default 備考２");
    selectsAll(k.Text1[4], "icon URL");
    selectsAll(k.Text10[0], "upper right X");
    selectsAll(k.Text10[3], "lower left Y");
    k.Command9[2]->click();
    selectsAll(k.Text2[1], "種別");
    selectsAll(k.Text2[2], "点名");
    selectsAll(k.Text2[6], "備考2");
}

}  // namespace
