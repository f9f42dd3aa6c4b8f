// The session's work-file folders: made inside the work folder when first needed, one per work folder,
// never over anything that is there, and removed at the end with nothing else.
#include "core/shared_state.h"
#include "core/work_files.h"
#include "support/kml_check.h"
#include "support/second_instance.h"
#include "support/without_permission_override.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// A session folder, a folder inside one (however it is named) and a file inside one are the session's: its
// runs replace and remove the work files there, and its exit whatever lies under their names. The work
// folder around them, its other folders and a name that merely begins like one are not.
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

// Another instance on the same work folder: its live session folder, what lies in it and a link to it are
// refused as ours are, until its process ends. Its exit removes its own work files and nothing of ours; a
// killed instance's folder is held by no one, no exit removes it, and it is an ordinary folder.
TEST_F(WorkFilesTest, AnotherInstancesFolderIsRefusedWhileItsProcessLives)
{
    namespace fs = std::filesystem;
    const std::string ours = core::workFilePath(folder.path(), "temp");
    writeBytes(ours, "our run");
    writeBytes(folder.file("mine.txt"), "mine");
    const auto refused = [](const std::string& inside) {
        return std::make_pair(core::isInSessionFolder(inside), core::isSessionWorkFile(inside + "/result.txt"));
    };
    const std::pair<bool, bool> both{true, true}, neither{false, false};

    std::string left;
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended by its exit");
        testing_support::SecondInstance other(folder.path());
        const std::string theirs = other.folder();
        ASSERT_FALSE(theirs.empty());
        ASSERT_NE(fs::path(theirs), fs::path(ours).parent_path());
        EXPECT_EQ(fs::path(theirs).parent_path(), fs::path(folder.path()));
        fs::create_directories(theirs + "/inner");
        fs::create_directory_symlink(theirs, folder.file("to-theirs"));
        EXPECT_EQ(refused(theirs), both);
        EXPECT_EQ(refused(theirs + "/inner"), both);
        EXPECT_EQ(refused(folder.file("to-theirs")), both);
        EXPECT_TRUE(core::isSessionWorkFile(theirs + "/temp"));
        EXPECT_EQ(refused(folder.path()), neither) << "the shared work folder itself";
        EXPECT_EQ(refused(fs::path(ours).parent_path().string()), both) << "ours, as before";

        if (killed) {
            other.kill();
            EXPECT_TRUE(fs::exists(theirs + "/temp")) << "nothing removes a killed instance's folder";
            EXPECT_EQ(refused(theirs), neither);
            EXPECT_EQ(refused(theirs + "/inner"), neither);
            left = theirs;
        } else {
            ASSERT_TRUE(other.exit());
            EXPECT_FALSE(fs::exists(theirs + "/temp")) << "its exit takes its work file";
            EXPECT_TRUE(fs::exists(theirs + "/inner")) << "and leaves what is not its own, with the folder";
            EXPECT_EQ(refused(theirs), neither) << "held by no one";
            EXPECT_EQ(readBytes(ours), "our run");
            EXPECT_EQ(readBytes(folder.file("mine.txt")), "mine");
        }
        fs::remove(folder.file("to-theirs"));
    }
    // a folder of that name that no session made is an ordinary folder; one we may not look into is
    // another user's, whose instance may live
    const std::string plain = folder.file(std::string(core::sessionFolderPrefix) + "zzzzzz");
    fs::create_directory(plain);
    EXPECT_EQ(refused(plain), neither);
    fs::permissions(plain, fs::perms::none);
    {
        testing_support::WithoutPermissionOverride asAnyUser;
        if (::faccessat(AT_FDCWD, plain.c_str(), R_OK, AT_EACCESS) != 0) {
            EXPECT_EQ(refused(plain), both);
        }
    }
    fs::permissions(plain, fs::perms::owner_all);

    // our exit removes ours alone, not the leftover
    core::removeSessionFolders();
    EXPECT_FALSE(fs::exists(fs::path(ours).parent_path()));
    EXPECT_TRUE(fs::exists(left + "/temp"));
    EXPECT_EQ(readBytes(folder.file("mine.txt")), "mine");
}

