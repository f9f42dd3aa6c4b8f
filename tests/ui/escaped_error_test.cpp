// An error that no handler of a window caught ends at the event's delivery: its message is shown and the
// program goes on with its window, its list and its settings as they are.
#include "ui_fixture.h"

#include "mainwindow/application.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <stdexcept>

using platform::MsgIcon;
using platform::MsgResult;

namespace ui_test {
namespace {

class EscapedError : public MainWindowTest {};

// A print font size edited by hand into the settings beyond any number: the font button's handler
// fails reading it. The error is shown as the unexpected-error exit shows it, and the window works on.
TEST_F(EscapedError, HandlerErrorIsShownAndTheWindowGoesOn)
{
    ASSERT_NE(dynamic_cast<mainwindow::Application*>(QCoreApplication::instance()), nullptr)
        << "the tests run in the program's application object";
    store("ps", "1e999");
    frmMain& w = start();
    ASSERT_TRUE(started);
    w.List1->addItem("a row the user would lose");
    w.show();

    sp.answerNext(MsgResult::Ok);
    click(w.Command10);
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "オーバーフローしました。,Err.Number 6");
    EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_TRUE(w.isVisible());

    // the next event is delivered as ever, and fails the same way without more harm
    sp.answerNext(MsgResult::Ok);
    click(w.Command10);
    EXPECT_EQ(sp.boxes.size(), 2u);
    EXPECT_TRUE(sp.scriptDone());
}

// Any other exception that leaves a handler is shown by its text.
TEST_F(EscapedError, OtherExceptionsAreShownByTheirText)
{
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::length_error("長すぎます"); });
    button.show();
    sp.answerNext(MsgResult::Ok);
    click(&button);
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "長すぎます");
    EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
    EXPECT_TRUE(sp.scriptDone());
}

}  // namespace
}  // namespace ui_test
