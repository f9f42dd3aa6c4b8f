// The widget-free parts of the batch button: work-file path and targets, dialogs, error reports, the
// line count and the prefix check.
#include "batch/batch_driver.h"
#include "batch/bl2xy_file.h"
#include "batch/crust_bl2bl_file.h"
#include "batch/crust_xy2xy.h"
#include "batch/datum_bl2bl_file.h"
#include "batch/datum_xy2xy.h"
#include "batch/dispatch.h"
#include "batch/file_engine.h"
#include "batch/lat_engines.h"
#include "batch/xy2bl_file.h"
#include "core/shared_messages.h"
#include "core/work_files.h"
#include "runtime/sjis.h"
#include "runtime/textfile.h"
#include "support/scripted_platform.h"
#include "support/second_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using batch::ErrorPlace;
using core::CoordinateRoute;
using core::SaveFormat;

// workFilePath names the same file whether or not the work folder ends in a slash.
// isSessionWorkFile takes the session folder's files under other spellings, such as a .. step or a
// symbolic link, but not files of the same names lying directly in the work folder.
TEST(BatchDriver, WorkFileAndTheTargetsThatAreWorkFiles)
{
    const std::string dir = std::filesystem::temp_directory_path() / "tolv_driver_targets";
    std::filesystem::create_directories(dir + "/sub");
    // the run's work file is "temp" of the session's own folder inside the work folder
    const std::string work = batch::workFilePath(dir);
    const std::string session = std::filesystem::path(work).parent_path().string();
    const std::string sessionName = std::filesystem::path(session).filename().string();
    EXPECT_EQ(work, session + "/temp");
    EXPECT_EQ(std::filesystem::path(session).parent_path().string(), dir);
    // A trailing slash on the work folder yields the very same path, so callers need not strip it.
    EXPECT_EQ(batch::workFilePath(dir + "/"), work);

    // Each name is checked directly and again through a sub/.. detour that must resolve to the
    // same session folder.
    for (const char* name : {"temp", "temp2", "temp.txt"}) {
        EXPECT_TRUE(core::isSessionWorkFile(session + "/" + name)) << name;
        EXPECT_TRUE(core::isSessionWorkFile(dir + "/sub/../" + sessionName + "/" + name)) << name;
    }
    // Reached through a symbolic link to the work folder, the session's temp must still be
    // recognized.
    std::filesystem::create_symlink(dir, dir + "/link");
    EXPECT_TRUE(core::isSessionWorkFile(dir + "/link/" + sessionName + "/temp"));
    // the user's own files of those names in the work folder are no work files
    for (const char* name : {"temp", "temp2", "temp.txt", "temp3", "Temp", "temp.csv", "sub/temp"}) {
        // Case counts here: Temp is not taken, and sub/temp lies outside any session folder.
        EXPECT_FALSE(core::isSessionWorkFile(dir + "/" + name)) << name;
    }
    // Session folders are removed before the test folder itself, so nothing is left for later
    // tests.
    core::removeSessionFolders();
    std::filesystem::remove_all(dir);
}

