// Win32 virtual key codes of GLFW keys: the runs (letters, digits, function keys, keypad
// digits), their ends, the keys looked up one by one, and keys with no virtual key.
#include "platform/glfw_key_table.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

// A virtualKey of 0 stands for a key that has no Win32 code.
struct KeyCase {
    const char* name;
    int glfw;
    unsigned virtualKey;
};

// Runs are checked at their ends, where an offset mistake shows: F1 is 0x70, so F10 is 0x70 + 9 =
// 0x79 and F24 is 0x70 + 23 = 0x87. F25 follows F24 directly in GLFW, so the run has to stop there
// and give 0. GLFW_KEY_UNKNOWN is -1, so the lookup must also cope with a negative key.
// GLFW_KEY_LAST equals GLFW_KEY_MENU, which makes the last row the first value beyond the table.
TEST(GlfwKeyTable, MapsKeysToWin32VirtualKeys) {
    const KeyCase cases[] = {
        {"A", GLFW_KEY_A, 'A'},
        {"Z", GLFW_KEY_Z, 'Z'},
        {"0", GLFW_KEY_0, '0'},
        {"9", GLFW_KEY_9, '9'},
        {"F1", GLFW_KEY_F1, 0x70},
        {"F10", GLFW_KEY_F10, 0x79},
        {"F24", GLFW_KEY_F24, 0x87},
        {"keypad 0", GLFW_KEY_KP_0, 0x60},
        {"keypad 9", GLFW_KEY_KP_9, 0x69},
        {"space (first in the table)", GLFW_KEY_SPACE, 0x20},
        {"apostrophe", GLFW_KEY_APOSTROPHE, 0xDE},
        {"grave accent", GLFW_KEY_GRAVE_ACCENT, 0xC0},
        {"escape", GLFW_KEY_ESCAPE, 0x1B},
        {"enter", GLFW_KEY_ENTER, 0x0D},
        {"keypad enter is enter", GLFW_KEY_KP_ENTER, 0x0D},
        {"left arrow", GLFW_KEY_LEFT, 0x25},
        {"down arrow", GLFW_KEY_DOWN, 0x28},
        {"end", GLFW_KEY_END, 0x23},
        {"pause", GLFW_KEY_PAUSE, 0x13},
        {"keypad add", GLFW_KEY_KP_ADD, 0x6B},
        {"left shift", GLFW_KEY_LEFT_SHIFT, 0x10},
        {"right shift", GLFW_KEY_RIGHT_SHIFT, 0x10},
        {"right control", GLFW_KEY_RIGHT_CONTROL, 0x11},
        {"left alt", GLFW_KEY_LEFT_ALT, 0x12},
        {"right super", GLFW_KEY_RIGHT_SUPER, 0x5C},
        {"menu (last in the table)", GLFW_KEY_MENU, 0x5D},
        {"unknown", GLFW_KEY_UNKNOWN, 0},
        {"F25 (no virtual key)", GLFW_KEY_F25, 0},
        {"keypad equal (no virtual key)", GLFW_KEY_KP_EQUAL, 0},
        {"world 1 (between runs)", GLFW_KEY_WORLD_1, 0},
        {"between the table's entries", GLFW_KEY_PAUSE + 1, 0},
        {"past the last key", GLFW_KEY_LAST + 1, 0},
    };
    for (const KeyCase& c : cases) {
        // The trace adds the row's name to a failure, since the compared numbers alone don't tell
        // which key was meant.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::virtualKeyFromGlfw(c.glfw), c.virtualKey);
    }
}

}  // namespace
