// The files of the fuzz targets that read or write through paths: one folder per process, in memory
// (/dev/shm) where the system offers it, else in /tmp, made at the first use and removed with everything
// in it when the process ends (libFuzzer ends a run by exit(), which runs the destructor). A target
// reuses its file names from one execution to the next, so that an execution costs no more than writing
// its bytes into a file that is already there.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz_support {

class ScratchFolder {
public:
    // The folder of this process.
    static const ScratchFolder& get()
    {
        static const ScratchFolder folder;
        return folder;
    }

    // A file of the folder (not created).
    std::string path(std::string_view name) const { return folder_ + "/" + std::string(name); }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    ScratchFolder()
    {
        std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/tolv_fuzz_" +
                              std::to_string(::getpid()) + "_XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string folder_;
};

// A file of this process's scratch folder.
inline std::string scratchPath(std::string_view name) { return ScratchFolder::get().path(name); }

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
