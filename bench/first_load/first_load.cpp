// One load of a parameter file in a process of its own, the first thing the process does with the grid:
// the cost a user meets when the program starts, which repeated loads in one process do not show.
//
//   tolv_first_load FILE.par [LOADS]
//
// Prints "wall_ns cpu_ns minor_faults" of each load alone, a line a load (LOADS, 1 by default: the later
// lines are repeated loads in the same process, for comparison); exits 1 when nothing was loaded.
#include "core/parfile.h"
#include "core/shared_state.h"
#include "platform/platform.h"
#include "support/quiet_platform.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

int64_t cpuNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

long minorFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: tolv_first_load FILE.par [LOADS]\n");
        return 2;
    }
    const int loads = argc == 3 ? std::atoi(argv[2]) : 1;
    testing_support::QuietPlatform quiet;
    platform::install(&quiet);
    const std::string path = argv[1];
    core::parPath = core::parPathPrev = path;

    for (int i = 0; i < loads; ++i) {
        const long faults0 = minorFaults();
        const int64_t cpu0 = cpuNs();
        const auto wall0 = std::chrono::steady_clock::now();
        const std::string version = core::loadParFile(path);
        const auto wall1 = std::chrono::steady_clock::now();
        const int64_t cpu1 = cpuNs();
        const long faults1 = minorFaults();
        if (version.empty() || core::parCount == 0) return 1;
        std::printf("%lld %lld %ld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(wall1 - wall0).count()),
                    static_cast<long long>(cpu1 - cpu0), faults1 - faults0);
    }
    return 0;
}
