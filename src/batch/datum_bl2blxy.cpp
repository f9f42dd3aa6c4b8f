// datumBl2blxyFile: the datum change of latitude/longitude files, Tokyo datum <-> JGD2000, with both
// sides' plane coordinates, by the run's DatumMethod (bl2blxy_engine.h).
#include "batch/bl2blxy_engine.h"
#include "batch/lat_engines.h"

namespace batch {

RunResult datumBl2blxyFile(const RunContext& context)
{
    Bl2blxyEngine engine(context, Bl2blxyEngine::Kind::Datum);
    return runFileEngine(context, engine);
}

}  // namespace batch
