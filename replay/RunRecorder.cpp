/*
 * Turns a game in progress into a run file as it happens. start() hashes the level and writes the
 * header; from then on tick() advances a counter that key() stamps on the lines it writes, and
 * finish(), also reached from the destructor, adds the end line and closes the file. Until start()
 * succeeds, tick(), key() and finish() return without effect.
 */
#include "replay/RunRecorder.h"

#include <cstdlib>
#include <iostream>

#include "io/ReadError.h"

const char* const RunRecorder::ENVIRONMENT_VARIABLE = "TARNWICK_RECORD";

RunRecorder::~RunRecorder()
{
    finish();
}

bool RunRecorder::start(const std::string& levelPath, const std::string& outPath, std::string& error)
{
    std::string hash;
    try {
        // Hashing comes before the output is opened, so an unreadable level leaves an existing run
        // file untruncated.
        hash = RunLog::hashOfFile(levelPath);
    } catch (const ReadError& e) {
        error = e.what();
        return false;
    }
    out.open(outPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = outPath + ": cannot be opened for writing";
        return false;
    }
    std::string name = levelPath;
    for (char& c : name) {
        // The name has one line of the header to itself, so a line break inside it would split
        // that line.
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    out << RunLog::headerText(name, hash) << std::flush;
    recording = true;
    ticks = 0;
    return true;
}

void RunRecorder::startFromEnvironment(const std::string& levelPath)
{
    const char* path = std::getenv(ENVIRONMENT_VARIABLE);
    if (path == nullptr || *path == '\0') {
        return;
    }
    std::string error;
    if (!start(levelPath, path, error)) {
        std::cerr << "Not recording: " << error << std::endl;
    }
}

bool RunRecorder::isRecording() const
{
    return recording;
}
long long RunRecorder::getTick() const
{
    return ticks;
}

void RunRecorder::tick()
{
    if (recording) {
        ++ticks;
    }
}

void RunRecorder::key(const KeyBinding& binding, bool pressed)
{
    if (!recording || binding.runName == nullptr || (!pressed && !binding.held)) {
        return;
    }
    RunLog::Event event;
    event.tick = ticks;
    event.key = binding.action;
    event.pressed = pressed;
    out << RunLog::eventText(event) << std::flush;
}

void RunRecorder::finish()
{
    if (!recording) {
        return;
    }
    out << RunLog::endText(ticks) << std::flush;
    out.close();
    // Clearing the flag keeps the destructor from writing a second end line.
    recording = false;
}
