// The print of the point list ("印刷(&F)") and the font button of the print settings ("ﾌｫﾝﾄ(&W)").
#include "mainwindow/frmMain.h"

#include "core/parfile.h"
#include "core/shared_messages.h"
#include "core/shared_state.h"
#include "widgets/twips.h"
#include "output/page_plan.h"
#include "output/page_print.h"
#include "output/print_header.h"
#include "output/print_settings.h"
#include "platform/platform.h"
#include "runtime/errors.h"
#include "runtime/readers.h"
#include "runtime/sjis.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <charconv>
#include <utility>
#include <vector>

using widgets::q;
using widgets::s;
using output::PrintLayout;

namespace {

constexpr const char* printTitle = "印刷";
constexpr const char* crlf = "\r\n";
// Where the first line of a page lies before the vertical offset, in mm.
constexpr double firstLineBase = 15;
// This print moves every line 10 mm left of the layout's position, whatever the user's offset: the
// 200-character lines of the landscape layout then keep clear of the right edge.
constexpr double listOffsetX = -10;
// The size a size setting that is not a number prints at.
constexpr double fallbackPoints = 8;

constexpr const char* invalidRowsMessage =
    "１ページの行数（印刷設定の「行数」）が正しくありません。\r\n「ｵﾌﾟｼｮﾝ」の「印刷設定」で1以上の整数を指定してください。";

// The shortest decimal text of a number: 8 gives "8", 7.5 gives "7.5".
std::string shortestText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

void frmMain::printPointList()
{
    const int count = List1->count();
    if (count == 0) {
        focusPointName();
        return;
    }
    const core::BatchOptions options = batchOptions();
    const PrintLayout layout = output::printLayoutOf(options.conversionKind, options.route);
    const std::optional<int> n = output::rowsPerPage(layout, output::printLines);
    if (!n) {
        platform::msgBox(invalidRowsMessage, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, printTitle);
        focusPointName();
        return;
    }
    const bool landscape = layout == PrintLayout::Landscape;
    const int pages = (count + *n - 1) / *n;
    const std::string question = "フォント：" + output::printFont + crlf + "フォントサイズ：" + output::printFontSize + crlf +
                                 "１ページの行数：" + (landscape ? output::printLines : std::to_string(*n)) + crlf +
                                 "縦オフセット：" + output::printOffsetY + crlf + "横オフセット：" + output::printOffsetX + crlf +
                                 (landscape ? "A4横で " : "A4縦で ") + std::to_string(pages) + " ページになります。(概算)";
    if (platform::msgBox(question, platform::MsgButtons::OkCancel, platform::MsgIcon::Information, printTitle) ==
        platform::MsgResult::Cancel) {
        focusPointName();
        return;
    }

    platform::Printer& printer = platform::printer();
    platform::CommonDialog setup;
    setup.orientation = landscape ? platform::cdlLandscape : platform::cdlPortrait;
    printer.setPaper(platform::Paper::A4);
    if (!output::showPrintSetup(setup)) return;  // nothing printed, the focus stays

    // what is printed, gathered before the printer starts
    output::PrintHeaderInput header;
    static_cast<batch::RunSettings&>(header) = batch::RunSettings::current();
    header.kind = options.conversionKind;
    header.planeDatum = options.planeDatum;
    header.route = options.route;
    header.inverse = options.inverse;
    const std::vector<std::string> headerLines = output::printHeaderLines(header);
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) rows.push_back(s(List1->item(i)->text()));

    if (!output::beginPrint(printer)) return;
    const std::optional<double> points = rt::tryStrictNumber(output::printFontSize);
    printer.setFont(output::printFont, points ? *points : fallbackPoints, false);
    printer.setStretch(100);
    const std::optional<double> offsetY = rt::tryStrictNumber(output::printOffsetY);
    const double left = output::baseLeft(layout) + listOffsetX;
    const platform::SizeMm area = printer.printableSize();

    // the widest line decides whether the face must be condensed to keep every line on the paper
    if (const std::string* widest = output::widestLine(headerLines, rows)) {
        const int stretch = output::condensedStretch(printer.textWidth(*widest), area.width - left);
        if (stretch < 100) printer.setStretch(stretch);
    }

    output::PagePlanInput input;
    input.headerLines = headerLines.size();
    input.rows = rows.size();
    input.rowsPerPage = static_cast<size_t>(*n);
    input.fontHeight = printer.fontHeight();
    input.fontSize = printer.fontSize();
    // a vertical offset that is not a number leaves the first line at the top of the printable area
    input.firstLine = offsetY ? firstLineBase + *offsetY : 0;
    input.pageHeight = area.height;
    const output::PagePlan plan = output::planPages(input);

    output::printPlannedPages(printer, plan, headerLines, rows, left);
}

void frmMain::choosePrintFont()
{
    platform::CommonDialog dialog;
    dialog.fontName = s(Label19[0]->text());
    dialog.fontSize = rt::leadingNumberOrZero(s(Label19[1]->text()));  // a size edited beyond any number: 0
    dialog.min = 6;
    dialog.max = 9;
    if (!platform::showFont(dialog)) return;  // nothing changes, nothing is written
    Label19[0]->setText(q(dialog.fontName));
    Label19[1]->setText(q(shortestText(dialog.fontSize)));

    // the presets of the whole sizes, through the boxes' change rule
    struct Preset {
        const char* size;
        const char* offsetY;
        const char* offsetX;
        const char* lines;
    };
    static constexpr Preset presets[] = {{"7", "3", "10", "60"}, {"8", "0", "0", "53"}, {"9", "5", "-5", "30"}};
    for (const Preset& preset : presets) {
        if (Label19[1]->text() != QString::fromUtf8(preset.size)) continue;
        Text2[0]->setText(q(preset.offsetY));
        Text2[1]->setText(q(preset.offsetX));
        Text2[2]->setText(q(preset.lines));
    }

    output::printFont = s(Label19[0]->text());
    output::printFontSize = s(Label19[1]->text());
    output::printOffsetY = s(Text2[0]->text());
    output::printOffsetX = s(Text2[1]->text());
    output::printLines = s(Text2[2]->text());
    saveKey("pf", output::printFont);
    saveKey("ps", output::printFontSize);
    saveKey("py", output::printOffsetY);
    saveKey("px", output::printOffsetX);
    saveKey("pn", output::printLines);
}
