// Korvalis: what the chat page keeps while the run lasts; never saved.
#pragma once

namespace korvalis {

struct ChatView {
    int chatScroll = 0;      // course lines moved up from the newest
    int selectedPhrase = 0;  // ChatPhrase 1..6, 0 none
    bool phraseListOpen = false;
};

// The composer's send: runs the selected phrase when offered and online, then resets the composer.
void sendSelected();

}  // namespace korvalis
