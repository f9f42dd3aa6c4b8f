// A file system that has neither links nor permissions (FAT, as on the USB sticks survey data travels on),
// as far as this process sees it: while a RefusedLinksAndPermissions lives, every symbolic link the process
// makes and every change of a file's permissions fails with ENOSYS, as the FUSE FAT driver refuses them.
// Whatever makes them (the program's own code, the C++ library, Qt) meets the refusal, so a copy that
// would take its source's permissions along fails here as it fails on the stick.
#pragma once

namespace testing_support {

class RefusedLinksAndPermissions {
public:
    RefusedLinksAndPermissions();
    ~RefusedLinksAndPermissions();
    RefusedLinksAndPermissions(const RefusedLinksAndPermissions&) = delete;
    RefusedLinksAndPermissions& operator=(const RefusedLinksAndPermissions&) = delete;
};

}  // namespace testing_support
