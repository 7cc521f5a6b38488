/*
 * Drives the menu's keyboard state machine with key presses and releases and checks where it ends
 * up: idle, in the strip of titles, or in an open pop-up. A fixed menu table is passed to each key
 * call, since the machine is given the entries with the key. Most behaviour is covered by rows of
 * key sequences that a helper plays into a fresh machine, comparing mode, pop-up, item and chosen
 * command. The remaining tests call the machine directly to check whether it claims a key or
 * leaves it to the window, and where the access letter falls in a shown title.
 */
#include "platform/menu_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native_input.h"

namespace {

using platform::MenuEntry;
using platform::MenuKeyboard;
using mode = MenuKeyboard::mode;

MenuEntry item(const char* text, platform::UINT id) {
    return {MenuEntry::Kind::item, text, id, {}};
}
MenuEntry separator() {
    return {MenuEntry::Kind::separator, "", 0, {}};
}
// A pop-up carries id 0, as a separator does; only items have a command to report.
MenuEntry popup(const char* text, std::vector<MenuEntry> items) {
    return {MenuEntry::Kind::popup, text, 0, std::move(items)};
}

// A separator at both ends of a list, two items sharing a letter, an empty pop-up.
const std::vector<MenuEntry>& table() {
    // Expected positions count from 0 and include separators. In File, Load is 0 and Exit is 2; in
    // View, More is 2 and the separator is 3; Empty is pop-up 2 and Help is 3.
    static const std::vector<MenuEntry> t = {
        popup("&File", {item("&Load", 11), separator(), item("E&xit", 12)}),
        popup("&View", {item("&Mesh", 21), item("&Normals", 22), item("&More", 23), separator()}),
        popup("&Empty", {}),
        popup("&Help", {item("&About", 41)}),
    };
    return t;
}

constexpr platform::UINT kAlt = 0x12;
constexpr platform::UINT kEnter = 0x0D;
constexpr platform::UINT kEscape = 0x1B;
constexpr platform::UINT kLeft = 0x25;
constexpr platform::UINT kUp = 0x26;
constexpr platform::UINT kRight = 0x27;
constexpr platform::UINT kDown = 0x28;
constexpr platform::UINT kF10 = 0x79;

// "A" down and up alone: Alt pressed and released.
struct key {
    platform::UINT vk;
    unsigned modifiers = 0;
    // When set, run() plays a press and release of Alt and ignores the other two fields.
    bool altTap = false;
};
const key altTap{kAlt, 0, true};
// Letters are given in upper case because the virtual key code of a letter is its capital's ASCII
// code. No Alt press is played before it; only the modifier says that Alt is held.
key alt(char letter) {
    return {static_cast<platform::UINT>(letter), platform::kModAlt};
}
key ctrl(char letter) {
    return {static_cast<platform::UINT>(letter), platform::kModControl};
}
key plain(platform::UINT vk) {
    return {vk};
}

// The expected or actual end state. kNone in popup or item means that nothing is open or
// highlighted, and command 0 that nothing was chosen.
struct result {
    mode m;
    int popup;
    int item;
    platform::UINT command;  // of the last key
};

// Plays the keys into a new machine, releasing one before the next is pressed. The command is
// overwritten by each key, so only a choice made by the last key is reported.
result run(const std::vector<key>& keys) {
    MenuKeyboard kb;
    platform::UINT command = 0;
    for (const key& k : keys) {
        if (k.altTap) {
            // The press alone does not enter the strip; the release that follows with no key in
            // between does.
            kb.keyDown(table(), kAlt, platform::kModAlt);
            kb.keyUp(table(), kAlt);
            command = 0;
            continue;
        }
        command = kb.keyDown(table(), k.vk, k.modifiers).command;
        kb.keyUp(table(), k.vk);
    }
    return {kb.current(), kb.popup(), kb.item(), command};
}

// Some rows traced: from Mesh (0) in View, Down goes to 1, then 2, then past the separator at 3
// back to 0. The letter M is shared by Mesh and More, so it moves 0 to 2 and then to 0 without
// choosing; X belongs to one item in File and chooses it at once. Escape depends on how the pop-up
// was reached: through the strip it returns there, after Alt+letter it goes straight to idle, and
// switching pop-ups with Left or Right does not change that.
TEST(MenuKeyboard, KeySequences) {
    const int none = MenuKeyboard::kNone;
    const struct {
        const char* what;
        std::vector<key> keys;
        result expected;
    } cases[] = {
        {"Alt alone enters the strip", {altTap}, {mode::strip, 0, none, 0}},
        {"Alt again leaves it", {altTap, altTap}, {mode::idle, none, none, 0}},
        {"F10 enters, F10 leaves", {plain(kF10)}, {mode::strip, 0, none, 0}},
        {"F10 twice", {plain(kF10), plain(kF10)}, {mode::idle, none, none, 0}},
        {"Left wraps in the strip", {altTap, plain(kLeft)}, {mode::strip, 3, none, 0}},
        {"Down opens the highlighted pop-up",
         {altTap, plain(kRight), plain(kDown)},
         {mode::popup, 1, 0, 0}},
        {"Up opens it at the last item", {altTap, plain(kUp)}, {mode::popup, 0, 2, 0}},
        {"a title letter in the strip opens it", {altTap, plain('H')}, {mode::popup, 3, 0, 0}},
        {"Alt+letter opens a pop-up", {alt('V')}, {mode::popup, 1, 0, 0}},
        {"Down skips a separator", {alt('F'), plain(kDown)}, {mode::popup, 0, 2, 0}},
        {"Down wraps past a trailing separator",
         {alt('V'), plain(kDown), plain(kDown), plain(kDown)},
         {mode::popup, 1, 0, 0}},
        {"Up wraps", {alt('V'), plain(kUp)}, {mode::popup, 1, 2, 0}},
        {"Right switches pop-ups", {alt('F'), plain(kRight)}, {mode::popup, 1, 0, 0}},
        {"into an empty pop-up", {alt('V'), plain(kRight)}, {mode::popup, 2, none, 0}},
        {"Enter in an empty pop-up does nothing",
         {alt('E'), plain(kEnter)},
         {mode::popup, 2, none, 0}},
        {"Left wraps over pop-ups", {alt('F'), plain(kLeft)}, {mode::popup, 3, 0, 0}},
        {"Enter chooses the highlighted item",
         {alt('F'), plain(kDown), plain(kEnter)},
         {mode::idle, none, none, 12}},
        {"an item's letter chooses it", {alt('F'), plain('X')}, {mode::idle, none, none, 12}},
        {"a shared letter moves the highlight", {alt('V'), plain('M')}, {mode::popup, 1, 2, 0}},
        {"and round again", {alt('V'), plain('M'), plain('M')}, {mode::popup, 1, 0, 0}},
        {"a letter no item has", {alt('V'), plain('Q')}, {mode::popup, 1, 0, 0}},
        {"Escape goes back to the strip it came through",
         {altTap, plain(kRight), plain(kDown), plain(kEscape)},
         {mode::strip, 1, none, 0}},
        {"also after switching pop-ups",
         {altTap, plain(kDown), plain(kRight), plain(kEscape)},
         {mode::strip, 1, none, 0}},
        {"and out",
         {altTap, plain(kDown), plain(kEscape), plain(kEscape)},
         {mode::idle, none, none, 0}},
        {"Escape closes a pop-up opened with Alt+letter at once",
         {alt('V'), plain(kEscape)},
         {mode::idle, none, none, 0}},
        {"even after switching pop-ups",
         {alt('V'), plain(kLeft), plain(kEscape)},
         {mode::idle, none, none, 0}},
        {"a Ctrl shortcut leaves the strip", {altTap, ctrl('S')}, {mode::idle, none, none, 0}},
        {"and an open pop-up", {alt('H'), ctrl('S')}, {mode::idle, none, none, 0}},
        {"Alt closes an open pop-up", {alt('V'), altTap}, {mode::idle, none, none, 0}},
        {"keys pass by while idle", {plain(kDown), plain('F')}, {mode::idle, none, none, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const result r = run(c.keys);
        // The fields are compared one by one so that a failure shows which of them differs.
        EXPECT_EQ(r.m, c.expected.m);
        EXPECT_EQ(r.popup, c.expected.popup);
        EXPECT_EQ(r.item, c.expected.item);
        EXPECT_EQ(r.command, c.expected.command);
    }
}

// Alt pressed, a letter with it, Alt released: the letter opened a pop-up and the release
// must not close it again; Alt held down with a mouse click (another key in between) neither.
TEST(MenuKeyboard, AltUsedAsAModifierIsNoTap) {
    MenuKeyboard kb;
    // The Alt press is not claimed, because only its release can tell a tap from a modifier.
    EXPECT_FALSE(kb.keyDown(table(), kAlt, platform::kModAlt).used);
    EXPECT_TRUE(kb.keyDown(table(), 'V', platform::kModAlt).used);
    kb.keyUp(table(), 'V');
    kb.keyUp(table(), kAlt);
    EXPECT_EQ(kb.current(), mode::popup);
    EXPECT_EQ(kb.popup(), 1);

    MenuKeyboard idle;
    idle.keyDown(table(), kAlt, platform::kModAlt);
    // No title has the letter Q, so the key is left to the window. It still cancels the tap, and
    // the Alt release below neither enters the strip nor is claimed.
    EXPECT_FALSE(idle.keyDown(table(), 'Q', platform::kModAlt).used);
    EXPECT_FALSE(idle.keyUp(table(), kAlt));
    EXPECT_EQ(idle.current(), mode::idle);
}

TEST(MenuKeyboard, WhileActiveEveryKeyIsTheMenus) {
    MenuKeyboard kb;
    EXPECT_FALSE(kb.keyDown(table(), 'Z', 0).used);
    kb.keyDown(table(), kF10, 0);
    // No title has the letter Z either, but an active menu claims the key and its release, so the
    // window sees neither half.
    EXPECT_TRUE(kb.keyDown(table(), 'Z', 0).used);
    EXPECT_TRUE(kb.keyUp(table(), 'Z'));
    // Ctrl itself and a Ctrl shortcut are the window's.
    EXPECT_FALSE(kb.keyDown(table(), 0x11, 0).used);
    EXPECT_FALSE(kb.keyDown(table(), 'S', platform::kModControl).used);
    EXPECT_FALSE(kb.keyUp(table(), 'S'));
    // Ctrl+S has left the strip, so F10 enters it again and reset() has an active state to clear.
    kb.keyDown(table(), kF10, 0);
    kb.reset();
    EXPECT_EQ(kb.current(), mode::idle);
    EXPECT_FALSE(kb.keyDown(table(), 'Z', 0).used);
}

// Offsets count characters of the text as shown, where "&&" is one character and a single "&"
// none. In "A&B Copy" the C is therefore at 4, though it is at 6 in the source text. A text
// without a marked letter gives npos.
TEST(MenuKeyboard, AccessLetterOffsetInTheShownText) {
    EXPECT_EQ(platform::accessLetterOffset("&File"), 0u);
    EXPECT_EQ(platform::accessLetterOffset("E&xit"), 1u);
    EXPECT_EQ(platform::accessLetterOffset("A&&B &Copy"), 4u);  // shown "A&B Copy"
    EXPECT_EQ(platform::accessLetterOffset("Plain"), std::string::npos);
    EXPECT_EQ(platform::accessLetterOffset("Tom && Jerry"), std::string::npos);
}

}  // namespace
