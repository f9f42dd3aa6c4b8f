// What the chain tool writes of its list: the 14 lines of its report header (ChainReportHeader) on the
// comma listing and on every printed page, the comma listing (ChainListing: the header, then the rows as
// they stand) and the SIMA file of the final coordinates.
//
// The header and the SIMA data title follow the direction the rows were made in, and the rule of the
// rows not converted too: forward a row whose X3 and Y3 are "-9999.", inverse one whose X2 and Y2 are,
// gets empty X and Y in its "A01," record; so does a row that lacks X3 and Y3 (a run whose step 1 failed).
#pragma once

#include "tools/chain/chain_rows.h"
#include "tools/tool_point_file.h"

#include <string>
#include <vector>

namespace rt {
class ReplacingFileWriter;
}

namespace tools::chain {

struct ChainReportInfo {
    ChainDirection dir = ChainDirection::Forward;
    int zone = 9;
    std::string datumLabel, datumVersion;      // Label4(0) caption, par1Version
    std::string crustalLabel, crustalVersion;  // Label4(1) caption, par2Version
};

enum class ChainHeaderUse { Save, Print };

inline constexpr size_t chainHeaderLines = 14;
inline constexpr size_t chainRowsPerPage = 80;

// The 14 header lines (UTF-8). The print's inverse group-title line has its own spacing.
std::vector<std::string> chainReportHeader(const ChainReportInfo& info, ChainHeaderUse use);

// The "A01," record of a row (UTF-8): number, name, final X and Y trimmed, or empty X and Y.
std::string chainSimaPoint(ChainDirection dir, std::string_view row, std::string_view number);

void writeChainListing(rt::ReplacingFileWriter& out, const ChainReportInfo& info,
                       const std::vector<std::string>& rows);
// carried: the records the run carried over, each after its own line end; held: the point records the
// run passed over, written back in their places among the rows.
void writeChainSima(rt::ReplacingFileWriter& out, const ChainReportInfo& info, const std::vector<std::string>& rows,
                    const std::vector<std::string>& numbers, const std::string& carried,
                    const HeldPointRecords& held = {});

}  // namespace tools::chain
