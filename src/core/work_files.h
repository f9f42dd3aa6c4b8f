// The work files of runs and tools ("temp", "temp2", "temp.txt", "kanri.apa", "kml.txt" and the like) live
// in a folder of this session's own inside the work folder, never beside the user's files: a user's own
// file of such a name is never emptied, replaced or deleted. The folder is made afresh, under a name no
// other folder has ("tolv-work-" and six letters or digits), the first time a work file of that work
// folder is needed; each work folder the user chooses in a session gets its own. The folder keeps the
// names of the work files handed out in it, and the exit removes those files (a link among them as the
// link itself), then the folder when nothing else is left in it. Whatever else is found there (a file
// saved into it in a way the checks below cannot see, another program's file, a folder) stays, and with it
// the folder, held by no one, as a killed session leaves its own.
//
// Another instance of the program (another user's on a shared office machine, say) keeps its work files
// in a folder of its own beside ours. Each session keeps its folders locked (flock on the folder itself)
// for as long as its process lives: a folder of a session folder's name that is locked is live, whichever
// process holds it, and is refused as work folder and as a place for the user's files just as our own are;
// so is one we may not even open (another user's, made for its owner alone). The lock goes with its
// process, also when that is killed: the folder such a process leaves behind is no one's, and it may be
// used as any other folder. The lock is seen among the programs of one machine on a local file system;
// over a network file system it may not be seen by another machine (nor, where the lock of a folder
// opened for reading is not carried, by this one), and a file system that ignores the letter case of a
// name may show a live folder under another spelling that no lock is found on. What those refusals miss,
// the exit still leaves alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The beginning of a session folder's name; six letters or digits follow it.
inline constexpr const char* sessionFolderPrefix = "tolv-work-";

// The path of the work file `name` in this session's folder inside `workFolder`, making that folder when
// there is none yet (or it has gone). A folder that cannot be made raises the file error of the cause
// (76 when the work folder is not there, 61 when its disk is full, 70 no permission).
std::string workFilePath(const std::string& workFolder, std::string_view name);
// The same in the work folder the user has chosen now (core::workFolder).
std::string workFilePath(std::string_view name);

// This session's folder inside `workFolder` when it has made one and it is still there; nothing is made.
std::optional<std::string> sessionFolderOf(const std::string& workFolder);
// The session folders made so far, in the order they were made.
std::vector<std::string> sessionFolders();

// Whether `path` names a file inside one of this session's folders or a live one of another instance: a
// work file, which a run may empty, replace or delete, so no user's input or save may be one.
bool isSessionWorkFile(const std::string& path);
// Whether `folder` is one of this session's folders or a live one of another instance, or lies inside one,
// also when named through a link: an exit removes it with all that is in it, so it can be no work folder.
bool isInSessionFolder(const std::string& folder);

// Removes the work file `name` of the session folder inside `workFolder`, when there is one; never raises.
void removeWorkFile(const std::string& workFolder, std::string_view name) noexcept;

// Removes the work files this session handed out in each of its folders, then each folder that is empty
// after that; anything else in a folder stays, and with it the folder. A work file that cannot be removed
// stays too.
void removeSessionFolders() noexcept;

}  // namespace core
