// Progress of long work (a load, the curvature pass) for a caller on another thread that shows
// it, and that caller's request to stop. The work itself never waits for the caller: it only
// publishes how far it got and, at its check points, stops by throwing workCancelled once a stop
// was requested. Every result is computed exactly as without a watcher.
//
// The work finds its watcher through the thread it runs on (workProgressScope), so that the
// readers and builders deep inside a load need no extra parameter. Work without a watcher pays
// one thread-local read per check point.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace velmora {

struct workCancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

class workProgress {
public:
    // The step the work is in, as a static string ("reading", "building the mesh", ...).
    void setStep(const char* step) { step_.store(step, std::memory_order_relaxed); }
    const char* step() const { return step_.load(std::memory_order_relaxed); }
    // Units of the step done and in all (bytes of a file, vertices); 0 in all when unknown.
    void setTotal(std::uint64_t total) { total_.store(total, std::memory_order_relaxed); }
    void setDone(std::uint64_t done) { done_.store(done, std::memory_order_relaxed); }
    // Fraction of the step done, in [0, 1]; negative when the total is unknown.
    double fraction() const;

    void requestCancel() { cancel_.store(true, std::memory_order_relaxed); }
    bool cancelRequested() const { return cancel_.load(std::memory_order_relaxed); }

private:
    std::atomic<const char*> step_{""};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> total_{0};
    std::atomic<bool> cancel_{false};
};

// Makes `progress` the watcher of the work on this thread for the scope's life.
class workProgressScope {
public:
    explicit workProgressScope(workProgress* progress);
    ~workProgressScope();
    workProgressScope(const workProgressScope&) = delete;
    workProgressScope& operator=(const workProgressScope&) = delete;

private:
    workProgress* previous_;
};

// The watcher of this thread's work, or null.
workProgress* currentWorkProgress();

// A check point: throws workCancelled when this thread's watcher asked to stop.
void checkWorkCancelled();
// A check point that also records `done` units of the current step.
void reportWorkDone(std::uint64_t done);
// The next step of this thread's work, of `total` units (0: unknown), none of them done yet.
void beginWorkStep(const char* step, std::uint64_t total);

}  // namespace velmora
