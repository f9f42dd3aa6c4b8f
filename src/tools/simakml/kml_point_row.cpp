/*
 * Splits a point row into nine views at its first eight TABs, joins nine fields back with one TAB
 * between each, and cleans box texts: TABs become blanks and half-width blanks are dropped.
 */
#include "tools/simakml/kml_point_row.h"

#include <algorithm>

namespace tools::simakml {

KmlPointFields splitKmlPointRow(std::string_view row)
{
    KmlPointFields fields{};
    size_t from = 0;
    // Fields 1 to 8 end at a TAB. When a TAB is missing, the current field takes the rest and the
    // later fields stay empty, so "a", TAB, "b" gives type "a", name "b" and seven empty fields.
    for (int k = 0; k < kmlFieldCount - 1; ++k) {
        const size_t tab = row.find('\t', from);
        if (tab == std::string_view::npos) {
            fields[static_cast<size_t>(k)] = row.substr(from);
            return fields;
        }
        fields[static_cast<size_t>(k)] = row.substr(from, tab - from);
        from = tab + 1;
    }
    fields[fIcon] = row.substr(std::min(from, row.size()));
    return fields;
}

namespace {
template <class Fields> std::string join(const Fields& fields)
{
    std::string row;
    for (size_t k = 0; k < kmlFieldCount; ++k) {
        if (k > 0) row += '\t';
        row += fields[k];
    }
    return row;
}
}  // namespace

std::string joinKmlPointRow(const std::array<std::string, kmlFieldCount>& fields) { return join(fields); }
std::string joinKmlPointRow(const KmlPointFields& fields) { return join(fields); }

std::string withoutTabs(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), '\t', ' ');
    return out;
}

std::string withoutBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != ' ') out += c;
    return out;
}

}  // namespace tools::simakml
