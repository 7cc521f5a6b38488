/*
 * Connects work to its watcher through a thread-local pointer, which scopes set and restore and
 * the check points read. Another thread has its own pointer, null until a scope is opened there.
 */
#include "mesh/work_progress.h"

namespace velmora {

namespace {

thread_local workProgress* tCurrent = nullptr;

}  // namespace

double workProgress::fraction() const {
    const std::uint64_t total = total_.load(std::memory_order_relaxed);
    if (total == 0)
        return -1.0;
    const std::uint64_t done = done_.load(std::memory_order_relaxed);
    // A count past the total is held at 1; 30 of 120 gives 0.25.
    return done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
}

workProgressScope::workProgressScope(workProgress* progress) : previous_(tCurrent) {
    tCurrent = progress;
}

workProgressScope::~workProgressScope() {
    // Restoring the previous watcher lets scopes nest.
    tCurrent = previous_;
}

workProgress* currentWorkProgress() {
    return tCurrent;
}

void checkWorkCancelled() {
    if (tCurrent != nullptr && tCurrent->cancelRequested())
        throw workCancelled();
}

void beginWorkStep(const char* step, std::uint64_t total) {
    if (tCurrent == nullptr)
        return;
    tCurrent->setStep(step);
    tCurrent->setTotal(total);
    tCurrent->setDone(0);
}

void reportWorkDone(std::uint64_t done) {
    if (tCurrent == nullptr)
        return;
    // Stored before the check, so the count is published even when this call throws.
    tCurrent->setDone(done);
    if (tCurrent->cancelRequested())
        throw workCancelled();
}

}  // namespace velmora
