// Korvalis: the coding assistant's page. The daily limit is the rule's to enforce; the page only shows
// how many requests are left and offers all five.
#include <algorithm>
#include <string>

#include "course/assistant.h"
#include "pages/coursework.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "sim/state.h"
#include "store/text.h"

namespace korvalis {

void drawAssistantPage() {
    addItem(N_("Помощник"), N_("Осталось запросов   ") + std::to_string(std::max(5 - game.assistantUsed, 0)), nullptr, kTeal);
    for (int k = 0; k < 5; ++k)
        addItem(kAssistantRequests[k].label, kAssistantRequests[k].subtitle, [k] { askAssistant(k, ui.pages.taskIndex); }, kCream);
}

}  // namespace korvalis
