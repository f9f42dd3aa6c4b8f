// The area window's work: reading the SIMA file, the calculation before and after conversion, copying
// and printing the tables.
#include "tools/area/window/frmMenkei.h"

#include "batch/crust_xy2xy.h"
#include "batch/datum_xy2xy.h"
#include "batch/file_engine.h"
#include "batch/plane_engine_points.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "core/work_files.h"
#include "widgets/twips.h"
#include "output/page_plan.h"
#include "output/page_print.h"
#include "output/print_settings.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/kana.h"
#include "runtime/paths.h"
#include "runtime/readers.h"
#include "runtime/textfile.h"
#include "tools/area/area_table.h"
#include "tools/sima_lines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

using widgets::q;
using widgets::s;
using namespace tools::area;

namespace {

// The title of every warning this window shows.
constexpr const char* areaTitle = "面積計算";
constexpr const char* crlf = "\r\n";
// The work file the converted table's points go through; it is deleted, with "temp", only after a
// converted table was built.
constexpr const char* workFileName = "menkei.apa";
// The printed rows' margins from the printable area's left and top, before the user's offsets, in mm.
constexpr double printMargin = 20;
// The printed tables' font size, in points.
constexpr double printPoints = 10;

void warn(const std::string& text)
{
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, areaTitle);
}

// An offset of the print settings: the number its text begins with; none or one too large counts 0.
double offsetOf(const std::string& text) { return rt::leadingNumberOrZero(text); }

// Holds the hourglass and the window's busy state until the scope ends, whatever the way out.
class BusyScope {
public:
    // The constructor turns on the hourglass and then the busy state, and the destructor undoes
    // them in reverse order. A return or an exception inside the scope therefore still re-enables
    // the controls.
    BusyScope(std::function<void(bool)> setBusy) : setBusy_(std::move(setBusy))
    {
        platform::current().setBusyCursor(true);
        setBusy_(true);
    }
    ~BusyScope()
    {
        setBusy_(false);
        platform::current().setBusyCursor(false);
    }

private:
    std::function<void(bool)> setBusy_;
};

}  // namespace

// "「" path "」を読み込めませんでした。" CR LF and the error's description.
static std::string readFailedMessage(const std::string& path, const std::string& description)
{
    return "「" + path + "」を読み込めませんでした。" + crlf + description;
}

// Copies each item's text in list order; an empty list gives an empty vector.
std::vector<std::string> frmMenkei::linesOf(const QListWidget* list) const
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) lines.push_back(s(list->item(i)->text()));
    return lines;
}

// Appends without clearing, so callers clear the list first.
void frmMenkei::showTable(QListWidget* list, const std::vector<std::string>& lines)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) items.push_back(q(line));
    list->addItems(items);
}

// Check2 counts only while Check1 is checked. With Check1 off and Check2 on, the result is
// CoordsOnly.
AreaColumnSet frmMenkei::columnSet() const
{
    if (!Check1->isChecked()) return AreaColumnSet::CoordsOnly;
    return Check2->isChecked() ? AreaColumnSet::WithDistanceAndAngle : AreaColumnSet::WithDistance;
}

// The index of the checked Option2 button (0, 1 or 2). With none checked it falls back to 1.
int frmMenkei::distanceCode() const
{
    for (int i = 0; i < 3; ++i)
        if (Option2[i]->isChecked()) return i;
    return 1;
}

