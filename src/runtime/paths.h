// Paths and the files they name: a path is folder, "/" and name, with a doubled separator collapsed to one
// (a leading "//" is kept). The file routines here are the program's one way to remove a file that may be
// there, to keep a file aside while something else is written under its name, and to give a file a second
// name in another folder.
#pragma once

#include <string>
#include <string_view>

namespace rt {

std::string joinPath(std::string_view folder, std::string_view name);

// Removes the file at `path` when there is one; nothing there, or a folder, is left as it is. A file that
// is there but cannot be removed raises what deleteFile raises for it (70 no permission, 76 a folder gone).
void removeIfPresent(const std::string& path);
// The same for a file whose removal is no failure of the caller (a work file, a run's leftovers): it never
// raises, and a file that cannot be removed stays.
void removeIfPresentQuietly(const std::string& path) noexcept;

// Moves the file at `path` aside, under a new name beside it: `path`, ".bak-" and six letters or digits.
// The new name is created exclusively before the file moves onto it, so no file that is there already,
// whoever made it, is ever replaced, and each call gets a name of its own. Returns the new name. On failure
// the file stays at `path` and nothing else is left behind; the error raised is the file error of the
// cause (75 when the new name is too long for the file system, 70 no permission).
std::string moveAside(const std::string& path);
// Moves a file that moveAside set aside back to `path`, in place of whatever file is there now. False when
// it cannot; the file then stays whole under its aside name.
bool moveBack(const std::string& aside, const std::string& path) noexcept;

// Gives the file `target` the second name `path`: a symbolic link to it, or, where the file system of
// `path` has no links (FAT, as on the USB sticks survey data travels on), a copy of its bytes. The copy
// takes nothing but the bytes, since such a file system refuses permissions too. Whatever was at `path` (a
// file, a link; never what a link points to) is replaced. A link is made whether or not the target is
// there; a copy that fails leaves nothing at `path` and nothing beside it, and raises the file error of
// the cause (53 no target, 61 full disk, 70 no permission, 76 no folder).
void linkOrCopy(const std::string& target, const std::string& path);

}  // namespace rt
