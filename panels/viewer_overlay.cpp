/*
 * Draws up to three ImGui windows from the texts in a viewerOverlay. The status and notice
 * functions take the height at which they may start and return their lower edge, or the same
 * height when they have nothing to show, which stacks the lines. Buttons write back into the
 * overlay, clearing the notice or opening the report. The boxes are collected anew each frame
 * while the parts are drawn.
 */
#include "panels/viewer_overlay.h"

#include <imgui.h>

#include <algorithm>

namespace velmora {

namespace {

constexpr ImGuiWindowFlags kLineFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_NoFocusOnAppearing |
                                        ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoNav;

// Must directly follow its item, as ImGui reports the rectangle of the last item submitted.
void recordItem(viewerOverlay& overlay, const char* what) {
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    overlay.boxes.push_back({what, a.x, a.y, b.x, b.y});
}

void recordWindow(viewerOverlay& overlay, const char* what) {
    const ImVec2 a = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    overlay.boxes.push_back({what, a.x, a.y, a.x + size.x, a.y + size.y});
}

// The parts side by side, a new line wherever the next would pass `width`.
void flowParts(const std::vector<std::string>& parts, float width) {
    const float gap = ImGui::CalcTextSize("   ").x;
    float x = 0.f;
    for (const std::string& part : parts) {
        const float w = ImGui::CalcTextSize(part.c_str()).x;
        // The first part takes no SameLine, and a part wider than the line gets one to itself.
        // With a width of 100 and a gap of 10, parts of 40, 40 and 30 reach 40 and 90; the third
        // would end at 130 and starts a new line.
        if (x > 0.f && x + gap + w <= width) {
            ImGui::SameLine(0.f, gap);
            x += gap + w;
        } else {
            x = w;
        }
        ImGui::TextUnformatted(part.c_str());
    }
}

float drawStatus(viewerOverlay& overlay, const ImGuiViewport* viewport, float y) {
    if (overlay.status.empty())
        return y;
    const ImVec2 padding(6.F, 2.F);
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x, y), ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.F, 0.F), ImVec2(viewport->Size.x, FLT_MAX));
    ImGui::SetNextWindowBgAlpha(0.6F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, padding);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.F, 1.F));
    // ImGui's default minimum window size could hold the box taller than a single line of text.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.F, 1.F));
    float bottom = y;
    if (ImGui::Begin("##velmora-status", nullptr, kLineFlags)) {
        flowParts(overlay.status, viewport->Size.x - 2.F * padding.x);
        recordWindow(overlay, "status");
        bottom = ImGui::GetWindowPos().y + ImGui::GetWindowSize().y;
    }
    ImGui::End();
    // Outside the test, so that the three pushes are undone even when Begin returns false.
    ImGui::PopStyleVar(3);
    return bottom;
}

float drawNotice(viewerOverlay& overlay, const ImGuiViewport* viewport, float y) {
    if (overlay.notice.empty())
        return y;
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x, y), ImGuiCond_Always);
    // The height of 0 lets ImGui fit that axis to the wrapped text, while the width stays the
    // view's.
    ImGui::SetNextWindowSize(ImVec2(viewport->Size.x, 0.F), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.85F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(6.F, 3.F));
    float bottom = y;
    if (ImGui::Begin("##velmora-notice", nullptr, kLineFlags)) {
        const ImGuiStyle& style = ImGui::GetStyle();
        const bool details = !overlay.report.empty();
        const auto buttonWidth = [&](const char* label) {
            return ImGui::CalcTextSize(label).x + 2.F * style.FramePadding.x;
        };
        // Measured before anything is drawn, because the text comes first and must know what the
        // buttons need. With 600 available, buttons of 80 and a spacing of 8, the text wraps at
        // 512 and the buttons start at 520.
        const float buttons =
            (details ? buttonWidth("Details") + style.ItemSpacing.x : 0.F) + buttonWidth("x");
        const ImVec2 start = ImGui::GetCursorPos();
        const float right = ImGui::GetContentRegionAvail().x;
        // The text takes what the buttons leave, and wraps there; the buttons keep the top
        // line's right end.
        ImGui::PushTextWrapPos(start.x + std::max(right - buttons - style.ItemSpacing.x, 1.F));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.F, 0.85F, 0.35F, 1.F));
        ImGui::TextUnformatted(overlay.notice.c_str());
        ImGui::PopStyleColor();
        ImGui::PopTextWrapPos();
        recordItem(overlay, "notice");
        const ImVec2 after = ImGui::GetCursorPos();
        ImGui::SetCursorPos(ImVec2(start.x + std::max(right - buttons, 0.F), start.y));
        if (details) {
            if (ImGui::SmallButton("Details"))
                overlay.reportOpen = true;
            recordItem(overlay, "Details");
            ImGui::SameLine();
        }
        // The text has already been drawn, so the notice disappears from the next frame on. The
        // report is kept.
        if (ImGui::SmallButton("x"))
            overlay.clearNotice();
        recordItem(overlay, "close");
        // Back below the text, so that the window's height covers the wrapped lines and not just
        // the button row; the empty item makes the moved cursor count.
        ImGui::SetCursorPos(after);
        ImGui::Dummy(ImVec2(0.F, 0.F));
        bottom = ImGui::GetWindowPos().y + ImGui::GetWindowSize().y;
    }
    ImGui::End();
    ImGui::PopStyleVar();
    return bottom;
}

void drawReport(viewerOverlay& overlay, const ImGuiViewport* viewport, float top) {
    if (!overlay.reportOpen)
        return;
    // Right of the axes corner and above the legend where the window has room; always inside
    // it, so that its close box can be reached.
    const ImVec2 size(std::min(460.F, viewport->Size.x),
                      std::min(260.F, std::max(viewport->Size.y - top - 40.F, 120.F)));
    // In a view of 800 by 600 with a top of 20 the panel is 460 by 260 at (160, 60). In a view
    // only 100 high it is still 120 high and moves up to 0, which keeps its title bar in sight.
    const ImVec2 pos(std::clamp(viewport->Size.x - size.x, 0.F, 160.F),
                     std::clamp(viewport->Size.y - size.y, 0.F, top + 40.F));
    // Applied only when the panel appears, so that the user can then move and resize it.
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x + pos.x, viewport->Pos.y + pos.y),
                            ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(size, ImGuiCond_Appearing);
    if (ImGui::Begin("Load report", &overlay.reportOpen, ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::PushTextWrapPos(0.F);
        ImGui::TextUnformatted(overlay.report.c_str());
        ImGui::PopTextWrapPos();
        recordWindow(overlay, "report");
    }
    ImGui::End();
}

}  // namespace

void drawViewerOverlay(viewerOverlay& overlay, float top) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The parts append their boxes, so those of the last frame have to go first.
    overlay.boxes.clear();
    const float status = drawStatus(overlay, viewport, viewport->Pos.y + top);
    overlay.linesBottom = drawNotice(overlay, viewport, status) - viewport->Pos.y;
    // Drawn after the notice, so that a click on Details opens the report in the same frame.
    drawReport(overlay, viewport, top);
}

}  // namespace velmora
