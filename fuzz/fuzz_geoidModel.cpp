// Fuzz target: any bytes as a geoid model of the stand-in geoid program. The reader either refuses them
// with a reason or takes a grid whose every height is a number; a header that claims more values than
// the bytes can hold is refused before anything is allocated. Built only with -DTOLV_FUZZ=ON.
#include "geoid/geoid_model.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    geoid::GeoidModel model;
    std::string why;
    if (!model.read(bytes, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (static_cast<double>(model.rows()) * model.columns() > static_cast<double>(size) / 2 + 1) std::abort();
    // a few points around the grid's corner and inside it
    for (double lat : {0.0, 1e5, 126000.0, 129000.0, -3600.0})
        for (double lon : {0.0, 5e5, 500400.0, 504000.0}) {
            const std::optional<double> h = model.heightAt(lat, lon);
            if (h && !(std::isfinite(*h) && std::fabs(*h) < geoid::noValue)) std::abort();
        }
    return 0;
}
