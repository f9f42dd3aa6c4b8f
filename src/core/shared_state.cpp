/*
 * Defines the shared settings and flags with their start values: zone 13 and its origin, three X/Y
 * decimals, packed ddmmss angles, scale 0.9999, and cleared run flags.
 */
#include "core/shared_state.h"

namespace core {

int16_t zoneNo = 13;
int16_t inXyDecimals = Places3;
int16_t outXyDecimals = Places3;
int16_t inBlFormat = PackedDms;
int16_t outBlFormat = PackedDms;
std::string workFolder;

double zoneOriginLat = 440000.0;
double zoneOriginLon = 1441500.0;  // zone 13 until the zone list sets it
double zoneScaleFactor = 0.9999;

bool breakFlag = false;
bool runStopped = false;
int16_t batchMode = 0;
int16_t elevationMode = 0;

int32_t scratchCounter = 0;
std::string scratchText;

}  // namespace core
