/*
 * Holds the loaded frames and a cursor into them. The path constructor loads through FrameReader
 * and ends the program on a ReadError, while the other takes over frames that are already built.
 * Either way the list must not be empty, because stepping takes a remainder by its size and
 * reading the current frame indexes it unchecked.
 */
#include "anim/FrameSequence.h"

#include <cassert>
#include <cstdlib>
#include <iostream>

#include "anim/FrameReader.h"

namespace {

// The game cannot run without its animations: report and end the program.
std::vector<std::unique_ptr<Frame>> loadOrExit(const char* path, int minFields)
{
    try {
        return FrameReader::readFile(path, minFields);
    } catch (const ReadError& e) {
        std::cerr << FrameSequence::errorMessage(e) << std::endl;
        // Does not return, so the constructor's initialiser gets a list only from a successful
        // read.
        std::exit(-1);
    }
}

}  // namespace

FrameSequence::FrameSequence(const char* path, int minFields) : frames(loadOrExit(path, minFields)), currentIndex(0) {}

FrameSequence::FrameSequence(std::vector<std::unique_ptr<Frame>> loaded) : frames(std::move(loaded)), currentIndex(0)
{
    assert(!frames.empty());
}

FrameSequence::~FrameSequence() = default;

std::string FrameSequence::errorMessage(const ReadError& error)
{
    // A file that did not open has no line to name, so the message leaves the number out.
    if (error.getKind() == ReadError::Kind::CANNOT_OPEN) {
        return "File " + error.getPath() + " " + error.getReason() + ".";
    }
    return "File " + error.getPath() + ", line " + std::to_string(error.getLine()) + ": " + error.getReason() + ".";
}

void FrameSequence::nextFrame()
{
    currentIndex = static_cast<unsigned int>((currentIndex + 1) % frames.size());
}

Frame FrameSequence::getCurrentFrame()
{
    return *frames[currentIndex];
}

int FrameSequence::getNumFrames() const
{
    return static_cast<int>(frames.size());
}

void FrameSequence::fastForwardTo(unsigned long ms)
{
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Strictly later: a frame exactly at ms is passed over, which lets a caller standing on a
        // key move on to the next.
        if (frames[i]->getTimeInMS() > ms) {
            currentIndex = static_cast<unsigned int>(i);
            return;
        }
    }
    currentIndex = 0;
}

const Frame& FrameSequence::getFrame(int index) const
{
    assert(index >= 0 && static_cast<std::size_t>(index) < frames.size());
    return *frames[static_cast<std::size_t>(index)];
}
