// The SIMA point readers of the SIMA to KML converter: every point record (A01) of a SIMA file inside the
// import rectangle becomes one KmlPointRow with its latitude and longitude by the converter's own
// conversion. `readSimaRows` feeds the point table (sima, at most 32,000 rows), `sima2` writes the rows
// into the direct conversion's work file (no limit).
//
// Records are split by position (batch::readSimaPoint), so an empty name field keeps X and Y in their
// places. X and Y must each be wholly a number; other lines are passed over silently. The conversion is
// fed the "0.000" texts, not the full-precision values, so a row's latitude and longitude are those of
// the X and Y it shows.
#pragma once

#include "runtime/textfile.h"
#include "tools/simakml/kml_projection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tools::simakml {

inline constexpr double defaultRectangleBound = 3000000;

// The import rectangle, bounds inclusive.
struct ReadRectangle {
    double maxX = defaultRectangleBound;
    double maxY = defaultRectangleBound;
    double minX = -defaultRectangleBound;
    double minY = -defaultRectangleBound;

    // The four corner boxes (upper right X, Y, lower left X, Y): an empty box keeps its default, any
    // other text gives the number it begins with (0 when it begins with none).
    static ReadRectangle fromBoxes(std::string_view upperX, std::string_view upperY, std::string_view lowerX,
                                   std::string_view lowerY);
    bool contains(double x, double y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }
};

// The auto-input values each row read gets: empty where the box's tick is clear.
struct AutoInput {
    std::string type;
    std::string remark1;
    std::string remark2;
    std::string icon;
};

class SimaRowBuilder {
public:
    SimaRowBuilder(const KmlProjection& projection, const ReadRectangle& rectangle, const AutoInput& input);

    // The row of one line of a SIMA file (UTF-8), or nothing when the line is no accepted point.
    std::optional<std::string> row(std::string_view line) const;

private:
    const KmlProjection& projection_;
    ReadRectangle rectangle_;
    AutoInput input_;
};

// Both read the SIMA file as a file from outside (rt::FileOrigin::Outside): a UTF-8 byte-order mark is
// skipped and a UTF-8 file reads as its CP932 copy would.
//
// sima: reads the SIMA file and hands each row to `append` while the table holds fewer than `limit`
// rows (`tableRows` before the call). True when the row that filled the table was added (the caller
// says so and the rest of the file is not read). Raises what the file raises.
bool readSimaRows(const std::string& simaPath, const SimaRowBuilder& builder, size_t tableRows, size_t limit,
                  const std::function<void(std::string&&)>& append);
// The same from a file the caller opened (so that a file that cannot be opened changes nothing).
bool readSimaRows(rt::TextFileReader& in, const SimaRowBuilder& builder, size_t tableRows, size_t limit,
                  const std::function<void(std::string&&)>& append);

// sima2: every row of the SIMA file into the work file (created or emptied), UTF-8 with CR LF; returns the
// number of rows. Raises what the files raise.
size_t sima2(const std::string& simaPath, const SimaRowBuilder& builder, const std::string& workPath);

}  // namespace tools::simakml
