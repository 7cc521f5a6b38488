// Menu 109 as the frame loads it: pop-ups, items, separators, identifiers and access keys.
#include "app/mesh_menu.h"

#include <gtest/gtest.h>

#include "app/resource_ids.h"

using platform::MenuEntry;

namespace {

TEST(MeshMenu, RegisteredAs109WithTheMenusInOrder) {
    registerMeshMenu();
    const std::vector<MenuEntry>* menu =
        platform::menuEntries(platform::LoadMenuA(nullptr, platform::MAKEINTRESOURCEA(109)));
    ASSERT_NE(menu, nullptr);

    struct row {
        const char* popup;
        std::vector<std::pair<const char*, int>> items;  // id 0: separator
    };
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
          {"Analysis &Panel", 32800},
          {"Continuous &K", 32801},
          {"Continuous &H", 32802},
          {"Continuous k&1", 32803},
          {"Continuous k&2", 32804},
          {"Continuous k&max", 32805},
          {"Continuous kmi&n", 32806},
          {"&Shape Index", 32807},
          {"C&urvedness", 32808},
          {"", 0},
          {"Colour &Bar", 32809}}},
        {"&Help", {{"&About ...", 104}}},
    };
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
            EXPECT_EQ(item.kind, id == 0 ? MenuEntry::Kind::separator : MenuEntry::Kind::item);
            EXPECT_EQ(item.text, text);
            EXPECT_EQ(item.id, static_cast<platform::UINT>(id));
        }
    }
}

}  // namespace
