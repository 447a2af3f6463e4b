// Korvalis: what the drawn room tells of itself.
//
// The objects and their menus are the table of pages/room_table.h; the drawing lives in roomScreen
// (screens.h). What is declared here is what the last drawn frame showed.
#pragma once

#include "pages/room_table.h"

namespace korvalis {

// The objects that showed as active (title over the marker) in the last drawn room, bit i for object i.
unsigned roomObjectsLit();
// Where the toast stands in the room: just under the top band, which grows with the text size.
int roomToastY();

}  // namespace korvalis
