/*
 * Translates a GLFW key code in two steps. Keys in consecutive runs, such as letters and function
 * keys, are computed from their distance to the start of the run; the others are found by binary
 * search in a sorted table. Both tables are compile-time constants, and a key in neither gives 0,
 * which onKey takes as nothing to pass on to the window.
 */
#include "platform/glfw_key_table.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Several GLFW keys may share a virtual key: left and right Shift both give 0x10, so the table
// cannot be reversed without losing the side.
struct KeyPair {
    int glfw;
    unsigned virtualKey;
};

// Every key outside the letter, digit, function-key and keypad-digit runs, by GLFW code.
constexpr std::array kKeys{
    KeyPair{GLFW_KEY_SPACE, 0x20},         KeyPair{GLFW_KEY_APOSTROPHE, 0xDE},  // VK_OEM_7
    KeyPair{GLFW_KEY_COMMA, 0xBC},                                              // VK_OEM_COMMA
    KeyPair{GLFW_KEY_MINUS, 0xBD},                                              // VK_OEM_MINUS
    KeyPair{GLFW_KEY_PERIOD, 0xBE},                                             // VK_OEM_PERIOD
    KeyPair{GLFW_KEY_SLASH, 0xBF},                                              // VK_OEM_2
    KeyPair{GLFW_KEY_SEMICOLON, 0xBA},                                          // VK_OEM_1
    KeyPair{GLFW_KEY_EQUAL, 0xBB},                                              // VK_OEM_PLUS
    KeyPair{GLFW_KEY_LEFT_BRACKET, 0xDB},  KeyPair{GLFW_KEY_BACKSLASH, 0xDC},
    KeyPair{GLFW_KEY_RIGHT_BRACKET, 0xDD}, KeyPair{GLFW_KEY_GRAVE_ACCENT, 0xC0},
    KeyPair{GLFW_KEY_ESCAPE, 0x1B},        KeyPair{GLFW_KEY_ENTER, 0x0D},
    KeyPair{GLFW_KEY_TAB, 0x09},           KeyPair{GLFW_KEY_BACKSPACE, 0x08},
    KeyPair{GLFW_KEY_INSERT, 0x2D},        KeyPair{GLFW_KEY_DELETE, 0x2E},
    KeyPair{GLFW_KEY_RIGHT, 0x27},         KeyPair{GLFW_KEY_LEFT, 0x25},
    KeyPair{GLFW_KEY_DOWN, 0x28},          KeyPair{GLFW_KEY_UP, 0x26},
    KeyPair{GLFW_KEY_PAGE_UP, 0x21},       KeyPair{GLFW_KEY_PAGE_DOWN, 0x22},
    KeyPair{GLFW_KEY_HOME, 0x24},          KeyPair{GLFW_KEY_END, 0x23},
    KeyPair{GLFW_KEY_CAPS_LOCK, 0x14},     KeyPair{GLFW_KEY_SCROLL_LOCK, 0x91},
    KeyPair{GLFW_KEY_NUM_LOCK, 0x90},      KeyPair{GLFW_KEY_PRINT_SCREEN, 0x2C},
    KeyPair{GLFW_KEY_PAUSE, 0x13},         KeyPair{GLFW_KEY_KP_DECIMAL, 0x6E},
    KeyPair{GLFW_KEY_KP_DIVIDE, 0x6F},     KeyPair{GLFW_KEY_KP_MULTIPLY, 0x6A},
    KeyPair{GLFW_KEY_KP_SUBTRACT, 0x6D},   KeyPair{GLFW_KEY_KP_ADD, 0x6B},
    KeyPair{GLFW_KEY_KP_ENTER, 0x0D},  // the same key as Enter, as on Windows
    KeyPair{GLFW_KEY_LEFT_SHIFT, 0x10},    KeyPair{GLFW_KEY_LEFT_CONTROL, 0x11},
    KeyPair{GLFW_KEY_LEFT_ALT, 0x12},      KeyPair{GLFW_KEY_LEFT_SUPER, 0x5B},
    KeyPair{GLFW_KEY_RIGHT_SHIFT, 0x10},   KeyPair{GLFW_KEY_RIGHT_CONTROL, 0x11},
    KeyPair{GLFW_KEY_RIGHT_ALT, 0x12},     KeyPair{GLFW_KEY_RIGHT_SUPER, 0x5C},
    KeyPair{GLFW_KEY_MENU, 0x5D},
};

// Looks at the GLFW code alone, which lets the search use a probe whose virtual key is a dummy 0.
constexpr bool byGlfwKey(const KeyPair& a, const KeyPair& b) {
    return a.glfw < b.glfw;
}

// An entry added out of order would make lower_bound miss keys at run time; this stops the build
// instead.
static_assert(std::is_sorted(kKeys.begin(), kKeys.end(), byGlfwKey),
              "the key table is searched by halving: keep it sorted by GLFW code");

// A run of GLFW keys whose virtual key codes run in step from `firstVirtualKey`.
struct KeyRun {
    int first;
    // Inclusive: the key with this code still belongs to the run.
    int last;
    unsigned firstVirtualKey;
};

// The runs do not overlap, so their order here does not affect the result.
constexpr std::array kRuns{
    KeyRun{GLFW_KEY_A, GLFW_KEY_Z, 'A'}, KeyRun{GLFW_KEY_0, GLFW_KEY_9, '0'},
    KeyRun{GLFW_KEY_F1, GLFW_KEY_F24, 0x70},     // VK_F1
    KeyRun{GLFW_KEY_KP_0, GLFW_KEY_KP_9, 0x60},  // VK_NUMPAD0
};

}  // namespace

unsigned virtualKeyFromGlfw(int key) {
    for (const KeyRun& r : kRuns) {
        if (key >= r.first && key <= r.last) {
            // GLFW_KEY_F5 is 4 past GLFW_KEY_F1, so it gives 0x70 + 4 = 0x74; GLFW_KEY_KP_3 gives
            // 0x60 + 3 = 0x63.
            return r.firstVirtualKey + static_cast<unsigned>(key - r.first);
        }
    }
    // lower_bound yields the first entry not below the key, which may be a different key or the
    // end, so both are checked. GLFW_KEY_F25 lies just past its run, lands on GLFW_KEY_KP_DECIMAL
    // and gives 0, as does GLFW_KEY_UNKNOWN (-1), which lands on the first entry.
    const auto it = std::lower_bound(kKeys.begin(), kKeys.end(), KeyPair{key, 0}, byGlfwKey);
    return it != kKeys.end() && it->glfw == key ? it->virtualKey : 0;
}

}  // namespace platform
