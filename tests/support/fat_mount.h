// A FAT file system, as on the USB sticks survey data travels on, mounted at a folder for the length of a
// test: a small image made by mkfs.vfat (dosfstools), mounted by the kernel's FAT driver (mount -o loop)
// or, where the kernel has none, by fusefat. Where neither works (the tools missing, no loop device or
// FUSE, no permission to mount) nothing is mounted and why() says what was missing, so that the test can
// skip. The destructor unmounts.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class FatMount {
public:
    // Makes the image and the mount folder inside `scratch`, an empty folder of the test's own.
    explicit FatMount(const std::string& scratch);
    ~FatMount();
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;

    bool mounted() const { return mounted_; }
    // The mounted folder.
    const std::string& folder() const { return folder_; }
    const std::string& why() const { return why_; }

private:
    std::string image_;
    std::string folder_;
    std::string why_;
    bool mounted_ = false;
};

// Runs a program (looked up in PATH) with its arguments, its output discarded; true when it ran and
// ended with 0 within the seconds given (a program that does not end by then is killed).
bool runQuietly(const std::vector<std::string>& command, int seconds = 20);

}  // namespace testing_support
