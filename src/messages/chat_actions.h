// Korvalis: what the player can say in the chat, and what comes back.
#pragma once

#include <string>

namespace korvalis {

bool phraseAvailable(int phrase);
std::string phraseLabel(int phrase);
std::string thanksTarget();
void chatAction(int phrase);  // 1..6 a phrase, 0 refresh

}  // namespace korvalis
