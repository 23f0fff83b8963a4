#pragma once

#include <chrono>
#include <string>
#include <vector>

// The outcome of a finished child process.
struct ProcessResult {
    int exitStatus = -1;  // 0..255 as a shell sees it; -1 when killed or timed out
    bool timedOut = false;
    std::string out;
    std::string err;
};

// A child process with its standard output and error captured, killed when
// the object goes away. Every wait is bounded.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::string& workingDir);
    // With dieWithParent, the child is killed when the test program ends,
    // even by a crash: for servers that would otherwise outlive it.
    ChildProcess(const std::vector<std::string>& argv, const std::string& workingDir, bool dieWithParent);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads whatever output is available without blocking; true while running.
    bool poll();
    // Polls until the standard output contains text or the time runs out.
    bool waitForOutput(const std::string& text, std::chrono::milliseconds limit);
    // Waits for the exit; kills the child when the time runs out.
    ProcessResult wait(std::chrono::milliseconds limit);
    void kill();
    // Asks the child to end (SIGTERM) and waits; kills it when the time runs out.
    void terminate(std::chrono::milliseconds limit);

    int pid() const { return childPid; }
    const std::string& out() const { return outText; }
    const std::string& err() const { return errText; }

private:
    void drain();

    int childPid = -1;
    int outFd = -1;
    int errFd = -1;
    bool finished = false;
    int status = 0;
    std::string outText;
    std::string errText;
};

// Runs a program to its end within the limit.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& workingDir,
                         std::chrono::milliseconds limit = std::chrono::seconds(30));

// A fresh empty directory under the system's temporary folder, removed with
// everything in it when the test program ends.
std::string makeTempDir();
