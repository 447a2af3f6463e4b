// Korvalis: the room's objects, one row each, beside the page table.
//
// A row says everything about an object but how it is drawn: where it lies in the room picture, where its
// marker stands, its title, and its menu, each item with its id, its text and its action. The room screen
// (ui/room.cpp) draws the table; the self-check, the preview and the tests open objects and run their items
// with no window. Adding an object or an item is a row here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/model.h"
#include "sim/page.h"

namespace korvalis {

struct RoomMenuItem {
    std::string id;     // what the item is, whatever it says (the focus and the scripts find it by this)
    std::string label;  // what it says
    Action action;
    std::string (*labelNow)() = nullptr;  // a text that follows the game, in place of `label`
};

// One clickable object of the room picture. Rectangle and marker are in picture units (1280 x 720),
// mapped to the canvas through the cover scale.
struct RoomObject {
    const char* id;
    int x, y, w, h;
    int mx, my;
    const char* title;
    std::vector<RoomMenuItem> items;
};

// The seven objects in table order (also their keyboard order), built on first use.
const std::vector<RoomObject>& roomObjects();
int roomObjectIndex(std::string_view id);  // -1 when no object has that id
std::string computerItemId(Page page);      // the id of the computer's item that opens `page`
std::string roomItemLabel(const RoomMenuItem& item);  // `labelNow`, else `label`

// The menu's top-left corner for an anchor in canvas units: x kept inside 16..952, and y lifted so that
// the frame of `itemCount` items ends at 700 at most, but never higher than 92 unless the items force it.
struct MenuCorner {
    int x, y;
};
MenuCorner objectMenuCorner(float anchorX, float anchorY, int itemCount);

// Opens object `index`'s menu with its corner at the anchor (what a click or Enter on the object does).
void openRoomObject(int index, float anchorX, float anchorY);
MenuCorner roomMenuCorner();  // the corner of the last opened menu
// What choosing item `item` of object `object`'s open menu does: the menu closes and the item runs. A
// question the item asks (a sleep the student would not survive) is asked over the open menu: cancelling
// it leaves the menu as it was, confirming closes it and goes on. Nothing for an item that does not exist.
Action roomMenuChoice(int object, int item);

}  // namespace korvalis