// Every save to a user's file asks the one refusal: no file anywhere inside a session's work-file folder,
// ours or a live one of another instance, however it is named, since runs replace and remove the work files
// there and an exit removes whatever lies under their names. The dialog comes again as it was first
// offered; a file beside the folder is taken, and so is one in the folder a killed instance left.
TEST(BatchDriver, SavesIntoASessionFolderAreRefusedAndAskedAgain)
{
    namespace fs = std::filesystem;
    // As this test uses it, shown message boxes collect in platform.boxes, the queued file choices
    // and answers are used in order, and scriptDone reports whether all of them were taken.
    testing_support::ScriptedPlatform platform;
    const std::string dir = fs::temp_directory_path() / "tolv_driver_session_targets";
    fs::create_directories(dir + "/earlier");
    // This is a session folder of this process under a second work folder. Saves into it are
    // refused too, so the refusal covers more than the current work folder's session.
    const std::string earlier = fs::path(core::workFilePath(dir + "/earlier", "temp")).parent_path().string();
    const std::string session = fs::path(batch::workFilePath(dir)).parent_path().string();
    fs::create_directories(session + "/inner");
    // A directory link into the session folder; a target spelled through it must still be refused.
    fs::create_directory_symlink(session, dir + "/to-session");
    // Another instance's session folder under dir; while that instance lives, saves into it are
    // refused as well.
    testing_support::SecondInstance second(dir);
    // An empty folder would turn the targets below into paths at the root, so the test stops
    // before building them.
    ASSERT_FALSE(second.folder().empty());
    fs::create_directories(second.folder() + "/inner");
    const std::string refusal = "作業用ﾌｧｲﾙには保存できません。\r\n別の名前を指定してください。";
    // Eight targets: directly in the session folder, in a subfolder, in a subfolder not yet made,
    // through the link, through a .. detour, in this process's other session folder, and twice in
    // the second instance's folder.
    const std::string refused[] = {
        session + "/mine.txt",
        session + "/inner/mine.sim",
        session + "/new/mine.txt",
        dir + "/to-session/mine.txt",
        dir + "/earlier/../" + fs::path(session).filename().string() + "/mine.txt",
        earlier + "/mine.txt",
        second.folder() + "/mine.txt",
        second.folder() + "/inner/mine.sim",
    };
    // In each round the user picks the refused target, answers OK to the refusal, is shown the
    // dialog again and picks a file beside the folders, which is taken.
    for (const std::string& target : refused) {
        platform::CommonDialog offered = batch::batchSaveDialog(core::SaveFormat::Sima);
        // Cleared so that the size check below counts only this round's refusal.
        platform.boxes.clear();
        platform.chooseNextFile(target);
        platform.answerNext(platform::MsgResult::Ok);
        // The callback sees the dialog as offered the second time: the same title, and no file
        // name carried over from the refused choice.
        platform.chooseNextFile(dir + "/mine.txt", [&](const platform::CommonDialog& again) {
            EXPECT_EQ(again.dialogTitle, "SIMA保存");
            EXPECT_TRUE(again.fileName.empty()) << "offered as at first";
        });
        // A copy is passed so that offered stays as first built; the call writes the accepted name
        // into its argument, as the next check shows.
        platform::CommonDialog dialog = offered;
        EXPECT_TRUE(batch::showSaveOutsideWorkFiles(dialog)) << target;
        EXPECT_EQ(dialog.fileName, dir + "/mine.txt");
        ASSERT_EQ(platform.boxes.size(), 1u) << target;
        EXPECT_EQ(platform.boxes[0].text, refusal);
        EXPECT_EQ(platform.boxes[0].icon, platform::MsgIcon::Exclamation);
        // Both queued file choices and the OK answer were used up.
        EXPECT_TRUE(platform.scriptDone());
    }
    platform.boxes.clear();
    // workFileTargetRefused shows no box for a target it takes: a file beside the folders, or one
    // whose name merely starts with the session prefix.
    EXPECT_FALSE(batch::workFileTargetRefused(dir + "/mine.txt"));
    EXPECT_FALSE(batch::workFileTargetRefused(dir + "/" + std::string(core::sessionFolderPrefix) + "x.txt"));
    EXPECT_TRUE(platform.boxes.empty());
    // None of the refused rounds created its target file.
    for (const std::string& target : refused) EXPECT_FALSE(fs::exists(target)) << target;
    // Once the second instance is killed its folder is no longer guarded, so a save into it is
    // taken without a box.
    second.kill();
    EXPECT_FALSE(batch::workFileTargetRefused(second.folder() + "/mine.txt"));
    EXPECT_TRUE(platform.boxes.empty());
    core::removeSessionFolders();
    fs::remove_all(dir);
}

