/*
 * Starts programs and keeps each QProcess in a map by a new id until `ended` reports its end;
 * `start` launches one, `ended` waits for it and reads how it finished, and `kill` stops it.
 * QtPlatform makes the QtProcesses on its first start or query.
 */
#include "platform/qt/qt_processes.h"

#include "platform/qt/qt_platform.h"

#include <QStringList>

namespace platform::qt {

QtProcesses::~QtProcesses()
{
    // Each program still held is killed and given up to a second to finish before its QProcess is
    // destroyed.
    for (auto& [id, process] : running_) {
        process->kill();
        process->waitForFinished(1000);
    }
}

ProcessId QtProcesses::start(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingFolder)
{
    auto process = std::make_unique<QProcess>();
    QStringList args;
    for (const std::string& a : arguments) args << toQ(a);
    process->setProgram(toQ(program));
    process->setArguments(args);
    process->setWorkingDirectory(toQ(workingFolder));
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    // A program that fails to start still gets an id; `ended` reports it with `started` false and
    // Qt's error text.
    process->waitForStarted();
    const ProcessId id = nextId_++;
    running_.emplace(id, std::move(process));
    return id;
}

bool QtProcesses::ended(ProcessId id, int waitMs, ProcessEnd& end)
{
    auto it = running_.find(id);
    // An id never given out, or one whose end was already read, counts as ended with "unknown
    // process".
    if (it == running_.end()) {
        end = ProcessEnd{};
        end.errorOutput = "unknown process";
        return true;
    }
    QProcess& process = *it->second;
    // waitForFinished also returns false when the process is not running, so the state after the
    // wait decides whether it is still running.
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(waitMs)) {
        if (process.state() != QProcess::NotRunning) return false;
    }
    end = ProcessEnd{};
    end.started = process.error() != QProcess::FailedToStart;
    if (end.started) {
        end.crashed = process.exitStatus() == QProcess::CrashExit;
        // A crash reports exit code 0.
        end.exitCode = end.crashed ? 0 : process.exitCode();
        end.errorOutput = process.readAllStandardError().toStdString();
    } else {
        end.errorOutput = fromQ(process.errorString());
    }
    // The entry goes once its end is read, so a second call with the same id gets "unknown
    // process".
    running_.erase(it);
    return true;
}

void QtProcesses::kill(ProcessId id)
{
    auto it = running_.find(id);
    if (it != running_.end() && it->second->state() != QProcess::NotRunning) it->second->kill();
}

ProcessId QtPlatform::startProcess(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& workingFolder)
{
    if (!processes_) processes_ = std::make_unique<QtProcesses>();
    return processes_->start(program, arguments, workingFolder);
}

bool QtPlatform::processEnded(ProcessId id, int waitMs, ProcessEnd& end)
{
    if (!processes_) processes_ = std::make_unique<QtProcesses>();
    return processes_->ended(id, waitMs, end);
}

void QtPlatform::killProcess(ProcessId id)
{
    // Without a QtProcesses no program was started, so there is nothing to kill.
    if (processes_) processes_->kill(id);
}

}  // namespace platform::qt
