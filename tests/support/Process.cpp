/*
 * Starts a program with fork and execv, collects its standard output and error through two
 * non-blocking pipes, and ends it by signal when asked. poll() is the centre: it empties the pipes
 * and reaps the child once it has exited, and the waiting methods call it in a loop with short
 * sleeps. The finished flag records that the child has been reaped, after which no signal is sent
 * to its pid. Scratch folders are separate: makeTempDir() records each one in a static list whose
 * destructor deletes them.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& workingDir)
    : ChildProcess(argv, workingDir, false)
{
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& workingDir, bool dieWithParent)
{
    pid_t parentPid = getpid();
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    childPid = fork();
    if (childPid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (childPid == 0) {
        // The parent may die before prctl() takes effect, and then the death signal would never
        // come; a changed parent pid reveals that case.
        if (dieWithParent && (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parentPid)) {
            _exit(125);
        }
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        close(outPipe[1]);
        close(errPipe[1]);
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) {
            _exit(126);
        }
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        // execv() does not search PATH, so argv[0] must be a path; reaching the next line means
        // the exec failed, reported as status 127.
        execv(args[0], args.data());
        _exit(127);
    }
    // While the parent held a write end, its reads would never see end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    outFd = outPipe[0];
    errFd = errPipe[0];
    fcntl(outFd, F_SETFL, O_NONBLOCK);
    fcntl(errFd, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess()
{
    kill();
    if (outFd >= 0) {
        close(outFd);
    }
    if (errFd >= 0) {
        close(errFd);
    }
}

void ChildProcess::drain()
{
    char buffer[4096];
    for (int fd : {outFd, errFd}) {
        ssize_t n;
        // Stops at 0, end of file, or at -1, which a non-blocking pipe returns when it is empty
        // for now.
        while ((n = read(fd, buffer, sizeof buffer)) > 0) {
            (fd == outFd ? outText : errText).append(buffer, static_cast<size_t>(n));
        }
    }
}

bool ChildProcess::poll()
{
    drain();
    if (!finished && waitpid(childPid, &status, WNOHANG) == childPid) {
        finished = true;
        // Picks up output written between the first drain and the exit.
        drain();
    }
    return !finished;
}

bool ChildProcess::waitForOutput(const std::string& text, std::chrono::milliseconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        bool running = poll();
        // Searched before running is looked at, so a child that prints the text and exits at once
        // still counts as a match.
        if (outText.find(text) != std::string::npos) {
            return true;
        }
        if (!running) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

ProcessResult ChildProcess::wait(std::chrono::milliseconds limit)
{
    ProcessResult result;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (poll()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            kill();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    drain();
    // A child that exits just before the timeout kill could still have a normal status, so
    // timedOut also keeps exitStatus at -1.
    if (finished && WIFEXITED(status) && !result.timedOut) {
        result.exitStatus = WEXITSTATUS(status);
    }
    result.out = outText;
    result.err = errText;
    return result;
}

void ChildProcess::kill()
{
    // Once the child is reaped, its pid may belong to another process, so finished guards the
    // signal.
    if (childPid > 0 && !finished) {
        ::kill(childPid, SIGKILL);
        waitpid(childPid, &status, 0);
        finished = true;
        drain();
    }
}

void ChildProcess::terminate(std::chrono::milliseconds limit)
{
    if (childPid <= 0 || !poll()) {
        return;
    }
    ::kill(childPid, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (poll() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill();
}

ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& workingDir,
                         std::chrono::milliseconds limit)
{
    ChildProcess child(argv, workingDir);
    return child.wait(limit);
}

namespace {
// Scratch folders made by this test program, removed when it ends. A forked
// child (a death test, say) leaves them to the process that made them.
struct ScratchFolders {
    pid_t owner = getpid();
    std::vector<std::string> paths;

    ~ScratchFolders()
    {
        if (getpid() != owner) {
            return;
        }
        for (const std::string& path : paths) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
};

ScratchFolders& scratchFolders()
{
    static ScratchFolders folders;
    return folders;
}
}  // namespace

std::string makeTempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/tarnwick-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp() replaces the XXXXXX in place, so it needs a writable, null-terminated buffer.
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    scratchFolders().paths.push_back(buffer.data());
    return std::string(buffer.data());
}
