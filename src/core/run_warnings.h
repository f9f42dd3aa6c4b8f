// The once-per-run warning switch. A file run of a tool may meet thousands of points that draw the same
// modal warning (a file read in the wrong zone or unit lies wholly outside Japan): while a run holds the
// switch, each kind of warning below is shown for the first point that draws it and for no later point
// of the run; every point is still converted as before.
//
//   {
//       core::WarnOncePerRun once({core::RunWarning::OutsideJapan});   // the tools' file runs
//       ... convert the points ...
//   }   // warnings back to every point
//
// The elevation tool's runs also pass RunWarning::NoConvergence. Outside a run (single points, the main
// window's conversions) every warning is shown as it comes.
#pragma once

#include <initializer_list>

namespace core {

enum class RunWarning {
    OutsideJapan,   // "入力された緯度 … は日本の領土外です。" of the datum and crustal transforms
    NoConvergence,  // "異性緯度を求めるのに収束しません。" of the inverse projection's footpoint
};

// Whether a warning of this kind is to be shown now. Under the switch the first call for a kind says yes
// and marks the kind as shown; later calls say no. Without the switch it always says yes.
bool showRunWarning(RunWarning kind);
// Whether a warning of this kind would be shown now, without marking it (for a warning of two boxes).
bool runWarningOpen(RunWarning kind);

// Holds the switch for the kinds named, from construction to destruction. Not nested.
class WarnOncePerRun {
public:
    explicit WarnOncePerRun(std::initializer_list<RunWarning> kinds);
    ~WarnOncePerRun();
    WarnOncePerRun(const WarnOncePerRun&) = delete;
    WarnOncePerRun& operator=(const WarnOncePerRun&) = delete;
};

}  // namespace core
