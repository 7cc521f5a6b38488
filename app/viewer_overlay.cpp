/*
 * Draws up to two ImGui windows from the state in the viewerOverlay it is given: a strip while the
 * notice has text, and a panel while reportOpen is set. The buttons only change that state. The
 * panel is tested after the strip, so a click on Details opens it in the same frame, while a strip
 * closed with its x is gone from the next one.
 */
#include "app/viewer_overlay.h"

#include <imgui.h>

void drawViewerOverlay(viewerOverlay& overlay, float top) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    if (!overlay.notice.empty()) {
        ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x, viewport->Pos.y + top), ImGuiCond_Always);
        // The zero height leaves that axis to ImGui, which fits it to the text.
        ImGui::SetNextWindowSize(ImVec2(viewport->Size.x, 0.F), ImGuiCond_Always);
        ImGui::SetNextWindowBgAlpha(0.85F);
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoFocusOnAppearing |
                                       ImGuiWindowFlags_AlwaysAutoResize;
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(6.F, 3.F));
        if (ImGui::Begin("##velmora-notice", nullptr, flags)) {
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.F, 0.85F, 0.35F, 1.F));
            ImGui::TextUnformatted(overlay.notice.c_str());
            ImGui::PopStyleColor();
            if (!overlay.report.empty()) {
                ImGui::SameLine();
                if (ImGui::SmallButton("Details"))
                    overlay.reportOpen = true;
            }
            ImGui::SameLine();
            if (ImGui::SmallButton("x"))
                overlay.clearNotice();
        }
        // End and PopStyleVar stay outside the if, because ImGui wants them even when Begin
        // returns false.
        ImGui::End();
        ImGui::PopStyleVar();
    }
    // Independent of the notice, so clearing that leaves an open panel up.
    if (overlay.reportOpen) {
        // Right of the axes corner and above the legend: nothing of the view's own text is hidden.
        ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x + 160.F, viewport->Pos.y + top + 40.F),
                                ImGuiCond_Appearing);
        ImGui::SetNextWindowSize(ImVec2(460.F, 260.F), ImGuiCond_Appearing);
        if (ImGui::Begin("Load report", &overlay.reportOpen, ImGuiWindowFlags_NoSavedSettings))
            ImGui::TextUnformatted(overlay.report.c_str());
        ImGui::End();
    }
}
