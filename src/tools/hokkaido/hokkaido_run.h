// The file runs of the Hokkaido tool (keisan2, keisan5 and the crustal pass keisan3), behind the few
// calls they make of the window: rows go to its list and numbers to its hidden list, and the pass
// reads and replaces rows. The reading of the point file (records by position, naming, the records
// carried over for the SIMA save, the pumping cadence) is the tools' shared reading rule; each point it
// yields is listed here.
#pragma once

#include "tools/hokkaido/hokkaido_rows.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tools::hokkaido {

// What a run needs of the window (List1 and List2).
class HokkaidoRunList {
public:
    virtual ~HokkaidoRunList() = default;
    virtual size_t rowCount() const = 0;
    virtual std::string row(size_t i) const = 0;
    virtual void addRow(const std::string& row, const std::string& number) = 0;
    virtual void replaceRow(size_t i, const std::string& row) = 0;
    virtual void pumpEvents() = 0;
};

// One run of keisan2 or keisan5: the target and false origin fixed when it starts.
struct HokkaidoFileRun {
    HokkaidoTarget target;
    FalseOrigin origin;
    HokkaidoRunList& list;
    size_t listed = 0;  // points listed by this run
};

// Lists one point read from the file: its row and its number (an APA point, which has none, gets its
// ordinal in the run). False once the list holds maxListRows rows: the run ends there.
bool listHokkaidoPoint(HokkaidoFileRun& run, std::string_view name, std::string_view number, double x, double y);

// keisan3: the crustal-deformation fields appended to every row, by the crustal file in the grid;
// pumpEvents after the rows 5 and every multiple of 200 (0 included).
void runCrustalPass(HokkaidoRunList& list);

}  // namespace tools::hokkaido