// Picks a SIMA file, reads it line by line with the progress bar running, and puts the lines into
// List1. A cancelled dialog or an empty name leaves List1 as it was.
void frmMenkei::readSimaFile()
{
    platform::CommonDialog dialog;
    dialog.dialogTitle = "座標ﾌｧｲﾙ(SIMA)読込";
    dialog.filter = "SIMAﾌｧｲﾙ (*.sim)|*.sim";
    dialog.filterIndex = 1;
    if (!platform::showOpen(dialog)) return;  // List1 stays as it was
    const std::string path = dialog.fileName;
    if (path.empty()) return;

    // Tells a file that could not be opened, which keeps List1's old lines, from one that failed
    // while being read.
    bool opened = false;
    {
        setWindowBusy(true);
        tools::LimitedLineRead options;
        options.opened = [&] {
            opened = true;
            List1->clear();
        };
        // QProgressBar takes an int, so the line count is capped at INT32_MAX.
        options.setMaximum = [this](int64_t lines) {
            ProgressBar1->setValue(0);
            ProgressBar1->setMaximum(static_cast<int>(std::min<int64_t>(lines, INT32_MAX)));
        };
        options.setProgress = [this](int64_t counter) {
            // The counter is capped at the maximum set before, so a count past it leaves the bar
            // full.
            ProgressBar1->setValue(static_cast<int>(std::min<int64_t>(counter, ProgressBar1->maximum())));
        };
        try {
            QStringList lines;
            // Lines are collected first and added only once the whole read succeeded, so a failed
            // read never leaves part of a file in List1.
            tools::readLinesLimited(path, options, [&](std::string&& line) { lines.push_back(q(line)); });
            List1->addItems(lines);
        } catch (const rt::RuntimeError& e) {
            // a file that could not be opened leaves the old lines; a later failure leaves none
            if (opened) List1->clear();
            ProgressBar1->setValue(0);
            setWindowBusy(false);
            warn(readFailedMessage(path, e.description()));
            return;
        }
        ProgressBar1->setValue(0);
        setWindowBusy(false);
    }
    Text1->setFocus();
}

// An empty lot number does nothing, and the old tables stay. Otherwise all three result lists are
// cleared, the parcel is looked up in List1's lines, and its boundary points go to List3. The
// unconverted table is built in List2 with the input decimals, and the converted one follows.
void frmMenkei::runAreaCalculation()
{
    const std::string lot = s(Text1->text());
    if (lot.empty()) return;
    List2->clear();
    List3->clear();
    List4->clear();
    {
        // Held over the lookup and both tables, so the controls come back before the focus moves
        // to Text1.
        const BusyScope busy([this](bool on) { setWindowBusy(on); });
        const ParcelLookup parcel = lookupParcel(linesOf(List1), lot);
        if (!parcel.error.empty()) {
            warn(parcel.error);
        } else {
            for (const BoundaryPoint& p : parcel.points) List3->addItem(q(boundaryPointRow(p)));
            bool built = false;
            try {
                showTable(List2, buildAreaTableLines(lot, areaPointsOf(parcel.points), core::inXyDecimals,
                                                     columnSet(), distanceCode()));
                built = true;
            } catch (const rt::RuntimeError& e) {
                List2->clear();
                warn(e.description());
            }
            // The converted table is attempted only when the unconverted one was built without
            // error.
            if (built) buildConvertedAreaTable(parcel.points);
        }
    }
    Text1->setFocus();
}

