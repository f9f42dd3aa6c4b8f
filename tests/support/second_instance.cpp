/*
 * Runs the session holder as a child process whose standard input and output are pipes. The
 * constructor reads the first output line as the folder and keeps the write end of the input pipe,
 * so the child goes on waiting. exit() closes that end, so the child ends on its own, while kill()
 * sends SIGKILL. Both then reap the child through wait(), which resets pid_, so the destructor
 * does nothing more for an instance that has ended.
 */
#include "support/second_instance.h"

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_support {

SecondInstance::SecondInstance(const std::string& workFolder)
{
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 onto descriptors 0 and 1 do not carry close-on-exec, so those two
    // are the only pipe ends the child keeps.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string program = TOLV_SESSION_HOLDER_EXE;
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(workFolder.c_str()), nullptr};
    // When the spawn fails, pid_ becomes -1 and folder_ stays empty. The input end is still kept
    // so that the destructor closes it.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    // The output is read one byte at a time up to a newline or the end of the output; a child that
    // dies early leaves folder_ empty or partial.
    if (pid_ > 0) {
        // one line: the folder, once it is made and locked
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') folder_ += c;
    }
    ::close(out[0]);
}

SecondInstance::~SecondInstance()
{
    if (pid_ > 0) kill();
    if (input_ >= 0) ::close(input_);
}

bool SecondInstance::wait()
{
    int status = 0;
    const bool waited = pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_;
    // pid_ is cleared even when waitpid fails, so the child is never waited for or killed twice.
    pid_ = -1;
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SecondInstance::exit()
{
    ::close(input_);
    // Set to -1 so that the destructor does not close the descriptor again.
    input_ = -1;
    return wait();
}

void SecondInstance::kill()
{
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    wait();
}

}  // namespace testing_support