// The exit takes away the work files the session handed out, a link among them as the link itself, and
// then the folder only when nothing else is left in it. Whatever else lies there (a user's file saved in a
// way the refusals cannot see, another program's file, another instance's session folder with its files)
// stays, with the folder, held by no one; a work file that was never written, or was removed already, is
// no fault.
TEST_F(WorkFilesTest, TheExitRemovesOnlyTheWorkFilesItHandedOut)
{
    namespace fs = std::filesystem;
    writeBytes(folder.file("model.asc"), "the user's model");
    const std::string session = fs::path(core::workFilePath(folder.path(), "temp")).parent_path().string();
    for (const char* name : {"temp", "temp2", "kml.txt"}) writeBytes(core::workFilePath(folder.path(), name), name);
    fs::create_symlink(folder.file("model.asc"), core::workFilePath(folder.path(), "model.asc"));
    core::workFilePath(folder.path(), "never-written.txt");
    writeBytes(session + "/result.txt", "the user's result");
    ASSERT_EQ(std::system(("printf theirs > '" + session + "/other.log'").c_str()), 0) << "another program's file";
    testing_support::SecondInstance nested(session);
    ASSERT_FALSE(nested.folder().empty());

    core::removeSessionFolders();
    for (const char* name : {"temp", "temp2", "kml.txt", "model.asc", "never-written.txt"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(session + "/" + name))) << name;
    EXPECT_EQ(readBytes(folder.file("model.asc")), "the user's model") << "a link goes, not what it points at";
    EXPECT_EQ(readBytes(session + "/result.txt"), "the user's result");
    EXPECT_EQ(readBytes(session + "/other.log"), "theirs");
    EXPECT_TRUE(fs::exists(nested.folder() + "/temp")) << "another instance's folder and its work file";
    EXPECT_TRUE(core::sessionFolders().empty());
    EXPECT_FALSE(core::isInSessionFolder(session)) << "what stays is held by no one, as a killed session's folder";

    // the other instance's exit takes its own folder; ours stays with the user's files
    ASSERT_TRUE(nested.exit());
    EXPECT_FALSE(fs::exists(nested.folder()));
    EXPECT_EQ(readBytes(session + "/result.txt"), "the user's result");

    // a session that wrote only its own files leaves nothing
    const std::string second = fs::path(core::workFilePath(folder.path(), "temp")).parent_path().string();
    writeBytes(second + "/temp", "temp");
    core::removeSessionFolders();
    EXPECT_FALSE(fs::exists(second));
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

// The session folder moved away and something else put at its path (a link to a folder of the user's, an
// empty folder of the user's): the exit removes the work files in the folder it made, wherever that now
// is, and leaves what stands at the path as it is, with whatever it holds or leads to.
TEST_F(WorkFilesTest, TheExitActsOnTheFolderItMadeNotOnWhatNowStandsAtItsPath)
{
    namespace fs = std::filesystem;
    enum class AtPath { LinkToUsersFolder, UsersEmptyFolder };
    for (const AtPath atPath : {AtPath::LinkToUsersFolder, AtPath::UsersEmptyFolder}) {
        const bool link = atPath == AtPath::LinkToUsersFolder;
        SCOPED_TRACE(link ? "a link to the user's folder" : "an empty folder of the user's");
        const std::string session = fs::path(core::workFilePath(folder.path(), "temp")).parent_path().string();
        for (const char* name : {"temp", "temp.txt"}) writeBytes(core::workFilePath(folder.path(), name), "work");
        const std::string users = folder.file(link ? "mine" : "empty");
        fs::create_directory(users);
        if (link)
            for (const char* name : {"temp", "temp.txt"}) writeBytes(users + "/" + name, std::string("user's ") + name);
        const std::string moved = folder.file(link ? "moved-a" : "moved-b");
        fs::rename(session, moved);
        if (link)
            fs::create_directory_symlink(users, session);
        else
            fs::rename(users, session);

        core::removeSessionFolders();
        for (const char* name : {"temp", "temp.txt"})
            EXPECT_FALSE(fs::exists(fs::symlink_status(moved + "/" + name))) << "the work file in the folder made: " << name;
        if (link) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(session)));
            for (const char* name : {"temp", "temp.txt"}) EXPECT_EQ(readBytes(users + "/" + name), std::string("user's ") + name);
        } else {
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(session))) << "the user's folder at the path stays";
        }
        EXPECT_TRUE(core::sessionFolders().empty());
    }
}

// A session folder whose path names something else by the time a work file is handed out again is no
// longer the session's: nothing is written through that path, and a new folder serves the run.
TEST_F(WorkFilesTest, AFolderWhosePathNamesSomethingElseIsGivenUpForANewOne)
{
    namespace fs = std::filesystem;
    const std::string first = core::workFilePath(folder.path(), "temp");
    const std::string session = fs::path(first).parent_path().string();
    writeBytes(first, "first run");
    fs::create_directory(folder.file("mine"));
    writeBytes(folder.file("mine/temp"), "the user's temp");
    fs::rename(session, folder.file("moved"));
    fs::create_directory_symlink(folder.file("mine"), session);
    EXPECT_FALSE(core::sessionFolderOf(folder.path()));

    const std::string second = core::workFilePath(folder.path(), "temp");
    EXPECT_NE(fs::path(second).parent_path(), fs::path(session));
    writeBytes(second, "second run");
    core::removeWorkFile(folder.path(), "temp");
    EXPECT_EQ(readBytes(folder.file("mine/temp")), "the user's temp");
    EXPECT_FALSE(fs::exists(second));

    core::removeSessionFolders();
    EXPECT_EQ(readBytes(folder.file("mine/temp")), "the user's temp");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(session)));
    EXPECT_FALSE(fs::exists(fs::path(second).parent_path()));
}

// A live folder is known by its name in any letter case, as a file system that ignores case shows it.
TEST_F(WorkFilesTest, ALiveFolderIsKnownWhateverTheCaseOfItsName)
{
    for (const char* prefix : {"tolv-work-", "TOLV-WORK-", "Tolv-Work-"}) {
        const std::string live = folder.file(std::string(prefix) + "Ab12Cd");
        std::filesystem::create_directory(live);
        const int held = ::open(live.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        EXPECT_TRUE(core::isInSessionFolder(live)) << prefix;
        EXPECT_TRUE(core::isSessionWorkFile(live + "/result.txt")) << prefix;
        ::close(held);
        EXPECT_FALSE(core::isInSessionFolder(live)) << prefix << ": held by no one";
    }
}

}  // namespace