TEST(BatchDriver, OpenDialogsByRouteAndSaveDialogsByFormat)
{
    // The xy filter lists SIMA and APA files besides the remaining entries; the bl filter lacks
    // those two.
    const std::string xy = "全てのﾌｧｲﾙ (*.*)|*.*|SIMAﾌｧｲﾙ (*.sim)|*.sim|APAﾌｧｲﾙ (*.apa)|*.apa|TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in|"
                           "TKY2JGD出力ﾌｧｲﾙ (*.out)|*.out|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt";
    const std::string bl = "全てのﾌｧｲﾙ (*.*)|*.*|TKY2JGD入力ﾌｧｲﾙ (*.in)|*.in|TKY2JGD出力ﾌｧｲﾙ (*.out)|*.out|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt";
    // filter refers to the two strings above, which outlive the array.
    const struct {
        CoordinateRoute route;
        const char* title;
        const std::string& filter;
    } opens[] = {
        {CoordinateRoute::XyToXyAndBl, "座標ﾌｧｲﾙ読込", xy},
        {CoordinateRoute::XyToXy, "座標ﾌｧｲﾙ読込", xy},
        {CoordinateRoute::BlToBlAndXy, "緯度・経度ﾌｧｲﾙ読込", bl},
        {CoordinateRoute::BlToBl, "緯度・経度ﾌｧｲﾙ読込", bl},
    };
    // Both xy routes share one title and filter, and so do both bl routes. Every open dialog
    // starts on the second filter entry, has no overwrite prompt and no file name.
    for (const auto& c : opens) {
        const platform::CommonDialog d = batch::batchOpenDialog(c.route);
        EXPECT_EQ(d.dialogTitle, c.title);
        EXPECT_EQ(d.filter, c.filter);
        // The dialog starts on the second pair of the filter, the route's own file type rather
        // than all files.
        EXPECT_EQ(d.filterIndex, 2);
        EXPECT_FALSE(d.overwritePrompt);
        EXPECT_TRUE(d.fileName.empty());
    }
    const struct {
        SaveFormat format;
        const char* title;
        const char* filter;
    } saves[] = {
        {SaveFormat::Space, "TEXT保存", "全てのﾌｧｲﾙ (*.*)|*.*|ｽﾍﾟｰｽ区切り (*.txt)|*.txt"},
        {SaveFormat::Comma, "TEXT保存", "全てのﾌｧｲﾙ (*.*)|*.*|ｶﾝﾏ区切り (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt"},
        {SaveFormat::Tab, "TEXT保存", "全てのﾌｧｲﾙ (*.*)|*.*|ﾀﾌﾞ区切り (*.txt)|*.txt"},
        {SaveFormat::Sima, "SIMA保存", "全てのﾌｧｲﾙ (*.*)|*.*|SIMAﾌｧｲﾙ (*.sim)|*.sim|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt"},
        {SaveFormat::Apa, "APA保存", "全てのﾌｧｲﾙ (*.*)|*.*|APAﾌｧｲﾙ (*.apa)|*.apa|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt"},
    };
    // Save dialogs differ by format only in title and filter. Each one asks before overwriting and
    // starts on the second filter entry.
    for (const auto& c : saves) {
        const platform::CommonDialog d = batch::batchSaveDialog(c.format);
        EXPECT_EQ(d.dialogTitle, c.title);
        EXPECT_EQ(d.filter, c.filter);
        EXPECT_EQ(d.filterIndex, 2);
        EXPECT_TRUE(d.overwritePrompt);
        EXPECT_TRUE(d.fileName.empty());
    }
}

TEST(BatchDriver, SimaAndApaInputByTheLastFourCharacters)
{
    // Only the last four characters count, and case is ignored. ".apa" alone qualifies, while
    // "a.sima", "a.si" and a bare "sim" without its dot do not.
    for (const char* p : {"a.sim", "A.SIM", "x/b.Apa", ".apa"}) EXPECT_TRUE(batch::isSimaOrApaPath(p)) << p;
    for (const char* p : {"a.sima", "sim", "a.txt", "a.si", ""}) EXPECT_FALSE(batch::isSimaOrApaPath(p)) << p;
}

