/*
 * Tests loadParFile, which reads a parameter file into the shared arrays parMesh, parDB and parDL
 * (records from 1 to parCount) and the header lines into parHeader, updates the grid view and
 * returns the version taken from line one. Each test writes a generated or hand-made file into a
 * temp folder named for the process and test, then points parPath and parPathPrev at it as the
 * main window does. ScriptedPlatform records message boxes, busy state and event pumps, and lets a
 * test queue answers or run code in a pump; RecordingGridView records what the load shows. SetUp
 * and TearDown clear the shared state.
 */
#include "core/grid.h"
#include "core/grid_view.h"
#include "core/par_index.h"
#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/format.h"
#include "runtime/huge_pages.h"
#include "support/parfile_generator.h"
#include "support/recording_grid_view.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using core::parCount;
using core::parDB;
using core::parDL;
using core::parHeader;
using core::parMesh;
using testing_support::GeneratedParFile;
using testing_support::ParFileOptions;

// Exact text of the box shown when a height file is opened from the main window.
const std::string refusalText = "標高補正用パラメータファイルです。\r\n読込を中止します。";

class ParFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep folders apart across parallel runs and across tests.
        dir = std::filesystem::temp_directory_path() /
              ("tolv_parfile_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Shared state outlives each test, so every field a load reads or a test checks is cleared
        // here.
        parCount = 0;
        for (auto& line : parHeader) line.clear();
        core::parHeaderPrev.clear();
        core::parVersion.clear();
        core::parFileName.clear();
        core::breakFlag = false;
        core::elevationMode = 0;
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        // A test may set the stop flag or the mode through a pump callback; clearing both keeps it
        // from reaching the next test.
        core::breakFlag = false;
        core::elevationMode = 0;
    }

    // Writes the file and makes it the main window's parameter file, as the main window does before a load.
    std::string put(const std::string& name, const std::string& bytes)
    {
        const std::string path = (dir / name).string();
        testing_support::writeFileBytes(path, bytes);
        // Both are set because a refused load puts parPath back from parPathPrev.
        core::parPath = core::parPathPrev = path;
        return path;
    }
    std::string put(const std::string& name, const GeneratedParFile& file) { return put(name, file.bytes); }

    static void expectRecords(const GeneratedParFile& file)
    {
        ASSERT_EQ(parCount, static_cast<int32_t>(file.records.size()));
        for (int32_t i = 1; i <= parCount; ++i) {
            // The arrays count from 1 and the generator's list from 0, hence i - 1; values must
            // match exactly as parsed floats.
            const auto& r = file.records[static_cast<size_t>(i - 1)];
            ASSERT_EQ(parMesh[i], r.mesh) << "record " << i;
            ASSERT_EQ(parDB[i], r.value1) << "record " << i;
            ASSERT_EQ(parDL[i], r.value2) << "record " << i;
        }
    }

    std::filesystem::path dir;
    testing_support::ScriptedPlatform platform;
    testing_support::RecordingGridView view;
};

TEST_F(ParFileTest, Tky2jgdFileLoadsWithTwoHeaderLinesAndSelectsDatumChange)
{
    ParFileOptions o;
    o.records = 4321;
    const GeneratedParFile file = testing_support::generateParFile(o);
    const std::string path = put("TKY2JGD.par", file);

    EXPECT_EQ(core::loadParFile(path), "Ver.2.1.1");

    expectRecords(file);
    EXPECT_EQ(parHeader[1], "JGD2000-TokyoDatum Ver.2.1.1");
    EXPECT_EQ(parHeader[2], "MeshCode   dB(sec)   dL(sec)");
    EXPECT_EQ(core::parVersion, "Ver.2.1.1");
    EXPECT_EQ(core::parFileName, "TKY2JGD.par");
    EXPECT_EQ(view.parFileCaption, "TKY2JGD.par (Ver.2.1.1)");
    EXPECT_EQ(view.parFileToolTip, "");
    EXPECT_EQ(view.selectedWorkOption, core::optWorkDatumChange);
    EXPECT_EQ(view.crustalEnabled, false);
    EXPECT_GE(view.breakHidden, 1);
    // The progress bar counts the file in 128-byte units, so a 130,000-byte file would give a
    // maximum of 1,015.
    EXPECT_EQ(view.progressMax, static_cast<int>(file.bytes.size() / 128));
    EXPECT_EQ(view.progressValue, 0);
    EXPECT_EQ(view.pointListCleared, 0);
    EXPECT_FALSE(platform.busy);
    EXPECT_EQ(platform.pumpCount, 2);  // after records 2,000 and 4,000
}

