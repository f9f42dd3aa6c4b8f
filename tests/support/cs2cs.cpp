/*
 * Runs the cs2cs tool on points written to a temporary file, then reads the converted points back
 * from its output. It returns nullopt when runTool reports the tool unavailable, and an empty list
 * when the tool exits nonzero. Otherwise it returns points in input order, at most as many as were
 * given, and stops at the first line that lacks two numbers.
 */
#include "support/cs2cs.h"

#include "support/kml_check.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testing_support {

std::optional<std::vector<Cs2csPoint>> cs2cs(const std::string& definitions, const std::vector<Cs2csPoint>& points,
                                             const std::string& format)
{
    // The process id and the call counter give each call its own input file name.
    static int calls = 0;
    const std::filesystem::path in = std::filesystem::temp_directory_path() /
                                     ("tolv_cs2cs_" + std::to_string(::getpid()) + "_" + std::to_string(++calls));
    {
        std::ofstream f(in);
        // 17 significant digits let each double be read back as the same value. Each line adds a
        // height of 0.
        f.precision(17);
        for (const Cs2csPoint& p : points) f << p[0] << ' ' << p[1] << " 0\n";
    }
    const ToolRun run = runTool("cs2cs", "-f " + format + " " + definitions + " < '" + in.string() + "'", false);
    std::filesystem::remove(in);
    if (!run.available) return std::nullopt;
    std::vector<Cs2csPoint> out;
    if (run.status != 0) return out;
    std::istringstream lines(run.output);
    std::string line;
    // Reads at most one output point per input point.
    while (out.size() < points.size() && std::getline(lines, line)) {
        std::istringstream fields(line);
        Cs2csPoint p{};
        if (!(fields >> p[0] >> p[1])) break;
        out.push_back(p);
    }
    return out;
}

}  // namespace testing_support
