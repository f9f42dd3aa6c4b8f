// One folder of files for a whole process (the benchmarks, the fuzz targets): in memory-backed /dev/shm
// where the system offers it, so that the disk does not set the pace, else in /tmp (or the folder that
// TOLV_SCRATCH_FOLDER names); made at the first use
// and removed with everything in it when the process ends (libFuzzer and Google Benchmark both end by
// exit(), which runs the destructor), so that a run leaves nothing behind.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

class ScratchFolder {
public:
    // The folder of this process.
    static const std::string& path()
    {
        static const ScratchFolder folder;
        return folder.path_;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

private:
    ScratchFolder()
    {
        // TOLV_SCRATCH_FOLDER names the folder itself (made afresh, emptied if it is there): a fuzz run
        // that must repeat exactly must not meet a new folder name in every process
        if (const char* fixed = std::getenv("TOLV_SCRATCH_FOLDER"); fixed && *fixed) {
            std::error_code failed;
            std::filesystem::remove_all(fixed, failed);
            if (!std::filesystem::create_directories(fixed, failed) || failed) std::abort();
            path_ = fixed;
            return;
        }
        std::string pattern = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/tolv_scratch_" +
                              std::to_string(::getpid()) + "_XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path_;
};

// A file of this process's scratch folder (not created).
inline std::string scratchPath(std::string_view name) { return ScratchFolder::path() + "/" + std::string(name); }

}  // namespace testing_support
