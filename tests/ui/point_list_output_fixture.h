// A main window whose point list holds rows of a given kind and route, for the save and the hand-over.
#pragma once

#include "ui_fixture.h"

#include "core/point_list_row.h"
#include "output/point_list_report.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <string>
#include <vector>

namespace ui_test {

class PointListOutputTest : public MainWindowTest {
protected:
    // Starts the window with the kind (optWork index) and route button chosen, then fills the list with
    // `count` rows of that layout; every third row of a pair kind carries "3par".
    frmMain& startWithRows(int kind, QRadioButton* frmMain::*route, int count)
    {
        frmMain& w = start();
        w.optWork[static_cast<size_t>(kind)]->setChecked(true);
        (w.*route)->setChecked(true);
        const core::BatchOptions options = w.batchOptions();
        const core::RowLayout layout = core::rowLayoutOf(options.conversionKind, options.route).value();
        const size_t values = layout == core::RowLayout::FullPair ? 12 : layout == core::RowLayout::ShortPair ? 4 : 6;
        for (int r = 0; r < count; ++r) {
            std::vector<std::string> v;
            for (size_t i = 0; i < values; ++i) v.push_back(std::to_string(-1000 * (r + 1) - 7 * static_cast<int>(i)) + ".125");
            const bool mark = layout != core::RowLayout::FullSingle && r % 3 == 1;
            rows.push_back(core::pointListRow((r % 2 ? "点" : "P") + std::to_string(r + 1), v, layout, mark ? "3par" : ""));
            w.List1->addItem(QString::fromStdString(rows.back()));
        }
        return w;
    }

    // The bytes the writer gives for the window's rows and options now.
    std::string expectedFile(frmMain& w, output::ReportForm form) const
    {
        const core::BatchOptions options = w.batchOptions();
        output::PointListWriter writer(output::PointListHeader::current(options), options.saveSide, form);
        std::string out;
        writer.appendHead(out);
        for (size_t i = 0; i < rows.size(); ++i) writer.appendRow(out, rows[i], i);
        writer.appendEnd(out);
        return out;
    }

    std::string path(const std::string& name) const { return folder.path().toStdString() + "/" + name; }
    // The names in a folder (a failed save leaves no temporary file behind).
    static std::vector<std::string> namesIn(const std::string& dir)
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> rows;
};

}  // namespace ui_test
