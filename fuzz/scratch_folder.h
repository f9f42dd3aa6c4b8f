// The files of the fuzz targets that read or write through paths: one folder per process
// (support/scratch_folder.h), removed when the process ends. A target reuses its file names from one
// execution to the next, so that an execution costs no more than writing its bytes into a file that is
// already there.
#pragma once

#include "support/scratch_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace fuzz_support {

// A file of this process's scratch folder (not created).
using testing_support::scratchPath;

// Puts the bytes into the file (created or emptied first) without a stdio buffer; false when the file
// cannot be written.
inline bool writeScratchFile(const std::string& path, const void* data, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

}  // namespace fuzz_support
