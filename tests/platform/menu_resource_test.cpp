/*
 * Checks how menu texts are split into a shown label and an access key, and that a menu table
 * registered under a number can be loaded and read back through its handle.
 */
#include "platform/menu_resource.h"

#include <gtest/gtest.h>

using namespace platform;

// The key is given in upper case whatever the text holds. "&&" shows one "&" and marks nothing,
// and a trailing "&" disappears; both give key 0.
TEST(MenuResource, AccessMarkersAreHiddenAndGiveTheKey) {
    struct Row {
        const char* text;
        const char* label;
        char key;
    };
    const Row rows[] = {{"&File", "File", 'F'},
                        {"E&xit", "Exit", 'X'},
                        {"&k1_k2 combination", "k1_k2 combination", 'K'},
                        {"&About ...", "About ...", 'A'},
                        {"Fish && Chips", "Fish & Chips", 0},
                        {"Plain", "Plain", 0},
                        {"Trailing&", "Trailing", 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(menuLabel(r.text), r.label);
        EXPECT_EQ(menuAccessKey(r.text), r.key);
    }
}

TEST(MenuResource, RegisteredTablesLoadByNumber) {
    registerMenuResource(4242, {MenuEntry{MenuEntry::Kind::popup,
                                          "&File",
                                          0,
                                          {MenuEntry{MenuEntry::Kind::item, "E&xit", 105, {}}}}});
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(4242));
    ASSERT_NE(menu, nullptr);
    const std::vector<MenuEntry>* entries = menuEntries(menu);
    ASSERT_NE(entries, nullptr);
    // The size is asserted, not just expected, because the next check indexes the first entry.
    ASSERT_EQ(entries->size(), 1U);
    EXPECT_EQ((*entries)[0].children.at(0).id, 105U);
    // A number that was never registered loads as null.
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(4243)), nullptr);
}
