/*
 * Finds a parcel among SIMA lines and collects its boundary points with their coordinate texts.
 * lookupParcel finds the parcel start, gathers the B01 names up to D99, then builds one PointIndex
 * over the A01 records and resolves each name through it. Every failure is thrown as a Failure
 * carrying its message and caught once at the end, so the result holds either all points or only
 * an error. field turns a missing comma field into a malformed-line failure.
 */
#include "tools/area/parcel_lookup.h"

#include "core/text_fields.h"
#include "runtime/readers.h"

#include <limits>
#include <unordered_map>

namespace tools::area {

namespace {

// As the largest size_t, none compares greater than any line index, which PointIndex::find relies
// on.
constexpr size_t none = std::numeric_limits<size_t>::max();

struct Failure {
    std::string message;
};

std::string_view field(const std::vector<std::string>& lines, size_t index, int k)
{
    const auto f = core::nthCommaField(lines[index], k);
    if (!f) throw Failure{malformedLineMessage(index + 1)};
    return *f;
}

// The first A01 line of every name, and the first A01 line whose name cannot be read: a lookup that
// would pass over it cannot know whether it was the point sought.
class PointIndex {
public:
    explicit PointIndex(const std::vector<std::string>& lines)
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].starts_with("A01")) continue;
            const auto name = core::nthCommaField(lines[i], 3);
            if (!name) {
                if (firstUnreadable_ == none) firstUnreadable_ = i;
                continue;
            }
            // try_emplace keeps the first A01 line of a name, and later records with the same name
            // are ignored.
            first_.try_emplace(core::trimBlanks(*name), i);
        }
    }
    // The line of the point's record, `none` when there is none; throws for an unreadable line first.
    size_t find(std::string_view name) const
    {
        const auto it = first_.find(name);
        const size_t at = it == first_.end() ? none : it->second;
        // An unreadable A01 line before the found line raises the malformed-line error, and so
        // does any unreadable line when the name is not found. With an unreadable line at index 4,
        // a name found at 10 throws, while a name found at 2 is returned.
        if (firstUnreadable_ < at) throw Failure{malformedLineMessage(firstUnreadable_ + 1)};
        return at;
    }

private:
    std::unordered_map<std::string_view, size_t> first_;
    size_t firstUnreadable_ = none;
};

}  // namespace

std::string boundaryPointRow(const BoundaryPoint& p) { return "G," + p.name + "," + p.x + "," + p.y + ","; }

std::string parcelNotFoundMessage(std::string_view lot)
{
    return "地番「" + std::string(lot) + "」の区画が見つかりません。";
}
std::string parcelEndMissingMessage(std::string_view lot)
{
    return "地番「" + std::string(lot) + "」の区画に終了レコード(D99)がありません。";
}
std::string tooFewPointsMessage(std::string_view lot)
{
    return "地番「" + std::string(lot) + "」の区画の境界点が2点未満です。";
}
std::string pointMissingMessage(std::string_view name)
{
    return "境界点「" + std::string(name) + "」の座標(A01)がありません。";
}
std::string pointNotNumericMessage(std::string_view name)
{
    return "境界点「" + std::string(name) + "」の座標が数値ではありません。";
}
std::string malformedLineMessage(size_t lineNumber)
{
    return "SIMAファイルの" + std::to_string(lineNumber) + "行目の形式が正しくありません。";
}

std::vector<AreaPoint> areaPointsOf(const std::vector<BoundaryPoint>& points)
{
    std::vector<AreaPoint> out;
    out.reserve(points.size());
    for (const BoundaryPoint& p : points)
        out.push_back({p.name, rt::tryStrictNumber(p.x).value_or(0), rt::tryStrictNumber(p.y).value_or(0)});
    return out;
}

ParcelLookup lookupParcel(const std::vector<std::string>& lines, std::string_view lot)
{
    ParcelLookup result;
    try {
        size_t start = none;
        for (size_t i = 0; i < lines.size() && start == none; ++i) {
            // A D0 line whose field 3 cannot be read ends the search with a malformed-line error,
            // even if a later parcel would match.
            if (lines[i].starts_with("D0") && core::trimBlanks(field(lines, i, 3)) == lot) start = i;
        }
        if (start == none) throw Failure{parcelNotFoundMessage(lot)};

        std::vector<std::string_view> names;
        size_t i = start + 1;
        for (; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.starts_with("D99")) break;
            // A new parcel start before D99 means this parcel is not closed.
            if (line.starts_with("D0")) throw Failure{parcelEndMissingMessage(lot)};
            if (line.starts_with("B01")) names.push_back(core::trimBlanks(field(lines, i, 3)));
        }
        // Running out of lines without a D99 is the same error.
        if (i == lines.size()) throw Failure{parcelEndMissingMessage(lot)};
        if (names.size() < 2) throw Failure{tooFewPointsMessage(lot)};

        // The index is built only after the block is known to be complete, in one pass over all
        // lines.
        const PointIndex index(lines);
        result.points.reserve(names.size());
        for (const std::string_view name : names) {
            const size_t at = index.find(name);
            if (at == none) throw Failure{pointMissingMessage(name)};
            const std::string_view x = field(lines, at, 4);
            const std::string_view y = field(lines, at, 5);
            if (!rt::isNumeric(x) || !rt::isNumeric(y)) throw Failure{pointNotNumericMessage(name)};
            result.points.push_back({std::string(name), std::string(x), std::string(y)});
        }
    } catch (Failure& failure) {
        // Points already collected are dropped, so an error never comes with a partial list.
        result.points.clear();
        result.error = std::move(failure.message);
    }
    return result;
}

}  // namespace tools::area
