// "転送(&L)" clicked while a batch run is writing its work file: the hand-over writes "temp.txt" through a
// writer of its own, and the run's work file "temp", what the list shows of it and the saved copy stay
// exactly what the engine wrote.
#include "batch_fixture.h"

#include "core/point_list_row.h"

#include <algorithm>

namespace ui_test {
namespace {

class TransferDuringRunTest : public BatchTest {};

TEST_F(TransferDuringRunTest, ClickFromInsideTheRunLeavesItsOutputIntact)
{
    struct Case {
        int option;
        char delimiter;
    } cases[] = {{0, ' '}, {1, ','}};
    frmMain& w = startBatch();
    const std::string tempTxt = workPath("temp.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        w.ToOption();
        w.Option1[static_cast<size_t>(c.option)]->click();
        engine.delimiter = c.delimiter;
        engine.rows = 5;

        // the list holds rows of an earlier conversion when the run starts
        for (int r = 1; r <= 3; ++r) {
            std::vector<std::string> values;
            for (int i = 0; i < 6; ++i) values.push_back(std::to_string(-100 * r - i) + ".125");
            w.List1->addItem(QString::fromStdString(
                core::pointListRow("前" + std::to_string(r), values, core::RowLayout::FullSingle)));
        }
        w.kankyou3();
        // the hand-over of that list made outside a run, for comparison
        w.Command17->click();
        ASSERT_TRUE(exists(tempTxt));
        const std::string handedOver = rt::readFileBytes(tempTxt);
        std::filesystem::remove(tempTxt);
        sp.openedFiles.clear();

        const int run = engine.calls + 1;
        int pumpsInRun = 0;
        int clicks = 0;
        bool enabledInRun = false;
        bool openedInRun = false;
        sp.onPump = [&] {
            if (engine.calls != run || engine.returned || ++pumpsInRun != 3) return;
            // the third row is written, two more follow
            EXPECT_TRUE(locked(w));
            EXPECT_EQ(w.List1->count(), 3);
            enabledInRun = w.Command17->isEnabled();
            ++clicks;
            w.Command17->click();
        };
        sp.onOpenFile = [&](const std::string&) { openedInRun = engine.calls == run && !engine.returned; };
        std::string workBytes;
        scriptStart(input(5));
        sp.chooseNextFile(outPath(), [&](const platform::CommonDialog&) { workBytes = rt::readFileBytes(workPath()); });
        w.cmdIkkatsu->click();
        sp.onPump = nullptr;
        sp.onOpenFile = nullptr;

        ASSERT_EQ(clicks, 1);
        EXPECT_TRUE(enabledInRun) << "the hand-over button stays enabled while a run locks the window";
        EXPECT_EQ(sp.openedFiles, std::vector<std::string>{tempTxt});
        EXPECT_TRUE(openedInRun);
        EXPECT_EQ(rt::readFileBytes(tempTxt), handedOver) << "the list as it stood when the button was clicked";

        std::string written;
        for (int i = 1; i <= engine.headerLines; ++i) written += "header line " + std::to_string(i) + "\r\n";
        for (int64_t i = 1; i <= engine.rows; ++i) written += engine.row(i) + "\r\n";
        EXPECT_EQ(workBytes, written) << "the work file is whole when the save dialog comes";
        EXPECT_EQ(rt::readFileBytes(outPath()), written);

        // the display step read "temp": the engine's rows replace the earlier ones
        ASSERT_EQ(w.List1->count(), engine.rows);
        for (int i = 0; i < w.List1->count(); ++i) {
            std::string shown = engine.row(i + 1);
            std::replace(shown.begin(), shown.end(), c.delimiter, ' ');
            EXPECT_EQ(w.List1->item(i)->text().toStdString(), shown);
        }

        ASSERT_EQ(sp.boxes.size(), 1u) << "only the run's confirmation";
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_TRUE(w.cmdIkkatsu->isEnabled());
        std::vector<std::string> left;
        // the work files live in the session's folder inside the work folder
        const std::string session = std::filesystem::path(tempTxt).parent_path().string();
        for (const auto& e : std::filesystem::directory_iterator(session)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"temp.txt"}) << "the work file deleted after the save, nothing else left";
        sp.boxes.clear();
    }
}

}  // namespace
}  // namespace ui_test
