/*
 * Defines the conversion state; correctionMode starts at 0, so conversions append rows.
 */
#include "conversion/conversion_state.h"

namespace conversion {

std::string pointName;
int16_t correctionMode = 0;

}  // namespace conversion
