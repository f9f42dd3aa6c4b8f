// Removing a file that may be there, keeping a file aside while another is written under its name, and
// giving a file a second name: what is removed, moved or replaced is the one file named, never a neighbour
// nor what a link points to, and a failure leaves every file whole.
#include "runtime/paths.h"
#include "runtime/textfile.h"
#include "support/error_number.h"
#include "support/file_size_limit.h"
#include "support/refused_links_and_permissions.h"
#include "support/without_permission_override.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::errorNumberOf;
using testing_support::WithoutPermissionOverride;

void writeFile(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class FileAside : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tolv_aside_XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    void TearDown() override
    {
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& bytes) const { writeFile(dir / name, bytes); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir)) all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }
    fs::path dir;
};

TEST_F(FileAside, RemoveIfPresentRemovesOnlyAFileAndReportsOnlyAFileThatStays)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // puts something at "x" in the folder
        bool readOnlyFolder;
        int raised;          // by removeIfPresent
        bool stays;          // whatever was at "x" is still there afterwards
    };
    const Case cases[] = {
        {"a file", [](const fs::path& d) { writeFile(d / "x", "1"); }, false, 0, false},
        {"nothing", [](const fs::path&) {}, false, 0, false},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "x"); }, false, 0, true},
        {"a link to a file", [](const fs::path& d) { writeFile(d / "y", "1"); fs::create_symlink("y", d / "x"); },
         false, 0, false},
        {"a file in a folder that refuses it", [](const fs::path& d) { writeFile(d / "x", "1"); }, true, 70, true},
    };
    for (const bool quietly : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (quietly ? ", quietly" : ""));
            fs::remove_all(dir);
            fs::create_directory(dir);
            c.make(dir);
            if (c.readOnlyFolder) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
            int raised = 0;
            {
                WithoutPermissionOverride asAnyUser;
                raised = errorNumberOf([&] {
                    if (quietly)
                        rt::removeIfPresentQuietly(path("x"));
                    else
                        rt::removeIfPresent(path("x"));
                });
            }
            fs::permissions(dir, fs::perms::owner_all);
            EXPECT_EQ(raised, quietly ? 0 : c.raised);
            EXPECT_EQ(fs::exists(fs::symlink_status(dir / "x")), c.stays);
            if (std::string(c.what) == "a link to a file") {
                EXPECT_EQ(rt::readFileBytes(path("y")), "1") << "the file linked to stays";
            }
        }
    }
}

TEST_F(FileAside, AFileSetAsideKeepsItsBytesAndPermissionsAndComesBackOverWhatWasWrittenInItsPlace)
{
    write("geoid.txt", "old\r\n");
    write("geoid.txt.old", "the user's own\r\n");
    fs::permissions(dir / "geoid.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string aside = rt::moveAside(path("geoid.txt"));
    EXPECT_EQ(fs::path(aside).parent_path(), dir);
    ASSERT_EQ(fs::path(aside).filename().string().substr(0, 14), "geoid.txt.bak-");
    EXPECT_EQ(fs::path(aside).filename().string().size(), 20u);
    EXPECT_FALSE(fs::exists(dir / "geoid.txt"));
    EXPECT_EQ(rt::readFileBytes(aside), "old\r\n");
    EXPECT_EQ(fs::status(aside).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    write("geoid.txt", "partial");
    EXPECT_TRUE(rt::moveBack(aside, path("geoid.txt")));
    EXPECT_EQ(rt::readFileBytes(path("geoid.txt")), "old\r\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"geoid.txt", "geoid.txt.old"}));
    EXPECT_EQ(rt::readFileBytes(path("geoid.txt.old")), "the user's own\r\n");
    EXPECT_FALSE(rt::moveBack(aside, path("geoid.txt"))) << "nothing is aside any more";
}

// A file set aside and never brought back (the run was killed) is not the place of the next one.
TEST_F(FileAside, EachFileSetAsideGetsANameOfItsOwn)
{
    std::vector<std::string> asides;
    for (const char* bytes : {"first", "second", "third"}) {
        write("geoid.txt", bytes);
        asides.push_back(rt::moveAside(path("geoid.txt")));
    }
    EXPECT_EQ(names().size(), 3u);
    EXPECT_EQ(rt::readFileBytes(asides[0]), "first");
    EXPECT_EQ(rt::readFileBytes(asides[1]), "second");
    EXPECT_EQ(rt::readFileBytes(asides[2]), "third");
}

TEST_F(FileAside, AFileThatCannotBeSetAsideStaysAndNothingIsLeftBehind)
{
    struct Case {
        const char* what;
        std::string name;
        bool readOnlyFolder;
        int raised;
    };
    const Case cases[] = {
        {"no room for the longer name", std::string(246, 'x') + ".txt", false, 75},
        {"a folder that refuses new names", "geoid.txt", true, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        fs::create_directory(dir);
        write(c.name, "old");
        if (c.readOnlyFolder) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        WithoutPermissionOverride asAnyUser;
        EXPECT_EQ(errorNumberOf([&] { rt::moveAside(path(c.name)); }), c.raised);
        EXPECT_EQ(names(), std::vector<std::string>{c.name});
        EXPECT_EQ(rt::readFileBytes(path(c.name)), "old");
    }
}

// A second name for a file: a link where links can be made, else a copy of its bytes alone (a file system
// without links, FAT, refuses permissions as well). Whatever had the name before goes, but a link there
// is replaced, never written through.
TEST_F(FileAside, LinkOrCopyGivesTheSecondNameAndNeverWritesThroughALink)
{
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // puts something at "x" in the folder
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}},
        {"a file", [](const fs::path& d) { writeFile(d / "x", "old\r\n"); }},
        {"a link to the user's other file", [](const fs::path& d) { fs::create_symlink(d / "other", d / "x"); }},
        {"a link to nowhere", [](const fs::path& d) { fs::create_symlink(d / "gone", d / "x"); }},
    };
    for (const bool links : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (links ? ", links" : ", no links"));
            write("model", "the model\r\n");
            write("other", "the user's other\r\n");
            c.make(dir);
            {
                std::optional<testing_support::RefusedLinksAndPermissions> fat;
                if (!links) fat.emplace();
                rt::linkOrCopy(path("model"), path("x"));
            }
            EXPECT_EQ(fs::is_symlink(dir / "x"), links);
            EXPECT_EQ(rt::readFileBytes(path("x")), "the model\r\n");
            EXPECT_EQ(rt::readFileBytes(path("model")), "the model\r\n");
            EXPECT_EQ(rt::readFileBytes(path("other")), "the user's other\r\n");
            EXPECT_EQ(names(), (std::vector<std::string>{"model", "other", "x"}));
            fs::remove(dir / "x");
        }
    }
}

// A copy that cannot be made whole (the disk fills, the file is not there) leaves nothing at the name and
// nothing beside it.
TEST_F(FileAside, ACopyThatFailsLeavesNothingBehind)
{
    write("model", std::string(64 * 1024, 'm'));
    const testing_support::RefusedLinksAndPermissions fat;
    {
        const testing_support::FileSizeLimit full(1000);
        ASSERT_TRUE(full.ok());
        EXPECT_EQ(errorNumberOf([&] { rt::linkOrCopy(path("model"), path("x")); }), 61);
    }
    EXPECT_EQ(errorNumberOf([&] { rt::linkOrCopy(path("missing"), path("x")); }), 53);
    EXPECT_EQ(names(), std::vector<std::string>{"model"});
}

}  // namespace
