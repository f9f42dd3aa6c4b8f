/*
 * Runs outside tools through the shell and keeps what they print, with the wrappers for xmllint
 * and ogrinfo and small file helpers the KML checks use. runTool first asks the shell whether the
 * tool is on PATH: when it is not, `available` stays false and the output empty, which tests read
 * as a reason to skip. ogrinfo then walks that output line by line, opening a feature at each
 * feature header and filling its fields from the lines that follow.
 */
#include "support/kml_check.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

namespace testing_support {

namespace {

bool onPath(const std::string& tool)
{
    // `command -v` is the POSIX shell's lookup; system returns 0 only when it found the tool.
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Single quotes keep a path with spaces as one shell argument.
std::string quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

ToolRun runTool(const std::string& tool, const std::string& arguments, bool withErrors)
{
    ToolRun result;
    if (!onPath(tool)) return result;
    result.available = true;
    // popen runs the line through /bin/sh, so the arguments may redirect; "2>&1" merges standard
    // error into the captured text.
    FILE* pipe = popen((tool + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A tool ended by a signal reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ToolRun xmllint(const std::string& path) { return runTool("xmllint", "--noout " + quoted(path)); }

ToolRun ogrinfo(const std::string& path, std::vector<OgrFeature>& features)
{
    ToolRun result = runTool("ogrinfo", "-ro -al -q " + quoted(path));
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        // Field lines before the first feature header are dropped by the empty checks. The offsets
        // 18 and 25 are the lengths of the prefixes, so "  Name (String) = A" gives "A", and "
        // POINT (140.1 36.2)" gives "POINT (140.1 36.2)".
        if (line.rfind("OGRFeature(", 0) == 0) {
            features.emplace_back();
        } else if (!features.empty() && line.rfind("  Name (String) = ", 0) == 0) {
            features.back().name = line.substr(18);
        } else if (!features.empty() && line.rfind("  description (String) = ", 0) == 0) {
            features.back().description = line.substr(25);
        } else if (!features.empty() &&
                   (line.rfind("  POINT", 0) == 0 || line.rfind("  POLYGON", 0) == 0)) {
            features.back().geometry = line.substr(2);
        }
    }
    return result;
}

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tolv-kml-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place in the string's own buffer, hence the writable data().
    path_ = mkdtemp(pattern.data());
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    // The error_code form keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ec);
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
