// Korvalis: the settings page. A switch flips its byte at once and costs no time; the frame loop then
// stores it (with the save, or in the preferences file when there is no playthrough).
#include "pages/model.h"
#include "pages/rows.h"
#include "sim/state.h"

namespace korvalis {

void buildSettingsRows() {
    // Each switch shows the game's own byte, so it can never disagree with the subtitle.
    addSwitch("Анимация снега", game.snow ? "Включена" : "Отключена", game.snow, [] { game.snow = !game.snow; });
    addSwitch("Уведомления чата", game.quietChat ? "Без всплывающих сообщений" : "Показывать", !game.quietChat,
              [] { game.quietChat = !game.quietChat; });
    addSwitch("Музыка", game.music ? "Включена" : "Отключена", game.music, [] { game.music = !game.music; });
    addSwitch("Звуки", game.sounds ? "Включены" : "Отключены", game.sounds, [] { game.sounds = !game.sounds; });
    // The room's arrows, as the first-run card names them too.
    addItem("Управление",
            "Мышь и колесо   /   Tab и Enter   /   Esc — вернуться   /   F11 — полный экран   /   стрелки по комнате",
            nullptr, kCream);
}

}  // namespace korvalis
