/*
 * Turns boundary points into the lines of the area table and the double area beneath them.
 * buildAreaTableLines frames the rows with areaTableWidth and areaTableHeader, and rounds every
 * coordinate through roundBy so that later arithmetic uses the value of the shown text. For each
 * point it takes gyakusan to the next point for the distance and inverseAngleText for the angle.
 * The difference, the product and the running sum are each formatted and read back before use, so
 * the footer agrees with the printed column, and nothing is kept between calls.
 */
#include "tools/area/area_table.h"

#include "core/angles.h"
#include "core/text_fields.h"
#include "runtime/errors.h"
#include "runtime/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tools::area {

namespace {

// Indexed by the clamped decimals code: code 1 writes coordinates with 3 places and products with
// 7.
constexpr const char* coordMasks[] = {"0.00", "0.000", "0.0000"};
constexpr const char* productMasks[] = {"0.00000", "0.0000000", "0.000000000"};

// Byte widths of the fields: 16 + 12 + 12 + 15 + 22 plus four single spaces gives the 81 of
// CoordsOnly, the distance adds 1 + 10 for 92, and the angle 2 + 9 for 103.
constexpr int nameBytes = 16;
constexpr int coordWidth = 12;
constexpr int differenceWidth = 15;
constexpr int productWidth = 22;
constexpr int distanceWidth = 10;
constexpr int angleWidth = 9;
constexpr int sumIndent = 50;

// Codes outside 0..2 take the nearest end, so -1 writes 2 places and 5 writes 4.
int clampCode(int code) { return std::clamp(code, 0, 2); }


// The value of a text the masks or the number text wrote.
double readBack(const std::string& text)
{
    double value = 0;
    // from_chars leaves value at 0 when the text does not start with a number, and otherwise reads
    // only the leading number.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A coordinate rounded by its mask: the text shown and the value read back from it.
struct Rounded {
    std::string text;
    double value = 0;
};

Rounded roundBy(const rt::NumberMask& mask, double value)
{
    Rounded r{mask.format(value), 0};
    r.value = readBack(r.text);
    return r;
}

}  // namespace

int areaTableWidth(AreaColumnSet columns)
{
    switch (columns) {
    case AreaColumnSet::CoordsOnly: return 81;
    case AreaColumnSet::WithDistance: return 92;
    case AreaColumnSet::WithDistanceAndAngle: return 103;
    }
    return 81;
}

std::string areaTableHeader(AreaColumnSet columns)
{
    std::string header = "      点名         Ｘ座標        Ｙ座標     X(n+1)-X(n-1)   (X(n+1)-X(n-1)) * Yn";
    if (columns != AreaColumnSet::CoordsOnly) header += "     距離";
    if (columns == AreaColumnSet::WithDistanceAndAngle) header += "      方向角";
    return header;
}

std::string inverseAngleText(double degrees)
{
    long d = static_cast<long>(std::floor(degrees));
    long m = static_cast<long>(std::floor((degrees - static_cast<double>(d)) * 60));
    const double s = (degrees - static_cast<double>(d) - static_cast<double>(m) / 60) * 3600;
    // A slightly negative remainder from floating-point error counts as 0 seconds. For 29.99999
    // degrees, s is about 59.96 and rounds to 60, which carries through the minutes to give
    // 30-00-00.
    long sec = s <= 0 ? 0 : static_cast<long>(std::floor(s + 0.5));
    if (sec == 60) {
        sec = 0;
        ++m;
    }
    if (m == 60) {
        m = 0;
        ++d;
    }
    if (d >= 360) d -= 360;
    char text[64];
    std::snprintf(text, sizeof text, "%ld-%02ld-%02ld", d, m, sec);
    std::string out;
    core::appendRightAligned(out, text, angleWidth);
    return out;
}

std::vector<std::string> buildAreaTableLines(const std::string& lot, const std::vector<AreaPoint>& points,
                                             int coordCode, AreaColumnSet columns, int distanceCode)
{
    const rt::NumberMask coordMask(coordMasks[clampCode(coordCode)]);
    const rt::NumberMask productMask(productMasks[clampCode(coordCode)]);
    const rt::NumberMask distanceMask(coordMasks[clampCode(distanceCode)]);
    const std::string rule(static_cast<size_t>(areaTableWidth(columns)), '-');

    std::vector<std::string> lines;
    lines.reserve(points.size() + 7);
    lines.push_back(lot);
    lines.push_back(rule);
    lines.push_back(areaTableHeader(columns));
    lines.push_back(rule);

    const size_t n = points.size();
    // With no points only the four head lines are returned, without the closing rule or the sums.
    if (n == 0) return lines;
    // All coordinates are rounded first because each row reads its neighbours' rounded values.
    std::vector<Rounded> xs(n), ys(n);
    for (size_t i = 0; i < n; ++i) {
        xs[i] = roundBy(coordMask, points[i].x);
        ys[i] = roundBy(coordMask, points[i].y);
    }

    double sum = 0;
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        // The boundary is closed: with three points, row 0 uses X1 − X2 and row 2 uses X0 − X1,
        // and the last row measures back to the first point.
        const size_t next = i + 1 == n ? 0 : i + 1;
        const size_t previous = i == 0 ? n - 1 : i - 1;

        const PlaneInverse inverse = gyakusan(xs[i].value, ys[i].value, xs[next].value, ys[next].value);
        const std::string distance = distanceMask.format(inverse.distance);
        const std::string angle = inverseAngleText(inverse.angle);

        const std::string difference = coordMask.format(xs[next].value - xs[previous].value);
        const std::string product = productMask.format(ys[i].value * readBack(difference));
        // The first row takes its product alone, and later rows reparse the sum through
        // rt::numberText before adding.
        sum = i == 0 ? readBack(product) : readBack(rt::numberText(sum)) + readBack(product);

        std::string& row = lines.emplace_back();
        row.reserve(static_cast<size_t>(areaTableWidth(columns)) + 8);
        row += core::padToByteWidth(points[i].name, nameBytes);
        row += ' ';
        core::appendRightAligned(row, xs[i].text, coordWidth);
        row += ' ';
        core::appendRightAligned(row, ys[i].text, coordWidth);
        row += ' ';
        core::appendRightAligned(row, difference, differenceWidth);
        row += ' ';
        core::appendRightAligned(row, product, productWidth);
        if (columns != AreaColumnSet::CoordsOnly) {
            row += ' ';
            core::appendRightAligned(row, distance, distanceWidth);
        }
        if (columns == AreaColumnSet::WithDistanceAndAngle) {
            // Two spaces, not one, since the angle text is already right-aligned to 9.
            row += "  ";
            row += angle;
        }
    }

    lines.push_back(rule);
    const std::string indent(sumIndent, ' ');
    text = indent + "倍面積 = ";
    core::appendRightAligned(text, productMask.format(sum), productWidth);
    lines.push_back(text);
    text = indent + "面  積 = ";
    // S keeps its sign and is negative for a clockwise boundary, while the area is half its
    // absolute value.
    core::appendRightAligned(text, productMask.format(std::fabs(sum / 2)), productWidth);
    lines.push_back(text);
    return lines;
}

}  // namespace tools::area
