// Menu 109 as the frame loads it: pop-ups, items, separators, identifiers and access keys.
#include "app/mesh_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "app/resource_ids.h"
#include "panels/mouse_and_keys.h"

namespace velmora {

using platform::MenuEntry;

namespace {

// The menu is fetched through LoadMenuA by its number, so registerMeshMenu has to run first for
// the lookup to find it.
TEST(MeshMenu, RegisteredAs109WithTheMenusInOrder) {
    registerMeshMenu();
    const std::vector<MenuEntry>* menu =
        platform::menuEntries(platform::LoadMenuA(nullptr, platform::MAKEINTRESOURCEA(109)));
    ASSERT_NE(menu, nullptr);

    struct row {
        const char* popup;
        std::vector<std::pair<const char*, int>> items;  // id 0: separator
    };
    // Texts are compared raw: "&" stands before the access key and a tab divides the label from
    // the shortcut, as in "Re&load\tF5". Moving, renaming or renumbering an entry in the menu
    // means changing the same row here.
    const row expected[] = {
        {"&File", {{"&Load model", 32771}, {"", 0}, {"E&xit", 105}}},
        {"&Edit", {{"&Flip Mesh", 32772}}},
        {"&Calculate", {{"Mesh &Curvatures", 32773}}},
        {"&View",
         {{"&Mesh", 32774},
          {"Face &Normals", 32775},
          {"&Vertex Normals", 32776},
          {"&Principal Curvatures", 32777},
          {"&Gauss Curvature", 32778},
          {"M&ean Curvature", 32779},
          {"&k1_k2 combination", 32780}}},
        {"&Tools",
         {{"&Weld Vertices", 32790},
          {"", 0},
          {"&Fit Model\tF", 32791},
          {"&Reset View\tR", 32792},
          {"", 0},
          {"&Save Image...\tCtrl+S", 32793},
          {"Re&load\tF5", 32794},
          {"", 0},
          {"&Analysis Panel", 32800},
          {"Continuous &K", 32801},
          {"Continuous &H", 32802},
          {"&Principal k1", 32803},
          {"Pri&ncipal k2", 32804},
          {"Continuous kma&x", 32805},
          {"Continuous k&min", 32806},
          {"Shape &Index", 32807},
          {"C&urvedness", 32808},
          {"Colour &Bar", 32809},
          {"", 0},
          {"Mouse an&d Keys", 32810}}},
        {"&Help", {{"&About ...", 104}}},
    };
    // Fatal on purpose: the loop indexes expected by the menu's own size, so an extra pop-up would
    // read past the table. The check on children.size() below does the same for the items.
    ASSERT_EQ(menu->size(), std::size(expected));
    for (std::size_t p = 0; p < menu->size(); ++p) {
        const MenuEntry& popup = (*menu)[p];
        SCOPED_TRACE(expected[p].popup);
        EXPECT_EQ(popup.kind, MenuEntry::Kind::popup);
        EXPECT_EQ(popup.text, expected[p].popup);
        ASSERT_EQ(popup.children.size(), expected[p].items.size());
        for (std::size_t i = 0; i < popup.children.size(); ++i) {
            const MenuEntry& item = popup.children[i];
            const auto& [text, id] = expected[p].items[i];
            SCOPED_TRACE(text);
            // A separator row such as {"", 0} is also held to an empty text and id 0 by the two
            // checks that follow.
            EXPECT_EQ(item.kind, id == 0 ? MenuEntry::Kind::separator : MenuEntry::Kind::item);
            EXPECT_EQ(item.text, text);
            EXPECT_EQ(item.id, static_cast<platform::UINT>(id));
        }
    }
}

// The recent files close the Tools pop-up, numbered from 1, an "&" of a name shown as itself.
TEST(MeshMenu, RecentFilesEndTheToolsPopUp) {
    // Tools has 20 fixed entries, at 0 to 19, so two files give 20 + 1 separator + 2 = 23 and the
    // files sit at 21 and 22.
    const std::vector<MenuEntry> menu = meshMenuTable({"/data/a.obj", "/data/R&D/b.ply"});
    const std::vector<MenuEntry>& tools = menu[4].children;
    ASSERT_EQ(tools.size(), 23u);
    EXPECT_EQ(tools[20].kind, MenuEntry::Kind::separator);
    EXPECT_EQ(tools[21].text, "&1 /data/a.obj");
    // Files take consecutive ids from 32795. Reload has 32794 and Analysis Panel 32800, which
    // leaves room for five, 32795 to 32799.
    EXPECT_EQ(tools[21].id, 32795u);
    // Read through menuLabel, since the raw text also carries the access key mark; the "&" of
    // "R&D" has to come through as a single character.
    EXPECT_EQ(platform::menuLabel(tools[22].text), "2 /data/R&D/b.ply");
    EXPECT_EQ(platform::menuAccessKey(tools[22].text), '2');
    EXPECT_EQ(tools[22].id, 32796u);
    EXPECT_EQ(platform::menuShortcut(tools[5].text), "Ctrl+S");
    EXPECT_EQ(platform::menuLabel(tools[5].text), "Save Image...");
}

// An access key chooses one item: with five recent files the Tools pop-up still has no key
// twice (letters in either case count as one).
TEST(MeshMenu, ToolsAccessKeysAreUnique) {
    const std::vector<MenuEntry> menu =
        meshMenuTable({"/a.obj", "/b.obj", "/c.obj", "/d.obj", "/e.obj"});
    // Maps each lower-case key to the text that claimed it first, so a clash can name both items.
    std::map<char, std::string> seen;
    for (const MenuEntry& item : menu[4].children) {
        if (item.kind != MenuEntry::Kind::item)
            continue;
        const char key = static_cast<char>(std::tolower(platform::menuAccessKey(item.text)));
        ASSERT_NE(key, 0) << item.text;
        // emplace leaves an existing entry alone and returns false in second, so seen[key] in the
        // message is still the earlier item.
        EXPECT_TRUE(seen.emplace(key, item.text).second)
            << item.text << " and " << seen[key] << " share '" << key << "'";
    }
}

// Tools > Mouse and Keys leaves out no key a menu item names as its shortcut.
TEST(MeshMenu, MouseAndKeysListsEveryMenuShortcut) {
    std::vector<std::string> listed;
    for (const inputHelpRow& row : mouseAndKeysRows())
        listed.emplace_back(row.input);
    // Counts the shortcuts met, so that the test cannot pass merely because menuShortcut found
    // none.
    int shortcuts = 0;
    for (const MenuEntry& popup : meshMenuTable()) {
        for (const MenuEntry& item : popup.children) {
            const std::string key = platform::menuShortcut(item.text);
            if (key.empty())
                continue;
            ++shortcuts;
            // The match is on the whole string: a menu text ending in "\tCtrl+S" needs a help row
            // whose input is exactly "Ctrl+S".
            EXPECT_NE(std::find(listed.begin(), listed.end(), key), listed.end()) << item.text;
        }
    }
    EXPECT_GT(shortcuts, 0);
}

}  // namespace

}  // namespace velmora
