// The menu strip from the keyboard, as on a desktop: Alt (pressed and released alone) or F10
// highlights the first pop-up title, Alt with a title's access key opens that pop-up; in the
// strip Left/Right move, Down, Up or Enter open; in a pop-up Up/Down move over the items, Left/
// Right switch pop-ups, Enter or an item's access key chooses it, Escape goes back to the
// strip and from there out (a pop-up opened with Alt + its access key closes at once, since the
// strip was never shown highlighted). While the strip has the keyboard every key goes to it,
// except a Ctrl shortcut, which leaves the menu and reaches the window.
//
// Only the state and its moves live here, without any drawing, so that they can be checked
// without a display; the menu bar reads the state to draw it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/menu_resource.h"
#include "platform/win_types.h"

namespace platform {

class MenuKeyboard {
public:
    enum class mode { idle, strip, popup };
    static constexpr int kNone = -1;

    struct outcome {
        bool used = false;  // the key belongs to the menu, not the window
        UINT command = 0;   // an item was chosen: post this identifier
    };

    // A key went down (or repeats); modifiers as kMod* of native_input.h.
    outcome keyDown(const std::vector<MenuEntry>& table, UINT virtualKey, unsigned modifiers);
    // A key went up; true if the menu used it.
    bool keyUp(const std::vector<MenuEntry>& table, UINT virtualKey);
    // Input other than a key (a mouse button): Alt held with it was a modifier.
    void otherInput() { altAlone_ = false; }
    // The pop-up was closed some other way (the mouse): the keyboard lets go.
    void reset();

    mode current() const { return mode_; }
    // The highlighted (strip) or open (pop-up) title, and the highlighted item of the open
    // pop-up; kNone when there is none.
    int popup() const { return mode_ == mode::idle ? kNone : popup_; }
    int item() const { return mode_ == mode::popup ? item_ : kNone; }

private:
    outcome inStrip(const std::vector<MenuEntry>& table, UINT virtualKey);
    outcome inPopup(const std::vector<MenuEntry>& table, UINT virtualKey);
    void open(const std::vector<MenuEntry>& table, int popup, bool last = false);

    mode mode_ = mode::idle;
    int popup_ = kNone;
    int item_ = kNone;
    bool altAlone_ = false;   // Alt is down and nothing else was pressed since
    bool fromStrip_ = false;  // the open pop-up was reached through the highlighted strip
};

// Where the access letter of a menu text falls in the text as shown (menuLabel), or npos.
std::size_t accessLetterOffset(const std::string& text);

}  // namespace platform
