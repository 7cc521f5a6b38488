/*
 * Draws one centred box from the current state of a workProgress. It only reads that state and
 * handles no key itself: `cancellable` just adds the hint.
 */
#include "panels/progress_box.h"

#include <imgui.h>

#include <cstdio>

namespace velmora {

using velmora::workProgress;

void drawProgressBox(const std::string& title, const workProgress& progress, bool cancellable,
                     int frame) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 size(360.F, 0.F);
    // The pivot of one half puts the box's centre on the view's centre, whatever height its
    // content gives it.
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
        // A negative fraction means that no total is known. Otherwise 0.427 shows as 42 %, as the
        // cast drops the rest, and a long step name is cut to fit the buffer.
        if (fraction >= 0.0) {
            char overlay[96];
            std::snprintf(overlay, sizeof overlay, "%s %d %%", step,
                          static_cast<int>(fraction * 100.0));
            ImGui::ProgressBar(static_cast<float>(fraction), ImVec2(-1.F, 0.F), overlay);
        } else {
            // No total known: a block that runs along the bar shows that the work goes on.
            const float phase = static_cast<float>(frame % 20) / 20.F;
            // Frame 25 gives 5 / 20 = 0.25; the phase climbs to 0.95 and starts again at 0 after
            // 20 frames.
            ImGui::ProgressBar(phase, ImVec2(-1.F, 0.F), step);
        }
        if (cancellable)
            ImGui::TextDisabled("Esc cancels");
    }
    ImGui::End();
}

}  // namespace velmora
