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
#include <unistd.h>

namespace core {

namespace {

struct SessionFolder {
    std::string workFolder;  // as the user chose it
    std::string path;
    int lock = -1;  // the folder opened and locked, held until the folder is removed or given up
    // The names of the work files handed out in it: all that the exit takes away of what the folder holds.
    std::vector<std::string> names;
};

void releaseLock(SessionFolder& folder) noexcept
{
    if (folder.lock >= 0) ::close(folder.lock);
    folder.lock = -1;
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

// The folder just made, locked for as long as this process lives or keeps the folder. The lock is taken
// waiting, since another instance may be looking at the folder that very moment; it never holds it for
// longer. A folder whose file system refuses the lock still serves this session, which knows it by its
// list; only other instances cannot tell it from a leftover.
int lockedFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        ::close(fd);
        return -1;
    }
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
    folder.lock = lockedFolder(folder.path);
    made().push_back(std::move(folder));
    return made().back();
}

}  // namespace

std::optional<std::string> sessionFolderOf(const std::string& workFolder)
{
    const SessionFolder* folder = latestFor(workFolder);
    if (folder == nullptr || !rt::folderExists(folder->path)) return std::nullopt;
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
    if (folder == nullptr || !rt::folderExists(folder->path)) {
        // a folder someone took away keeps no lock of ours
        for (SessionFolder& f : made())
            if (f.lock >= 0 && !rt::folderExists(f.path)) releaseLock(f);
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

bool hasSessionFolderName(const std::filesystem::path& folder)
{
    const std::string name = folder.filename().string();
    const std::string_view prefix = sessionFolderPrefix;
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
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
        // each name as itself, relative to the folder: a link goes, never what it points at, and a folder
        // of that name is not ours
        bool ownLeft = false;
        const int at = ::open(f.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (at >= 0) {
            for (const std::string& name : f.names)
                if (::unlinkat(at, name.c_str(), 0) != 0 && errno != ENOENT && errno != EISDIR) ownLeft = true;
            ::close(at);
        } else {
            ownLeft = errno != ENOENT;
        }
        // a folder that still holds anything else stays with it, held by no one, as a killed session's does;
        // one that still holds a file of ours keeps its lock, so that no other instance takes it for a
        // leftover
        if (::rmdir(f.path.c_str()) != 0 && errno != ENOENT && ownLeft) {
            if (&folders[kept] != &f) folders[kept] = std::move(f);
            ++kept;
            continue;
        }
        releaseLock(f);
    }
    folders.erase(folders.begin() + static_cast<std::ptrdiff_t>(kept), folders.end());
}

}  // namespace core
