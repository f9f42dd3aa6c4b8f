// What the geoid tests share: a scratch folder of their own, whole-file reads and writes, and the 3 x 3
// model fixture (tests/data/geoid/model3x3.asc):
//
//   35°02'  15  999   16        rows 1' apart from 35°N, columns 1.5' apart from 139°E; the header
//   35°01'  12   14   20        writes the 1' step as 0.016667, as the authority's model does.
//   35°00'  10   11   13
//         139°00' 139°01.5' 139°03'
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace geoid_testing {

inline const std::string modelFixture = std::string(TOLV_TEST_DATA) + "/geoid/model3x3.asc";

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolv_geoid_XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace geoid_testing
