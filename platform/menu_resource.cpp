/*
 * Keeps menu tables in one process-wide map keyed by resource number, and reads the markers in
 * their texts. A table must be registered before LoadMenuA can give out its handle; the handle is
 * just the number, which menuEntries and CheckMenuItem turn back into a map key.
 */
#include "platform/menu_resource.h"

#include <cctype>
#include <cstdint>
#include <map>

#include "platform/window_registry.h"

namespace platform {

namespace {

std::map<int, std::vector<MenuEntry>>& tables() {
    static std::map<int, std::vector<MenuEntry>> t;
    return t;
}

}  // namespace

void registerMenuResource(int id, std::vector<MenuEntry> popups) {
    // Registering a number again replaces its entries, so pointers to the old entries must not be
    // kept.
    tables()[id] = std::move(popups);
}

HMENU LoadMenuA(HINSTANCE, const char* name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    if (tables().count(id) == 0) {
        return nullptr;
    }
    // A menu handle is its resource number: tables live as long as the process.
    return reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id));
}

const std::vector<MenuEntry>* menuEntries(HMENU menu) {
    const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(menu));
    auto it = tables().find(id);
    return it == tables().end() ? nullptr : &it->second;
}

namespace {

// Searches depth first and returns the first match, so a duplicate identifier further on is not
// reached. The identifier of a pop-up itself is ignored.
MenuEntry* findItem(std::vector<MenuEntry>& entries, UINT id) {
    for (MenuEntry& e : entries) {
        if (e.kind == MenuEntry::Kind::item && e.id == id) {
            return &e;
        }
        if (MenuEntry* inner = findItem(e.children, id)) {
            return inner;
        }
    }
    return nullptr;
}

}  // namespace

DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
    const int number = static_cast<int>(reinterpret_cast<std::uintptr_t>(menu));
    auto it = tables().find(number);
    MenuEntry* item = it == tables().end() ? nullptr : findItem(it->second, id);
    if (item == nullptr) {
        return 0xFFFFFFFF;
    }
    const DWORD previous = item->checked ? MF_CHECKED : MF_UNCHECKED;
    // This changes the registered table itself, so windows that share the menu number share the
    // check mark.
    item->checked = (check & MF_CHECKED) != 0;
    return previous;
}

HMENU GetMenu(HWND hwnd) {
    const WindowRecord* w = findWindow(hwnd);
    if (w == nullptr || w->parent != nullptr) {
        return nullptr;
    }
    // A menu set on the window wins over the one named by its class.
    if (w->menu != nullptr) {
        return w->menu;
    }
    return LoadMenuA(w->cls.instance, w->cls.menuName);
}

std::string menuLabel(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        // A single "&" is dropped and a doubled one adds one "&": "Cut && &Paste" becomes "Cut &
        // Paste".
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string menuShortcut(const std::string& text) {
    const std::size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

char menuAccessKey(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            // Upper case matches the virtual-key codes of letters; std::toupper needs the unsigned
            // char cast because negative values are undefined for it.
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        }
    }
    return 0;
}

}  // namespace platform
