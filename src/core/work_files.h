// The work files of runs and tools ("temp", "temp2", "temp.txt", "kanri.apa", "kml.txt" and the like) live
// in a folder of this session's own inside the work folder, never beside the user's files: a user's own
// file of such a name is never emptied, replaced or deleted. The folder is made afresh, under a name no
// other folder has ("tolv-work-" and six letters or digits), the first time a work file of that work
// folder is needed; each work folder the user chooses in a session gets its own. The session holds the
// folder open from the moment it is made and keeps the names of the work files handed out in it. The exit
// removes whatever lies under those names in that folder, whoever put it there (a link as the link
// itself, a folder of such a name never), also when the folder has been moved meanwhile; then the folder,
// when nothing else is left in it and its path still names it (not through a link). Whatever else is found
// there (a file saved into it in a way the checks below cannot see, another program's file, a folder)
// stays, and with it the folder, held by no one, as a killed session leaves its own. A folder whose path is
// found to name something else when a work file is next handed out is given up, and a new one is made.
//
// Runs replace and remove the work files, and the exit removes whatever lies under their names: so no
// session folder may be the work folder or hold a user's file. Another instance of the program (another
// user's on a shared office machine, say) keeps its work files in a folder of its own beside ours. Each
// session keeps its folders locked (flock on the folder itself, taken right after the folder is made) for
// as long as its process lives: a folder of a session folder's name, in any letter case, that is locked is
// live, whichever process holds it, and is refused as work folder and as a place for the user's files just
// as our own are; so is one we may not even open (another user's, made for its owner alone). The lock goes
// with its process, also when that is killed: the folder such a process leaves behind is no one's, and it
// may be used as any other folder. The lock is seen among the programs of one machine on a local file
// system; over a network file system it may not be seen by another machine (nor, where the lock of a
// folder opened for reading is not carried, by this one), and a file system that gives each spelling of a
// name a folder of its own (FAT through FUSE) shows a live folder under another spelling with no lock on
// it. A file saved where those refusals do not see stays at the exit unless it lies under one of the
// session's work-file names in its folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The beginning of a session folder's name; six letters or digits follow it.
inline constexpr const char* sessionFolderPrefix = "tolv-work-";

// The path of the work file `name` in this session's folder inside `workFolder`, making that folder when
// there is none yet (or its path no longer names it). A folder that cannot be made raises the file error
// of the cause (76 when the work folder is not there, 61 when its disk is full, 70 no permission).
std::string workFilePath(const std::string& workFolder, std::string_view name);
// The same in the work folder the user has chosen now (core::workFolder).
std::string workFilePath(std::string_view name);

// This session's folder inside `workFolder` when it has made one and its path still names it; nothing is
// made.
std::optional<std::string> sessionFolderOf(const std::string& workFolder);
// The session folders made so far, in the order they were made.
std::vector<std::string> sessionFolders();

// Whether `path` names a file inside one of this session's folders or a live one of another instance: a
// work file, which a run may empty, replace or delete, so no user's input or save may be one.
bool isSessionWorkFile(const std::string& path);
// Whether `folder` is one of this session's folders or a live one of another instance, or lies inside one,
// also when named through a link: the runs there replace and remove their work files, and the exit
// whatever lies under their names, so it can be no work folder.
bool isInSessionFolder(const std::string& folder);

// Removes the work file `name` of the session folder inside `workFolder`, when there is one; never raises.
void removeWorkFile(const std::string& workFolder, std::string_view name) noexcept;

// Removes the work files this session handed out in each of its folders, relative to the folder it made
// (wherever it now is), then each folder that is empty after that and still stands at its path; anything
// else in a folder stays, and with it the folder. A work file that cannot be removed stays too.
void removeSessionFolders() noexcept;

}  // namespace core