TEST_F(ParFileTest, SizeCaptionGroupsThousands)
{
    ParFileOptions o;
    o.records = 40000;  // 1,200,000 bytes and some
    const GeneratedParFile file = testing_support::generateParFile(o);
    core::loadParFile(put("a.par", file));
    const std::string size = std::to_string(file.bytes.size());
    // A seven-digit size such as 1234567 must show as 1,234,567 Bytes.
    EXPECT_EQ(view.sizeCaption, size.substr(0, 1) + "," + size.substr(1, 3) + "," + size.substr(4) + " Bytes");

    core::loadParFile(put("empty.par", ""));
    // An empty file formats its zero size to no digits, leaving only the unit.
    EXPECT_EQ(view.sizeCaption, " Bytes");
}

TEST_F(ParFileTest, PatchJgdFileReadsSixteenHeaderLinesAndSelectsCrustalCorrection)
{
    ParFileOptions o;
    o.line1 = testing_support::patchJgdLine1;
    o.headerLines = 16;
    o.records = 50;
    const GeneratedParFile file = testing_support::generateParFile(o);

    // A PatchJGD line one makes the load read 16 header lines before the records.
    EXPECT_EQ(core::loadParFile(put("patch.par", file)), "Ver.1.0.0");

    expectRecords(file);
    EXPECT_EQ(parHeader[16], "# header line 16");
    EXPECT_EQ(view.crustalEnabled, true);
    EXPECT_EQ(view.selectedWorkOption, core::optWorkCrustalCorrection);
    EXPECT_EQ(view.parFileCaption, "patch.par (Ver.1.0.0)");

    // a TKY2JGD file afterwards rewrites lines 1 and 2 only
    o = ParFileOptions{};
    o.records = 10;
    core::loadParFile(put("TKY2JGD.par", testing_support::generateParFile(o)));
    EXPECT_EQ(parHeader[1], testing_support::tky2jgdLine1);
    EXPECT_EQ(parHeader[16], "# header line 16");
}

TEST_F(ParFileTest, KindIsDecidedFromLineOne)
{
    using core::ParKind;
    struct Case {
        const char* line1;
        std::optional<ParKind> kind;
        int headerLines;
    } cases[] = {
        {"JGD2000-TokyoDatum Ver.2.1.1", ParKind::DatumShift, 2},
        {"for PatchJGD Ver.1.0.0", ParKind::CrustalShift, 16},
        {"for PatchJGD 標高版 Ver.1.0.0", ParKind::HeightShift, 16},
        {"for PatchJGD(H) Ver.1.0.0", ParKind::HeightShift, 16},
        {"jgd2000-tokyodatum Ver.2.1.1", std::nullopt, 2},  // case-sensitive
        {" JGD2000-TokyoDatum", std::nullopt, 2},           // must begin with it
        {"", std::nullopt, 2},
    };
    // A kind is given only to a line that starts exactly with a known prefix; every line without a
    // PatchJGD kind, unknown ones included, has 2 header lines.
    for (const Case& c : cases) {
        EXPECT_EQ(core::parKindOf(c.line1), c.kind) << c.line1;
        EXPECT_EQ(core::parHeaderLineCount(c.line1), c.headerLines) << c.line1;
    }
}

