// The number of the run-time error a call raises, 0 when it raises none.
#pragma once

#include "runtime/errors.h"

#include <functional>

namespace testing_support {

inline int errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace testing_support
