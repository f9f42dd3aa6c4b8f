// State of the single-point conversions that lives between a command and the conversion it starts: the
// composed name of the point being converted, and whether its row is appended or replaces the selected
// one.
#pragma once

#include <cstdint>
#include <string>

namespace conversion {

// Prefix, name or serial number, suffix.
extern std::string pointName;
// 0: the next conversion appends its row; 1: it replaces the selected row (and takes the boxes as they
// stand, without the naming and upper-digit aids, which the row's texts already carry).
extern int16_t correctionMode;

}  // namespace conversion
