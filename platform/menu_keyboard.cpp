/*
 * Turns key presses into moves between three states: idle, a highlighted title on the strip, and
 * an open pop-up. keyDown settles Alt, F10 and Ctrl first and hands the rest to inStrip or
 * inPopup, which both open pop-ups through open(). keyUp completes the Alt tap that keyDown armed
 * in altAlone_. The caller passes the table with each call and it is not kept, so popup_ and item_
 * are bare indices into whatever table comes next.
 */
#include "platform/menu_keyboard.h"

#include <utility>

#include "platform/native_input.h"

namespace platform {

namespace {

constexpr UINT kBack = 0x08;
constexpr UINT kEnter = 0x0D;
constexpr UINT kShift = 0x10;
constexpr UINT kControl = 0x11;
constexpr UINT kAlt = 0x12;
constexpr UINT kEscape = 0x1B;
constexpr UINT kLeft = 0x25;
constexpr UINT kUp = 0x26;
constexpr UINT kRight = 0x27;
constexpr UINT kDown = 0x28;
constexpr UINT kF10 = 0x79;

// A letter's virtual-key code equals its upper-case ASCII code, so "&File" matches 0x46. The step
// through unsigned char keeps a byte above 0x7F from turning into a huge UINT.
bool matchesKey(const MenuEntry& e, UINT virtualKey) {
    const char key = menuAccessKey(e.text);
    return key != 0 && static_cast<UINT>(static_cast<unsigned char>(key)) == virtualKey;
}

int titleFor(const std::vector<MenuEntry>& table, UINT virtualKey) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].kind == MenuEntry::Kind::popup && matchesKey(table[i], virtualKey))
            return static_cast<int>(i);
    return MenuKeyboard::kNone;
}

// Items that can be chosen: separators and nested pop-ups are passed over.
bool choosable(const MenuEntry& e) {
    return e.kind == MenuEntry::Kind::item;
}

// The next choosable item from `from` in direction `step`, wrapping; kNone if there is none.
int nextItem(const std::vector<MenuEntry>& items, int from, int step) {
    const int n = static_cast<int>(items.size());
    for (int k = 1; k <= n; ++k) {
        // The second "% n" brings a negative remainder back into range: with n = 3, from = 0 and
        // step = -1, the first try is -1 % 3 = -1, which becomes 2. For a valid `from`, the last
        // try (k = n) lands on `from` itself, so a lone choosable item stays highlighted.
        const int i = ((from + step * k) % n + n) % n;
        if (choosable(items[static_cast<std::size_t>(i)]))
            return i;
    }
    return MenuKeyboard::kNone;
}

int wrap(int index, int count) {
    return (index % count + count) % count;
}

}  // namespace

void MenuKeyboard::reset() {
    mode_ = mode::idle;
    fromStrip_ = false;
    popup_ = kNone;
    item_ = kNone;
}

void MenuKeyboard::open(const std::vector<MenuEntry>& table, int popup, bool last) {
    // Must run before mode_ changes. The flag stays set while Left and Right switch pop-ups, when
    // mode_ is already popup and no longer strip.
    fromStrip_ = fromStrip_ || mode_ == mode::strip;
    mode_ = mode::popup;
    popup_ = popup;
    const auto& items = table[static_cast<std::size_t>(popup)].children;
    // Going forward starts from -1, so index 0 is tried first; going backward starts from 0, which
    // wraps to the last index.
    item_ = items.empty() ? kNone : nextItem(items, last ? 0 : -1, last ? -1 : 1);
}

MenuKeyboard::outcome MenuKeyboard::keyDown(const std::vector<MenuEntry>& table, UINT virtualKey,
                                            unsigned modifiers) {
    // The moves below divide by the table size and index into the table, so an empty one ends
    // here.
    if (table.empty()) {
        reset();
        return {};
    }
    if (virtualKey == kAlt) {
        // Alt does nothing yet: keyUp reads this flag at the release.
        altAlone_ = true;
        return {mode_ != mode::idle, 0};
    }
    altAlone_ = false;
    if ((modifiers & kModAlt) != 0) {
        const int title = titleFor(table, virtualKey);
        if (title != kNone) {
            // Passing through idle keeps open() from seeing the strip state and setting fromStrip_
            // again, so Escape will close this pop-up outright.
            fromStrip_ = false;
            mode_ = mode::idle;
            open(table, title);
            return {true, 0};
        }
        return {mode_ != mode::idle, 0};
    }
    if (virtualKey == kF10 && (modifiers & (kModShift | kModControl)) == 0) {
        if (mode_ == mode::idle) {
            mode_ = mode::strip;
            popup_ = 0;
        } else {
            reset();
        }
        return {true, 0};
    }
    if (popup_ >= static_cast<int>(table.size()))
        reset();  // the table shrank under the keyboard
    if (virtualKey == kShift || virtualKey == kControl)
        return {};  // a modifier on its own changes nothing and the window may track it
    if ((modifiers & kModControl) != 0) {
        // A shortcut such as Ctrl+S acts at once, whatever the menu was showing.
        reset();
        return {};
    }
    switch (mode_) {
        case mode::idle:
            return {};
        case mode::strip:
            return inStrip(table, virtualKey);
        case mode::popup:
            return inPopup(table, virtualKey);
    }
    return {};
}

