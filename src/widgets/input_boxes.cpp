#include "widgets/input_boxes.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>

#include <algorithm>

namespace widgets {

namespace {

constexpr int unlimitedLength = 32767;

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// A typed character, not a shortcut, a movement key or BackSpace.
bool typesCharacter(const QKeyEvent* key)
{
    return !key->text().isEmpty() && key->text().at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

QString replaced(QString text, const InputBoxes::Replacements& replacements)
{
    for (QChar& c : text)
        for (const auto& [typed, entered] : replacements)
            if (c == typed) {
                c = entered;
                break;
            }
    return text;
}

}  // namespace

void InputBoxes::add(QLineEdit* box, Rule rule)
{
    Box entry{std::move(rule)};
    if (entry.rule.limitTypingOnly) {
        entry.typingLimit = box->maxLength();
        box->setMaxLength(unlimitedLength);
    }
    // typing goes straight into a number box; what an input method still commits is filtered below
    // (a box made read-only and editable again has its input method back)
    if (entry.rule.numbersOnly) box->setAttribute(Qt::WA_InputMethodEnabled, false);
    boxes_[box] = std::move(entry);
    box->installEventFilter(this);
    // a box that goes away leaves no entry behind for another object born at its address
    connect(box, &QObject::destroyed, this, [this](QObject* gone) { boxes_.erase(gone); });
}

bool InputBoxes::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = boxes_.find(watched);
    if (found == boxes_.end()) return QObject::eventFilter(watched, event);
    // while a box is destroyed it is no longer a line edit, though it still gets events
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    const Box& entry = found->second;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!entry.rule.selects || entry.rule.selects())
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    case QEvent::KeyPress: return keyPress(box, entry, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod: return inputMethod(box, entry, static_cast<QInputMethodEvent*>(event));
    default: return false;
    }
}

bool InputBoxes::keyPress(QLineEdit* box, const Box& entry, QKeyEvent* key)
{
    if (isEnter(key)) {
        if (!entry.rule.enter) return false;
        const Next enter = entry.rule.enter;  // the move may change what this filter holds
        if (QWidget* next = enter()) next->setFocus();
        return true;
    }
    if (!typesCharacter(key)) return false;
    const QString text = key->text();
    if (entry.rule.numbersOnly && !std::all_of(text.cbegin(), text.cend(), &InputBoxes::numberCharacter)) return true;
    if (entry.typingLimit > 0 && box->text().size() - box->selectedText().size() + text.size() > entry.typingLimit)
        return true;
    const QString entered = replaced(text, entry.rule.typed);
    if (entered == text) return false;
    box->insert(entered);  // over the selection, the caret after it
    return true;
}

bool InputBoxes::inputMethod(QLineEdit* box, const Box& entry, QInputMethodEvent* event)
{
    if (event == resent_) return false;
    const QString commit = event->commitString();
    QString entered = replaced(commit, entry.rule.typed);
    if (entry.rule.numbersOnly) entered.removeIf([](QChar c) { return !numberCharacter(c); });
    if (entry.typingLimit > 0) {
        // a commit replaces the selection, as a typed key does, and keeps what still fits of it
        const qsizetype room = std::max<qsizetype>(
            0, entry.typingLimit - (box->text().size() - box->selectedText().size()));
        if (entered.size() > room) {
            qsizetype kept = room;
            if (kept > 0 && entered.at(kept - 1).isHighSurrogate()) --kept;  // no half of a character
            entered.truncate(kept);
        }
    }
    if (entered == commit) return false;
    QInputMethodEvent copy(event->preeditString(), event->attributes());
    copy.setCommitString(entered, event->replacementStart(), event->replacementLength());
    resent_ = &copy;
    QApplication::sendEvent(box, &copy);
    resent_ = nullptr;
    return true;
}

}  // namespace widgets
