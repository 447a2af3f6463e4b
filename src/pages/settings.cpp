// Korvalis: the settings page. A switch flips its byte at once and costs no time; the frame loop then
// stores it (with the save, or in the preferences file when there is no playthrough).
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/rows.h"
#include "sim/state.h"
#include "store/language.h"

namespace korvalis {

void switchLanguage() {
    setLanguage(otherLanguage(currentLanguage()));
    // Only a player's game has a data folder; a failed write keeps the choice for this run.
    if (!ui.app.saveDir.empty()) storeLanguage(ui.app.saveDir);
}

void buildSettingsRows() {
    // Each switch shows the game's own byte, so it can never disagree with the subtitle.
    addSwitch("Анимация снега", game.snow ? "Включена" : "Отключена", game.snow, [] { game.snow = !game.snow; });
    addSwitch("Уведомления чата", game.quietChat ? "Без всплывающих сообщений" : "Показывать", !game.quietChat,
              [] { game.quietChat = !game.quietChat; });
    addSwitch("Музыка", game.music ? "Включена" : "Отключена", game.music, [] { game.music = !game.music; });
    addSwitch("Звуки", game.sounds ? "Включены" : "Отключены", game.sounds, [] { game.sounds = !game.sounds; });
    // Named in both languages, so that a player who cannot read the one shown still finds the other; the
    // next frame is drawn in the new language, and nothing of the playthrough changes.
    addItem("Язык / Language", currentLanguage() == Language::English ? "English" : "Русский", switchLanguage, kCream);
    addItem("Управление", "Мышь и колесо   /   Tab и Enter   /   Esc — вернуться   /   F11 — полный экран",
            nullptr, kCream);
}

}  // namespace korvalis
