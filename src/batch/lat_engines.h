// The file engines of latitude/longitude input with plane coordinates on both sides.
#pragma once

#include "batch/batch_run.h"

namespace batch {

// Datum change Tokyo <-> JGD2000 (DatumChange, BL -> BLXY).
RunResult datumBl2blxyFile(const RunContext& context);
// Crustal-deformation correction (CrustalCorrection, BL -> BLXY).
RunResult crustBl2blxyFile(const RunContext& context);

}  // namespace batch
