/*
 * A first line counts as a height-shift grid by core::parKindOf; a parameter file must also begin
 * with "for PatchJGD".
 */
#include "tools/height/elevation_par.h"

#include "core/parfile.h"

namespace tools::height {

bool isElevationGridLine(std::string_view line1) { return core::parKindOf(line1) == core::ParKind::HeightShift; }

bool isElevationParLine(std::string_view line1)
{
    return line1.starts_with("for PatchJGD") && isElevationGridLine(line1);
}

}  // namespace tools::height
