// The two steps of the chain tool's runs over a file and a list, behind the few calls they make of the
// window: rows go to its list (List1) and numbers to its hidden list (List2), the output decimals are
// read for every point, and step 2 reads and replaces rows. The point file is read by the tools'
// reading rule (records by position, naming, the records carried over, the yields); the once-per-run
// warning switch is held by each step, so a file of points outside Japan warns once, not twice a point.
#pragma once

#include "core/batch_options.h"
#include "tools/chain/chain_rows.h"
#include "tools/tool_point_file.h"

#include <cstddef>
#include <string>

namespace tools::chain {

class ChainRunList {
public:
    virtual ~ChainRunList() = default;
    virtual size_t rowCount() const = 0;
    virtual std::string row(size_t i) const = 0;
    virtual void addRow(const std::string& row, const std::string& number) = 0;
    virtual void replaceRow(size_t i, const std::string& row) = 0;
    virtual OutDecimals outDecimals() const = 0;
    virtual void pumpEvents() = 0;
};

// keisan1 / keisan3 over the file: every point listed (fields 1 to 6) with its number, the point records
// passed over into `held`. Raises the read errors of the reading rule (rt::RuntimeError) after the rows
// listed so far.
ToolReadEnd runChainStep1(ChainDirection dir, const std::string& path, const core::BatchOptions& naming,
                          int16_t inDecimals, ChainRunList& list, HeldPointRecords* held = nullptr);

// keisan2 / keisan4 over the list: every row completed; pumpEvents after the rows 0, 5 and every
// multiple of 200.
void runChainStep2(ChainDirection dir, ChainRunList& list);

}  // namespace tools::chain
