/*
 * Writes the level text to a temporary file, forks a child that runs the game on it, and has a
 * watcher thread read the child's output through a pipe until it closes. The watcher then reaps
 * the child, deletes the file and leaves one message in outcome for takeOutcome. The atomics
 * running and childPid are shared between the watcher and the thread that owns the object.
 */
#include "editor/GameLaunch.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "io/SafeFile.h"

GameLaunch::~GameLaunch()
{
    int pid = childPid.load();
    if (pid > 0) {
        // The watcher blocks until the game's output closes, so the game is told to end before the
        // join; otherwise the join would wait for the player to quit.
        kill(pid, SIGTERM);
    }
    if (watcher.joinable()) {
        watcher.join();
    }
}

bool GameLaunch::start(const std::string& game, const std::string& dataDir, const std::string& text, std::string& error)
{
    if (running) {
        error = "the game is running already";
        return false;
    }
    // A watcher that has finished is still joinable, and assigning a new thread over it would
    // terminate the program.
    if (watcher.joinable()) {
        watcher.join();
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tarnwick-edit-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = std::string("no temporary file for the copy: ") + std::strerror(errno);
        return false;
    }
    close(fd);
    std::string tempPath(name.data());
    try {
        SafeFile::write(tempPath, text);
    } catch (const std::runtime_error& e) {
        unlink(tempPath.c_str());
        error = e.what();
        return false;
    }
    int out[2];
    if (pipe(out) != 0) {
        unlink(tempPath.c_str());
        error = std::string("cannot start the game: ") + std::strerror(errno);
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        unlink(tempPath.c_str());
        error = std::string("cannot start the game: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(dataDir.c_str()) != 0) {
            _exit(126);
        }
        execl(game.c_str(), game.c_str(), tempPath.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the editor, and watch reads 127 as a failed start.
        _exit(127);
    }
    // While the parent held this write end open, the watcher's read would never see the end of the
    // output.
    close(out[1]);
    outcome.clear();
    childPid = pid;
    running = true;
    watcher = std::thread(&GameLaunch::watch, this, out[0], pid, tempPath);
    return true;
}

bool GameLaunch::takeOutcome(std::string& text)
{
    return outcome.take(text);
}

void GameLaunch::watch(int fd, int pid, const std::string& tempPath)
{
    std::string all;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        all.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    childPid = -1;
    unlink(tempPath.c_str());
    // The last line the game printed is how it ended.
    while (!all.empty() && all.back() == '\n') {
        all.pop_back();
    }
    std::string last = all.substr(all.rfind('\n') == std::string::npos ? 0 : all.rfind('\n') + 1);
    std::string said = "play-test: ";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        said += "the game could not be started";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        said += last.empty() ? "the game ended" : last;
    } else if (WIFEXITED(status)) {
        said += "the game failed with status " + std::to_string(WEXITSTATUS(status));
    } else {
        said += "the game was stopped";
    }
    outcome.set(said);
    // Cleared after outcome is set, so whoever sees the game no longer running can already take
    // its message.
    running = false;
}
