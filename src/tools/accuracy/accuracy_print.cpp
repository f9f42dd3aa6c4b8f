/*
 * Draws the accuracy control sheet on one printer page. printAccuracyTable sets landscape A4 and
 * opens the document, then rules the frame. It then writes the headings, the header fields from
 * the caller's nine texts, the point names cut by accuracyRowName, the X and Y row captions and
 * the number texts of AccuracySheet, switching fonts between groups. Every draw goes through three
 * local lambdas that add the caller's offsets. The text lambda skips empty strings, so a blanked
 * entry leaves nothing on the page.
 */
#include "tools/accuracy/accuracy_print.h"

#include "runtime/sjis.h"

namespace tools::accuracy {

namespace {

constexpr double sheetPoints = 9;  // the sheet's own size of the print font
// Pen thickness passed with every rule drawn through hline and vline.
constexpr int lineDots = 6;

// A fixed label and its position in millimetres; the values table below reuses it with a null text
// and takes only the position.
struct Text {
    const char* text;
    double x, y;
};

// the labels and headings at 12 points
constexpr Text headings[] = {
    {"作業名", 26.4, 32.9}, {"期　間", 26.4, 43.3}, {"地区名", 98.7, 32.9}, {"作業量", 98.7, 42.9},
    {"計画機関", 159.5, 32.9}, {"作業班長", 159.5, 42.9}, {"作業機関", 217.5, 32.9}, {"主任技術者", 217.4, 42.9},
    {"点番号", 30.7, 62.9}, {"座標系", 56.7, 57.9}, {"座標変換前の成果値 （旧）", 78.5, 57.9},
    {"座標変換後の成果値 （新）", 143.5, 57.9}, {"旧新ベクトルの変化量", 215.5, 57.9}, {"平面直角座標の値", 72, 67.9},
    {"ﾍﾞｸﾄﾙ成分", 113, 67.9}, {"平面直角座標の値", 137, 67.9}, {"ﾍﾞｸﾄﾙ成分", 177.5, 67.9}, {"座標差", 203.5, 67.9},
    {"絶対値", 222, 65.5}, {"dS=√(dX＋dY)", 222, 70.5}, {"許容範囲", 255, 67.9},
};

}  // namespace

std::string accuracyRowName(const std::string& row)
{
    // the first 16 characters, measured in CP932 bytes
    size_t pos = 0, chars = 0;
    // First pass: pos ends after the first 16 code points, or at the end of a shorter row.
    while (pos < row.size() && chars < 16) {
        rt::nextCodePoint(row, pos);
        ++chars;
    }
    // A CP932 character takes one or two bytes, so keep lies between 0 and 32. Example: a row
    // whose first 16 characters are all single-byte gives 16 bytes and keeps 16 characters; a
    // single-byte row of 5 characters gives keep 27 and is kept whole.
    const long keep = 32 - rt::sjisByteWidth(std::string_view(row).substr(0, pos));
    // Second pass counts up to keep code points from the start again.
    pos = 0, chars = 0;
    while (pos < row.size() && static_cast<long>(chars) < keep) {
        rt::nextCodePoint(row, pos);
        ++chars;
    }
    return row.substr(0, pos);
}

bool printAccuracyTable(platform::Printer& printer, const AccuracyPrintInput& in)
{
    printer.setOrientation(platform::cdlLandscape);
    printer.setPaper(platform::Paper::A4);
    if (!printer.begin()) return false;
    const double ox = in.offsetX, oy = in.offsetY;
    const auto text = [&](double x, double y, const std::string& t) {
        if (!t.empty()) printer.drawText(x + ox, y + oy, t);
    };
    const auto hline = [&](double y, double x1, double x2) { printer.drawLine(x1 + ox, y + oy, x2 + ox, y + oy, lineDots); };
    const auto vline = [&](double x, double y1, double y2) { printer.drawLine(x + ox, y1 + oy, x + ox, y2 + oy, lineDots); };
    const std::string& font = in.font;

    // The header frame: three rules across and seven uprights between 30 and 50.
    for (double y : {30, 40, 50}) hline(y, 20, 275);
    for (double x : {20, 45, 95, 115, 155, 215, 275}) vline(x, 30, 50);
    // The table: its outer and block rules across, a rule at 65 under the top heading row from x
    // 70, and the block middles at 95, 135 and 175. Quarter rules fall only in the coordinate
    // columns (55-110 and 135-175).
    for (double y : {55, 75, 115, 155, 195}) hline(y, 20, 275);
    hline(65, 70, 275);
    for (double y : {95, 135, 175}) hline(y, 55, 220);
    for (double y : {85, 105, 125, 145, 165, 185}) hline(y, 55, 110);
    for (double y : {85, 105, 125, 145, 165, 185}) hline(y, 135, 175);
    for (double x : {20, 55, 70, 135, 200, 275}) vline(x, 55, 195);
    // These uprights start at 65, below the top heading row, because that row spans the columns
    // they divide.
    for (double x : {110, 175, 220, 252}) vline(x, 65, 195);

    printer.setFont(font, 12, true);
    for (const Text& t : headings) text(t.x, t.y, t.text);
    // Of the header fields, only 0 (at 12 points) and 4 (at 10 points) get their own sizes; the
    // rest go out at the sheet size below.
    text(46.3, 32.9, in.headers[0]);
    printer.setFont(font, 10, true);
    text(46.3, 42.9, in.headers[4]);
    printer.setFont(font, sheetPoints, true);
    const Text values[] = {{nullptr, 117.5, 32.9}, {nullptr, 117.1, 42.9}, {nullptr, 180.2, 32.9},
                           {nullptr, 180.2, 42.9}, {nullptr, 238.1, 32.9}, {nullptr, 241.2, 42.9}};
    // Header index for each entry of values: 1 and 6 beside the second heading pair, 2 and 7
    // beside the third, 3 and 8 beside the fourth. Index 5 is never printed.
    const int boxes[] = {1, 6, 2, 7, 3, 8};
    for (int i = 0; i < 6; ++i) text(values[i].x, values[i].y, in.headers[boxes[i]]);
    // Each block k is 40 mm high: point 1's name at its top, point 2's name 20 mm lower and a
    // tilde between them.
    for (int k = 0; k < 3; ++k) {
        text(35.9, 92.9 + 40 * k, "～");
        text(24, 82.9 + 40 * k, accuracyRowName(in.rows[2 * k]));
        text(24, 102.9 + 40 * k, accuracyRowName(in.rows[2 * k + 1]));
    }
    printer.setFont(font, 12, true);
    for (int k = 0; k < 3; ++k) {
        text(59.8, 77.9 + 40 * k, "X１");
        text(59.8, 87.9 + 40 * k, "X２");
        text(59.9, 97.9 + 40 * k, "Y１");
        text(59.9, 107.9 + 40 * k, "Y２");
    }
    const AccuracySheet& s = *in.sheet;
    printer.setFont(font, sheetPoints, true);
    // Coordinate rows are 10 mm apart, so coordTexts i and 12 + i share a row, before on the left
    // and after on the right; entries 4k to 4k+3 fall in block k.
    for (int i = 0; i < 12; ++i) {
        text(81.4, 77.9 + 10 * i, s.coordTexts[i]);
        text(146.4, 77.9 + 10 * i, s.coordTexts[12 + i]);
    }
    // Vector and difference texts are 20 mm apart, one for each X or Y half of a block.
    for (int j = 0; j < 6; ++j) {
        text(114.5, 87.9 + 20 * j, s.vectorTexts[j]);
        text(179.5, 87.9 + 20 * j, s.vectorTexts[6 + j]);
        text(206.7, 87.9 + 20 * j, s.vectorDiffTexts[j]);
    }
    printer.setFont(font, 12, true);
    text(63.9, 67.9, "系");
    // The zone number, padded with one blank on each side, goes just left of 系.
    text(55.9, 67.9, " " + std::to_string(in.zoneNo) + " ");
    printer.setFont(font, sheetPoints, true);
    for (int k = 0; k < 3; ++k) {
        text(231.5, 107.9 + 40 * k, s.distanceChangeTexts[k]);
        text(259, 107.9 + 40 * k, s.toleranceTexts[k]);
    }
    printer.setFont("ＭＳ ゴシック", 14, true);
    text(100, 12.5, "座標変換プログラムを利用した座標変換");
    text(126, 20.5, "精　度　管　理　表");
    printer.setFont("ＭＳ ゴシック", 8, true);
    // Two small 2s at 8 points, placed on the dS formula heading over dX and dY.
    text(239, 68.2, "2");
    text(247.5, 68.2, "2");
    // A failed begin returns before anything is drawn; only a failed end aborts the document.
    if (!printer.end()) {
        printer.abort();
        return false;
    }
    return true;
}

}  // namespace tools::accuracy
