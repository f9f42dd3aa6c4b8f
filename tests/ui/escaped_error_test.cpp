// An error that no handler of a window caught ends at the event's delivery: its message is shown and the
// program goes on with its window, its list and its settings as they are.
#include "escaped_errors.h"
#include "ui_fixture.h"

#include "mainwindow/application.h"
#include "runtime/errors.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <new>
#include <stdexcept>

using platform::MsgIcon;
using platform::MsgResult;

namespace ui_test {
namespace {

class EscapedError : public MainWindowTest {};

// A handler of the main window that fails halfway (here the options button's, failing after the page has
// opened): the error is shown as the unexpected-error exit shows it, the point list stays, and the next
// click is handled as ever.
TEST_F(EscapedError, HandlerErrorIsShownAndTheWindowGoesOn)
{
    ASSERT_NE(dynamic_cast<mainwindow::Application*>(QCoreApplication::instance()), nullptr)
        << "the tests run in the program's application object";
    frmMain& w = start();
    ASSERT_TRUE(started);
    w.List1->addItem("a row the user would lose");
    w.show();
    bool fail = true;
    QObject::connect(w.Command7, &QPushButton::clicked, &w, [&fail] {
        if (fail) rt::raiseError(rt::errOverflow);
    });

    sp.answerNext(MsgResult::Ok);
    clickThroughTheEventLoop(w.Command7);
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "オーバーフローしました。,Err.Number 6");
    EXPECT_EQ(sp.boxes[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
    EXPECT_EQ(sp.boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(w.List1->count(), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Frame8->isHidden()) << "what the handler did before it failed stays";

    fail = false;
    click(w.Command7);
    EXPECT_TRUE(w.Frame8->isHidden()) << "the page closes on the next click";
    EXPECT_EQ(sp.boxes.size(), 1u);
    EXPECT_TRUE(sp.scriptDone());
}

// Any other exception that leaves a handler is shown by its text.
TEST_F(EscapedError, OtherExceptionsAreShownByTheirText)
{
    QObject context;
    QTimer::singleShot(0, &context, [] { throw std::length_error("長すぎます"); });
    sp.answerNext(MsgResult::Ok);
    QCoreApplication::sendPostedEvents(&context);
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "長すぎます");
    EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
    EXPECT_TRUE(sp.scriptDone());
}

// When memory stays short, the box that would show an escaped error may fail as well: the error is given
// up, never the program, and the next handler and its box go on as ever.
TEST_F(EscapedError, ABoxThatCannotBeShownDoesNotEndTheProgram)
{
    frmMain& w = start();
    ASSERT_TRUE(started);
    w.List1->addItem("a row the user would lose");
    QObject context;
    for (const auto& fail : std::initializer_list<std::function<void()>>{
             [] { throw std::bad_alloc(); }, [] { rt::raiseError(rt::errOverflow); }}) {
        sp.onBox = fail;
        QTimer::singleShot(0, &context, [] { throw std::bad_alloc(); });
        QCoreApplication::sendPostedEvents(&context);
        EXPECT_TRUE(sp.boxes.empty());
    }
    sp.onBox = nullptr;
    EXPECT_EQ(w.List1->count(), 1);
    QTimer::singleShot(0, &context, [] { throw std::length_error("長すぎます"); });
    sp.answerNext(MsgResult::Ok);
    QCoreApplication::sendPostedEvents(&context);
    ASSERT_EQ(sp.boxes.size(), 1u);
    EXPECT_EQ(sp.boxes[0].text, "長すぎます");
    EXPECT_TRUE(sp.scriptDone());
}

}  // namespace
}  // namespace ui_test