// The messages name what failed: the work folder when it is full or has gone; the session's folder inside
// it, or the work file, when that is what has gone or cannot be written, and the work folder itself while
// no folder could be made in it; the input or the chosen file for their own errors.
TEST(BatchDriver, ErrorReportsByPlace)
{
    namespace fs = std::filesystem;
    // workFile sits in a session folder that exists. goneWorkFile names a session folder that is
    // never made, so it reads as one taken away.
    const std::string work = fs::temp_directory_path() / "tolv_driver_errors";
    const std::string gone = work + "/no_such_folder";
    const std::string workFile = work + "/tolv-work-abc123/temp";
    const std::string goneWorkFile = work + "/tolv-work-gone00/temp";
    fs::create_directories(fs::path(workFile).parent_path());
    std::ofstream(workFile) << "run";
    // The full-folder message names the work folder itself, whatever file was involved.
    const std::string full = core::workFolderFullMessage(work);
    // Most messages are the error's description followed, on a new line, by the path in brackets;
    // this builds that form for comparison.
    const auto named = [](int number, const std::string& path) { return rt::errorDescription(number) + "\r\n「" + path + "」"; };
    // Cases, read against their expected text: with stopped set, 61 and 6 from the engine give no
    // message at all, and unstopped, 61 gives the full-folder message at every place but the save
    // target. 76 with a missing work folder names that folder. 76 with a missing session folder,
    // and 70, name the work file, or the work folder when no file is given. Save-target errors use
    // the save-failed form unless they were raised reading the work file.
    const struct {
        int number;
        ErrorPlace place;
        std::string folder, file;
        bool stopped;
        std::string text;
        bool readingWorkFile = false;  // raised by the copy, at the work file it read
    } cases[] = {
        {61, ErrorPlace::Engine, work, workFile, true, "(silent)"},
        {6, ErrorPlace::Engine, work, workFile, true, "(silent)"},
        {61, ErrorPlace::Engine, work, workFile, false, full},
        {61, ErrorPlace::WorkFile, work, workFile, false, full},
        {61, ErrorPlace::WorkFile, work, "", false, full},
        {76, ErrorPlace::WorkFile, gone, "", false, core::workFolderMissingMessage(gone)},
        {76, ErrorPlace::Engine, gone, workFile, false, core::workFolderMissingMessage(gone)},
        {76, ErrorPlace::Engine, work, workFile, false, named(76, "/in/p.txt")},
        // the session's folder taken away under a work folder that is there
        {76, ErrorPlace::WorkFile, work, goneWorkFile, false, named(76, goneWorkFile)},
        {70, ErrorPlace::WorkFile, work, workFile, false, named(70, workFile)},
        // no folder could be made in the work folder: no "temp" of the work folder's is named
        {70, ErrorPlace::WorkFile, work, "", false, named(70, work)},
        {53, ErrorPlace::Input, work, workFile, false, named(53, "/in/p.txt")},
        {61, ErrorPlace::SaveTarget, work, workFile, false, "「/in/p.txt」に保存できませんでした。\r\n" + rt::errorDescription(61)},
        {76, ErrorPlace::SaveTarget, work, workFile, false, core::saveFailedMessage("/in/p.txt", rt::errorDescription(76))},
        // the work file gone while the save dialog was open: the copy never reached the chosen file
        {76, ErrorPlace::SaveTarget, work, goneWorkFile, false, named(76, goneWorkFile), true},
        {53, ErrorPlace::SaveTarget, work, work + "/tolv-work-abc123/gone", false, named(53, work + "/tolv-work-abc123/gone"),
         true},
        {76, ErrorPlace::SaveTarget, gone, gone + "/tolv-work-abc123/temp", false, core::workFolderMissingMessage(gone), true},
        {6, ErrorPlace::Engine, work, workFile, false, rt::errorDescription(6)},
    };
    // Where readingWorkFile is set, the case runs as a source-side copy error, the form that a
    // copy out of the work file raises.
    for (const auto& c : cases) {
        const rt::RuntimeError plain(c.number);
        const rt::CopyError reading(plain, rt::CopySide::Source);
        // A reference, not a copy, so the copy error is not sliced down to a plain RuntimeError on
        // its way in.
        const rt::RuntimeError& error = c.readingWorkFile ? reading : plain;
        const auto m = batch::runErrorMessage(error, c.place, "/in/p.txt", c.folder, c.file, c.stopped);
        // A missing result is printed as (silent), so silent and spoken cases share one
        // comparison.
        EXPECT_EQ(m ? m->text : std::string("(silent)"), c.text) << c.number << " " << static_cast<int>(c.place) << " " << c.file;
        // Title and buttons are checked only when a message exists.
        if (!m) continue;
        EXPECT_EQ(m->title, "Tolv TOOL 4");
        EXPECT_EQ(m->buttons, platform::MsgButtons::Ok);
    }

    // a failed copy names the file whose operation failed, whatever the other one is like by then
    const struct {
        // A source-side failure names the work file in the description form. A target-side failure
        // gives the save-failed message for the chosen file, even when the work file named is gone
        // by then.
        rt::CopySide side;
        int number;
        std::string file, text;
    } copyCases[] = {
        {rt::CopySide::Source, 76, goneWorkFile, named(76, goneWorkFile)},
        {rt::CopySide::Source, 53, workFile, named(53, workFile)},
        {rt::CopySide::Target, 76, goneWorkFile, core::saveFailedMessage("/in/p.txt", rt::errorDescription(76))},
        {rt::CopySide::Target, 61, goneWorkFile, core::saveFailedMessage("/in/p.txt", rt::errorDescription(61))},
        {rt::CopySide::Target, 70, workFile, core::saveFailedMessage("/in/p.txt", rt::errorDescription(70))},
    };
    for (const auto& c : copyCases) {
        const rt::CopyError error(rt::RuntimeError(c.number), c.side);
        const auto m = batch::runErrorMessage(error, ErrorPlace::SaveTarget, "/in/p.txt", work, c.file, false);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text, c.text) << c.number << " " << c.file;
        // Called directly, copyFailedMessage must give the same text that runErrorMessage gives
        // for a save-target copy error.
        EXPECT_EQ(batch::copyFailedMessage(error, c.file, "/in/p.txt", work).text, c.text);
    }

    // the format conversion names only a full or missing place; anything else cannot be opened
    const std::string cannotOpen = "ファイルが開けません。";
    // The format conversion speaks only of a full work folder, a missing work folder or a missing
    // session folder. 70 with no file, 76 at the save target and 53 at the input all become the
    // plain cannot-open text.
    const struct {
        int number;
        ErrorPlace place;
        std::string folder, file, text;
    } formatCases[] = {
        {61, ErrorPlace::Engine, work, workFile, full},
        {76, ErrorPlace::WorkFile, gone, "", core::workFolderMissingMessage(gone)},
        {76, ErrorPlace::WorkFile, work, goneWorkFile, named(76, goneWorkFile)},
        {70, ErrorPlace::WorkFile, work, "", cannotOpen},
        {76, ErrorPlace::SaveTarget, work, goneWorkFile, cannotOpen},
        {53, ErrorPlace::Input, work, workFile, cannotOpen},
    };
    for (const auto& c : formatCases) {
        // None of these cases expects silence, so a missing result fails the comparison as
        // "(silent)".
        const auto m = batch::formatConvErrorMessage(rt::RuntimeError(c.number), c.place, "/in/p.txt", c.folder, c.file, false);
        EXPECT_EQ(m ? m->text : std::string("(silent)"), c.text) << c.number << " " << static_cast<int>(c.place);
    }
    fs::remove_all(work);
}

