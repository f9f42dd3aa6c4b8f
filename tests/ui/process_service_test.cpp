// The process service on Qt: programs start with an argument list in a working folder, never through a
// shell, and their end tells how they ended. The stand-in geoid program is the program under the test.
#include "platform/qt/qt_platform.h"
#include "tools/geoid_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using geoid_testing::readBytes;
using geoid_testing::ScratchFolder;
using geoid_testing::writeBytes;

// Polls processEnded with a wait of 50 per call until it reports an end; after the 401st
// unfinished poll, every further poll adds a non-fatal failure and kills the program again, so the
// loop still returns the real end.
platform::ProcessEnd runToEnd(platform::Platform& p, platform::ProcessId id)
{
    platform::ProcessEnd end;
    for (int polls = 0; !p.processEnded(id, 50, end); ++polls) {
        if (polls > 400) {
            ADD_FAILURE() << "the program did not end";
            p.killProcess(id);
        }
    }
    return end;
}

TEST(ProcessService, ANameWithBlanksAndShellCharactersIsOneArgument)
{
    ScratchFolder folder;
    platform::qt::QtPlatform p(QString::fromStdString(folder.path()));
    const std::string line = "   1                 A    350100.0000   1390130.0000";
    writeBytes(folder.file("temp"), line + "\r\n");
    std::filesystem::copy_file(geoid_testing::modelFixture, folder.file("my model.asc"));
    // The result name holds blanks, a semicolon, $() and backticks, so any shell that parsed it
    // would split it or run touch and create x or y.
    const std::string result = "a b;$(touch x) `touch y`.txt";
    // Saved to check afterwards that the test's own working folder is unchanged and got no stray
    // x.
    const std::string cwd = std::filesystem::current_path().string();

    const platform::ProcessEnd end =
        runToEnd(p, p.startProcess(TOLV_GEOID_EXE, {"temp", result, "my model.asc"}, folder.path()));

    EXPECT_TRUE(end.started);
    EXPECT_FALSE(end.crashed);
    EXPECT_EQ(end.exitCode, 0) << end.errorOutput;
    // relative names were found in the working folder, and the result name arrived whole
    EXPECT_EQ(readBytes(folder.file(result)), line + "        14.0000\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("x")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("y")));
    EXPECT_FALSE(std::filesystem::exists(cwd + "/x"));
    EXPECT_EQ(std::filesystem::current_path().string(), cwd);
}

TEST(ProcessService, EndsTellAFailedStartAnExitCodeWithErrorOutputAndAKill)
{
    ScratchFolder folder;
    platform::qt::QtPlatform p(QString::fromStdString(folder.path()));

    // A program path that does not exist must report started as false and still give some error
    // text.
    const platform::ProcessEnd missing = runToEnd(p, p.startProcess(folder.file("no-such-program"), {}, folder.path()));
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.errorOutput.empty());

    // Only two of the three arguments, so the program stops with its usage message and exit code
    // 2.
    const platform::ProcessEnd usage = runToEnd(p, p.startProcess(TOLV_GEOID_EXE, {"temp", "out.txt"}, folder.path()));
    EXPECT_TRUE(usage.started);
    EXPECT_FALSE(usage.crashed);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.errorOutput, "tolv-geoid: usage: tolv-geoid INPUT OUTPUT MODEL\n");

    const platform::ProcessId sleeper = p.startProcess("/bin/sleep", {"30"}, folder.path());
    platform::ProcessEnd end;
    // /bin/sleep 30 is still running at the first 50 wait, so the end comes from the kill, which
    // reads as started and crashed.
    EXPECT_FALSE(p.processEnded(sleeper, 50, end));
    p.killProcess(sleeper);
    end = runToEnd(p, sleeper);
    EXPECT_TRUE(end.started);
    EXPECT_TRUE(end.crashed);
}

}  // namespace
