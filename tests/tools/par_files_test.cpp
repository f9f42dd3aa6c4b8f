// The tools' parameter files: the checked load tells a completed load from a failed one and a file of
// the wrong kind from the right one, leaves no grid usable on failure and says why; the choice dialog
// and the paths kept in the settings.
#include "core/parfile.h"
#include "core/shared_state.h"
#include "support/parfile_generator.h"
#include "support/scripted_platform.h"
#include "tools/par_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using core::ParKind;
using tools::ParLoadFailure;

// Each test gets its own temporary folder, named from the process id and the test name, so runs
// and tests never share files. The constructor also resets the shared load state and the tools'
// paths and versions, because those globals keep their values from one test to the next within the
// process.
class ParFilesTest : public ::testing::Test {
protected:
    ParFilesTest()
    {
        dir = std::filesystem::temp_directory_path() /
              ("tolv_toolpar_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // The tests read an empty parHeader[1] as "no grid in use", so it must start empty.
        core::parHeader[1].clear();
        core::elevationMode = 0;
        tools::par1Path.clear();
        tools::par2Path.clear();
        tools::par1Version.clear();
        tools::par2Version.clear();
        // Four generated files with different first lines: two header lines for the datum file and
        // the no-version file, sixteen for the crustal and elevation files; the case table expects
        // an empty version from the no-version file.
        datum = write("datum.par", testing_support::tky2jgdLine1, 2);
        crustal = write("crustal.par", testing_support::patchJgdLine1, 16);
        height = write("height.par", testing_support::patchJgdHeightLine1, 16);
        noVersion = write("nover.par", "JGD2000-TokyoDatum", 2);
    }
    // Removing the whole folder also removes files that a test deleted or never wrote.
    ~ParFilesTest() override { std::filesystem::remove_all(dir); }

    // Writes a generated parameter file with the given first line, header line count and 20
    // records, and returns its path as a string.
    std::string write(const std::string& name, const std::string& line1, int headerLines)
    {
        testing_support::ParFileOptions o;
        o.line1 = line1;
        o.headerLines = headerLines;
        o.records = 20;
        const std::string path = (dir / name).string();
        testing_support::writeFileBytes(path, testing_support::generateParFile(o).bytes);
        return path;
    }

    std::filesystem::path dir;
    // The scripted platform records every message box and file dialog and answers them from a
    // queue, so the tests can check exactly what the user would have seen.
    testing_support::ScriptedPlatform sp;
    std::string datum, crustal, height, noVersion;
};

// Drives loadParFileChecked with every pairing of file and required kind and checks the failure
// code, the version and whether a grid is left in use.
TEST_F(ParFilesTest, CheckedLoadByKind)
{
    struct Case {
        const char* what;
        std::string path;
        // An empty optional accepts any kind; only the missing-file and folder cases use it, and
        // both still fail as Unreadable.
        std::optional<ParKind> required;
        ParLoadFailure failure;
        std::string version;
    };
    const std::string missing = (dir / "missing.par").string();
    // For example, the crustal file loaded where a datum file is required gives NotDatum and an
    // empty version, even though the file itself reads without trouble.
    const Case cases[] = {
        {"datum file as datum", datum, ParKind::DatumShift, ParLoadFailure::None, "Ver.2.1.1"},
        {"crustal file as crustal", crustal, ParKind::CrustalShift, ParLoadFailure::None, "Ver.1.0.0"},
        {"crustal file as datum", crustal, ParKind::DatumShift, ParLoadFailure::NotDatum, ""},
        {"datum file as crustal", datum, ParKind::CrustalShift, ParLoadFailure::NotCrustal, ""},
        {"elevation file as crustal", height, ParKind::CrustalShift, ParLoadFailure::NotCrustal, ""},
        {"missing file", missing, ParKind::DatumShift, ParLoadFailure::Unreadable, ""},
        {"missing file, any kind", missing, std::nullopt, ParLoadFailure::Unreadable, ""},
        {"a folder", dir.string(), std::nullopt, ParLoadFailure::Unreadable, ""},
        {"no version is still a completed load", noVersion, ParKind::DatumShift, ParLoadFailure::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // a usable grid from before: a failure must not leave it in use
        ASSERT_FALSE(core::loadParFile(datum).empty());
        // Presetting "stale" proves that the version is written on every outcome, and that a
        // failure sets it to empty.
        std::string version = "stale";
        EXPECT_EQ(tools::loadParFileChecked(c.path, c.required, version), c.failure);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(core::parHeader[1].empty(), c.failure != ParLoadFailure::None);
    }
    // The checked load only returns a code; the slot functions below are the ones that turn it
    // into a message box.
    EXPECT_TRUE(sp.boxes.empty()) << "the load itself shows nothing";
}

TEST_F(ParFilesTest, SlotsLoadTheirOwnKindAndReportTheReason)
{
    tools::par1Path = crustal;  // chosen the wrong way round
    tools::par2Path = datum;
    sp.answerNext(platform::MsgResult::Ok);
    // With both slots checked and slot 1 holding the crustal file, the check stops at slot 1,
    // shows one box and returns false.
    EXPECT_FALSE(tools::checkParKinds(true, true));
    ASSERT_EQ(sp.boxes.size(), 1u) << "the first wrong file is named, nothing read";
    // The message is the path, a CR LF, and then the text for the kind that was expected.
    EXPECT_EQ(sp.boxes[0].text, crustal + "\r\n測地系変換用のパラメータファイルではありません。");
    EXPECT_EQ(sp.boxes[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(sp.boxes[0].title, "Tolv TOOL 4");
    EXPECT_TRUE(core::parHeader[1].empty());

    sp.answerNext(platform::MsgResult::Ok);
    // Loading the datum file into the crustal slot fails with the crustal-kind message and clears
    // that slot's version.
    EXPECT_FALSE(tools::loadSlotParFile(tools::ParSlot::Crustal));
    EXPECT_EQ(sp.boxes.back().text, datum + "\r\n地殻変動補正用のパラメータファイルではありません。");
    EXPECT_TRUE(tools::par2Version.empty());

    tools::par1Path = datum;
    tools::par2Path = crustal;
    // The paths are now the right way round, so no box is expected and none is queued.
    EXPECT_TRUE(tools::checkParKinds(true, true));
    EXPECT_TRUE(tools::loadSlotParFile(tools::ParSlot::Datum));
    EXPECT_EQ(tools::par1Version, "Ver.2.1.1");
    EXPECT_TRUE(tools::loadSlotParFile(tools::ParSlot::Crustal));
    EXPECT_EQ(tools::par2Version, "Ver.1.0.0");
    // After both loads, parHeader[1] holds the first line of the file loaded last.
    EXPECT_EQ(core::parHeader[1], testing_support::patchJgdLine1);

    // Deleting the crustal file after a successful load shows that a later failure clears both the
    // version and the grid in use.
    std::filesystem::remove(crustal);
    sp.answerNext(platform::MsgResult::Ok);
    EXPECT_FALSE(tools::loadSlotParFile(tools::ParSlot::Crustal));
    EXPECT_EQ(sp.boxes.back().text, crustal + "\r\nパラメータファイルを読み込めません。");
    EXPECT_TRUE(tools::par2Version.empty());
    EXPECT_TRUE(core::parHeader[1].empty()) << "the previous file's grid is not used for the run";
    // All three queued answers have been used, one for each failing call.
    EXPECT_TRUE(sp.scriptDone());
}

TEST_F(ParFilesTest, ChoiceDialogAndStoredPaths)
{
    // Only Par1 is stored, so readParPaths leaves par2Path empty.
    sp.settings["Tolv TOOL 4/Startup/Par1Full"] = "/a/datum.par";
    tools::readParPaths();
    EXPECT_EQ(tools::par1Path, "/a/datum.par");
    EXPECT_EQ(tools::par2Path, "");

    // The scripted choice returns the crustal path, and the callback checks the dialog's title,
    // its filter and the first filter being selected.
    sp.chooseNextFile(crustal, [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "地殻変動補正ﾊﾟﾗﾒｰﾀﾌｧｲﾙの設定");
        EXPECT_EQ(d.filter, "ﾊﾟﾗﾒｰﾀﾌｧｲﾙ (*.par)|*.par");
        EXPECT_EQ(d.filterIndex, 1);
    });
    EXPECT_TRUE(tools::chooseParFile(tools::ParSlot::Crustal));
    EXPECT_EQ(tools::par2Path, crustal);
    // A confirmed choice is written to the settings at once, under the slot's own key.
    EXPECT_EQ(sp.setting("Par2Full"), crustal);

    // Cancelling returns false and leaves both the path and the stored setting as they were; the
    // dialog title still shows that the datum slot's dialog was opened.
    sp.chooseNextFile(std::nullopt);  // cancel changes nothing
    EXPECT_FALSE(tools::chooseParFile(tools::ParSlot::Datum));
    EXPECT_EQ(tools::par1Path, "/a/datum.par");
    EXPECT_EQ(sp.setting("Par1Full"), "/a/datum.par");
    EXPECT_EQ(sp.dialogs.back().dialogTitle, "測地系変換ﾊﾟﾗﾒｰﾀﾌｧｲﾙの設定");
}

}  // namespace
