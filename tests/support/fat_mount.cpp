/*
 * Runs outside programs with their output discarded and a deadline, and uses them to make and
 * mount a FAT image for one test. The constructor works in order: it creates and sizes an 8 MiB
 * image file, formats it with mkfs.vfat, tries a kernel loop mount and, failing that, fusefat. A
 * mount counts only when the folder then lies on another device than its parent. The first failed
 * step sets why_ and returns with mounted_ false, and the destructor unmounts only when mounted_
 * is true.
 */
#include "support/fat_mount.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The spawned child gets this process's environment through it.
extern char** environ;

namespace testing_support {

namespace {

// Whether `folder` lies on another file system than the folder that holds it: something is mounted there.
bool isMountPoint(const std::string& folder)
{
    // Both are zeroed; if either stat fails the answer is false, so a folder that does not exist
    // never counts as mounted.
    struct stat self {}, parent {};
    return ::stat(folder.c_str(), &self) == 0 &&
           ::stat(std::filesystem::path(folder).parent_path().c_str(), &parent) == 0 && self.st_dev != parent.st_dev;
}

}  // namespace

bool runQuietly(const std::vector<std::string>& command, int seconds)
{
    // The pointers point into the strings of `command`, which outlive the spawn; the trailing null
    // ends the argument list.
    std::vector<char*> argv;
    for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    // These opens happen in the child only: its standard output and error go to /dev/null while
    // the test's own stay untouched.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns an error number rather than setting errno; a nonzero result means
    // nothing was started, e.g. the program is not on PATH.
    if (spawned != 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    // Polls with WNOHANG every 20 ms so the deadline can be checked; with the default 20 seconds
    // that is about 1000 polls before the kill.
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        if (ended < 0) return false;
        // The blocking waitpid after SIGKILL reaps the child so that no zombie is left behind.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A program ended by a signal counts as a failure, like a nonzero exit.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

FatMount::FatMount(const std::string& scratch)
    : image_(scratch + "/fat.img"), folder_(scratch + "/fat")
{
    // The error_code form does not throw; a folder that could not be made shows up as a failed
    // mount below.
    std::error_code failed;
    std::filesystem::create_directories(folder_, failed);
    {
        // O_TRUNC lets a second FatMount in the same scratch folder start from an empty image;
        // ftruncate gives it its 8 MiB of zeroes.
        const int fd = ::open(image_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::ftruncate(fd, 8 * 1024 * 1024) != 0) {
            if (fd >= 0) ::close(fd);
            why_ = "no room for a FAT image";
            return;
        }
        ::close(fd);
    }
    if (!runQuietly({"mkfs.vfat", image_})) {
        why_ = "mkfs.vfat (dosfstools) cannot make a FAT image here";
        return;
    }
    // The device check catches a command that exits with 0 without having mounted anything.
    if (runQuietly({"mount", "-t", "vfat", "-o", "loop", image_, folder_}) && isMountPoint(folder_)) {
        mounted_ = true;
        return;
    }
    if (runQuietly({"fusefat", "-o", "rw+", image_, folder_}) && isMountPoint(folder_)) {
        mounted_ = true;
        return;
    }
    why_ = "no FAT file system can be mounted here (neither mount -o loop nor fusefat)";
}

FatMount::~FatMount()
{
    if (!mounted_) return;
    // a folder still in use is let go lazily: it goes once the last file in it is closed
    if (!runQuietly({"umount", folder_}) && !runQuietly({"fusermount", "-u", folder_})) runQuietly({"umount", "-l", folder_});
}

}  // namespace testing_support