bool MenuKeyboard::keyUp(const std::vector<MenuEntry>& table, UINT virtualKey) {
    if (virtualKey != kAlt)
        return mode_ != mode::idle;
    // Reading the flag also clears it, so one press of Alt toggles the strip at most once.
    const bool alone = std::exchange(altAlone_, false);
    if (!alone || table.empty())
        return mode_ != mode::idle;
    if (mode_ == mode::idle) {
        mode_ = mode::strip;
        popup_ = 0;
    } else {
        reset();
    }
    return true;
}

MenuKeyboard::outcome MenuKeyboard::inStrip(const std::vector<MenuEntry>& table, UINT virtualKey) {
    const int count = static_cast<int>(table.size());
    switch (virtualKey) {
        case kLeft:
            popup_ = wrap(popup_ - 1, count);
            break;
        case kRight:
            popup_ = wrap(popup_ + 1, count);
            break;
        case kDown:
        case kEnter:
            open(table, popup_);
            break;
        case kUp:
            open(table, popup_, true);
            break;
        case kEscape:
            reset();
            break;
        default: {
            const int title = titleFor(table, virtualKey);
            if (title != kNone)
                open(table, title);
            break;
        }
    }
    // Every key is the menu's while it is active, as on a desktop.
    return {true, 0};
}

MenuKeyboard::outcome MenuKeyboard::inPopup(const std::vector<MenuEntry>& table, UINT virtualKey) {
    const int count = static_cast<int>(table.size());
    const auto& items = table[static_cast<std::size_t>(popup_)].children;
    switch (virtualKey) {
        case kUp:
        case kDown:
            if (!items.empty())
                item_ = nextItem(items, item_ == kNone ? (virtualKey == kUp ? 0 : -1) : item_,
                                 virtualKey == kUp ? -1 : 1);
            break;
        case kLeft:
            open(table, wrap(popup_ - 1, count));
            break;
        case kRight:
            open(table, wrap(popup_ + 1, count));
            break;
        case kEnter:
            if (item_ != kNone) {
                // The identifier is read before reset(), which sets item_ to kNone.
                const UINT command = items[static_cast<std::size_t>(item_)].id;
                reset();
                return {true, command};
            }
            break;
        case kEscape:
        case kBack:
            if (!fromStrip_) {
                reset();  // opened with Alt + its letter: nothing was highlighted before
                break;
            }
            // popup_ is kept, so the title of the pop-up just closed is the one highlighted.
            mode_ = mode::strip;
            item_ = kNone;
            break;
        default: {
            // One item with the letter is chosen at once; several take turns at the highlight.
            int first = kNone;
            int after = kNone;
            int matches = 0;
            for (int i = 0; i < static_cast<int>(items.size()); ++i) {
                const MenuEntry& e = items[static_cast<std::size_t>(i)];
                if (!choosable(e) || !matchesKey(e, virtualKey))
                    continue;
                ++matches;
                if (first == kNone)
                    first = i;
                // With "&Save" at 0, "&Send" at 1 and the highlight on 0, S finds after = 1.
                // Pressed again, nothing follows 1, so the highlight returns to first = 0.
                if (after == kNone && i > item_)
                    after = i;
            }
            if (matches == 1) {
                const UINT command = items[static_cast<std::size_t>(first)].id;
                reset();
                return {true, command};
            }
            if (matches > 1)
                item_ = after != kNone ? after : first;
            break;
        }
    }
    return {true, 0};
}

// Counts characters as shown, not as stored: "Save &As" gives 5, and "A&&B&C", shown as "A&BC",
// gives 3.
std::size_t accessLetterOffset(const std::string& text) {
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            if (text[i + 1] != '&')
                return shown;
            ++i;  // "&&" shows one "&"
        }
        ++shown;
    }
    return std::string::npos;
}

}  // namespace platform
