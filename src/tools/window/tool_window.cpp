#include "tools/window/tool_window.h"

#include "core/shared_state.h"
#include "widgets/option_groups.h"
#include "widgets/twips.h"
#include "widgets/ui_fonts.h"
#include "platform/platform.h"
#include "runtime/undo_on_escape.h"

#include <QCloseEvent>

namespace tools {

ToolWindow::ToolWindow(ToolHost& host, const QString& caption, std::string closeQuestion, std::string closeTitle)
    : QWidget(nullptr), host_(host), closeQuestion_(std::move(closeQuestion)), closeTitle_(std::move(closeTitle))
{
    setAttribute(Qt::WA_DeleteOnClose);  // a closed tool is unloaded with everything in it
    setFont(widgets::windowFont());
    setWindowTitle(caption);
    resize(widgets::px(toolWidthTwips), widgets::px(toolHeightTwips));
    const tools::ScreenPoint place = host_.mainWindowPosition();
    move(place.x, place.y);
}

void ToolWindow::showEvent(QShowEvent* event)
{
    widgets::groupOptionButtons(this);
    QWidget::showEvent(event);
}

void ToolWindow::leave()
{
    if (busy_ || phase_ != Phase::Open) return;
    const rt::UndoOnEscape closeAnyway([this] { close(); });  // a hand-back that failed has left the tool
    handBack();
    close();
}

void ToolWindow::handBack()
{
    // An error that none of leaving()'s handlers catches (the memory running out in the reload, say) ends
    // the hand-back as a reload that failed ends: the tool left, its carried records dropped, the main
    // window shown. A tool that stayed halfway out would ignore its close box, and the exit would wait
    // for it for ever.
    const rt::UndoOnEscape left([this] {
        phase_ = Phase::Left;
        core::scratchText.clear();
        host_.showMainWindow();
    });
    // Reloading the main parameter file yields to the event loop: a close meanwhile is ignored, and the
    // window takes no clicks.
    phase_ = Phase::Leaving;
    setEnabled(false);
    // shown first, so that the program never stands without a visible window and the reload's progress
    // shows on the main window
    host_.showMainWindow();
    leaving();
    core::scratchText.clear();
    phase_ = Phase::Left;
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    if (phase_ == Phase::Left) {
        event->accept();
        return;
    }
    if (phase_ == Phase::Leaving || busy_) {
        event->ignore();
        return;
    }
    if (platform::msgBox(closeQuestion_, platform::MsgButtons::YesNo, platform::MsgIcon::Question, closeTitle_) !=
        platform::MsgResult::Yes) {
        event->ignore();
        return;
    }
    const rt::UndoOnEscape closeAnyway([event] { event->accept(); });  // see leave()
    handBack();
    event->accept();
}

}  // namespace tools
