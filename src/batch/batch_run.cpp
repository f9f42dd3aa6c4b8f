#include "batch/batch_run.h"

#include "core/parfile.h"
#include "core/shared_state.h"

namespace batch {

RunSettings RunSettings::current()
{
    RunSettings s;
    s.zoneNo = core::zoneNo;
    s.inXyDecimals = core::inXyDecimals;
    s.outXyDecimals = core::outXyDecimals;
    s.inBlFormat = core::inBlFormat;
    s.outBlFormat = core::outBlFormat;
    s.parPath = core::parPath;
    s.parVersion = core::parVersion;
    return s;
}

}  // namespace batch
