// Checks of KML documents with outside readers: xmllint for well-formedness, and GDAL's ogrinfo read as a
// client would (features with their names and geometries). Each reports whether its tool is installed, so
// that a test can skip where it is absent. runTool runs any outside tool the same way.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ToolRun {
    bool available = false;  // the tool is installed
    int status = 0;          // its exit status
    std::string output;      // standard output and standard error
};

// `tool arguments` through the shell (so the arguments may redirect its input); its standard output,
// and its standard error too when withErrors.
ToolRun runTool(const std::string& tool, const std::string& arguments, bool withErrors = true);

// `xmllint --noout path`.
ToolRun xmllint(const std::string& path);

// One feature as ogrinfo lists it.
struct OgrFeature {
    std::string name;
    std::string description;
    std::string geometry;  // the WKT line, e.g. "POINT (140.1 36.2)" (a 3D point as "POINT Z (...)")
};
// `ogrinfo -ro -al path`; the features in document order.
ToolRun ogrinfo(const std::string& path, std::vector<OgrFeature>& features);

// A scratch folder of its own, removed with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);

}  // namespace testing_support
