// The KML writer's escaping and the delivery of a work file as the user's .kml file.
#include "batch/kml_writer.h"
#include "core/work_files.h"

#include "core/parfile.h"
#include "core/shared_state.h"
#include "runtime/textfile.h"
#include "support/kml_check.h"
#include "support/scripted_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using platform::MsgIcon;
using testing_support::ScratchFolder;
using testing_support::ScriptedPlatform;

namespace {

// Text escaping leaves both quote marks as they are, while attribute escaping also turns them into
// entities. Control characters other than tab become U+FFFD. safeXmlId puts "_" in front of an id
// that starts with a digit, with "_" or with a disallowed character, and writes each disallowed
// byte as "-" and two hex digits.
TEST(KmlEscaping, TextAttributesCdataAndAddresses)
{
    // Each "]]>" is split across two CDATA sections: "x]]>" becomes "x]]" closed by "]]>", then
    // "<![CDATA[" reopens the section for the ">".
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"text", batch::escapeXmlText("a&b<c>d\"e'"), "a&amp;b&lt;c&gt;d\"e'"},
        {"attribute", batch::escapeXmlAttribute("a&b<c>d\"e'"), "a&amp;b&lt;c&gt;d&quot;e&apos;"},
        {"cdata end split", batch::cdataSafe("x]]>y]]>"), "x]]]]><![CDATA[>y]]]]><![CDATA[>"},
        {"control characters", batch::escapeXmlText("a\x01\tb\x1F"), "a\uFFFD\tb\uFFFD"},
        {"control characters in cdata", batch::cdataSafe("a\x0B]]>"), "a\uFFFD]]]]><![CDATA[>"},
        {"cdata without end", batch::cdataSafe("<b>]] ></b>"), "<b>]] ></b>"},
        {"percent", batch::percentEncode("A&B 境/.-_~"), "A%26B%20%E5%A2%83%2F.-_~"},
        {"plain id", batch::safeXmlId("red-dot.x_1"), "red-dot.x_1"},
        {"id beginning with a digit", batch::safeXmlId("1x"), "_1x"},
        {"id with markup", batch::safeXmlId("<&>"), "_-3C-26-3E"},
        {"id beginning with _", batch::safeXmlId("_1x"), "_-5F1x"},
        {"empty id", batch::safeXmlId(""), "_"},
    };
    for (const auto& [what, got, expected] : cases) EXPECT_EQ(got, expected) << what;

    // Different names never share an id.
    std::set<std::string> ids;
    // Several names here are exactly what safeXmlId produces for another name in the list
    // ("_-5F1x" for "_1x", "_" beside ""). If two of them collided, the set would hold fewer ids
    // than there are names.
    const char* names[] = {"1x", "_1x", "_-5F1x", "a b", "a-20b", "a_b", "赤", "_-E8-B5-A4", "", "_"};
    for (const char* n : names) ids.insert(batch::safeXmlId(n));
    EXPECT_EQ(ids.size(), std::size(names));
}

// Each test gets its own scripted platform and a scratch folder, and the work file holds the
// document before the test starts.
class KmlDelivery : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    ScratchFolder folder;
    // Must stay declared after folder, because members are initialised in declaration order and
    // this one calls folder.file.
    std::string work = folder.file("kml.txt");
    // UTF-8 with a character Shift_JIS cannot hold, CR LF and a lone LF kept as they are.
    std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<kml>丂 é\n</kml>\r\n";

    void SetUp() override { testing_support::writeBytes(work, document); }
};

