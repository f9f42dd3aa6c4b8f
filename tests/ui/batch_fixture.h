// A main window ready for batch runs: a work folder of its own, the plane/geographic conversion chosen,
// and a fake engine in the dispatch table that writes a listing of known rows to the work file the way
// a real engine does: the flags cleared at its start, the stop tested before every line and at the end
// of the input, progress and a yield to the event loop after every line.
#pragma once

#include "batch/batch_driver.h"
#include "batch/dispatch.h"
#include "runtime/textfile.h"
#include "support/session_work_file.h"
#include "ui_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <functional>

namespace ui_test {

struct FakeEngine {
    int headerLines = 14;
    int64_t rows = 3;
    char delimiter = ' ';
    std::string namePrefix = "P";  // row i is named namePrefix and i
    int64_t pointsLeftOut = 0;
    // Called before line `row` (from 1) is written, after the stop test.
    std::function<void(int64_t row)> beforeRow;
    int calls = 0;
    bool returned = false;
    batch::RunContext seen;

    std::string row(int64_t i) const
    {
        std::string d(1, delimiter);
        std::string name = namePrefix + std::to_string(i);
        name.resize(16, ' ');
        return name + d + std::to_string(i) + ".000" + d + std::to_string(i * 2) + ".000" + d;
    }
};

inline FakeEngine* fakeEngine = nullptr;

inline batch::RunResult runFakeEngine(const batch::RunContext& c)
{
    FakeEngine& f = *fakeEngine;
    core::breakFlag = false;
    core::runStopped = false;
    ++f.calls;
    f.returned = false;
    f.seen = c;
    batch::RunResult result;
    const auto stop = [&] {
        c.output->close();
        c.view->restoreDefaultPointer();
        core::breakFlag = false;
        result.end = batch::RunEnd::Stopped;
        f.returned = true;
        return result;
    };
    c.view->setProgressMaximum(std::max<int64_t>(1, f.rows));
    for (int i = 1; i <= f.headerLines; ++i) c.output->writeLine("header line " + std::to_string(i));
    for (int64_t i = 1; i <= f.rows; ++i) {
        if (core::breakFlag) return stop();
        if (f.beforeRow) f.beforeRow(i);
        c.output->writeLine(f.row(i));
        ++result.lines;
        ++result.points;
        c.view->setProgressValue(i);
        c.view->pumpEvents();
    }
    if (core::breakFlag) return stop();
    c.output->close();
    result.pointsLeftOut = f.pointsLeftOut;
    f.returned = true;
    return result;
}

class BatchTest : public MainWindowTest {
protected:
    BatchTest() { fakeEngine = &engine; }
    ~BatchTest() override
    {
        batch::resetEngineRows();  // a test may have changed a row's engine or header lines
        fakeEngine = nullptr;
        core::breakFlag = false;
        core::runStopped = false;
    }

    // Starts the window with a work folder of its own and the fake engine behind every row.
    frmMain& startBatch()
    {
        frmMain& w = start();
        work = folder.path().toStdString() + "/work";
        std::filesystem::create_directories(work);
        core::workFolder = work;
        for (batch::EngineRow& row : batch::engineDispatch().rows) row.engine = runFakeEngine;
        w.optWork[2]->click();  // plane/geographic, XY -> BL: no parameter file needed
        w.optXy->click();
        return w;
    }

    std::string input(int lines = 5, const std::string& name = "in.txt")
    {
        const std::string path = folder.path().toStdString() + "/" + name;
        std::vector<std::string> text;
        for (int i = 1; i <= lines; ++i) text.push_back(std::to_string(i) + " " + std::to_string(i * 2) + " P" + std::to_string(i));
        writeLines(path, text);
        return path;
    }
    std::string workPath(const std::string& name = "temp") const { return testing_support::sessionWorkFile(work, name); }
    std::string outPath(const std::string& name = "out.txt") const { return folder.path().toStdString() + "/" + name; }
    bool exists(const std::string& path) const { return std::filesystem::exists(path); }

    // Scripts a run to the confirmation: the input chosen, OK answered.
    void scriptStart(const std::string& in)
    {
        sp.chooseNextFile(in);
        sp.answerNext(platform::MsgResult::Ok);
    }

    // Runs a SIMA file to SIMA into "out.sim" and returns what was saved: whether the run says, between
    // its confirmation and the save dialog, that the parcel records are left out (`told`) is checked.
    std::string runSimaToSima(frmMain& w, const std::string& in, bool told)
    {
        sp.boxes.clear();
        scriptStart(in);
        if (told) sp.answerNext(platform::MsgResult::Ok);
        sp.chooseNextFile(outPath("out.sim"), [&](const platform::CommonDialog&) {
            EXPECT_EQ(sp.boxes.size(), told ? 2u : 1u) << "the message comes before the save dialog";
        });
        w.cmdIkkatsu->click();
        EXPECT_TRUE(sp.scriptDone());
        EXPECT_EQ(sp.boxes.size(), told ? 2u : 1u);
        if (told && sp.boxes.size() == 2) {
            const batch::DriverMessage message = batch::parcelRecordsLeftOutMessage();
            EXPECT_EQ(sp.boxes[1].text, "点名を変更したため、区画ﾃﾞｰﾀ(D00,B01,D99,F00)は出力に含めていません。");
            EXPECT_EQ(sp.boxes[1].title, message.title);
            EXPECT_EQ(sp.boxes[1].buttons, platform::MsgButtons::Ok);
            EXPECT_EQ(sp.boxes[1].icon, platform::MsgIcon::Information);
        }
        return rt::readFileBytes(outPath("out.sim"));
    }

    // Whether the window is locked as a run locks it.
    static bool locked(const frmMain& w) { return !w.cmdIkkatsu->isEnabled() && !w.Frame7->isEnabled(); }

    FakeEngine engine;
    std::string work;
};

}  // namespace ui_test
