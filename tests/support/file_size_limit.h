// A lowered limit on the size of the files this process writes: a write beyond it fails as on a full
// disk (EFBIG, error 61). /dev/full cannot stand in for a full disk where a file is written beside its
// target and renamed.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace testing_support {

// Lowers the largest file this process may write; SIGXFSZ is ignored meanwhile, so that a write beyond
// the limit fails with EFBIG as on a full disk instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool ok_ = false;
};

}  // namespace testing_support
