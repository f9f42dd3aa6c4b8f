// Fuzz target: the bytes, read as doubles (zeros, denormals, huge values, infinities and NaN among
// them), go into every point calculation of the coordinate geometry tool. Each must give finite points
// or its error. Built only with -DTOLV_FUZZ=ON (clang, libFuzzer); run with -DTOLV_SANITIZE=ON for
// address and undefined-behaviour checks.
#include "runtime/errors.h"
#include "tools/cogo/cogo_kernels.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(const tools::cogo::KernelResult& r)
{
    if (r.ok() && !(std::isfinite(r.p1.x) && std::isfinite(r.p1.y) && std::isfinite(r.p2.x) && std::isfinite(r.p2.y)))
        std::abort();
    if (!r.ok() && tools::cogo::calcErrorText(r.error).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    double v[8] = {};
    for (size_t i = 0; i < 8 && (i + 1) * sizeof(double) <= size; ++i) std::memcpy(&v[i], data + i * sizeof(double), sizeof(double));
    using tools::cogo::PlanePoint;
    const PlanePoint a{v[0], v[1]}, b{v[2], v[3]}, c{v[4], v[5]}, d{v[6], v[7]};
    require(tools::cogo::footOfPerpendicular(a, b, c));
    require(tools::cogo::intersectLines(a, b, c, d));
    require(tools::cogo::intersectLines(a, tools::cogo::directionVector(v[6]), c, tools::cogo::directionVector(v[7])));
    require(tools::cogo::polarPoint(a, v[2], v[3]));
    require(tools::cogo::circleCircle(a, v[2], c, v[3]));
    require(tools::cogo::lineCircle(a, b, c, v[6]));
    try {
        if (!std::isfinite(tools::cogo::packedAngleDegrees(v[7]))) std::abort();
    } catch (const rt::RuntimeError& e) {
        if (e.number() != rt::errOverflow || std::isfinite(v[7])) std::abort();
    }
    return 0;
}
