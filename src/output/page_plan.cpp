#include "output/page_plan.h"

#include "runtime/sjis.h"

#include <algorithm>
#include <cmath>

namespace output {

namespace {
// Room for rounding in millimetres: a line that ends this close below the edge still counts as inside.
constexpr double tolerance = 1e-9;
}

PagePlan planPages(const PagePlanInput& input)
{
    PagePlan plan;
    plan.firstLine = input.firstLine;
    const size_t n = std::max<size_t>(input.rowsPerPage, 1);
    const size_t wanted = input.headerLines + n;
    // the room for the tops of the second to the last line
    const double room = input.pageHeight - input.firstLine - input.fontHeight;

    double pitch = input.fontHeight;
    if (wanted > 1 && room < pitch * static_cast<double>(wanted - 1))
        pitch = std::max(room / static_cast<double>(wanted - 1), minimumPitchFactor * input.fontSize);
    pitch = std::min(pitch, input.fontHeight);
    plan.pitch = pitch;

    size_t fit = wanted;
    if (pitch > 0 && room < pitch * static_cast<double>(wanted - 1) - tolerance)
        fit = room < 0 ? 1 : static_cast<size_t>(std::floor(room / pitch + tolerance)) + 1;
    // a page always takes at least one row, so that the print ends
    plan.rowsPerPage = fit > input.headerLines ? std::min(n, fit - input.headerLines) : 1;

    plan.pages.reserve(input.rows / plan.rowsPerPage + 1);
    for (size_t first = 0; first < input.rows; first += plan.rowsPerPage)
        plan.pages.push_back({first, std::min(plan.rowsPerPage, input.rows - first)});
    return plan;
}

int condensedStretch(double width, double room)
{
    if (width <= room || width <= 0) return 100;
    if (room <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor(100 * room / width)));
}

const std::string* widestLine(const std::vector<std::string>& header, const std::vector<std::string>& rows)
{
    const std::string* widest = nullptr;
    int widestBytes = -1;
    for (const std::vector<std::string>* lines : {&header, &rows})
        for (const std::string& line : *lines) {
            const int bytes = rt::sjisByteWidth(line);
            if (bytes > widestBytes) {
                widestBytes = bytes;
                widest = &line;
            }
        }
    return widest;
}

}  // namespace output
