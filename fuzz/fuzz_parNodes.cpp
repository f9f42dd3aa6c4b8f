// Parameter-file bytes -> the analysis's node lines, with a rectangle taken from the input's first bytes.
// Every line written must be a node line: latitude, longitude and an eight-digit code, one blank apart.
#include "batch/param_analysis.h"
#include "runtime/errors.h"
#include "runtime/textfile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// The parameter file and the node file are bytes in memory, read and written as files are.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::string nodes;
    nodes.clear();
    batch::AnalysisRectangle rect;
    if (size > 0 && data[0] % 2 == 1) rect = {40, 145, 30, 130};
    size_t written = 0;
    try {
        rt::TextFileReader in;
        in.openBytes(std::string_view(reinterpret_cast<const char*>(data), size));
        rt::TextFileWriter out;
        out.openBytes(nodes);
        written = batch::extractNodes(in, out, rect).nodes;
        out.close();
    } catch (const rt::RuntimeError& e) {
        if (e.number() != rt::errTypeMismatch) std::abort();
        return 0;
    }
    rt::TextFileReader check;
    check.openBytes(nodes);
    size_t lines = 0;
    for (std::string line; check.readLine(line); ++lines) {
        const size_t first = line.find(' '), last = line.rfind(' ');
        if (first == std::string::npos || first == last || line.size() - last - 1 != 8) {
            std::fprintf(stderr, "bad node line: %s\n", line.c_str());
            std::abort();
        }
    }
    if (lines != written) std::abort();
    return 0;
}
