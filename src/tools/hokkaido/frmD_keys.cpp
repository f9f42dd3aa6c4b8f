// The input boxes of the Hokkaido tool: the whole text selected on entry, Enter walking name -> X -> Y
// -> 変換, and only "-" to "9" (with "." and "/") and BackSpace typed, the name box included.
#include "tools/hokkaido/frmD.h"

#include "tools/default_button_tracker.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

class HokkaidoKeyFilter : public QObject {
public:
    explicit HokkaidoKeyFilter(frmD& w) : QObject(&w), w_(w) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box) return false;
        if (event->type() == QEvent::FocusIn) {
            w_.selectInputText(box);
            return false;
        }
        if (event->type() == QEvent::KeyPress) return w_.filterHokkaidoKey(box, static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    frmD& w_;
};

void frmD::installKeyFilter()
{
    auto* filter = new HokkaidoKeyFilter(*this);
    for (QLineEdit* box : Text1) box->installEventFilter(filter);
    // installed after the filter, so it sees Enter first: with 変換 the default, Enter presses it
    defaultButton = new tools::DefaultButtonTracker(this);
    for (QLineEdit* box : Text1) defaultButton->watch(box);
}

void frmD::selectInputText(QLineEdit* box)
{
    // after the click that gave the focus has placed the cursor
    QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
}

bool frmD::filterHokkaidoKey(QLineEdit* box, QKeyEvent* key)
{
    if (isEnter(key)) {
        if (box == Text1[0]) {
            Text1[1]->setFocus();
            return true;
        }
        if (box == Text1[1]) {
            defaultButton->setDefault(Command1);
            Text1[2]->setFocus();
        }
        return true;
    }
    if (key->text().isEmpty() || key->key() == Qt::Key_Backspace) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QChar c = key->text().at(0);
    if (!c.isPrint()) return false;
    return c < QChar('-') || c > QChar('9');
}
