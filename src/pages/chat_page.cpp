// Korvalis: the chat composer's send.
#include "pages/chat_page.h"

#include "messages/chat.h"
#include "messages/chat_actions.h"
#include "pages/interface.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"

namespace korvalis {

void sendSelected() {
    const int phrase = ui.chat.selectedPhrase;
    // The range test runs first, so phraseAvailable only sees 1 to 6; a refused send keeps the
    // selection, scroll and list as they were.
    if (phrase < 1 || phrase > 6 || !phraseAvailable(phrase) || game.minute < game.offlineUntil) return;
    chatAction(phrase);
    ui.chat.selectedPhrase = 0;
    markChatSeen();
    // At scroll 0 placeChatBubbles starts from the newest bubble.
    ui.chat.chatScroll = 0;
    ui.chat.phraseListOpen = false;
    uiHooks().clearFocus();
}

}  // namespace korvalis
