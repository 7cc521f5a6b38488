/*
 * Draws the list in two passes: the first measures the input texts, the second writes the lines
 * with the actions aligned beyond the widest of them.
 */
#include "panels/mouse_keys_window.h"

#include <imgui.h>

#include <algorithm>

namespace velmora {

void drawMouseKeysWindow(const std::vector<inputHelpRow>& rows, bool& open, float top) {
    if (!open) {
        return;
    }
    const ImVec2 area = ImGui::GetMainViewport()->Size;
    // The pivot (1, 0) places the window's top right corner: in a view 800 wide its right edge
    // lies at 792. This applies only the first time, so a user's move is kept.
    ImGui::SetNextWindowPos(ImVec2(area.x - 8.f, top + 8.f), ImGuiCond_FirstUseEver,
                            ImVec2(1.f, 0.f));
    if (!ImGui::Begin("Mouse and Keys", &open,
                      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::End();
        return;
    }
    // The inputs in one column as wide as the longest of them, what they do beside it.
    float column = 0.f;
    // Headings are not measured, since nothing stands beside them.
    for (const inputHelpRow& row : rows) {
        if (row.action[0] != '\0') {
            column = std::max(column, ImGui::CalcTextSize(row.input).x);
        }
    }
    column += ImGui::GetStyle().ItemSpacing.x * 3.f;
    bool first = true;
    for (const inputHelpRow& row : rows) {
        if (row.action[0] == '\0') {
            if (!first) {
                ImGui::Spacing();
            }
            ImGui::TextDisabled("%s", row.input);
        } else {
            ImGui::TextUnformatted(row.input);
            ImGui::SameLine(column);
            ImGui::TextUnformatted(row.action);
        }
        first = false;
    }
    ImGui::End();
}

}  // namespace velmora
