// Korvalis: what the player can say in the chat, and what comes back.
#pragma once

#include <string>

namespace korvalis {

// Screen state of the chat page: not saved, lives for the run.
struct ChatView {
    int chatScroll = 0;      // course lines moved up from the newest
    int selectedPhrase = 0;  // ChatPhrase 1..6, 0 none
    bool phraseListOpen = false;
};
extern ChatView chatView;

bool phraseAvailable(int phrase);
std::string phraseLabel(int phrase);
std::string thanksTarget();
void chatAction(int phrase);  // 1..6 a phrase, 0 refresh
// The composer's send: runs the selected phrase when offered and online, then resets the composer.
void sendSelected();

}  // namespace korvalis
