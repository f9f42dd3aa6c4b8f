// What the tests of errors that escape a window's handlers share.
#pragma once

#include "runtime/errors.h"
#include "support/scripted_platform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <utility>

namespace ui_test {

// A click delivered by the event loop, as a queued call of the button's clicked signal: an error that
// leaves the click's handler then passes through the program's application object alone, whose last
// resort shows it, as it shows an error of any handler. (An error that unwinds through the widgets' own
// mouse handling is caught the same way, but Qt's widget code, built without exceptions, leaves a few
// bytes of its event data behind, which the leak checker would count against the test.)
inline void clickThroughTheEventLoop(QAbstractButton* button)
{
    QMetaObject::invokeMethod(button, "clicked", Qt::QueuedConnection, Q_ARG(bool, false));
    QCoreApplication::sendPostedEvents(button);
}

// What a run leaves of a window, to compare one way out of a run with another: for each of its buttons,
// boxes and lists, in the order they were made, whether it is enabled and shown, whether a box is read
// only, and the rows of each list; then the hourglass.
inline std::string controlsState(const QWidget& window, const testing_support::ScriptedPlatform& sp)
{
    std::string state;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!qobject_cast<const QAbstractButton*>(control) && !qobject_cast<const QLineEdit*>(control) &&
            !qobject_cast<const QComboBox*>(control) && !qobject_cast<const QListWidget*>(control))
            continue;
        state += control->isEnabled() ? 'e' : 'd';
        state += control->isVisibleTo(&window) ? 'v' : 'h';
        if (const auto* box = qobject_cast<const QLineEdit*>(control); box && box->isReadOnly()) state += 'r';
        if (const auto* list = qobject_cast<const QListWidget*>(control)) state += std::to_string(list->count());
        state += ' ';
    }
    return state + (sp.busy ? "hourglass" : "no hourglass");
}

// A run's seam that fails the run by `error` at its first call, setting `failed`, and does nothing later.
inline std::function<void()> failingOnce(bool& failed, std::function<void()> error)
{
    return [&failed, error = std::move(error)] {
        if (failed) return;
        failed = true;
        error();
    };
}

// A run failed by the memory running out, which none of its handlers catches and the event loop's last
// resort shows. `run(fail)` scripts and starts the run, with its seam set to call `fail()` where the run
// is to fail (only the first call fails). The window's `state` after it must be `failedState`: as a run
// that failed by a handled error leaves it.
inline void expectAnEscapedErrorToLeave(testing_support::ScriptedPlatform& sp, const std::function<std::string()>& state,
                                        const std::string& failedState,
                                        const std::function<void(const std::function<void()>& fail)>& run)
{
    SCOPED_TRACE("the error escapes");
    sp.boxes.clear();
    bool failed = false;
    run(failingOnce(failed, [] { throw std::bad_alloc(); }));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(sp.scriptDone());
    ASSERT_FALSE(sp.boxes.empty());
    EXPECT_EQ(sp.boxes.back().text, std::bad_alloc().what());
    EXPECT_EQ(state(), failedState);
}

// A run failed twice at the same point: first by a run-time error, which its handlers catch, then by the
// memory running out (expectAnEscapedErrorToLeave), with the same `run(fail)`; `between` (may be empty)
// follows each failure. The window's `state` after the escaped error must be its state after the handled
// one.
inline void expectAnEscapedErrorToEndAsAHandledOne(testing_support::ScriptedPlatform& sp,
                                                   const std::function<std::string()>& state,
                                                   const std::function<void(const std::function<void()>& fail)>& run,
                                                   const std::function<void()>& between = {})
{
    std::string handled;
    {
        SCOPED_TRACE("the error is handled");
        sp.boxes.clear();
        bool failed = false;
        run(failingOnce(failed, [] { rt::raiseError(rt::errOverflow); }));
        EXPECT_TRUE(failed);
        EXPECT_TRUE(sp.scriptDone());
        handled = state();
        if (between) between();
    }
    expectAnEscapedErrorToLeave(sp, state, handled, run);
    if (between) between();
}

}  // namespace ui_test
