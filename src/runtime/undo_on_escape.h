// What a run sets for its length (a locked or busy window, the hourglass, a running program, its work
// files) is undone on every way out of it. Its own ends and the errors it handles undo in their own order,
// with their own messages. An error that none of its handlers catches (the memory running out, say)
// leaves the run on its way to the event loop's last resort; an UndoOnEscape undoes the run's state then,
// as the error passes, so that the window after the message is as usable as after a handled error:
//
//     const rt::UndoOnEscape unlock([this] { unlockWindow(); });
//     lockWindow();
//
// The guard comes before the change it undoes, which may itself fail halfway: the undo is written for a
// state set in part.
//
// The undo runs only when the scope is left by an exception thrown while the guard lives. It runs while
// that error passes, often the memory running out, and may fail in turn: its failure is dropped (the
// run's own error goes on to be shown), and whatever it had not done by then stays undone. So an undo
// takes first the steps that need no memory (flags, enabled states, the pointer), then the others.
#pragma once

#include <exception>
#include <utility>

namespace rt {

template <class Undo> class UndoOnEscape {
public:
    explicit UndoOnEscape(Undo undo) : undo_(std::move(undo)) {}
    ~UndoOnEscape()
    {
        if (std::uncaught_exceptions() <= pending_) return;
        try {
            undo_();
        } catch (...) {
            // a second error may not leave a destructor while the first passes: it would end the program
        }
    }
    UndoOnEscape(const UndoOnEscape&) = delete;
    UndoOnEscape& operator=(const UndoOnEscape&) = delete;

private:
    Undo undo_;
    int pending_ = std::uncaught_exceptions();  // exceptions already on their way when the run began
};

}  // namespace rt