TEST(BatchDriver, LineCountTakesEveryLineEnd)
{
    const std::string dir = std::filesystem::temp_directory_path() / "tolv_driver_count";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/c.txt";
    // CR, LF and CRLF each end a line, and a CRLF pair counts once, but LF then CR counts twice. A
    // last line without an end still counts, and a leading UTF-8 byte order mark adds no line:
    // "\r\r\n\r" is 3.
    const struct {
        const char* bytes;
        int64_t lines;
    } cases[] = {
        {"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\nb", 2}, {"a\nb\n", 2}, {"\r\n\r\n\n", 3}, {"\xEF\xBB\xBFx\r\ny\r\n", 2},
        {"A0\r1\r2\r3\r4\r", 5}, {"a\rb", 2}, {"\r\r\n\r", 3}, {"a\n\rb\r\n", 3},
    };
    for (const auto& c : cases) {
        // Binary mode writes the bytes as given, with no line ends translated.
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(batch::countInputLines(path), c.lines) << c.bytes;
    }
    // A missing file throws a runtime error instead of counting as empty.
    EXPECT_THROW(batch::countInputLines(dir + "/none"), rt::RuntimeError);
    std::filesystem::remove_all(dir);
}

TEST(BatchDriver, NameAffixesMustFitCp932)
{
    // Prefix and suffix must both encode in CP932: half-width katakana, kanji, a full-width minus
    // and a circled digit do, while an emoji and an accented Latin letter do not.
    core::BatchOptions o;
    o.namePrefix = "No.ｱ点";
    o.nameSuffix = "－①";
    EXPECT_TRUE(batch::nameAffixesFit(o));
    o.nameSuffix = "\xF0\x9F\x98\x80";  // an emoji
    EXPECT_FALSE(batch::nameAffixesFit(o));
    o.nameSuffix.clear();
    // The suffix is cleared first, so only the prefix can fail here.
    o.namePrefix = "é";
    EXPECT_FALSE(batch::nameAffixesFit(o));
}

