#include "core/work_files.h"

#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

struct SessionFolder {
    std::string workFolder;  // as the user chose it
    std::string path;
    // The folder as it was made, held open (and locked, where its file system allows) until the exit, or
    // until its path is found to name it no more: the exit acts on this folder, wherever it has been moved
    // and whatever has been put at its path.
    int fd = -1;
    // The names of the work files handed out in it: all that the exit takes away of what the folder holds.
    std::vector<std::string> names;
};

void release(SessionFolder& folder) noexcept
{
    if (folder.fd >= 0) ::close(folder.fd);
    folder.fd = -1;
}

// Whether the folder's path still names the folder it was made as, itself and not through a link.
bool standsAtItsPath(const SessionFolder& folder) noexcept
{
    struct stat held {}, named {};
    return folder.fd >= 0 && ::fstat(folder.fd, &held) == 0 && ::lstat(folder.path.c_str(), &named) == 0 &&
           S_ISDIR(named.st_mode) && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Every folder this session made, also those of work folders the user has since left: the exit removes
// them all.
std::vector<SessionFolder>& made()
{
    static std::vector<SessionFolder> folders;
    return folders;
}

bool sameFolder(const std::string& a, const std::string& b)
{
    if (a == b) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;
    const fs::path pa = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path pb = fs::weakly_canonical(b, ec);
    return !ec && pa == pb;
}

// The latest folder made for `workFolder`, whether or not it is still there.
SessionFolder* latestFor(const std::string& workFolder)
{
    for (auto it = made().rbegin(); it != made().rend(); ++it)
        if (sameFolder(it->workFolder, workFolder)) return &*it;
    return nullptr;
}

// The folder just made, opened (never through a link: what stands at the path now is no folder of ours)
// and locked for as long as this process keeps it. The lock is taken waiting, since another instance may
// be looking at the folder that very moment; it never holds it for longer. A folder whose file system
// refuses the lock still serves this session, which knows it by its list; only other instances cannot
// tell it from a leftover. -1 with errno when it cannot be opened.
int openedAndLocked(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
    return fd;
}

SessionFolder& makeSessionFolder(const std::string& workFolder)
{
    // whatever may fail for want of memory comes first: a folder once made is on the list, with its lock
    made().reserve(made().size() + 1);
    SessionFolder folder{workFolder, rt::joinPath(workFolder, std::string(sessionFolderPrefix) + "XXXXXX"), -1, {}};
    // mkdtemp makes the folder exclusively: nothing that is there already is taken over
    if (::mkdtemp(folder.path.data()) == nullptr) {
        const int err = errno;
        if (err == ENOENT) rt::raiseError(rt::errPathNotFound);
        rt::raiseFileError(err, false);
    }
    // the lock right after the folder is made; a folder that cannot be held is given up at once, as one
    // that could not be made
    folder.fd = openedAndLocked(folder.path);
    if (folder.fd < 0) {
        const int err = errno;
        ::rmdir(folder.path.c_str());
        rt::raiseFileError(err, false);
    }
    made().push_back(std::move(folder));
    return made().back();
}

}  // namespace

std::optional<std::string> sessionFolderOf(const std::string& workFolder)
{
    const SessionFolder* folder = latestFor(workFolder);
    if (folder == nullptr || !standsAtItsPath(*folder)) return std::nullopt;
    return folder->path;
}

std::vector<std::string> sessionFolders()
{
    std::vector<std::string> paths;
    for (const SessionFolder& f : made()) paths.push_back(f.path);
    return paths;
}

std::string workFilePath(const std::string& workFolder, std::string_view name)
{
    SessionFolder* folder = latestFor(workFolder);
    if (folder == nullptr || !standsAtItsPath(*folder)) {
        // a folder someone took away, or whose path now names something else (a link, say), is no longer
        // the session's: it keeps no lock of ours, and nothing more is written or removed through its path
        for (SessionFolder& f : made())
            if (f.fd >= 0 && !standsAtItsPath(f)) release(f);
        folder = &makeSessionFolder(workFolder);
    }
    // what is handed out in the folder is on its list before anything can be written under the name
    if (std::find(folder->names.begin(), folder->names.end(), name) == folder->names.end())
        folder->names.emplace_back(name);
    return rt::joinPath(folder->path, name);
}

