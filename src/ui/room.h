// Korvalis: the room's clickable objects and where their menus open.
//
// The drawing lives in roomScreen (pages.h); what is declared here has no window and is shared with the
// tests and the diagnostic modes, which open objects and check where their menus land.
#pragma once

#include <vector>

#include "pages/model.h"

namespace korvalis {

struct RoomMenuItem {
    const char* label;
    Action action;
};

// One clickable object of the room picture. Rectangle and marker are in picture units (1280 x 720),
// mapped to the canvas through the cover scale.
struct RoomObject {
    int x, y, w, h;
    int mx, my;
    const char* title;
    std::vector<RoomMenuItem> items;
};

// The seven objects in table order (also their keyboard order), built on first use.
const std::vector<RoomObject>& roomObjects();

// The menu's top-left corner for an anchor in canvas units: x kept inside 16..952, and y lifted so that
// the frame of `itemCount` items ends at 700 at most, but never higher than 92 unless the items force it.
struct MenuCorner {
    int x, y;
};
MenuCorner objectMenuCorner(float anchorX, float anchorY, int itemCount);

// Opens object `index`'s menu with its corner at the anchor (what a click or Enter on the object does).
void openRoomObject(int index, float anchorX, float anchorY);
MenuCorner roomMenuCorner();  // the corner of the last opened menu
// The objects that showed as active (title over the marker) in the last drawn room, bit i for object i.
unsigned roomObjectsLit();

}  // namespace korvalis