TEST(BatchDispatch, TenRowsWithTheirHeaderLines)
{
    using core::ConversionKind;
    // Ten kind and route pairs each find a row with its name, header line count and engine. The
    // XY-to-XY rows have 17 header lines against 18 for the other datum and crust rows, and the
    // plane-geographic rows have 14.
    const struct {
        ConversionKind kind;
        CoordinateRoute route;
        const char* name;
        int header;
        batch::FileEngine engine = nullptr;
    } rows[] = {
        {ConversionKind::DatumChange, CoordinateRoute::BlToBlAndXy, "datumBl2blxyFile", 18, batch::datumBl2blxyFile},
        {ConversionKind::DatumChange, CoordinateRoute::BlToBl, "datumBl2blFile", 18, batch::datumBl2blFile},
        {ConversionKind::DatumChange, CoordinateRoute::XyToXyAndBl, "datumXy2xyAndBlFile", 18, batch::datumXy2xyAndBlFile},
        {ConversionKind::DatumChange, CoordinateRoute::XyToXy, "datumXy2xyFile", 17, batch::datumXy2xyFile},
        {ConversionKind::CrustalCorrection, CoordinateRoute::BlToBlAndXy, "crustBl2blxyFile", 18,
         batch::crustBl2blxyFile},
        {ConversionKind::CrustalCorrection, CoordinateRoute::BlToBl, "crustBl2blFile", 18, batch::crustBl2blFile},
        {ConversionKind::CrustalCorrection, CoordinateRoute::XyToXyAndBl, "crustXy2xyAndBlFile", 18, batch::crustXy2xyAndBlFile},
        {ConversionKind::CrustalCorrection, CoordinateRoute::XyToXy, "crustXy2xyFile", 17, batch::crustXy2xyFile},
        {ConversionKind::PlaneGeographic, CoordinateRoute::BlToBlAndXy, "bl2xyFile", 14, batch::bl2xyFile},
        {ConversionKind::PlaneGeographic, CoordinateRoute::XyToXyAndBl, "xy2blFile", 14, batch::xy2blFile},
    };
    for (const auto& r : rows) {
        const batch::EngineRow* row = batch::findEngine(r.kind, r.route);
        ASSERT_NE(row, nullptr) << r.name;
        EXPECT_EQ(row->name, r.name);
        EXPECT_EQ(row->headerLines, r.header) << r.name;
        EXPECT_EQ(row->engine, r.engine) << r.name;
    }
    // Plane-geographic has no xy-to-xy row, and format conversion has none for that route, so both
    // lookups give nullptr.
    EXPECT_EQ(batch::findEngine(ConversionKind::PlaneGeographic, CoordinateRoute::XyToXy), nullptr);
    EXPECT_EQ(batch::findEngine(ConversionKind::FormatConversion, CoordinateRoute::XyToXy), nullptr);
    // A captureless lambda converts to the engine type, so it can be compared like the built-in
    // engines.
    const batch::FileEngine fake = [](const batch::RunContext&) { return batch::RunResult{}; };
    // connectEngine finds a row by its name and reports whether one matched.
    EXPECT_TRUE(batch::connectEngine("xy2blFile", fake));
    EXPECT_FALSE(batch::connectEngine("noSuchFile", fake));
    EXPECT_EQ(batch::findEngine(ConversionKind::PlaneGeographic, CoordinateRoute::XyToXyAndBl)->engine, fake);
    // disconnectAllEngines clears the connected engine and the built-in one of another row alike.
    // resetEngineRows puts the built-in engines back, so later tests see the table as it was at
    // start.
    batch::disconnectAllEngines();
    EXPECT_EQ(batch::findEngine(ConversionKind::PlaneGeographic, CoordinateRoute::XyToXyAndBl)->engine, nullptr);
    EXPECT_EQ(batch::findEngine(ConversionKind::PlaneGeographic, CoordinateRoute::BlToBlAndXy)->engine, nullptr);
    batch::resetEngineRows();
    EXPECT_EQ(batch::findEngine(ConversionKind::PlaneGeographic, CoordinateRoute::BlToBlAndXy)->engine,
              batch::bl2xyFile);
}

}  // namespace