std::string workFilePath(std::string_view name) { return workFilePath(workFolder, name); }

namespace {

// The path with links and "." / ".." resolved as far as it exists.
std::filesystem::path resolved(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? std::filesystem::path(path) : canonical;
}

// The prefix in any letter case: a file system that ignores case and keeps one folder for every spelling
// (FAT on a USB stick as the kernel mounts it, case-folded ext4) shows a live folder, and its lock, under
// each of them.
bool hasSessionFolderName(const std::filesystem::path& folder)
{
    const std::string name = folder.filename().string();
    const std::string_view prefix = sessionFolderPrefix;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return name.size() == prefix.size() + 6 &&
           std::equal(prefix.begin(), prefix.end(), name.begin(), [&](char p, char n) { return p == lower(n); });
}

// Whether a folder of a session folder's name belongs to a live session: it is locked by the process
// that made it (ours among them), or cannot even be opened, being another user's. The look takes a shared
// lock for a moment, which no other look conflicts with.
bool heldBySession(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES || errno == EPERM;
    int lock;
    while ((lock = ::flock(fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {}
    const bool held = lock != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // and with it the look's own lock
    return held;
}

// Whether `folder` is a session folder, ours or a live one of another instance, or anywhere below one.
bool withinSessionFolder(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    for (const SessionFolder& f : made()) {
        // each step up may still be named through a link
        for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
            if (sameFolder(p.string(), f.path)) return true;
            if (p == p.parent_path()) break;
        }
    }
    // the path is resolved as far as it exists: a session folder on the way shows its own name
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        if (hasSessionFolderName(p) && heldBySession(p)) return true;
        if (p == p.parent_path()) break;
    }
    return false;
}

}  // namespace

bool isSessionWorkFile(const std::string& path)
{
    if (path.empty()) return false;
    return withinSessionFolder(resolved(path).parent_path());
}

bool isInSessionFolder(const std::string& folder)
{
    if (folder.empty()) return false;
    return withinSessionFolder(resolved(folder));
}

void removeWorkFile(const std::string& workFolder, std::string_view name) noexcept
{
    try {
        if (const std::optional<std::string> folder = sessionFolderOf(workFolder))
            rt::removeIfPresentQuietly(rt::joinPath(*folder, name));
    } catch (...) {
        // the file stays
    }
}

void removeSessionFolders() noexcept
{
    // the folders that stay are moved to the front: nothing here asks for memory
    std::vector<SessionFolder>& folders = made();
    size_t kept = 0;
    for (SessionFolder& f : folders) {
        // each name as itself, relative to the folder held since it was made: a link goes, never what it
        // points at, and a folder of that name is not ours; nothing is looked up through the path again
        bool ownLeft = false;
        if (f.fd >= 0)
            for (const std::string& name : f.names)
                if (::unlinkat(f.fd, name.c_str(), 0) != 0 && errno != ENOENT && errno != EISDIR) ownLeft = true;
        // the folder itself only while its path still names it; a folder that still holds anything else
        // stays with it, held by no one, as a killed session's does; one that still holds a file of ours
        // keeps its lock, so that no other instance takes it for a leftover
        const bool removed = standsAtItsPath(f) && ::rmdir(f.path.c_str()) == 0;
        if (!removed && ownLeft) {
            if (&folders[kept] != &f) folders[kept] = std::move(f);
            ++kept;
            continue;
        }
        release(f);
    }
    folders.erase(folders.begin() + static_cast<std::ptrdiff_t>(kept), folders.end());
}

}  // namespace core
