#include "core/work_files.h"

#include "core/shared_state.h"
#include "runtime/errors.h"
#include "runtime/paths.h"
#include "runtime/textfile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace core {

namespace {

struct SessionFolder {
    std::string workFolder;  // as the user chose it
    std::string path;
};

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
const SessionFolder* latestFor(const std::string& workFolder)
{
    for (auto it = made().rbegin(); it != made().rend(); ++it)
        if (sameFolder(it->workFolder, workFolder)) return &*it;
    return nullptr;
}

std::string makeSessionFolder(const std::string& workFolder)
{
    std::string path = rt::joinPath(workFolder, std::string(sessionFolderPrefix) + "XXXXXX");
    // mkdtemp makes the folder exclusively: nothing that is there already is taken over
    if (::mkdtemp(path.data()) == nullptr) {
        const int err = errno;
        if (err == ENOENT) rt::raiseError(rt::errPathNotFound);
        rt::raiseFileError(err, false);
    }
    made().push_back({workFolder, path});
    return path;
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
    std::optional<std::string> folder = sessionFolderOf(workFolder);
    if (!folder) folder = makeSessionFolder(workFolder);
    return rt::joinPath(*folder, name);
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

// Whether `folder` is a session folder or anywhere below one.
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
    return false;
}

}  // namespace

bool isSessionWorkFile(const std::string& path)
{
    if (made().empty() || path.empty()) return false;
    return withinSessionFolder(resolved(path).parent_path());
}

bool isInSessionFolder(const std::string& folder)
{
    if (made().empty() || folder.empty()) return false;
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
    namespace fs = std::filesystem;
    std::vector<SessionFolder> kept;
    for (SessionFolder& f : made()) {
        std::error_code ec;
        // remove_all takes links in the folder away, never what they point at
        fs::remove_all(f.path, ec);
        if (ec && fs::exists(f.path, ec)) kept.push_back(std::move(f));
    }
    made() = std::move(kept);
}

}  // namespace core
