#include "platform/menu_bar.h"

#include <imgui.h>

#include <map>
#include <string>

#include "platform/menu_resource.h"
#include "platform/native_input.h"
#include "platform/window_api.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

// Pop-up to open at the next frame, per top-level window (from an access key).
std::map<HWND, int>& pendingOpen() {
    static std::map<HWND, int> m;
    return m;
}

std::string idLabel(const MenuEntry& e, std::size_t index) {
    return menuLabel(e.text) + "##" + std::to_string(index);
}

void drawItems(HWND top, const std::vector<MenuEntry>& entries) {
    std::size_t index = 0;
    for (const MenuEntry& e : entries) {
        ++index;
        switch (e.kind) {
            case MenuEntry::Kind::separator:
                ImGui::Separator();
                break;
            case MenuEntry::Kind::popup:
                if (ImGui::BeginMenu(idLabel(e, index).c_str())) {
                    drawItems(top, e.children);
                    ImGui::EndMenu();
                }
                break;
            case MenuEntry::Kind::item:
                if (ImGui::MenuItem(idLabel(e, index).c_str(), nullptr, e.checked)) {
                    PostMessageA(top, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(e.id), 0), 0);
                }
                break;
        }
    }
}

}  // namespace

void drawMenuBar(HWND top) {
    if (!ImGui::BeginMainMenuBar()) {
        return;
    }
    const std::vector<MenuEntry>* entries = menuEntries(GetMenu(top));
    if (entries != nullptr) {
        auto pending = pendingOpen().find(top);
        if (pending != pendingOpen().end()) {
            const std::size_t want = static_cast<std::size_t>(pending->second);
            if (want < entries->size()) {
                ImGui::OpenPopup(idLabel((*entries)[want], want + 1).c_str());
            }
            pendingOpen().erase(pending);
        }
        drawItems(top, *entries);
    }
    ImGui::EndMainMenuBar();
}

void drawOverlayExtras(HWND top) {
    const WindowRecord* t = findWindow(top);
    if (t == nullptr) {
        return;
    }
    const float strip = t->hasMenu ? static_cast<float>(kMenuStripHeight) : 0.0F;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    for (HWND child : t->children) {
        const WindowRecord* c = findWindow(child);
        if (c == nullptr) {
            continue;
        }
        for (const PaintedText& p : c->texts) {
            const ImVec2 size = ImGui::CalcTextSize(p.text.c_str());
            float x = static_cast<float>(c->x + p.rect.left);
            float y = strip + static_cast<float>(c->y + p.rect.top);
            if ((p.format & DT_CENTER) != 0) {
                x += (static_cast<float>(p.rect.right - p.rect.left) - size.x) * 0.5F;
            }
            if ((p.format & DT_VCENTER) != 0) {
                y += (static_cast<float>(p.rect.bottom - p.rect.top) - size.y) * 0.5F;
            }
            list->AddText(ImVec2(x, y), IM_COL32(0, 0, 0, 255), p.text.c_str());
        }
    }
}

bool menuBarKey(HWND top, UINT virtualKey, unsigned modifiers) {
    if ((modifiers & kModAlt) == 0) {
        return false;
    }
    const std::vector<MenuEntry>* entries = menuEntries(GetMenu(top));
    if (entries == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const char key = menuAccessKey((*entries)[i].text);
        if (key != 0 && static_cast<UINT>(static_cast<unsigned char>(key)) == virtualKey) {
            pendingOpen()[top] = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

}  // namespace platform
