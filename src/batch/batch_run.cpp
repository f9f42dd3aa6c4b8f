/*
 * Fills RunSettings::current from the core's shared settings and the installed platform's program
 * version, so that a run keeps the values it started with even if the shared settings change
 * during it.
 */
#include "batch/batch_run.h"

#include "core/parfile.h"
#include "core/shared_state.h"
#include "platform/platform.h"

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
    const platform::ProgramInfo info = platform::current().programInfo();
    s.versionMajor = info.major;
    s.versionMinor = info.minor;
    s.versionRevision = info.revision;
    return s;
}

}  // namespace batch
