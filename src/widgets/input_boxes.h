// The rule every window's input boxes follow, in one place:
// - a box that gets the focus selects its whole text, so that the next key replaces it. The selection is
//   made once the event that gave the focus is over: a click places the cursor after the focus arrives,
//   and a selection made at once would be cleared by that same click;
// - Enter moves the focus along the window's own order of boxes (to a button at its end);
// - a typed full-width blank (U+3000, Shift_JIS 0x8140) is entered as a half-width one, where the caret
//   is, whether it comes as a key or from the input method; a text the program sets is never changed.
//
//   auto* boxes = new widgets::InputBoxes(this);          // owned by the window
//   boxes->add(txtName, {.enter = InputBoxes::to(txtX)});     // Enter: focus to txtX
//   boxes->add(txtX, {.enter = [this] { return nextBox(); }, .numbersOnly = true});
//   boxes->add(txtNote, {.enter = InputBoxes::nowhere()});     // Enter does nothing
//   boxes->add(txtFind, {.selects = [this] { return list->count() == 0; }, .typed = {}});
//
// What differs between windows is said per box by its Rule. A window's own handling of the same boxes
// (a highlight, a default button, a key refused while it is busy) stays with the window: the filter
// installed last sees a box's events first, so a DefaultButtonTracker bound after add() takes Enter
// before this rule does, and a window filter installed after add() can drop a key before it arrives here.
#pragma once

#include <QChar>
#include <QObject>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace widgets {

class InputBoxes : public QObject {
public:
    // The control Enter moves the focus to, asked at the moment of the key (a hidden box may be passed
    // by, an empty box may keep the focus); nullptr: Enter does nothing more.
    using Next = std::function<QWidget*()>;
    // Typed characters entered as others: (typed, entered).
    using Replacements = std::vector<std::pair<QChar, QChar>>;

    static constexpr QChar fullWidthBlank{0x3000};
    inline static const Replacements halfWidthBlank{{fullWidthBlank, QChar(' ')}};

    struct Rule {
        // What Enter does; left empty, Enter is left to the box and the window.
        Next enter = {};
        // Whether the box selects its whole text when it gets the focus; left empty: always.
        std::function<bool()> selects = {};
        Replacements typed = halfWidthBlank;
        // Only "-" to "9" ("-", ".", "/" and the digits) can be typed; double-byte characters cannot.
        bool numbersOnly = false;
        // The box's maximum length holds for typing only: a typed key that would pass it is refused, an
        // input method's commit is cut to what fits; a longer text the program sets stays whole.
        bool limitTypingOnly = false;
    };

    explicit InputBoxes(QObject* parent) : QObject(parent) {}

    void add(QLineEdit* box, Rule rule);

    static Next to(QWidget* next)
    {
        return [next] { return next; };
    }
    static Next nowhere()
    {
        return [] { return static_cast<QWidget*>(nullptr); };
    }
    static bool never() { return false; }
    // "-" (45) to "9" (57): "-", ".", "/" and the digits, what a numbersOnly box takes.
    static bool numberCharacter(QChar c) { return c >= QChar('-') && c <= QChar('9'); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Box {
        Rule rule;
        int typingLimit = 0;  // 0: none of our own
    };
    bool keyPress(QLineEdit* box, const Box& entry, QKeyEvent* key);
    bool inputMethod(QLineEdit* box, const Box& entry, QInputMethodEvent* event);

    std::map<QObject*, Box> boxes_;
    const QInputMethodEvent* resent_ = nullptr;  // the rewritten event on its way to the box
};

}  // namespace widgets
