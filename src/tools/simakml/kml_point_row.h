// KmlPointRow: one point of the SIMA to KML converter as nine fields joined by one TAB each (eight TABs,
// none at the end): a row of the point table, a line of the table file and of the direct conversion's
// work file. Fields are found by the first eight TABs; field 9 is the rest of the row. A row with fewer
// TABs (a table file from elsewhere) reads its missing fields as empty.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tools::simakml {

enum KmlField : int { fType, fName, fX, fY, fRemark1, fRemark2, fLatitude, fLongitude, fIcon, kmlFieldCount };

using KmlPointFields = std::array<std::string_view, kmlFieldCount>;

// Views into the row (they live as long as the row does).
KmlPointFields splitKmlPointRow(std::string_view row);
std::string joinKmlPointRow(const std::array<std::string, kmlFieldCount>& fields);
std::string joinKmlPointRow(const KmlPointFields& fields);

// A box's text as it may go into a row: every TAB becomes a blank, so that no field can split the row.
std::string withoutTabs(std::string_view text);
// The text with every half-width blank removed (full-width blanks stay).
std::string withoutBlanks(std::string_view text);

}  // namespace tools::simakml
