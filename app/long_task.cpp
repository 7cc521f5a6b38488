#include "app/long_task.h"

#include <imgui.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/backend.h"

using namespace velmora;
using namespace std::chrono_literals;

namespace {

constexpr auto kQuietTime = 300ms;
constexpr auto kFramePeriod = 100ms;

// The progress box: centred near the bottom of the window, above the legend lines.
void drawProgress(const std::string& title, const workProgress& progress, bool cancellable,
                  int frame) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 size(360.F, 0.F);
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x + viewport->Size.x * 0.5F,
                                   viewport->Pos.y + viewport->Size.y * 0.5F),
                            ImGuiCond_Always, ImVec2(0.5F, 0.5F));
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_AlwaysAutoResize;
    if (ImGui::Begin("##velmora-progress", nullptr, flags)) {
        ImGui::TextUnformatted(title.c_str());
        const double fraction = progress.fraction();
        const char* step = progress.step();
        if (fraction >= 0.0) {
            char overlay[96];
            std::snprintf(overlay, sizeof overlay, "%s %d %%", step,
                          static_cast<int>(fraction * 100.0));
            ImGui::ProgressBar(static_cast<float>(fraction), ImVec2(-1.F, 0.F), overlay);
        } else {
            // No total known: a block that runs along the bar shows that the work goes on.
            const float phase = static_cast<float>(frame % 20) / 20.F;
            ImGui::ProgressBar(phase, ImVec2(-1.F, 0.F), step);
        }
        if (cancellable)
            ImGui::TextDisabled("Esc cancels");
    }
    ImGui::End();
}

}  // namespace

void showBusyFrame(platform::HWND top, const std::string& title,
                   const std::function<void()>& drawScene) {
    platform::Backend* backend = platform::currentBackend();
    if (backend == nullptr || !backend->beginProgress(top, drawScene))
        return;
    workProgress progress;
    progress.setStep("building");
    backend->progressFrame(top, [&] { drawProgress(title, progress, false, 10); });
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
        try {
            work();
        } catch (const workCancelled&) {
            outcome.cancelled = true;
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
        changed.notify_all();
    });
    const auto finished = [&](auto wait) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, wait, [&] { return done; });
    };
    platform::Backend* backend = platform::currentBackend();
    if (!finished(kQuietTime) && backend != nullptr && backend->beginProgress(top, drawScene)) {
        do {
            ++outcome.frames;
            const int answer = backend->progressFrame(
                top, [&] { drawProgress(title, progress, cancellable, outcome.frames); });
            if (answer == platform::IDCLOSE) {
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
    worker.join();
    return outcome;
}
