/*
 * Holds the help list as one fixed table. The order is part of the data: a row with an empty
 * action starts a group, so a row's place decides the heading it stands under.
 */
#include "panels/mouse_and_keys.h"

namespace velmora {

const std::vector<inputHelpRow>& mouseAndKeysRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and asking again makes no new copy.
    static const std::vector<inputHelpRow> rows = {
        {"In the view", ""},
        {"Left drag", "turns the model"},
        {"Right drag", "pans"},
        {"Wheel", "dollies towards or away from the model"},
        {"Ctrl+click", "picks the vertex under the pointer"},
        {"Drop a file", "loads it"},
        {"Keys", ""},
        {"F", "fits the model to the view"},
        {"R", "resets the view to where the load left it"},
        {"F5", "reloads the model's file"},
        {"Ctrl+S", "saves the view as a PNG image"},
        {"Escape", "cancels a long load or fit, closes a menu or box"},
        {"Menus", ""},
        {"Alt or F10", "highlights the menu bar; again leaves it"},
        {"Alt+letter", "opens the menu with that underlined letter"},
        {"Left, Right", "move between menus"},
        {"Up, Down", "move over the items of an open menu"},
        {"Enter or letter", "chooses the item"},
        {"Boxes", ""},
        {"Enter", "presses the default button (OK, Open)"},
        {"Escape", "cancels the box"},
    };
    return rows;
}

}  // namespace velmora
