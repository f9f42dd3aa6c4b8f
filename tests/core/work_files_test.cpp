// The session's work-file folders: made inside the work folder when first needed, one per work folder,
// never over anything that is there, and removed at the end with nothing else.
#include "core/shared_state.h"
#include "core/work_files.h"
#include "support/kml_check.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::readBytes;
using testing_support::ScratchFolder;
using testing_support::writeBytes;

class WorkFilesTest : public ::testing::Test {
protected:
    void TearDown() override { core::removeSessionFolders(); }
    ScratchFolder folder;
};

// The user's own files of the work files' names stay as they are, whatever the session does with its own.
TEST_F(WorkFilesTest, WorkFilesLiveInAFolderOfTheirOwnAndTheExitRemovesOnlyThat)
{
    const char* const names[] = {"temp", "temp2", "temp.txt", "kanri.apa", "kml.txt"};
    for (const char* name : names) writeBytes(folder.file(name), std::string("user's ") + name + "\r\n");
    EXPECT_FALSE(core::sessionFolderOf(folder.path()));

    for (const char* name : names) {
        const std::string work = core::workFilePath(folder.path(), name);
        EXPECT_NE(work, folder.file(name));
        writeBytes(work, "work");
        EXPECT_TRUE(core::isSessionWorkFile(work)) << name;
        EXPECT_FALSE(core::isSessionWorkFile(folder.file(name))) << name;
    }
    const std::optional<std::string> session = core::sessionFolderOf(folder.path());
    ASSERT_TRUE(session);
    EXPECT_EQ(std::filesystem::path(*session).parent_path(), std::filesystem::path(folder.path()));
    EXPECT_EQ(std::filesystem::path(*session).filename().string().rfind(core::sessionFolderPrefix, 0), 0u);
    EXPECT_EQ(core::sessionFolders().size(), 1u);

    core::removeSessionFolders();
    EXPECT_FALSE(std::filesystem::exists(*session));
    for (const char* name : names) EXPECT_EQ(readBytes(folder.file(name)), std::string("user's ") + name + "\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 5);
}

// A work folder changed in the middle of the session gets a folder of its own; the exit removes both.
TEST_F(WorkFilesTest, EachWorkFolderOfTheSessionGetsItsOwnAndAllAreRemoved)
{
    std::filesystem::create_directories(folder.file("a"));
    std::filesystem::create_directories(folder.file("b"));
    const std::string inA = core::workFilePath(folder.file("a"), "temp");
    const std::string inB = core::workFilePath(folder.file("b"), "temp");
    EXPECT_EQ(core::workFilePath(folder.file("a") + "/", "temp2"), rt::joinPath(*core::sessionFolderOf(folder.file("a")), "temp2"));
    writeBytes(inA, "a");
    writeBytes(inB, "b");
    EXPECT_NE(std::filesystem::path(inA).parent_path(), std::filesystem::path(inB).parent_path());
    core::removeSessionFolders();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("a")), {}), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("b")), {}), 0);
    EXPECT_TRUE(core::sessionFolders().empty());
}

// A session folder, a folder inside one (however it is named) and a file inside one are the session's: the
// exit takes them away. The work folder around them, its other folders and a name that merely begins like
// one are not.
TEST_F(WorkFilesTest, WhatLiesInASessionFolder)
{
    namespace fs = std::filesystem;
    EXPECT_FALSE(core::isInSessionFolder(folder.path())) << "no session folder made yet";
    const std::string session = fs::path(core::workFilePath(folder.path(), "temp")).parent_path().string();
    const std::string name = fs::path(session).filename().string();
    fs::create_directories(session + "/inner");
    fs::create_directories(folder.file("other"));
    fs::create_directory_symlink(session + "/inner", folder.file("to-inner"));
    const struct {
        std::string path;
        bool folderInside;  // isInSessionFolder
        bool fileInside;    // isSessionWorkFile
    } cases[] = {
        {session, true, false},
        {session + "/", true, false},
        {session + "/inner", true, true},
        {session + "/inner/not-yet", true, true},
        {folder.file("other/../" + name), true, false},
        {folder.file("to-inner"), true, true},
        {folder.file("to-inner/x.txt"), true, true},
        {session + "/temp", true, true},
        {folder.path(), false, false},
        {folder.file("other"), false, false},
        {session + "x", false, false},
        {folder.file(std::string(core::sessionFolderPrefix) + "zzzzzz"), false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::isInSessionFolder(c.path), c.folderInside) << c.path;
        EXPECT_EQ(core::isSessionWorkFile(c.path), c.fileInside) << c.path;
    }
}

// A folder the user has taken away meanwhile is made anew; a work folder that is not there raises 76.
TEST_F(WorkFilesTest, AVanishedFolderIsMadeAnewAndAMissingWorkFolderRaises)
{
    const std::string first = core::workFilePath(folder.path(), "temp");
    std::filesystem::remove_all(std::filesystem::path(first).parent_path());
    const std::string second = core::workFilePath(folder.path(), "temp");
    EXPECT_TRUE(rt::folderExists(std::filesystem::path(second).parent_path().string()));
    core::removeWorkFile(folder.path(), "temp");  // nothing there: no failure

    try {
        core::workFilePath(folder.file("gone"), "temp");
        FAIL() << "no error raised";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::errPathNotFound);
    }
    EXPECT_FALSE(core::sessionFolderOf(folder.file("gone")));
}

}  // namespace
