// The area window's tests: a main window with a work folder and a datum-change file whose shift is one
// constant over a block of cells around the test parcel in zone 9, and the ways into and out of the tool.
#pragma once

#include "ui_fixture.h"

#include "core/grid.h"
#include "mainwindow/frmMain.h"
#include "support/parfile_generator.h"
#include "tools/area/window/frmMenkei.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

namespace area_test {

// The shift of the datum file, in seconds of arc (as scripts/make_area_oracle.py adds it).
inline constexpr double shiftB = 11.5;
inline constexpr double shiftL = -12.25;
// The middle of the test parcel on the Bessel ellipsoid, and the cells around it that the file holds.
inline constexpr double parcelB = 35.6849133127;
inline constexpr double parcelL = 139.7452128920;
inline constexpr int blockCells = 3;

class AreaTest : public ui_test::MainWindowTest {
protected:
    AreaTest()
    {
        work = folder.path().toStdString() + "/work";
        std::filesystem::create_directories(work);
    }

    // The datum file: constant values over (2·blockCells + 1)² third-order cells around the parcel.
    void writeShiftPar(const std::string& path, const char* line1 = "JGD2000-TokyoDatum Ver.2.1.1",
                       int headerLines = 2)
    {
        testing_support::ParFileOptions options;
        options.line1 = line1;
        options.headerLines = headerLines;
        options.meshes = testing_support::meshBlockAround(parcelB, parcelL, blockCells);
        options.constantShift = std::make_pair(shiftB, shiftL);
        testing_support::writeFileBytes(path, testing_support::generateParFile(options).bytes);
    }

    // The main window shown, the datum file loaded, zone 9, the work folder set.
    frmMain& startArea()
    {
        std::filesystem::create_directories(sp.info.folder);
        writeShiftPar(programPath("shift.par"));
        store("ParFileFull", programPath("shift.par"));
        store("tmp", work);
        frmMain& w = start();
        w.show();
        QApplication::processEvents();
        w.cmbPara->setCurrentIndex(8);
        core::workFolder = work;
        sp.boxes.clear();
        return w;
    }
    // The tool of the chooser's item, opened with "次へ(&N)".
    template <class Tool>
    static Tool& openTool(frmMain& w, int item, const char* what)
    {
        if (w.Frame8->isHidden()) w.Command7->click();
        w.Combo3->setCurrentIndex(item);
        w.Command13->click();
        auto* tool = qobject_cast<Tool*>(w.toolWindow());
        if (!tool) throw std::runtime_error(std::string("the ") + what + " window did not open");
        return *tool;
    }
    frmMenkei& openArea(frmMain& w) { return openTool<frmMenkei>(w, 4, "area"); }
    void closeArea(frmMain& w)
    {
        sp.answerNext(platform::MsgResult::Yes);
        w.toolWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Selects a conversion kind whatever file is loaded.
    static void chooseKind(frmMain& w, int kind)
    {
        w.optWork[static_cast<size_t>(kind)]->setEnabled(true);
        w.optWork[static_cast<size_t>(kind)]->click();
    }
    // A row in the main point list, which locks its settings.
    static void addMainRow(frmMain& w)
    {
        w.List1->addItem("1               -12345.678       23456.789");
        w.kankyou3();
    }

    std::string work;
};

}  // namespace area_test
