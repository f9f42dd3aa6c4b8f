// crustBl2blxyFile: the crustal-deformation correction of latitude/longitude files on JGD2000 by the
// loaded grid alone, with the plane coordinates before and after (bl2blxy_engine.h).
#include "batch/bl2blxy_engine.h"
#include "batch/lat_engines.h"

namespace batch {

RunResult crustBl2blxyFile(const RunContext& context)
{
    Bl2blxyEngine engine(context, Bl2blxyEngine::Kind::Crustal);
    return runFileEngine(context, engine);
}

}  // namespace batch
