#include "mainwindow/application.h"

#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "runtime/errors.h"

namespace mainwindow {

void showEscapedError(const std::exception_ptr& error)
{
    std::string text;
    try {
        std::rethrow_exception(error);
    } catch (const rt::RuntimeError& e) {
        text = core::errNumberMessage(e.description(), e.number());
    } catch (const std::exception& e) {
        text = e.what();
    }
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception&) {
        // the handler has ended where it failed; the event counts as not handled
        try {
            showEscapedError(std::current_exception());
        } catch (...) {
            // the box itself failed (memory still short, say): the program goes on without it, since an
            // error leaving here would end it
        }
        return false;
    }
}

}  // namespace mainwindow
