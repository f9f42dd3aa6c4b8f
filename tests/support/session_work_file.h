// The path of a work file in the session's folder inside a work folder, as the program makes it; where the
// folder cannot be made (the work folder is gone), the plain path in the work folder, which is not there.
#pragma once

#include "core/work_files.h"
#include "runtime/errors.h"
#include "runtime/paths.h"

#include <string>

namespace testing_support {

inline std::string sessionWorkFile(const std::string& workFolder, const std::string& name)
{
    try {
        return core::workFilePath(workFolder, name);
    } catch (const rt::RuntimeError&) {
        return rt::joinPath(workFolder, name);
    }
}

}  // namespace testing_support