TEST_F(KmlDelivery, SavesTheWorkFileBytesOpensTheFileAndDeletesTheWorkFile)
{
    // The target already holds "old", so a matching read-back shows the file was overwritten and
    // not appended to.
    const std::string target = folder.file("out");  // used as chosen, no ending added
    testing_support::writeBytes(target, "old");
    // The callback checks how the save dialog was set up before the scripted file name is handed
    // back.
    platform.chooseNextFile(target, [](const platform::CommonDialog& d) {
        EXPECT_EQ(d.dialogTitle, "KML保存");
        EXPECT_EQ(d.filter, "KMLﾌｧｲﾙ (*.kml)|*.kml");
        EXPECT_EQ(d.filterIndex, 1);
        EXPECT_EQ(d.fileName, "TKY2JGD");
        EXPECT_TRUE(d.overwritePrompt);
    });
    EXPECT_EQ(batch::writeUtf8Kml(work, "TKY2JGD", true), target);
    EXPECT_EQ(testing_support::readBytes(target), document);  // no byte-order mark, line ends kept
    EXPECT_EQ(platform.openedFiles, std::vector<std::string>{target});
    // The work file is deleted once its bytes have reached the target.
    EXPECT_FALSE(rt::fileExists(work));
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(KmlDelivery, CancelSavesNothingSaysNothingAndDeletesTheWorkFile)
{
    // A nullopt choice acts as a cancelled dialog.
    platform.chooseNextFile(std::nullopt);
    EXPECT_EQ(batch::writeUtf8Kml(work, "", true), std::nullopt);
    EXPECT_FALSE(rt::fileExists(work));
    EXPECT_TRUE(platform.openedFiles.empty());
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(KmlDelivery, FailedSaveAndFailedOpeningAreReported)
{
    // The "missing" subfolder is never created, so writing there fails.
    const std::string unreachable = folder.file("missing/out.kml");
    platform.chooseNextFile(unreachable);
    // Queues the answer for the message box that the failure raises.
    platform.answerNext(platform::MsgResult::Ok);
    EXPECT_EQ(batch::writeUtf8Kml(work, "", true), std::nullopt);
    ASSERT_EQ(platform.boxes.size(), 1u);
    // rfind at position 0 checks that the text begins with this sentence; more text may follow it.
    EXPECT_EQ(platform.boxes[0].text.rfind("「" + unreachable + "」に保存できませんでした。", 0), 0u);
    EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(platform.openedFiles.empty());
    EXPECT_FALSE(rt::fileExists(work));

    // Written again, because the previous call deleted the work file.
    testing_support::writeBytes(work, document);
    const std::string target = folder.file("out.kml");
    // Makes opening the saved file fail, which is reported in a second box.
    platform.openSucceeds = false;
    platform.chooseNextFile(target);
    platform.answerNext(platform::MsgResult::Ok);
    EXPECT_EQ(batch::writeUtf8Kml(work, "", true), target);  // saved, though not opened
    ASSERT_EQ(platform.boxes.size(), 2u);
    EXPECT_EQ(platform.boxes[1].text, "「" + target + "」を開けませんでした。");
    EXPECT_EQ(testing_support::readBytes(target), document);

    // A missing work file is a failed save, not a silent one.
    platform.chooseNextFile(target);
    platform.answerNext(platform::MsgResult::Ok);
    // "gone.txt" was never written, so there is nothing to copy.
    EXPECT_EQ(batch::writeUtf8Kml(folder.file("gone.txt"), "", false), std::nullopt);
    EXPECT_EQ(platform.boxes.size(), 3u);
    // Every scripted file choice and box answer has been used.
    EXPECT_TRUE(platform.scriptDone());
}

TEST_F(KmlDelivery, RefusesTheWorkFileItselfAndTheWorkFolderWorkFilesAndAsksAgain)
{
    // Saving over the work file would copy it onto itself and then delete the user's file; the work
    // folder's run files are overwritten by the next run. Both are refused, and the dialog comes again.
    const std::string savedFolder = core::workFolder;
    // With the work folder set to the scratch folder, workFilePath(folder.path(), "temp") points
    // at a run file inside it.
    core::workFolder = folder.path();
    const std::string target = folder.file("out.kml");
    const std::string refusal = "作業用ﾌｧｲﾙには保存できません。\r\n別の名前を指定してください。";
    for (const std::string& refused : {work, core::workFilePath(folder.path(), "temp")}) {
        // Written again each round, since the round before deleted it.
        testing_support::writeBytes(work, document);
        // The first choice is refused with a box; the box is answered, then the dialog returns the
        // accepted target.
        platform.chooseNextFile(refused);
        platform.answerNext(platform::MsgResult::Ok);
        platform.chooseNextFile(target);
        const size_t boxesBefore = platform.boxes.size();
        EXPECT_EQ(batch::writeUtf8Kml(work, "", false), target) << refused;
        ASSERT_EQ(platform.boxes.size(), boxesBefore + 1) << refused;
        EXPECT_EQ(platform.boxes.back().text, refusal);
        EXPECT_EQ(testing_support::readBytes(target), document) << refused;
        EXPECT_FALSE(rt::fileExists(work)) << refused;
    }
    // The refused run-file path was never created by the attempt.
    EXPECT_FALSE(rt::fileExists(folder.file("temp")));
    EXPECT_TRUE(platform.scriptDone());
    core::workFolder = savedFolder;
}

// The session's folder taken away while the save dialog is open: the message names the work file that
// has gone, not the chosen file, which stays as it was.
TEST_F(KmlDelivery, AWorkFileGoneDuringTheDialogIsNamedAndTheTargetStays)
{
    const std::string savedFolder = core::workFolder;
    core::workFolder = folder.path();
    // With a single argument the path is built under core::workFolder, and the callback below
    // removes that file's parent folder.
    work = core::workFilePath("kml.txt");
    testing_support::writeBytes(work, document);
    const std::string target = folder.file("precious.kml");
    testing_support::writeBytes(target, "the user's precious file");
    // The callback runs while the dialog is open, so the work file disappears between choosing and
    // copying.
    platform.chooseNextFile(target, [&](const platform::CommonDialog&) {
        std::filesystem::remove_all(std::filesystem::path(work).parent_path());
    });
    platform.answerNext(platform::MsgResult::Ok);
    EXPECT_EQ(batch::writeUtf8Kml(work, "", false), std::nullopt);
    EXPECT_TRUE(platform.scriptDone());
    ASSERT_EQ(platform.boxes.size(), 1u);
    // The box gives runtime error 76's description and the work file's path, not the target's.
    EXPECT_EQ(platform.boxes[0].text, rt::errorDescription(76) + "\r\n「" + work + "」");
    EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(testing_support::readBytes(target), "the user's precious file");
    core::workFolder = savedFolder;
}

TEST_F(KmlDelivery, MainWindowMemberPresetsTheParameterFileAndStaysStillAfterAStoppedRun)
{
    // A ".par" ending is removed, even when it appears twice. The match is case-sensitive, so
    // ".PAR" stays, and a name with no ending is left whole.
    EXPECT_EQ(batch::mainKmlPresetName("/data/TKY2JGD.par"), "TKY2JGD");
    EXPECT_EQ(batch::mainKmlPresetName("/data/a.par.par"), "a");
    EXPECT_EQ(batch::mainKmlPresetName("/data/grid.PAR"), "grid.PAR");
    EXPECT_EQ(batch::mainKmlPresetName("/data/touhoku"), "touhoku");

    const std::string savedFolder = core::workFolder;
    const std::string savedPar = core::parPath;
    core::workFolder = folder.path();
    core::parPath = "/data/TKY2JGD.par";
    // the main window's KML is the session's work file "kml.txt"
    work = core::workFilePath("kml.txt");
    testing_support::writeBytes(work, document);
    // After a stopped run, deliverMainKml returns nullopt without showing a dialog and keeps the
    // work file.
    core::runStopped = true;
    EXPECT_EQ(batch::deliverMainKml(), std::nullopt);  // no dialog (the script has none)
    EXPECT_TRUE(rt::fileExists(work)) << "the work file stays after a stopped run";
    core::runStopped = false;
    // The dialog's preset name comes from core::parPath.
    platform.chooseNextFile(folder.file("out.kml"),
                            [](const platform::CommonDialog& d) { EXPECT_EQ(d.fileName, "TKY2JGD"); });
    EXPECT_EQ(batch::deliverMainKml(), folder.file("out.kml"));
    // Delivering the main window's KML saves the file without opening it.
    EXPECT_TRUE(platform.openedFiles.empty());
    core::workFolder = savedFolder;
    core::parPath = savedPar;
}

}  // namespace
