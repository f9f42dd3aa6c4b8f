// The guard that undoes a run's state when an error escapes the run: it undoes for an error that leaves
// its scope, and for nothing else; an undo that fails in turn lets the error go on.
#include "runtime/undo_on_escape.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

TEST(UndoOnEscape, UndoesOnlyWhenAnErrorLeavesItsScope)
{
    std::string undone;
    const auto run = [&](const char* name, bool fail, bool handledInside) {
        const rt::UndoOnEscape undo([&] { undone += name; });
        try {
            if (fail) throw std::runtime_error(name);
        } catch (const std::runtime_error&) {
            if (!handledInside) throw;
        }
    };
    run("ends;", false, false);
    run("handled inside;", true, true);
    EXPECT_EQ(undone, "");
    EXPECT_THROW(run("escapes;", true, false), std::runtime_error);
    EXPECT_EQ(undone, "escapes;");
}

// A run that starts while another error passes (in a destructor on that error's way) undoes only for an
// error of its own.
TEST(UndoOnEscape, AGuardMadeWhileAnotherErrorPassesWaitsForOneOfItsOwn)
{
    std::string undone;
    struct DuringUnwinding {
        std::string& undone;
        ~DuringUnwinding()
        {
            {
                const rt::UndoOnEscape undo([this] { undone += "ended;"; });
            }
            try {
                const rt::UndoOnEscape undo([this] { undone += "own error;"; });
                throw std::bad_alloc();
            } catch (const std::bad_alloc&) {
            }
        }
    };
    try {
        const DuringUnwinding d{undone};
        throw std::runtime_error("first");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(undone, "own error;");
}

// The undo runs while the run's error passes, and may itself fail while the memory is still short: the
// steps it did stay done, and the run's error goes on to the handler that shows it, where a second error
// escaping the destructor would end the program.
TEST(UndoOnEscape, AnUndoThatFailsLetsTheRunsErrorGoOn)
{
    std::string undone;
    const auto run = [&] {
        const rt::UndoOnEscape undo([&] {
            undone += "flags;";
            throw std::bad_alloc();
        });
        throw std::runtime_error("the run's own");
    };
    try {
        run();
        ADD_FAILURE() << "the run's error was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the run's own");
    }
    EXPECT_EQ(undone, "flags;");
}

}  // namespace
