// Korvalis: the card over the room on the first new game ever: what wins the month, what the markers
// are, where the day plan lives and which keys work.
//
// It belongs to the dialog layer like the confirmation (its title is the dialog message, which keeps the
// room inert below it). It is shown only in play, never in the demo or a diagnostic mode, and once closed
// its mark in the data folder keeps it away for good.
#pragma once

namespace korvalis {

// After a new main game was started from the menu: opens the card unless the mark is already there.
// "Понятно", Enter or Esc: the card closes and the mark is written.
void closeFirstHint();
// The card itself, drawn by the dialog layer while app.hintShown is set.
void drawFirstHint();

}  // namespace korvalis