TEST_F(ParFileTest, ElevationFileIsRefusedFromTheMainWindowAndLoadsForTheElevationTool)
{
    ParFileOptions o;
    o.records = 30;
    const GeneratedParFile previous = testing_support::generateParFile(o);
    const std::string previousPath = put("TKY2JGD.par", previous);
    // A file is loaded first so the refusal can be shown to leave it in place.
    ASSERT_EQ(core::loadParFile(previousPath), "Ver.2.1.1");
    const std::string previousCaption = view.parFileCaption;
    const int selectionsBefore = static_cast<int>(view.selections.size());

    ParFileOptions h;
    h.line1 = testing_support::patchJgdHeightLine1;
    h.headerLines = 16;
    h.records = 40;
    const GeneratedParFile height = testing_support::generateParFile(h);
    const std::string heightPath = (dir / "height.par").string();
    testing_support::writeFileBytes(heightPath, height.bytes);
    core::parPath = heightPath;  // the path the user chose; parPathPrev still names the previous file

    // The refusal box needs a queued answer from the scripted platform.
    platform.answerNext(platform::MsgResult::Ok);
    EXPECT_EQ(core::loadParFile(heightPath), "");

    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, refusalText);
    EXPECT_EQ(platform.boxes[0].title, core::appTitle);
    EXPECT_EQ(platform.boxes[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(platform.boxes[0].buttons, platform::MsgButtons::Ok);
    // The point list is cleared once even though the load is refused.
    EXPECT_EQ(view.pointListCleared, 1);
    EXPECT_EQ(core::parPath, previousPath);
    EXPECT_EQ(parHeader[1], testing_support::tky2jgdLine1);
    EXPECT_EQ(core::parVersion, "Ver.2.1.1");
    EXPECT_EQ(view.parFileCaption, previousCaption);
    EXPECT_EQ(static_cast<int>(view.selections.size()), selectionsBefore);
    // The size caption is the one thing that changes, showing the refused file's size.
    EXPECT_EQ(view.sizeCaption, rt::formatNumber(static_cast<double>(height.bytes.size()), "###,###,###") + " Bytes");
    EXPECT_FALSE(platform.busy);
    // The arrays still hold the earlier file's records.
    expectRecords(previous);

    // With elevationMode set the same file loads, and no further box appears.
    core::elevationMode = 1;
    EXPECT_EQ(core::loadParFile(heightPath), "Ver.1.0.0");
    EXPECT_EQ(platform.boxes.size(), 1u);
    expectRecords(height);
}

TEST_F(ParFileTest, FileWithoutVersionLoadsItsRecordsAndSelectsPlaneConversion)
{
    ParFileOptions o;
    o.line1 = "JGD2000-TokyoDatum";
    o.records = 25;
    const GeneratedParFile file = testing_support::generateParFile(o);
    view.parFileCaption = "old.par (Ver.1.0.0)";

    // A line one without "Ver." returns an empty version, yet the records still load and the old
    // caption stays.
    EXPECT_EQ(core::loadParFile(put("nover.par", file)), "");

    expectRecords(file);
    EXPECT_EQ(core::parVersion, "");
    EXPECT_EQ(view.selectedWorkOption, core::optWorkPlaneGeographic);
    EXPECT_EQ(view.crustalEnabled, false);
    EXPECT_EQ(view.parFileCaption, "old.par (Ver.1.0.0)");
}

TEST_F(ParFileTest, VersionIsNineCharactersFromTheFirstVer)
{
    struct Case {
        const char* line1;
        const char* version;
    } cases[] = {
        {"JGD2000-TokyoDatum Ver.2.1.1 extra", "Ver.2.1.1"},
        {"JGD2000-TokyoDatum Ver.2.1", "Ver.2.1"},
        {"JGD2000-TokyoDatum Ver.日本語版です", "Ver.日本語版で"},  // characters, not bytes
        {"for PatchJGD Ver.1.0.0 Ver.9.9.9", "Ver.1.0.0"},
        {"JGD2000-TokyoDatum ver.2.1.1", ""},
    };
    // The version is nine characters from the first "Ver.", or fewer when the line ends sooner;
    // the search is case-sensitive.
    for (const Case& c : cases) {
        ParFileOptions o;
        o.line1 = c.line1;
        o.records = 3;
        EXPECT_EQ(core::loadParFile(put("v.par", testing_support::generateParFile(o))), c.version) << c.line1;
    }
}

TEST_F(ParFileTest, StopButtonEndsTheLoadAtTheNextTwoThousandthRecord)
{
    ParFileOptions o;
    o.records = 9000;
    // The first load sets parPath, which the stopped load reuses.
    core::loadParFile(put("TKY2JGD.par", testing_support::generateParFile(o)));
    view.progressValues.clear();

    platform.onPump = [] { core::breakFlag = true; };  // the user presses cmdBreak in the first pump
    EXPECT_EQ(core::loadParFile(core::parPath), "");

    // The flag set in the pump after record 2,000 is acted on at record 4,000, so 4,000 records
    // are kept.
    EXPECT_EQ(parCount, 4000);
    EXPECT_EQ(parHeader[1], "");
    EXPECT_FALSE(core::breakFlag);
    EXPECT_EQ(view.progressValue, 0);
    EXPECT_FALSE(platform.busy);
    EXPECT_EQ(platform.pumpCount, 4 + 1);  // 4 pumps of the first load and 1 of this one
}

// A stop pressed in the last pump, with fewer than 2,000 records left, was neither acted on nor
// cleared: the load reported success over the window the stop handler had reset, and the next load or
// file run stopped at once.
TEST_F(ParFileTest, StopDuringTheLastRecordsIsHonouredAndCleared)
{
    ParFileOptions o;
    o.records = 3500;
    const GeneratedParFile file = testing_support::generateParFile(o);
    // With 3,500 records the only pump comes after record 2,000, and the stop is still honoured
    // once the file ends.
    platform.onPump = [] { core::breakFlag = true; };

    EXPECT_EQ(core::loadParFile(put("TKY2JGD.par", file)), "");
    EXPECT_EQ(parHeader[1], "");
    EXPECT_EQ(parCount, 3500);
    EXPECT_FALSE(core::breakFlag);
    EXPECT_EQ(view.progressValue, 0);

    platform.onPump = nullptr;
    // Because the stopped load cleared the flag, this reload runs to the end.
    EXPECT_EQ(core::loadParFile(core::parPath), "Ver.2.1.1");
    expectRecords(file);
}

TEST_F(ParFileTest, StopLeftOverFromAnEarlierRunDoesNotStopTheNextLoad)
{
    ParFileOptions o;
    o.records = 5000;
    const GeneratedParFile file = testing_support::generateParFile(o);
    // A flag left over when a load starts is cleared before reading, so all 5,000 records load.
    core::breakFlag = true;
    EXPECT_EQ(core::loadParFile(put("TKY2JGD.par", file)), "Ver.2.1.1");
    expectRecords(file);
}

TEST_F(ParFileTest, MissingFileChangesNothingButTheStopButton)
{
    ParFileOptions o;
    o.records = 10;
    const GeneratedParFile file = testing_support::generateParFile(o);
    core::loadParFile(put("TKY2JGD.par", file));
    // Snapshot of the view so the failed loads can be shown to change only the stop button.
    struct {
        std::string caption;
        size_t selections;
        int breakHidden;
    } const before{view.parFileCaption, view.selections.size(), view.breakHidden};

    EXPECT_EQ(core::loadParFile((dir / "missing.par").string()), "");
    EXPECT_EQ(core::loadParFile((dir / "nofolder" / "x.par").string()), "");
    // Covers a missing file, a missing folder and a path that names a folder.
    EXPECT_EQ(core::loadParFile(dir.string()), "");  // a folder

    expectRecords(file);
    EXPECT_EQ(parHeader[1], testing_support::tky2jgdLine1);
    EXPECT_EQ(view.parFileCaption, before.caption);
    EXPECT_EQ(view.selections.size(), before.selections);
    // Each failed load still hides the stop button once, so the count rises by three.
    EXPECT_EQ(view.breakHidden, before.breakHidden + 3);
    EXPECT_FALSE(platform.busy);
}

TEST_F(ParFileTest, ListInputRuleReadsThreeItemsPerLine)
{
    struct Case {
        const char* line;
        bool ok;
        int32_t mesh;
        float v1, v2;
    } cases[] = {
        {"53392600  11.62345 -11.80321", true, 53392600, 11.62345f, -11.80321f},
        {"53392600,11.5,-11.25", true, 53392600, 11.5f, -11.25f},
        {"53392600 , 11.5 ,\t-11.25", true, 53392600, 11.5f, -11.25f},
        {"\t 53392600\t11.5\t-11.25  ", true, 53392600, 11.5f, -11.25f},
        {"53392600 +1.5E1 -.25", true, 53392600, 15.0f, -0.25f},
        {"53392600 1 2 extra items", true, 53392600, 1.0f, 2.0f},
        {"5.33926005E7 1 2", true, 53392600, 1.0f, 2.0f},  // rounded half to even
        {"-53392600 1 2", true, -53392600, 1.0f, 2.0f},
        {"53392600 1", false, 0, 0, 0},
        {"53392600,,2", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"   ", false, 0, 0, 0},
        {"MeshCode dB dL", false, 0, 0, 0},
        {"53392600 nan 2", false, 0, 0, 0},
        {"53392600 inf 2", false, 0, 0, 0},
        {"53392600 1e39 2", false, 0, 0, 0},  // beyond single precision
        {"99999999999 1 2", false, 0, 0, 0},  // beyond 32 bits
        {"53392600 1.5x 2", false, 0, 0, 0},
        {"\"53392600\" 1 2", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The record is prefilled with 7s; its fields are checked only when parsing succeeds.
        core::ParRecord r{7, 7, 7};
        EXPECT_EQ(core::parseParRecord(c.line, r), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(r.mesh, c.mesh) << c.line;
            EXPECT_EQ(r.value1, c.v1) << c.line;
            EXPECT_EQ(r.value2, c.v2) << c.line;
        }
    }
}

TEST_F(ParFileTest, LineThatIsNotThreeNumbersCountsAsARecordThatNeverMatches)
{
    // The lines are a good record, a word, an empty line, a record ending in a bare newline,
    // 100,000 sevens too large for 32 bits, and a last record with no line end.
    const std::string bytes = "JGD2000-TokyoDatum Ver.2.1.1\r\nMeshCode dB dL\r\n"
                              "53392600  11.00000 -11.00000\r\n"
                              "garbage\r\n"
                              "\r\n"
                              "53392601  12.00000 -12.00000\n"
                              + std::string(100000, '7') + "\r\n"
                              "53392700  13.00000 -13.00000";  // no line end at the end
    EXPECT_EQ(core::loadParFile(put("mixed.par", bytes)), "Ver.2.1.1");
    // Each unreadable line still takes a record slot with mesh 0 and values -9999, so six lines
    // give six records.
    ASSERT_EQ(parCount, 6);
    const int32_t meshes[] = {53392600, 0, 0, 53392601, 0, 53392700};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(parMesh[i], meshes[i - 1]) << i;
        if (meshes[i - 1] == 0) {
            EXPECT_EQ(parDB[i], -9999.0f);
            EXPECT_EQ(parDL[i], -9999.0f);
        }
    }
    EXPECT_EQ(parDB[6], 13.0f);
}

TEST_F(ParFileTest, ShortAndOddFilesLoadWithoutHarm)
{
    // empty: no version, nothing read
    EXPECT_EQ(core::loadParFile(put("empty.par", "")), "");
    EXPECT_EQ(parCount, 0);
    EXPECT_EQ(view.selectedWorkOption, core::optWorkPlaneGeographic);

    // one header line only: the missing lines read as empty, no records
    EXPECT_EQ(core::loadParFile(put("one.par", "JGD2000-TokyoDatum Ver.2.1.1")), "Ver.2.1.1");
    EXPECT_EQ(parCount, 0);
    EXPECT_EQ(parHeader[2], "");
    // With no records, a lookup returns noGridValue.
    EXPECT_EQ(core::interpolateParGrid(35.5, 139.75).dB, core::noGridValue);

    // a PatchJGD header cut short
    EXPECT_EQ(core::loadParFile(put("short.par", "for PatchJGD Ver.1.0.0\r\nline 2\r\nline 3\r\n")), "Ver.1.0.0");
    EXPECT_EQ(parCount, 0);
    EXPECT_EQ(parHeader[3], "line 3");
    // Header lines beyond the end of the file read as empty.
    EXPECT_EQ(parHeader[4], "");

    // a header line of 100,000 characters
    EXPECT_EQ(core::loadParFile(put("long.par", "JGD2000-TokyoDatum Ver.2.1.1" + std::string(100000, 'x') +
                                                    "\r\nh\r\n53392600 1 2\r\n")),
              "Ver.2.1.1");
    EXPECT_EQ(parCount, 1);

    // binary
    std::mt19937 rng(7);
    std::string binary(300000, '\0');
    for (char& c : binary) c = static_cast<char>(rng());
    EXPECT_EQ(core::loadParFile(put("binary.par", binary)), "");
    // Unreadable lines still count as records, so random bytes give at least one and never more
    // than the capacity.
    EXPECT_GE(parCount, 1);
    EXPECT_LE(parCount, core::parCapacity);
    // None of these lookups finds a value in the random data.
    for (double b = 20; b <= 46; b += 0.37)
        EXPECT_EQ(core::interpolateParGrid(b, 139.5).dB, core::noGridValue);
}

TEST_F(ParFileTest, MoreRecordsThanTheGridHoldsKeepsTheFirstAndTellsTheUser)
{
    ParFileOptions o;
    o.records = core::parCapacity + 3;
    o.firstLat1 = 40;
    o.firstOrderColumns = 30;
    const GeneratedParFile file = testing_support::generateParFile(o);
    // The too-many-records box needs a queued answer.
    platform.answerNext(platform::MsgResult::Ok);

    EXPECT_EQ(core::loadParFile(put("big.par", file)), "Ver.2.1.1");

    EXPECT_EQ(parCount, core::parCapacity);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].title, core::appTitle);
    EXPECT_EQ(platform.boxes[0].text, core::parTooManyRecordsMessage());
    // The message includes the capacity written with thousands separators.
    EXPECT_NE(platform.boxes[0].text.find("500,000"), std::string::npos);
    // The last record kept is the capacity-th one in file order; the three after it are dropped.
    const auto& last = file.records[core::parCapacity - 1];
    EXPECT_EQ(parMesh[core::parCapacity], last.mesh);
    EXPECT_EQ(parDB[core::parCapacity], last.value1);
    EXPECT_FALSE(platform.busy);
}

