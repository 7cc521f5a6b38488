#include "platform/menu_bar.h"

#include <imgui.h>

#include <cfloat>
#include <map>
#include <string>

#include "platform/menu_keyboard.h"
#include "platform/menu_resource.h"
#include "platform/native_input.h"
#include "platform/overlay_panel.h"
#include "platform/window_api.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

// The keyboard's hold on the strip, per top-level window, and the pop-up that was open at the
// last frame (to tell a pop-up the mouse closed from one the keyboard has just chosen).
struct stripState {
    MenuKeyboard keyboard;
    int shown = MenuKeyboard::kNone;
    bool keyed = false;  // the open pop-up was opened from the keyboard, which closes it too
    // Where the pointer was when the keyboard took the strip. Until it moves, a pointer resting
    // on another title does not take the strip back (it would open that title instead).
    bool pointerParked = false;
    ImVec2 pointer;
};

std::map<HWND, stripState>& strips() {
    static std::map<HWND, stripState> m;
    return m;
}

std::string idLabel(const MenuEntry& e, std::size_t index) {
    return menuLabel(e.text) + "##" + std::to_string(index);
}

// Underlines the access letter of a text drawn at `at`.
void underlineAccessLetter(ImDrawList* list, const std::string& text, ImVec2 at) {
    const std::size_t offset = accessLetterOffset(text);
    if (offset == std::string::npos) {
        return;
    }
    const std::string label = menuLabel(text);
    if (offset >= label.size()) {
        return;
    }
    const float x0 = at.x + ImGui::CalcTextSize(label.c_str(), label.c_str() + offset).x;
    const float x1 = x0 + ImGui::CalcTextSize(label.c_str() + offset, label.c_str() + offset + 1).x;
    const float y = at.y + ImGui::GetFontSize();
    list->AddLine(ImVec2(x0, y), ImVec2(x1, y), ImGui::GetColorU32(ImGuiCol_Text), 1.0F);
}

// Behind the item just drawn, in the channel below the text.
void highlightLastItem(ImDrawList* list, ImGuiCol colour) {
    list->ChannelsSetCurrent(0);
    list->AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                        ImGui::GetColorU32(colour));
    list->ChannelsSetCurrent(1);
}

void drawItems(HWND top, const std::vector<MenuEntry>& entries, int highlighted) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->ChannelsSplit(2);
    list->ChannelsSetCurrent(1);
    std::size_t index = 0;
    for (const MenuEntry& e : entries) {
        ++index;
        const ImVec2 at = ImGui::GetCursorScreenPos();
        switch (e.kind) {
            case MenuEntry::Kind::separator:
                ImGui::Separator();
                break;
            case MenuEntry::Kind::popup:
                if (ImGui::BeginMenu(idLabel(e, index).c_str())) {
                    drawItems(top, e.children, MenuKeyboard::kNone);
                    ImGui::EndMenu();
                }
                underlineAccessLetter(list, e.text, at);
                break;
            case MenuEntry::Kind::item:
                const std::string shortcut = menuShortcut(e.text);
                if (ImGui::MenuItem(idLabel(e, index).c_str(),
                                    shortcut.empty() ? nullptr : shortcut.c_str(), e.checked)) {
                    strips()[top].keyboard.reset();
                    PostMessageA(top, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(e.id), 0), 0);
                }
                if (static_cast<int>(index) - 1 == highlighted) {
                    highlightLastItem(list, ImGuiCol_HeaderHovered);
                }
                underlineAccessLetter(list, e.text, at);
                break;
        }
    }
    list->ChannelsMerge();
}

// While the keyboard has the strip, a pointer that has not moved since it took it is hidden
// from ImGui, so that a title under it does not take the strip back.
void parkPointer(stripState& state, ImGuiIO& io, ImVec2 pointer) {
    if (state.keyboard.current() == MenuKeyboard::mode::idle) {
        state.pointerParked = false;
    } else if (!state.pointerParked) {
        state.pointerParked = true;
        state.pointer = pointer;
    }
    if (state.pointerParked && pointer.x == state.pointer.x && pointer.y == state.pointer.y) {
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    }
}

// Opens the pop-up the keyboard chose, unless the mouse has just closed it.
void openKeyedPopup(stripState& state, const std::vector<MenuEntry>& entries) {
    MenuKeyboard& keyboard = state.keyboard;
    const int chosen =
        keyboard.current() == MenuKeyboard::mode::popup ? keyboard.popup() : MenuKeyboard::kNone;
    if (chosen == MenuKeyboard::kNone || chosen >= static_cast<int>(entries.size())) {
        return;
    }
    const std::string label =
        idLabel(entries[static_cast<std::size_t>(chosen)], static_cast<std::size_t>(chosen) + 1);
    if (ImGui::IsPopupOpen(label.c_str())) {
        return;
    }
    if (state.shown == chosen) {
        keyboard.reset();  // the mouse closed it
    } else {
        ImGui::OpenPopup(label.c_str());
        state.keyed = true;
    }
}

