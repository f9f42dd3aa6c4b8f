/*
 * Keeps box-to-button bindings and one current default button. The event filter on each box makes
 * its bound button the default on focus-in and clears it on focus-out. Return or Enter in any
 * watched box clicks the current default.
 */
#include "tools/window/default_button_tracker.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace tools {

DefaultButtonTracker::DefaultButtonTracker(QObject* parent) : QObject(parent) {}

void DefaultButtonTracker::bind(QWidget* box, QPushButton* button)
{
    // Boxes are not checked for duplicates; boundButton uses the first binding found for a box, so
    // binding the same box again has no effect.
    bindings_.push_back({box, button});
    box->installEventFilter(this);
}

// A watched box has a null button, so its focus changes leave the default as it is.
void DefaultButtonTracker::watch(QWidget* box) { bind(box, nullptr); }

void DefaultButtonTracker::setDefault(QPushButton* button)
{
    if (current_ == button) return;
    if (current_) current_->setDefault(false);
    current_ = button;
    if (current_) current_->setDefault(true);
}

QPushButton* DefaultButtonTracker::boundButton(QObject* box) const
{
    for (const Binding& b : bindings_)
        if (b.box == box) return b.button;
    return nullptr;
}

bool DefaultButtonTracker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (QPushButton* button = boundButton(watched)) setDefault(button);
        break;
    case QEvent::FocusOut:
        // The default is cleared only when it is still this box's own button, so a default set in
        // between survives.
        if (QPushButton* button = boundButton(watched); button && current_ == button) setDefault(nullptr);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current_ && current_->isEnabled()) {
            current_->click();
            // Returning true consumes the key, so the box's own handlers never see it.
            return true;
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tools
