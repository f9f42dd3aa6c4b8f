#include "runtime/paths.h"

#include "runtime/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace rt {

std::string joinPath(std::string_view folder, std::string_view name)
{
    std::string s;
    s.reserve(folder.size() + name.size() + 1);
    s.append(folder);
    if (s.empty() || s.back() != '/') s += '/';
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    s.append(name);
    // collapse doubled separators, except a leading "//" that names a network share
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && out.size() > 1 && out.back() == '/') continue;
        if (s[i] == '/' && out.size() == 1 && out[0] == '/' && i == 1 && folder.size() > 2) {
            out += '/';
            continue;
        }
        if (s[i] == '/' && out.size() == 1 && out[0] == '/') continue;
        out += s[i];
    }
    return out;
}

}  // namespace rt

namespace rt {

void removeIfPresent(const std::string& path)
{
    if (fileExists(path)) deleteFile(path);
}

void removeIfPresentQuietly(const std::string& path) noexcept
{
    try {
        removeIfPresent(path);
    } catch (...) {
        // the file stays: the caller carries on without it removed
    }
}

std::string moveAside(const std::string& path)
{
    std::string aside = path + ".bak-XXXXXX";
    const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
    if (fd < 0) raiseFileError(errno, false);
    ::close(fd);
    // the rename replaces only the empty file just made for it
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        const int err = errno;
        ::unlink(aside.c_str());
        raiseFileError(err, false);
    }
    return aside;
}

bool moveBack(const std::string& aside, const std::string& path) noexcept
{
    return ::rename(aside.c_str(), path.c_str()) == 0;
}

void linkOrCopy(const std::string& target, const std::string& path)
{
    // the name itself goes, a link among them: the copy below must not be written through one
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) raiseFileError(errno, false);
    if (::symlink(target.c_str(), path.c_str()) == 0) return;
    // nothing is at `path` now, so the copy is a new file and takes no permissions over
    replaceFileCopy(target, path);
}

}  // namespace rt
