// The input-box rule of every window, one table: a box that gets the focus, by a click or by the Enter
// walk, selects its whole text (the click must not undo the selection); a full-width blank typed into
// "12|345", as a key or from the input method, is entered where the caret stands, as a half-width blank
// where the window takes it as one, and the caret stays behind it.
#include "fake_tool_host.h"
#include "ui_fixture.h"

#include "core/ellipsoid.h"
#include "core/shared_state.h"
#include "tools/accuracy/window/frmK.h"
#include "tools/area/window/frmMenkei.h"
#include "tools/cogo/window/frmC.h"
#include "tools/height/window/frmG.h"
#include "tools/height/window/frmH.h"
#include "tools/hokkaido/window/frmD.h"
#include "tools/simakml/window/frmKML.h"

#include <QApplication>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

const QChar fullWidthBlank(0x3000);

enum class Action {
    Click,         // a click into the box, which had no focus
    EnterWalk,     // the focus set by the program, as the Enter walk sets it
    KeyBlank,      // a full-width blank typed as a key into "12|345"
    InputMethod,   // a full-width blank committed by the input method into "12|345"
};

const char* actionName(Action a)
{
    switch (a) {
    case Action::Click: return "click";
    case Action::EnterWalk: return "Enter walk";
    case Action::KeyBlank: return "typed key";
    case Action::InputMethod: return "input method";
    }
    return "";
}

class InputBoxRuleTest : public ui_test::MainWindowTest {
protected:
    void SetUp() override
    {
        core::fillEllipsoids();
        core::zoneNo = 9;
        savedWorkFolder = core::workFolder;
        core::workFolder = folder.path().toStdString();
    }
    void TearDown() override
    {
        tools_.clear();
        window.reset();
        core::workFolder = savedWorkFolder;
    }

    template <class Tool>
    Tool& tool()
    {
        for (const auto& t : tools_)
            if (auto* found = qobject_cast<Tool*>(t.get())) return *found;
        auto* made = new Tool(host);
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        tools_.emplace_back(made);
        return *made;
    }
    frmMain& main()
    {
        if (!window) start();
        return *window;
    }

    // Brings the box's window up with the box shown, not focused or focused for typing, holding `text`
    // with the caret at `caret`, then acts.
    void act(QLineEdit* box, Action action, const QString& text = "12345", int caret = 2)
    {
        // the page, panel or pop-up that holds the box
        for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget())
            if (w->isHidden()) w->show();
        QWidget* top = box->window();
        top->show();
        top->raise();
        top->activateWindow();
        QApplication::processEvents();
        box->setText(text);
        if (action == Action::KeyBlank || action == Action::InputMethod) {
            box->setFocus();
            QApplication::processEvents();  // the selection on entry, undone next
        } else {
            box->clearFocus();
            QApplication::processEvents();
        }
        box->setCursorPosition(caret);
        switch (action) {
        case Action::Click: {
            // the focus first, then the press, as the application hands a click to a box
            box->setFocus(Qt::MouseFocusReason);
            ui_test::click(box);
            break;
        }
        case Action::EnterWalk: box->setFocus(); break;
        case Action::KeyBlank: {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(fullWidthBlank));
            QApplication::sendEvent(box, &key);
            break;
        }
        case Action::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(QString(fullWidthBlank));
            QApplication::sendEvent(box, &commit);
            break;
        }
        }
        QApplication::processEvents();
    }

    testing_support::FakeToolHost host;
    std::vector<std::unique_ptr<QWidget>> tools_;
    std::string savedWorkFolder;
};

// What a box does: whether it selects its whole text on entry, and what a typed full-width blank
// becomes in it.
enum class Blank { Half, Kept, Star, Dropped };  // Dropped: a number box takes only "-" to "9"

struct Box {
    const char* what;
    std::function<QLineEdit*()> box;
    bool selects;
    Blank blank;
    QString text = "12345";  // with the caret after its first two characters, or at 0 when it is empty
};

