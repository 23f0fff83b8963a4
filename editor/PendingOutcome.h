#pragma once

#include <mutex>
#include <string>

// How a background job ended, handed from its thread to the editor's: set
// once by the job, taken once by the editor.
class PendingOutcome {
public:
    void set(const std::string& text);
    // False while nothing new has been set.
    bool take(std::string& text);
    void clear();

private:
    std::mutex lock;
    std::string outcome;
    bool ready = false;
};
