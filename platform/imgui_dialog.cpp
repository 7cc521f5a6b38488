/*
 * Shows a dialog template as a centred ImGui popup and reports the command the user gave in this
 * frame. The template's dialog units become pixels through the current font, so the box and its
 * controls scale together, and each control is then drawn at its place relative to the client
 * corner. The caller's state object must live from frame to frame, because it remembers that the
 * popup was opened. A button or key only yields its command; no code here closes the popup for it.
 */
#include "platform/imgui_dialog.h"

#include <cmath>
#include <string>

#include "platform/menu_resource.h"

namespace platform {

namespace {

ImVec2 add(ImVec2 a, ImVec2 b) {
    return ImVec2(a.x + b.x, a.y + b.y);
}

// The first button in template order with the default style wins.
int defaultButton(const DialogTemplate& dialog) {
    for (const DialogControl& c : dialog.controls) {
        if (c.kind == DialogControl::Kind::button && (c.style & BS_DEFPUSHBUTTON) != 0) {
            return c.id;
        }
    }
    return IDOK;
}

// Draws one control at `pos`; returns true when it is a button the user pressed.
bool drawControl(const DialogControl& c, ImVec2 pos, ImVec2 size, ImVec2 unit,
                 const DialogDrawState& state, ImDrawList* list) {
    switch (c.kind) {
        case DialogControl::Kind::icon: {
            // An icon control shows the icon at its own size, as the system does.
            auto it = state.icons.find(c.iconId);
            if (it != state.icons.end()) {
                const float px = static_cast<float>(state.iconPixels);
                list->AddImage(it->second, pos, add(pos, ImVec2(px, px)));
            }
            return false;
        }
        case DialogControl::Kind::text: {
            ImGui::SetCursorScreenPos(pos);
            // The clip area is two vertical units taller than the control, so that glyphs slightly
            // higher than the template allows for are not cut off at the bottom.
            ImGui::PushClipRect(pos, add(pos, ImVec2(size.x, size.y + unit.y * 2)), true);
            ImGui::TextUnformatted(menuLabel(c.text).c_str());
            ImGui::PopClipRect();
            return false;
        }
        case DialogControl::Kind::button: {
            ImGui::SetCursorScreenPos(pos);
            const bool isDefault = (c.style & BS_DEFPUSHBUTTON) != 0;
            if (isDefault) {
                ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0F);
                ImGui::PushStyleColor(ImGuiCol_Border,
                                      ImGui::GetStyleColorVec4(ImGuiCol_NavHighlight));
            }
            // The part after ## is not shown but enters the ImGui identity, so two buttons with
            // the same caption stay distinct as long as their ids differ.
            const std::string label = menuLabel(c.text) + "##" + std::to_string(c.id);
            const bool pressed = ImGui::Button(label.c_str(), size);
            if (isDefault) {
                ImGui::PopStyleColor();
                ImGui::PopStyleVar();
            }
            return pressed;
        }
    }
    return false;
}

}  // namespace

ImVec2 dialogUnitPixels() {
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The string holds 52 letters. If it measures 364 pixels, the average is 7 and a horizontal
    // unit is 1.75 pixels, so a control 40 units wide becomes 70 pixels.
    const float average = std::round(ImGui::CalcTextSize(letters).x / 52.0F);
    return ImVec2(average / 4.0F, ImGui::GetFontSize() / 8.0F);
}

int drawDialogTemplate(const DialogTemplate& dialog, DialogDrawState& state) {
    const std::string id = dialog.caption + "##dialog";
    // The popup is opened once and stays open across frames. BeginPopupModal draws nothing for an
    // id that has not been opened.
    if (!state.opened) {
        ImGui::OpenPopup(id.c_str());
        state.opened = true;
    }
    const ImVec2 unit = dialogUnitPixels();
    const ImVec2 client(std::round(static_cast<float>(dialog.cx) * unit.x),
                        std::round(static_cast<float>(dialog.cy) * unit.y));
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always,
                            ImVec2(0.5F, 0.5F));
    // The template's height covers the client area only, so the title bar is added on top.
    ImGui::SetNextWindowSize(ImVec2(client.x, client.y + ImGui::GetFrameHeight()));
    // Without padding the cursor starts exactly at the client corner, which the control positions
    // are measured from. The style is popped right after the window begins, whether or not it is
    // visible, so that the push is balanced and the controls keep the normal style.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    bool open = true;
    bool* closeBox = (dialog.style & WS_SYSMENU) != 0 ? &open : nullptr;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoCollapse;
    int command = 0;
    const bool visible = ImGui::BeginPopupModal(id.c_str(), closeBox, flags);
    ImGui::PopStyleVar();
    if (visible) {
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        ImDrawList* list = ImGui::GetWindowDrawList();
        for (const DialogControl& c : dialog.controls) {
            const ImVec2 pos = add(origin, ImVec2(std::round(static_cast<float>(c.x) * unit.x),
                                                  std::round(static_cast<float>(c.y) * unit.y)));
            const ImVec2 size(std::round(static_cast<float>(c.cx) * unit.x),
                              std::round(static_cast<float>(c.cy) * unit.y));
            if (drawControl(c, pos, size, unit, state, list)) {
                command = c.id;
            }
        }
        // The keys are checked after the controls, so Enter or Escape overrides a button pressed
        // in the same frame. Key repeat is off, so a key held down gives its command once.
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false)) {
            command = defaultButton(dialog);
        } else if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
            command = IDCANCEL;
        }
        ImGui::EndPopup();
    }
    // ImGui clears this flag and closes the popup itself when the close box is clicked.
    if (!open) {
        command = IDCANCEL;
        state.opened = false;  // shown again should the procedure keep the box open
    }
    return command;
}

}  // namespace platform
