#pragma once

#include <fstream>
#include <string>

#include "replay/RunLog.h"

// Writes the keys the game acts on, tick by tick, to a run file that
// tarnwick-replay plays back. Idle, and free, until started; every line is
// flushed at once, so a run survives a crash up to its last key.
class RunRecorder {
public:
    // The environment variable that names the file to record to.
    static const char* const ENVIRONMENT_VARIABLE;

    RunRecorder() = default;
    // Writes the end line: the game ends by leaving the process.
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Starts recording a game of the level to outPath. On failure returns
    // false with the reason in `error` and stays idle.
    bool start(const std::string& levelPath, const std::string& outPath, std::string& error);
    // Starts when the environment variable names a file; on failure prints
    // a warning on stderr and the game plays on unrecorded.
    void startFromEnvironment(const std::string& levelPath);

    bool isRecording() const;
    long long getTick() const;

    // A tick is about to run.
    void tick();
    // A key's press or release; a key without a run-file name is skipped.
    void key(const KeyBinding& binding, bool pressed);
    // Writes the end line and stops.
    void finish();

private:
    std::ofstream out;
    bool recording = false;
    long long ticks = 0;
};
