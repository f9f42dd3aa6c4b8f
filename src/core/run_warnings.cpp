/*
 * Keeps one pair of flags per warning kind in a file-level array indexed by the enum value. The
 * WarnOncePerRun constructor arms the named kinds and its destructor clears every kind.
 */
#include "core/run_warnings.h"

namespace core {

namespace {

// Must equal the number of RunWarning enumerators, since stateOf indexes by their value.
constexpr int kindCount = 2;

struct KindState {
    bool once = false;   // under the switch
    bool shown = false;  // shown once in this run
};
KindState states[kindCount];

KindState& stateOf(RunWarning kind) { return states[static_cast<int>(kind)]; }

}  // namespace

bool runWarningOpen(RunWarning kind)
{
    const KindState& s = stateOf(kind);
    return !s.once || !s.shown;
}

bool showRunWarning(RunWarning kind)
{
    KindState& s = stateOf(kind);
    if (!s.once) return true;
    if (s.shown) return false;
    s.shown = true;
    return true;
}

WarnOncePerRun::WarnOncePerRun(std::initializer_list<RunWarning> kinds)
{
    for (RunWarning kind : kinds) stateOf(kind) = {true, false};
}

WarnOncePerRun::~WarnOncePerRun()
{
    for (KindState& s : states) s = {};
}

}  // namespace core
