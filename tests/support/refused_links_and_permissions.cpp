// The refusal stands in front of the C library: this file defines the library's calls that make a link or
// change permissions, so that the executable's definitions are the ones every caller in the process binds
// to. Outside a RefusedLinksAndPermissions each call goes on to the library's own.
#include "support/refused_links_and_permissions.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> refusals{0};

bool refused()
{
    if (refusals.load() == 0) return false;
    errno = ENOSYS;
    return true;
}

// The C library's own definition of `name`, the next one after this executable's.
template <class Call> Call libraryCall(const char* name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int symlink(const char* target, const char* link) noexcept
{
    static const auto next = libraryCall<int (*)(const char*, const char*)>("symlink");
    return refused() ? -1 : next(target, link);
}

int symlinkat(const char* target, int folder, const char* link) noexcept
{
    static const auto next = libraryCall<int (*)(const char*, int, const char*)>("symlinkat");
    return refused() ? -1 : next(target, folder, link);
}

int chmod(const char* path, mode_t mode) noexcept
{
    static const auto next = libraryCall<int (*)(const char*, mode_t)>("chmod");
    return refused() ? -1 : next(path, mode);
}

int fchmod(int fd, mode_t mode) noexcept
{
    static const auto next = libraryCall<int (*)(int, mode_t)>("fchmod");
    return refused() ? -1 : next(fd, mode);
}

int fchmodat(int folder, const char* path, mode_t mode, int flags) noexcept
{
    static const auto next = libraryCall<int (*)(int, const char*, mode_t, int)>("fchmodat");
    return refused() ? -1 : next(folder, path, mode, flags);
}

}  // extern "C"

namespace testing_support {

RefusedLinksAndPermissions::RefusedLinksAndPermissions() { ++refusals; }
RefusedLinksAndPermissions::~RefusedLinksAndPermissions() { --refusals; }

}  // namespace testing_support
