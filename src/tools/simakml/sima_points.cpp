/*
 * Turns SIMA point lines into point-table rows for the two readers. SimaRowBuilder holds the
 * projection by reference, a copy of the rectangle and the auto-input values with their tabs
 * removed. Its row() parses one line, filters it by the rectangle and fills every field, and
 * readSimaRows and sima2 call it once for each line they read. The projection must therefore
 * outlive the builder.
 */
#include "tools/simakml/sima_points.h"

#include "batch/sima.h"
#include "runtime/readers.h"
#include "runtime/textfile.h"
#include "tools/simakml/kml_point_row.h"

namespace tools::simakml {

namespace {
// An empty box gives whenEmpty; any other text gives leadingNumber of it, so a text that begins
// with no number gives 0.
double bound(std::string_view box, double whenEmpty) { return box.empty() ? whenEmpty : rt::leadingNumber(box); }
}  // namespace

// The corners are not reordered. If the upper bound ends up below the lower bound, contains is
// false for every point, so nothing is read.
ReadRectangle ReadRectangle::fromBoxes(std::string_view upperX, std::string_view upperY, std::string_view lowerX,
                                       std::string_view lowerY)
{
    ReadRectangle r;
    r.maxX = bound(upperX, defaultRectangleBound);
    r.maxY = bound(upperY, defaultRectangleBound);
    r.minX = bound(lowerX, -defaultRectangleBound);
    r.minY = bound(lowerY, -defaultRectangleBound);
    return r;
}

SimaRowBuilder::SimaRowBuilder(const KmlProjection& projection, const ReadRectangle& rectangle,
                               const AutoInput& input)
    : projection_(projection), rectangle_(rectangle), input_(input)
{
    // The cleaning is done once here rather than for each row.
    input_.type = withoutTabs(input_.type);
    input_.remark1 = withoutTabs(input_.remark1);
    input_.remark2 = withoutTabs(input_.remark2);
    input_.icon = withoutTabs(input_.icon);
}

std::optional<std::string> SimaRowBuilder::row(std::string_view line) const
{
    const auto point = batch::readSimaPoint(line);
    // Lines that are not point records give nothing.
    if (!point) return std::nullopt;
    const auto x = rt::tryStrictNumber(point->x);
    const auto y = rt::tryStrictNumber(point->y);
    // A row is dropped when its X or Y is not wholly a number or when the point lies outside the
    // rectangle. The bounds count as inside.
    if (!x || !y || !rectangle_.contains(*x, *y)) return std::nullopt;
    std::array<std::string, kmlFieldCount> fields;
    fields[fType] = input_.type;
    // Tabs and blanks are both taken out of the point name.
    fields[fName] = withoutBlanks(withoutTabs(point->name));
    fields[fX] = metreText(*x);
    fields[fY] = metreText(*y);
    fields[fRemark1] = input_.remark1;
    fields[fRemark2] = input_.remark2;
    // Fills latitude and longitude from the X and Y texts just formatted, using the zone last
    // given to the projection.
    projection_.tolv(fields[fX], fields[fY], fields[fLatitude], fields[fLongitude]);
    fields[fIcon] = input_.icon;
    return joinKmlPointRow(fields);
}

bool readSimaRows(const std::string& simaPath, const SimaRowBuilder& builder, size_t tableRows, size_t limit,
                  const std::function<void(std::string&&)>& append)
{
    // A full table returns false before the file is even opened.
    if (tableRows >= limit) return false;
    rt::TextFileReader in(simaPath, rt::FileOrigin::Outside);
    return readSimaRows(in, builder, tableRows, limit, append);
}

bool readSimaRows(rt::TextFileReader& in, const SimaRowBuilder& builder, size_t tableRows, size_t limit,
                  const std::function<void(std::string&&)>& append)
{
    // The same guard for a reader the caller opened. It also ensures tableRows starts below limit,
    // so the equality test below is always reached before any overshoot.
    if (tableRows >= limit) return false;
    std::string line;
    while (in.readLine(line)) {
        auto row = builder.row(line);
        if (!row) continue;
        append(std::move(*row));
        // The pre-increment counts the row just added. Reaching the limit returns true at once and
        // leaves the rest of the file unread. For example, with 31,999 rows before the call, one
        // more accepted line returns true.
        if (++tableRows == limit) return true;
    }
    // The file ended before the table was filled.
    return false;
}

size_t sima2(const std::string& simaPath, const SimaRowBuilder& builder, const std::string& workPath)
{
    rt::TextFileReader in(simaPath, rt::FileOrigin::Outside);
    rt::TextFileWriter out(workPath, rt::TextFileWriter::Mode::Output);
    std::string line;
    size_t rows = 0;
    while (in.readLine(line)) {
        auto row = builder.row(line);
        if (!row) continue;
        *row += "\r\n";
        out.writeRaw(*row);
        ++rows;
    }
    out.close();
    // Only accepted points are counted.
    return rows;
}

}  // namespace tools::simakml
