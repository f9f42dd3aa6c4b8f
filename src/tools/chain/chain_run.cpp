/*
 * Runs the chain tool's two steps against a ChainRunList. Step 1 adds one row per point read, and
 * step 2 rewrites each listed row in place. Each step holds its own outside-Japan warning switch.
 */
#include "tools/chain/chain_run.h"

#include "core/run_warnings.h"

namespace tools::chain {

ToolReadEnd runChainStep1(ChainDirection dir, const std::string& path, const core::BatchOptions& naming,
                          int16_t inDecimals, ChainRunList& list, HeldPointRecords* held)
{
    core::WarnOncePerRun once({core::RunWarning::OutsideJapan});
    return readToolPointFile(path, naming, [&](const ToolPoint& p) {
        list.addRow(chainStep1Row(dir, toolPointName(p), p.x, p.y, inDecimals, list.outDecimals()),
                    std::string(p.number));
    }, held);
}

void runChainStep2(ChainDirection dir, ChainRunList& list)
{
    core::WarnOncePerRun once({core::RunWarning::OutsideJapan});
    const size_t n = list.rowCount();
    for (size_t i = 0; i < n; ++i) {
        list.replaceRow(i, chainStep2Row(dir, list.row(i), list.outDecimals()));
        // Row 0 and every 200th row pass i % 200 == 0, and row 5 is the one extra early yield.
        if (i == 5 || i % 200 == 0) list.pumpEvents();
    }
}

}  // namespace tools::chain
