// The program's application object: every event is delivered through it, and a run-time error or other
// exception that no handler of a window caught ends at its delivery instead of ending the program. The
// error is shown as the unexpected-error exit shows it (the description, ",Err.Number " and the number;
// OK only, no icon, title appTitle) and the event loop goes on with the window and its lists as they
// are: a point list or a file run's result is never lost to a handler that failed halfway. A box that
// cannot be shown (memory still short) is given up, never the program.
#pragma once

#include <QApplication>

#include <exception>

namespace mainwindow {

class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error that escaped a handler: a rt::RuntimeError by its description and number, any other
// std::exception by its text.
void showEscapedError(const std::exception_ptr& error);

}  // namespace mainwindow
