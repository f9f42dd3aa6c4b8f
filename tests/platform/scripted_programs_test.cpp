// The scripted platform's programs: what the window tests rely on when they play a geoid program.
#include "platform/platform.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {

using testing_support::ScriptedPlatform;

TEST(ScriptedPrograms, EachStartIsRecordedAndPlaysTheNextProgram)
{
    ScriptedPlatform p;
    std::vector<std::string> seen;
    ScriptedPlatform::ScriptedProgram reports;
    // The run callback receives the started process, so the arguments can be checked after the
    // wait.
    reports.run = [&](const ScriptedPlatform::StartedProcess& s) { seen = s.arguments; };
    reports.exitCode = 3;
    reports.errorOutput = "bad model\n";
    p.scriptProgram(reports);
    ScriptedPlatform::ScriptedProgram missing;
    // Scripted programs answer starts in the order they were queued, so this one answers the
    // second start with started false.
    missing.failsToStart = true;
    p.scriptProgram(missing);

    const platform::ProcessEnd first = platform::waitProcess(platform::startProcess("/p/geo", {"temp", "a b.txt"}, "/w"));
    EXPECT_TRUE(first.started);
    EXPECT_EQ(first.exitCode, 3);
    EXPECT_EQ(first.errorOutput, "bad model\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"temp", "a b.txt"}));

    const platform::ProcessEnd second = platform::waitProcess(platform::startProcess("/p/none", {}, "/w"));
    EXPECT_FALSE(second.started);

    ASSERT_EQ(p.startedProcesses.size(), 2u);
    EXPECT_EQ(p.startedProcesses[0].program, "/p/geo");
    EXPECT_EQ(p.startedProcesses[0].folder, "/w");
    EXPECT_TRUE(p.scriptDone());
}

TEST(ScriptedPrograms, AProgramThatRunsUntilKilledEndsTheWaitWhenAPumpKillsIt)
{
    ScriptedPlatform p;
    ScriptedPlatform::ScriptedProgram endless;
    endless.runsUntilKilled = true;
    p.scriptProgram(endless);
    const platform::ProcessId id = platform::startProcess("/p/geo", {}, "/w");
    // onPump is called on each pump while waitProcess waits for a program that runs until killed;
    // killing it on the fifth pump ends the wait, which reports a crash and leaves the pump count
    // at exactly 5.
    p.onPump = [&] {
        if (p.pumpCount == 5) platform::killProcess(id);
    };
    const platform::ProcessEnd end = platform::waitProcess(id);
    EXPECT_TRUE(end.crashed);
    EXPECT_EQ(p.pumpCount, 5);
    EXPECT_EQ(p.killedProcesses, std::vector<platform::ProcessId>{id});
}

TEST(ScriptedPrograms, AnUnscriptedStartFailsTheTest)
{
    // A start with nothing scripted records a nonfatal failure whose message contains unexpected
    // program start, and the process reports that it was not started.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPlatform p;
            EXPECT_FALSE(platform::waitProcess(platform::startProcess("/p/geo", {}, "/w")).started);
        },
        "unexpected program start");
}

}  // namespace
