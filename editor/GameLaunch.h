#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "editor/PendingOutcome.h"

// The game started on a copy of the level being edited, as the launcher
// starts it (in its data folder), with the editor still running; its last
// line (the win, the loss or the goodbye) comes back as its outcome.
class GameLaunch {
public:
    GameLaunch() = default;
    // Ends a game still running and waits for it.
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    // Writes the text to a temporary file and starts the game on it; false,
    // with the reason, when either fails or a game is running already.
    bool start(const std::string& game, const std::string& dataDir, const std::string& text, std::string& error);
    bool isRunning() const { return running.load(); }
    // The outcome once the game has ended, once.
    bool takeOutcome(std::string& outcome);

private:
    void watch(int fd, int pid, const std::string& tempPath);

    std::thread watcher;
    std::atomic<bool> running{false};
    std::atomic<int> childPid{-1};
    PendingOutcome outcome;
};
