// The coordinate geometry window's files and output: the coordinate list read from a SIMA file, either
// list saved, printed or copied.
#include "tools/cogo/window/frmC.h"

#include "batch/batch_driver.h"
#include "core/shared_messages.h"
#include "widgets/twips.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "tools/cogo/coord_list_file.h"
#include "tools/cogo/coord_list_row.h"
#include "tools/tool_print.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

using widgets::q;

namespace {

// The window during a read: busy (the close box is ignored) and its controls disabled, so that no second
// read, calculation or close runs against a half-filled list while the read lets the event loop run.
class ReadingState {
public:
    explicit ReadingState(frmC& w) : w_(w)
    {
        w_.setBusy(true);
        w_.setEnabled(false);
    }
    ~ReadingState()
    {
        w_.setEnabled(true);
        w_.setBusy(false);
    }
    ReadingState(const ReadingState&) = delete;
    ReadingState& operator=(const ReadingState&) = delete;

private:
    frmC& w_;
};

constexpr double printPoints = 10;
constexpr double printTop = 15;   // mm
constexpr double printLeft = 20;  // mm
constexpr size_t coordRowsPerPage = 70;

}  // namespace

void frmC::readCogoSima()
{
    platform::CommonDialog dialog;
    dialog.dialogTitle = "座標ﾌｧｲﾙ(SIMA)読込";
    dialog.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim";
    dialog.filterIndex = 1;
    if (!platform::showOpen(dialog)) return;
    if (dialog.fileName.empty()) return;

    tools::cogo::CogoSimaRead read;
    bool opened = false;
    {
        const ReadingState busy(*this);
        try {
            // the list is emptied only once the file is open, so a file that cannot be read keeps it
            tools::cogo::readCogoSimaFile(
                dialog.fileName,
                [&] {
                    opened = true;
                    List1->clear();
                },
                read);
        } catch (const rt::RuntimeError&) {
            // what was read before the failure stays, as the reading ends without a message
        }
    }
    if (opened) {
        std::stable_sort(read.rows.begin(), read.rows.end());
        QStringList items;
        items.reserve(static_cast<qsizetype>(read.rows.size()));
        for (const std::string& row : read.rows) items.push_back(q(row));
        List1->addItems(items);
    }
    if (!read.skippedLines.empty()) batch::showMessage(tools::cogo::skippedRecordsMessage(read.skippedLines));
    Text3[0]->setFocus();
}

void frmC::saveCogoList()
{
    const bool results = Option5[0]->isChecked();
    if ((results ? List2 : List1)->count() == 0) return;
    platform::CommonDialog dialog;
    dialog.dialogTitle = results ? "TEXT保存" : "SIMA保存";
    dialog.filter = results ? "ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt" : "SIMAﾌｧｲﾙ (*.sim)|*.sim";
    dialog.filterIndex = 1;
    dialog.overwritePrompt = true;
    if (!batch::showSaveOutsideWorkFiles(dialog)) return;
    if (dialog.fileName.empty()) return;
    try {
        tools::cogo::writeCogoList(dialog.fileName,
                                   results ? resultLines() : tools::cogo::coordListSimaLines(coordRows()));
    } catch (const rt::RuntimeError& e) {
        core::showSaveFailed(dialog.fileName, e.description());
    }
}

void frmC::printCogoList()
{
    const bool results = Option5[0]->isChecked();
    if ((results ? List2 : List1)->count() == 0) return;
    tools::ToolPrintJob job;
    job.rows = results ? resultLines() : coordRows();
    job.pagesLead.reset();  // no page question
    job.orientation = platform::cdlPortrait;
    job.fontPoints = printPoints;
    job.leftMm = printLeft;
    job.firstPageTop = job.laterPagesTop = printTop;  // the vertical print offset does not apply here
    if (results) {
        // the result list breaks its pages by its block titles
        job.pages = [](const std::vector<std::string>& lines, size_t linesFit) {
            std::vector<output::PageRows> pages;
            for (const auto& page : tools::cogo::resultListPages(lines, linesFit))
                pages.push_back({page.firstLine, page.lineCount});
            return pages;
        };
    } else {
        job.header = {tools::cogo::coordListHeader};
        job.rowsPerPage = coordRowsPerPage;
    }
    tools::printToolList(job);
}

void frmC::copyCogoList()
{
    const bool results = Option5[0]->isChecked();
    if ((results ? List2 : List1)->count() == 0) return;
    platform::clearClipboard();
    std::string text;
    if (!results) text = std::string(tools::cogo::coordListHeader) + "\r\n";
    for (const std::string& line : results ? resultLines() : coordRows()) {
        text += line;
        text += "\r\n";
    }
    platform::setClipboardText(text);
}
