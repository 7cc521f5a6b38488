/*
 * Keeps the window alive while work runs. runLongTask starts the work on a worker thread and lets
 * the calling thread wait in short slices, drawing a progress frame and reading the user's answer
 * between them. The two threads share the progress object and the `done` flag, which is guarded by
 * the mutex; what the work threw is stored and read by the caller after the join. showBusyFrame is
 * the plain variant, a single frame without a thread.
 */
#include "app/long_task.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "panels/progress_box.h"
#include "platform/backend.h"

namespace velmora {

using namespace std::chrono_literals;

namespace {

constexpr auto kQuietTime = 300ms;
constexpr auto kFramePeriod = 100ms;

}  // namespace

void showBusyFrame(platform::HWND top, const std::string& title,
                   const std::function<void()>& drawScene) {
    platform::Backend* backend = platform::currentBackend();
    if (backend == nullptr || !backend->beginProgress(top, drawScene))
        return;
    workProgress progress;
    progress.setStep("building");
    backend->progressFrame(top, [&] { drawProgressBox(title, progress, false, 10); });
    backend->endProgress(top);
}

longTaskOutcome runLongTask(platform::HWND top, const std::string& title, bool cancellable,
                            const std::function<void()>& work,
                            const std::function<void()>& drawScene,
                            const std::function<void(int, workProgress&)>& onFrame) {
    longTaskOutcome outcome;
    workProgress progress;
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    std::thread worker([&] {
        workProgressScope scope(&progress);
        // An exception that left the thread function would end the process, so it is carried over
        // in the outcome.
        try {
            work();
        } catch (const workCancelled&) {
            outcome.cancelled = true;
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        // Setting the flag under the lock keeps the waiting thread from missing the wake-up
        // between its test and its wait.
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
        changed.notify_all();
    });
    const auto finished = [&](auto wait) {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns true as soon as the work is done and false after the full wait, so work of 40 ms
        // costs about 40 ms, not 300.
        return changed.wait_for(lock, wait, [&] { return done; });
    };
    platform::Backend* backend = platform::currentBackend();
    if (!finished(kQuietTime) && backend != nullptr && backend->beginProgress(top, drawScene)) {
        do {
            ++outcome.frames;
            const int answer = backend->progressFrame(
                top, [&] { drawProgressBox(title, progress, cancellable, outcome.frames); });
            if (answer == platform::IDCLOSE) {
                // Recorded even for work that cannot be cancelled; that work then runs to its end
                // first.
                outcome.closeRequested = true;
                if (cancellable)
                    progress.requestCancel();
            } else if (answer == platform::IDCANCEL && cancellable) {
                progress.requestCancel();
            }
            if (onFrame)
                onFrame(outcome.frames, progress);
        } while (!finished(kFramePeriod));
        backend->endProgress(top);
    }
    // Without a backend, or when the progress cannot begin, the thread simply blocks here. The
    // worker refers to locals of this function, so it must end before the return.
    worker.join();
    return outcome;
}

}  // namespace velmora
