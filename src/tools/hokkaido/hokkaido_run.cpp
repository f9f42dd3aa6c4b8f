/*
 * Lists a file run's points through HokkaidoRunList and runs the crustal pass over rows already
 * listed, pumping events as it goes.
 */
#include "tools/hokkaido/hokkaido_run.h"

#include "core/point_list_row.h"

namespace tools::hokkaido {

bool listHokkaidoPoint(HokkaidoFileRun& run, std::string_view name, std::string_view number, double x, double y)
{
    if (run.list.rowCount() >= static_cast<size_t>(core::maxListRows)) return false;
    const std::string row = convertFilePoint(run.target, name, x, y, run.origin);
    ++run.listed;
    run.list.addRow(row, number.empty() ? std::to_string(run.listed) : std::string(number));
    // False as soon as this row fills the list; a list already full converts nothing.
    return run.list.rowCount() < static_cast<size_t>(core::maxListRows);
}

void runCrustalPass(HokkaidoRunList& list)
{
    const size_t n = list.rowCount();
    for (size_t i = 0; i < n; ++i) {
        list.replaceRow(i, appendCrustalFields(list.row(i)));
        if (i == 5 || i % 200 == 0) list.pumpEvents();
    }
}

}  // namespace tools::hokkaido
