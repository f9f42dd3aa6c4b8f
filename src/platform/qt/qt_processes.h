// The programs QtPlatform started: one QProcess each, by id, until its end has been read. A program
// gets no input (never a prompt that waits) and its output is dropped; its error output is kept for the
// report of a failed run. Programs still running when the platform goes are killed.
#pragma once

#include "platform/platform.h"

#include <QProcess>

#include <map>
#include <memory>

namespace platform::qt {

class QtProcesses {
public:
    ~QtProcesses();
    ProcessId start(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workingFolder);
    bool ended(ProcessId id, int waitMs, ProcessEnd& end);
    void kill(ProcessId id);

private:
    std::map<ProcessId, std::unique_ptr<QProcess>> running_;
    ProcessId nextId_ = 1;
};

}  // namespace platform::qt
