// Korvalis: the course chat page, drawn inside the computer screen's window.
#pragma once

#include "pages/chat_layout.h"

namespace korvalis {

// Draws the chat page (header, bubbles, composer, phrase list) and registers its controls for this frame.
void compose();

// The bubbles as the page draws them now, measured with the game's fonts; rebuilt when the day, the log
// or the game changes.
const ChatLayout& currentChatLayout();

}  // namespace korvalis
