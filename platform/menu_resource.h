// Menus described by a resource table: pop-ups with items (text, command identifier) and
// separators. "&" in a text marks the access key and is not shown; "&&" shows one "&".
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

struct MenuEntry {
    enum class Kind { popup, item, separator };
    Kind kind = Kind::item;
    std::string text;
    UINT id = 0;
    std::vector<MenuEntry> children;  // items of a pop-up
    bool checked = false;             // an item drawn with a check mark
};

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;

// Makes a menu table loadable by its resource number.
void registerMenuResource(int id, std::vector<MenuEntry> popups);
// The menu of a resource number (MAKEINTRESOURCEA); null if none was registered.
HMENU LoadMenuA(HINSTANCE instance, const char* name);
// The entries of a loaded menu; null for an unknown handle.
const std::vector<MenuEntry>* menuEntries(HMENU menu);
// The menu of a top-level window: its own, or its class menu.
HMENU GetMenu(HWND hwnd);
// Sets or clears the check mark of the item with command identifier `id` (MF_BYCOMMAND) in
// any pop-up of `menu`. Returns the previous state (MF_CHECKED or MF_UNCHECKED), or
// 0xFFFFFFFF when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT check);

// The text as shown: access markers removed, up to a tab. What follows a tab is the item's
// shortcut key, shown apart on the right ("Re&load\tF5").
std::string menuLabel(const std::string& text);
std::string menuShortcut(const std::string& text);
// The upper-case access key of a text, or 0 when it has none.
char menuAccessKey(const std::string& text);

}  // namespace platform
