// What the tests of errors that escape a window's handlers share.
#pragma once

#include "support/scripted_platform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QWidget>

#include <string>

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

}  // namespace ui_test