TEST_F(InputBoxRuleTest, EveryWindowsBoxesSelectOnEntryAndTakeAFullWidthBlankInPlace)
{
    const std::vector<Box> boxes = {
        // the main window: the point input with its aids, the pattern boxes, the map and analysis panels
        {"frmMain txtP", [&] { return main().txtP; }, true, Blank::Kept},
        {"frmMain txtX", [&] { return main().txtX; }, true, Blank::Dropped},
        {"frmMain Text4(0)", [&] { return main().Text4[0]; }, true, Blank::Half},
        {"frmMain Text6", [&] { return main().Text6; }, true, Blank::Half},
        {"frmMain Text7(3)", [&] { return main().Text7[3]; }, true, Blank::Half},
        {"frmMain Text8(0)", [&] { return main().Text8[0]; }, true, Blank::Star, ""},  // one character
        {"frmMain Text1", [&] { return main().Text1; }, true, Blank::Half},
        {"frmMain Text3(0)", [&] { return main().Text3[0]; }, true, Blank::Half},
        {"frmMain mapB", [&] { return main().mapB; }, true, Blank::Half},
        {"frmMain Text10(0)", [&] {  // the analysis panel, opened by its button, covers the window: last
             frmMain& m = main();
             if (!m.Picture1->isVisibleTo(&m)) m.Command9->click();
             return m.Text10[0];
         }, true, Blank::Half},
        // the tools
        {"frmD name", [&] { return tool<frmD>().Text1[0]; }, true, Blank::Dropped},
        {"frmK name", [&] { return tool<frmK>().Text1[0]; }, true, Blank::Kept},
        {"frmK header", [&] { return tool<frmK>().Text4[0]; }, true, Blank::Kept},
        {"frmMenkei lot", [&] { return tool<frmMenkei>().Text1; }, true, Blank::Kept},
        {"frmC name", [&] { return tool<frmC>().Text3[0]; }, true, Blank::Kept},
        {"frmC X", [&] { return tool<frmC>().Text1[0]; }, false, Blank::Kept},
        {"frmC pop-up P1", [&] { return tool<frmC>().Text2[0]; }, true, Blank::Kept},
        {"frmG result name", [&] { return tool<frmG>().Text1; }, true, Blank::Kept},
        {"frmG point name", [&] { return tool<frmG>().Text4[1]; }, true, Blank::Half},
        {"frmH name", [&] { return tool<frmH>().Text1[0]; }, true, Blank::Half},
        {"frmH X", [&] { return tool<frmH>().Text1[1]; }, true, Blank::Dropped},
        {"frmKML Text1(0)", [&] { return tool<frmKML>().Text1[0]; }, true, Blank::Half},
        {"frmKML Text10(0)", [&] { return tool<frmKML>().Text10[0]; }, true, Blank::Half},
        {"frmKML row 点名", [&] { return tool<frmKML>().Text2[2]; }, true, Blank::Half},
    };

    struct Expected {
        QString text;
        int caret;  // -1: where the click put it
        QString selected;
    };
    const auto caretOf = [](const Box& b) { return std::min(2, static_cast<int>(b.text.size())); };
    const auto expected = [&](const Box& b, Action a) -> Expected {
        const int caret = caretOf(b);
        const auto typed = [&](QChar entered) {
            return Expected{b.text.left(caret) + entered + b.text.mid(caret), caret + 1, ""};
        };
        switch (a) {
        case Action::Click:
            return b.selects ? Expected{b.text, static_cast<int>(b.text.size()), b.text} : Expected{b.text, -1, ""};
        case Action::EnterWalk:
            return b.selects ? Expected{b.text, static_cast<int>(b.text.size()), b.text} : Expected{b.text, caret, ""};
        case Action::KeyBlank:
        case Action::InputMethod:
            switch (b.blank) {
            case Blank::Half: return typed(QChar(' '));
            case Blank::Kept: return typed(fullWidthBlank);
            case Blank::Star: return typed(QChar('*'));
            case Blank::Dropped: return {b.text, caret, ""};
            }
        }
        return {};
    };

    for (const Box& b : boxes) {
        for (Action a : {Action::Click, Action::EnterWalk, Action::KeyBlank, Action::InputMethod}) {
            QLineEdit* box = b.box();
            act(box, a, b.text, caretOf(b));
            const Expected e = expected(b, a);
            const std::string what = std::string(b.what) + ", " + actionName(a);
            EXPECT_TRUE(box->hasFocus()) << what;
            EXPECT_EQ(box->text().toStdString(), e.text.toStdString()) << what;
            if (e.caret >= 0) {
                EXPECT_EQ(box->cursorPosition(), e.caret) << what;
            }
            EXPECT_EQ(box->selectedText().toStdString(), e.selected.toStdString()) << what;
        }
    }
}

// With a point list the accuracy table's name boxes only mark the row a click in the list fills: their
// text is not selected, however the focus comes.
TEST_F(InputBoxRuleTest, AccuracyNameBoxesWithAPointListSelectNothing)
{
    frmK& k = tool<frmK>();
    k.List1->addItem("a row");
    for (Action a : {Action::Click, Action::EnterWalk}) {
        act(k.Text1[2], a);
        EXPECT_EQ(k.Text1[2]->selectedText().toStdString(), "") << actionName(a);
    }
    act(k.Text2[2], Action::Click);
    EXPECT_EQ(k.Text2[2]->selectedText().toStdString(), "12345") << "X and Y boxes select as before";
}

// A box with a typing limit (12 characters in mapB, 13 in mapL) takes from an input method's commit what
// fits, as it takes typed keys only while they fit; a longer text the program set stays whole.
TEST_F(InputBoxRuleTest, AnInputMethodCommitStopsAtTheTypingLimit)
{
    frmMain& w = main();
    const auto commit = [](QLineEdit* box, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
    };
    const auto digits = [](int n) {
        QString text;
        for (int i = 0; i < n; ++i) text += QChar('0' + (i + 1) % 10);
        return text;
    };
    for (const auto& [box, limit] : {std::pair{w.mapB, 12}, std::pair{w.mapL, 13}}) {
        SCOPED_TRACE(limit);
        struct Case {
            const char* what;
            QString before;
            bool selectAll;
            QString committed;
            QString after;
        } cases[] = {
            {"room for two", digits(limit - 2), false, "ABCD", digits(limit - 2) + "AB"},
            {"no room", digits(limit), false, "A", digits(limit)},
            {"over the selection", digits(limit - 2), true, digits(limit + 5), digits(limit)},
            {"within the limit", "12", false, "AB", "12AB"},
            {"a longer text the program set", digits(limit + 4), false, "A", digits(limit + 4)},
            {"a full-width blank, made half-width", digits(limit - 1), false, QString(fullWidthBlank) + "A",
             digits(limit - 1) + " "},
        };
        act(box, Action::EnterWalk);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            box->setText(c.before);
            if (c.selectAll)
                box->selectAll();
            else
                box->end(false);
            commit(box, c.committed);
            EXPECT_EQ(box->text().toStdString(), c.after.toStdString());
        }
        // typed keys keep the same limit
        box->setText(digits(limit - 1));
        box->end(false);
        for (const char* key : {"A", "B"}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(box, &press);
        }
        EXPECT_EQ(box->text().toStdString(), (digits(limit - 1) + "A").toStdString());
    }
}

}  // namespace