// Only one load can run: a second one started from the event loop of the first returns at once.
TEST_F(ParFileTest, LoadStartedDuringALoadDoesNothing)
{
    ParFileOptions o;
    o.records = 6000;
    const GeneratedParFile file = testing_support::generateParFile(o);
    const std::string path = put("TKY2JGD.par", file);
    // The sentinel makes the nested load run only in the first pump.
    std::string nested = "(not run)";
    platform.onPump = [&] {
        if (nested == "(not run)") nested = core::loadParFile(path);
    };
    EXPECT_EQ(core::loadParFile(path), "Ver.2.1.1");
    // The nested call returns an empty version at once and leaves the outer load's records intact.
    EXPECT_EQ(nested, "");
    expectRecords(file);
}

// A load whose index cannot have its memory ends as a failed read ends: it says so, the pointer, the
// progress and the stop button are back, the grid is marked absent and the lookups still find the
// records as they stand; the next load builds its index.
TEST_F(ParFileTest, ALoadWithoutMemoryForItsIndexEndsWithAMessage)
{
    ParFileOptions o;
    o.records = 140000;
    o.firstLat1 = 75;  // outside the index's directory: every record is a sorted pair, 1 MiB and more
    const GeneratedParFile file = testing_support::generateParFile(o);
    const std::string path = put("TKY2JGD.par", file);
    // Starting from 0 means the expected 1 counts this load alone.
    view.breakHidden = 0;
    struct FaultScope {
        // Every large-block allocation fails until the destructor turns the fault off at the end
        // of the block.
        FaultScope() { rt::setLargeBlockFault(rt::LargeBlockFault::All); }
        ~FaultScope() { rt::setLargeBlockFault(rt::LargeBlockFault::None); }
    };
    {
        const FaultScope noMemory;
        platform.answerNext(platform::MsgResult::Ok);
        std::string version = "not returned";
        // Running out of memory must end in the message, not in an exception escaping the load.
        EXPECT_NO_THROW(version = core::loadParFile(path));
        EXPECT_EQ(version, "");
    }
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, "メモリが不足しています。\r\nパラメータファイルの読込を中止します。");
    EXPECT_EQ(platform.boxes[0].title, core::appTitle);
    EXPECT_EQ(platform.boxes[0].icon, platform::MsgIcon::Exclamation);
    // The box appears only after the busy pointer is cleared.
    EXPECT_FALSE(platform.boxes[0].busyWhenShown);
    EXPECT_FALSE(platform.busy);
    EXPECT_FALSE(core::parLoadCompleted);
    EXPECT_EQ(view.progressValue, 0);
    EXPECT_EQ(view.breakHidden, 1);
    EXPECT_EQ(parHeader[1], "");
    const auto& last = file.records.back();
    // The last record is at position 140,000, the record count, and is still found from position 1
    // without an index.
    EXPECT_EQ(core::findParRecordFrom(last.mesh, 1), o.records);

    EXPECT_EQ(core::loadParFile(path), "Ver.2.1.1");
    expectRecords(file);
    EXPECT_EQ(core::findParRecordFrom(last.mesh, 1), o.records);
    // With the fault off, the reload builds an index of at least 1 MiB.
    EXPECT_GE(core::parIndexBytes(), size_t{1} << 20);
}

}  // namespace