// Runs the main window's conversion over the boundary points and fills List3 with the listing
// rows. It builds List4 from the converted X and Y with the output decimals. An unreadable listing
// or any failed row leaves List4 empty with a message.
void frmMenkei::buildConvertedAreaTable(const std::vector<BoundaryPoint>& points)
{
    const std::string lot = s(Text1->text());
    // a stop left by an earlier run of the main window would silence the messages of this one
    core::runStopped = false;
    core::batchMode = 1;
    std::vector<std::string> workLines;
    workLines.reserve(points.size());
    for (const BoundaryPoint& p : points) workLines.push_back(boundaryPointRow(p));
    try {
        const core::BatchOptions options = host().batchOptions();
        const batch::FileEngine engine =
            options.conversionKind == core::ConversionKind::DatumChange ? &batch::datumXy2xyFile : &batch::crustXy2xyFile;
        batch::SteadyRunClock clock;
        const batch::PlaneToolListing listing =
            batch::runPlaneEngineOnPoints(workFileName, workLines, engine, options, host().batchRunView(), clock);
        List3->clear();
        // The listing's header lines are skipped, so List3 holds only the point rows.
        for (size_t i = batch::planeToolHeaderLines; i < listing.lines.size(); ++i) List3->addItem(q(listing.lines[i]));
        if (!listing.ok) {
            List4->clear();
            platform::msgBox("変換後の座標を読み取れなかったので、変換後の面積計算を中止します。", platform::MsgButtons::Ok,
                             platform::MsgIcon::None, core::appTitle);
        } else {
            bool failed = false;
            std::vector<AreaPoint> converted;
            converted.reserve(listing.rows.size());
            for (const batch::PlaneToolRow& row : listing.rows) {
                if (row.failed) failed = true;
                // Names are turned from hiragana to katakana before the table is built.
                converted.push_back({rt::hiraganaToKatakana(row.name), row.outX, row.outY});
            }
            if (failed) {
                List4->clear();
                platform::msgBox("変換されなかったデータがあったので、変換後の面積計算を中止します。",
                                 platform::MsgButtons::Ok, platform::MsgIcon::None, core::appTitle);
            } else {
                showTable(List4, buildAreaTableLines(lot, converted, core::outXyDecimals, columnSet(), distanceCode()));
                // The work files are removed only on this path; the other outcomes leave them in
                // place.
                rt::deleteFile(core::workFilePath(workFileName));
                rt::deleteFile(core::workFilePath("temp"));
            }
        }
    } catch (const rt::RuntimeError& e) {
        List4->clear();
        // After a stopped run, the error is not shown.
        if (!core::runStopped) {
            core::showWorkFolderError(e.number(), e.description());
        }
    }
    // Reached on every path, including a caught error, so the main window's progress is always
    // reset.
    host().resetMainProgress();
}

void frmMenkei::copyTable(int index)
{
    // Index 0 copies List2 and any other index copies List4.
    const std::vector<std::string> rows = linesOf(index == 0 ? List2 : List4);
    std::string text;
    // Rows are joined by CR LF with no line end after the last: rows "a" and "b" give "a\r\nb".
    for (size_t i = 0; i < rows.size(); ++i) text += (i ? crlf : "") + rows[i];
    platform::clearClipboard();
    platform::setClipboardText(text);
}

void frmMenkei::printTable(int index)
{
    // Index 3 prints List2 and any other index prints List4. An empty table returns before any
    // dialog opens.
    const std::vector<std::string> rows = linesOf(index == 3 ? List2 : List4);
    if (rows.empty()) return;
    platform::CommonDialog setup;
    if (!output::showPrintSetup(setup)) return;  // nothing printed
    platform::Printer& printer = platform::printer();
    printer.setOrientation(setup.orientation);
    printer.setPaper(platform::Paper::A4);
    if (!output::beginPrint(printer)) return;
    printer.setFont(output::printFont, printPoints, false);
    printer.setStretch(100);
    // The left margin is 20 mm plus the leading number of the X offset: an offset of "5" gives 25
    // mm.
    const double left = printMargin + offsetOf(output::printOffsetX);
    const platform::SizeMm area = printer.printableSize();

    // rows at the font's own line height: a page takes what fits above its bottom
    output::PagePlanInput input;
    input.rows = rows.size();
    input.fontHeight = printer.fontHeight();
    input.fontSize = printer.fontSize();
    input.firstLine = printMargin + offsetOf(output::printOffsetY);
    input.pageHeight = area.height;
    // The rows that fit below the first line. For a height of 277, a first line at 20 and a line
    // height of 5, that is 51.4, so 51 rows. The 0.01 floor keeps a zero line height from dividing
    // by zero, and a page always takes at least one row.
    const double room = (area.height - input.firstLine) / std::max(input.fontHeight, 0.01);
    input.rowsPerPage = room >= 1 ? static_cast<size_t>(std::floor(room)) : 1;
    output::printPlannedPages(printer, output::planPages(input), {}, rows, left);
}

// The distance-decimal buttons stay disabled while Check1 is off, even when the window is not
// busy.
void frmMenkei::setWindowBusy(bool busy)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command3[0], Command3[1], Command3[2],
                                                       Command3[3], Command3[4], Text1, Check1, Check2, Option1[0],
                                                       Option1[1], Option1[2]})
        w->setEnabled(!busy);
    for (QRadioButton* o : Option2) o->setEnabled(!busy && Check1->isChecked());
    setBusy(busy);
}
