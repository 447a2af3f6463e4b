// Korvalis: the badge collection. Unlocked badges come first so the player sees progress at the top; the
// seven secret ones keep their names hidden until earned.
#include <cstdint>

#include "pages/interface.h"
#include "pages/model.h"
#include "pages/rows.h"
#include "sim/content.h"
#include "sim/state.h"
#include "store/text.h"

namespace korvalis {

void buildAchievementRows() {
    // A demo starts from a prepared point, so it shows only what was earned in it.
    const uint64_t unlocked = game.demo ? game.badges : (everBadges | game.badges);
    for (int pass = 0; pass < 2; ++pass) {
        const bool showUnlocked = pass == 0;
        for (int i = 0; i < kBadgeCount; ++i) {
            const bool isUnlocked = (unlocked >> i) & 1u;
            if (isUnlocked != showUnlocked) continue;
            if (isUnlocked)
                addItem(badgeTitle(i).shown(), badgeDescriptions[i], nullptr, kTeal);
            else if (i < kFirstSecretBadge)
                addItem(badgeTitle(i).shown(), badgeDescriptions[i], nullptr, kMist);
            else
                addItem("???", N_("Секретное достижение"), nullptr, kMist);
            ui.items.back().earned = isUnlocked;
        }
    }
}

}  // namespace korvalis
