/*
 * Passes level texts to a judging thread and verdicts back through one slot each way, both guarded
 * by one mutex, so that a submit overwrites a text not yet started and a new verdict overwrites
 * one not yet taken.
 */
#include "editor/VerdictWorker.h"

#include <utility>

// The thread may use the mutex and the flags at once, so worker must stay the last member
// declared.
VerdictWorker::VerdictWorker() : worker(&VerdictWorker::run, this) {}

VerdictWorker::~VerdictWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

void VerdictWorker::submit(const std::string& levelText, const std::string& levelPath, std::uint64_t levelRevision)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        text = levelText;
        path = levelPath;
        revision = levelRevision;
        waiting = true;
    }
    wake.notify_one();
}

bool VerdictWorker::take(Verdict& verdict)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!ready) {
        return false;
    }
    verdict = std::move(done);
    ready = false;
    return true;
}

bool VerdictWorker::isBusy()
{
    std::lock_guard<std::mutex> lock(mutex);
    return waiting || judging;
}

void VerdictWorker::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || waiting; });
        if (stopping) {
            return;
        }
        std::string judgedText = std::move(text);
        std::string judgedPath = path;
        std::uint64_t judgedRevision = revision;
        // Cleared while still locked: a submit during the judging sets it again, and the next wait
        // returns at once.
        waiting = false;
        judging = true;
        // Unlocked while judging, so that submit, take and isBusy do not wait for the checker.
        lock.unlock();
        Verdict verdict = Verdict::judge(judgedText, judgedPath, judgedRevision);
        lock.lock();
        judging = false;
        // Delivered even when a newer text waits: it is still newer than
        // what the window shows, and a long drag would otherwise show none.
        done = std::move(verdict);
        ready = true;
    }
}
