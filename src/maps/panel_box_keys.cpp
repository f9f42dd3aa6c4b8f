#include "maps/panel_box_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>

namespace maps {

void PanelBoxKeys::add(QLineEdit* box, Next next)
{
    next_[box] = std::move(next);
    box->installEventFilter(this);
    // a box that goes away leaves no entry behind for another object born at its address
    connect(box, &QObject::destroyed, this, [this](QObject* gone) {
        next_.erase(gone);
        typingLimit_.erase(gone);
    });
}

void PanelBoxKeys::limitTypingOnly(QLineEdit* box)
{
    typingLimit_[box] = box->maxLength();
    box->setMaxLength(32767);
}

bool PanelBoxKeys::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = next_.find(watched);
    if (found == next_.end()) return QObject::eventFilter(watched, event);
    // while a box is destroyed it is no longer a line edit, though it still gets events
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // after the click that gave the focus has placed the cursor
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (QWidget* next = found->second ? found->second() : nullptr) next->setFocus();
            return true;
        }
        const bool ideographicSpace = key->text() == QString(QChar(0x3000));
        const auto limit = typingLimit_.find(watched);
        if (limit != typingLimit_.end() && !key->text().isEmpty() && key->text()[0].isPrint() &&
            box->text().size() - box->selectedText().size() + key->text().size() > limit->second)
            return true;
        if (ideographicSpace) {
            box->insert(" ");
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace maps
