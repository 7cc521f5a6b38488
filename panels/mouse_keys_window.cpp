#include "panels/mouse_keys_window.h"

#include <imgui.h>

void drawMouseKeysWindow(const std::vector<inputHelpRow>& rows, bool& open, float top) {
    if (!open) {
        return;
    }
    const ImVec2 area = ImGui::GetMainViewport()->Size;
    constexpr float kWidth = 470.f;
    ImGui::SetNextWindowPos(ImVec2(area.x - kWidth - 8.f, top + 8.f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(kWidth, 0.f), ImGuiCond_FirstUseEver);
    if (!ImGui::Begin("Mouse and Keys", &open, ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::End();
        return;
    }
    if (ImGui::BeginTable("##inputs", 2, ImGuiTableFlags_SizingFixedFit)) {
        for (const inputHelpRow& row : rows) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            if (row.action[0] == '\0') {
                ImGui::TextDisabled("%s", row.input);
                continue;
            }
            ImGui::TextUnformatted(row.input);
            ImGui::TableNextColumn();
            ImGui::TextWrapped("%s", row.action);
        }
        ImGui::EndTable();
    }
    ImGui::End();
}
