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


#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace testing_support {

// The user's own files, named like the program's work files, put in a folder before a run or a tool's
// calculation. They are no work files: whatever the program does, each stays byte for byte.
class UsersFilesOfWorkFileNames {
public:
    explicit UsersFilesOfWorkFileNames(std::string folder) : folder_(std::move(folder))
    {
        for (const char* name : names()) {
            std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
            out << content(name);
        }
    }
    // The names whose file changed or went.
    std::vector<std::string> changed() const
    {
        std::vector<std::string> out;
        for (const char* name : names()) {
            std::ifstream in(path(name), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.is_open() || bytes != content(name)) out.push_back(name);
        }
        return out;
    }

private:
    static std::vector<const char*> names()
    {
        return {"temp", "temp2", "temp.txt", "kanri.apa", "menkei.apa", "kml.txt", "kml2.tmp"};
    }
    static std::string content(const char* name) { return std::string("the user's own ") + name + "\r\n"; }
    std::string path(const char* name) const { return (std::filesystem::path(folder_) / name).string(); }
    std::string folder_;
};

}  // namespace testing_support
