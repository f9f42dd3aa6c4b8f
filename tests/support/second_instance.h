// Another instance of the program on the same work folder, in a process of its own (the test helper
// tolv_session_holder): its session folder lives, locked by that process, until the instance ends by its
// exit (which removes its work file, and the folder when nothing else is left in it) or is killed (which
// leaves the folder behind, held by no one).
#pragma once

#include <string>

#include <sys/types.h>

namespace testing_support {

class SecondInstance {
public:
    // Starts the instance and waits until its session folder is there; folder() is empty when it failed.
    explicit SecondInstance(const std::string& workFolder);
    ~SecondInstance();
    SecondInstance(const SecondInstance&) = delete;
    SecondInstance& operator=(const SecondInstance&) = delete;

    const std::string& folder() const { return folder_; }
    // The instance's exit, which removes its work file, then its session folder when nothing else is left
    // in it; true when it ended well.
    bool exit();
    // The instance killed, as by a crash or the task manager.
    void kill();

private:
    bool wait();
    pid_t pid_ = -1;
    int input_ = -1;
    std::string folder_;
};

}  // namespace testing_support