// The title of pop-up `i` on the strip, its pop-up when open, and its access letter.
void drawPopupTitle(HWND top, stripState& state, const MenuEntry& e, std::size_t i,
                    ImDrawList* list) {
    MenuKeyboard& keyboard = state.keyboard;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (ImGui::BeginMenu(idLabel(e, i + 1).c_str())) {
        state.shown = static_cast<int>(i);
        const bool keyed = keyboard.current() == MenuKeyboard::mode::popup &&
                           keyboard.popup() == static_cast<int>(i);
        if (state.keyed && !keyed) {
            // The keyboard chose an item or went back to the strip.
            ImGui::CloseCurrentPopup();
            state.keyed = false;
        }
        drawItems(top, e.children, keyed ? keyboard.item() : MenuKeyboard::kNone);
        ImGui::EndMenu();
    } else if (keyboard.current() == MenuKeyboard::mode::strip &&
               keyboard.popup() == static_cast<int>(i)) {
        highlightLastItem(list, ImGuiCol_Header);
    }
    // The title's text starts half an item spacing into its place on the strip, a frame
    // padding below its top.
    const ImGuiStyle& style = ImGui::GetStyle();
    underlineAccessLetter(
        list, e.text,
        ImVec2(at.x + static_cast<float>(static_cast<int>(style.ItemSpacing.x * 0.5F)),
               at.y + style.FramePadding.y));
}

// The titles, as drawItems does for items, with the highlighted title of the strip.
void drawTitles(HWND top, stripState& state, const std::vector<MenuEntry>& entries) {
    ImDrawList* list = ImGui::GetWindowDrawList();
    list->ChannelsSplit(2);
    list->ChannelsSetCurrent(1);
    state.shown = MenuKeyboard::kNone;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& e = entries[i];
        if (e.kind == MenuEntry::Kind::separator) {
            ImGui::Separator();
        } else if (e.kind == MenuEntry::Kind::item) {
            if (ImGui::MenuItem(idLabel(e, i + 1).c_str())) {
                state.keyboard.reset();
                PostMessageA(top, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(e.id), 0), 0);
            }
        } else {
            drawPopupTitle(top, state, e, i, list);
        }
    }
    list->ChannelsMerge();
    if (state.shown == MenuKeyboard::kNone) {
        state.keyed = false;
    }
}

}  // namespace

void drawMenuBar(HWND top) {
    if (!ImGui::BeginMainMenuBar()) {
        return;
    }
    const std::vector<MenuEntry>* entries = menuEntries(GetMenu(top));
    ImGuiIO& io = ImGui::GetIO();
    const ImVec2 pointer = io.MousePos;
    if (entries != nullptr) {
        stripState& state = strips()[top];
        parkPointer(state, io, pointer);
        openKeyedPopup(state, *entries);
        drawTitles(top, state, *entries);
    }
    io.MousePos = pointer;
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
    drawOverlayPanel(top);
}

bool menuBarKey(HWND top, UINT virtualKey, bool down, unsigned modifiers) {
    const std::vector<MenuEntry>* entries = menuEntries(GetMenu(top));
    if (entries == nullptr) {
        return false;
    }
    MenuKeyboard& keyboard = strips()[top].keyboard;
    const MenuKeyboard::mode before = keyboard.current();
    const int popupBefore = keyboard.popup();
    const int itemBefore = keyboard.item();
    bool used = false;
    if (down) {
        const MenuKeyboard::outcome o = keyboard.keyDown(*entries, virtualKey, modifiers);
        used = o.used;
        if (o.command != 0) {
            PostMessageA(top, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(o.command), 0), 0);
        }
    } else {
        used = keyboard.keyUp(*entries, virtualKey);
    }
    if (keyboard.current() != before || keyboard.popup() != popupBefore ||
        keyboard.item() != itemBefore) {
        InvalidateRect(top, nullptr, FALSE);
    }
    return used;
}

void menuBarOtherInput(HWND top) {
    const auto found = strips().find(top);
    if (found != strips().end()) {
        found->second.keyboard.otherInput();
    }
}

void forgetMenuBar(HWND top) {
    strips().erase(top);
}

}  // namespace platform
