// Korvalis: the settings page. A switch flips its byte at once and costs no time; the frame loop then
// stores it (with the save, or in the preferences file when there is no playthrough).
#include "pages/model.h"
#include "pages/rows.h"
#include "sim/state.h"

namespace korvalis {

void buildSettingsRows() {
    addItem("Анимация снега", game.snow ? "Включена" : "Отключена", [] { game.snow = !game.snow; }, kCream);
    addItem("Уведомления чата", game.quietChat ? "Без всплывающих сообщений" : "Показывать",
            [] { game.quietChat = !game.quietChat; }, kCream);
    addItem("Музыка", game.music ? "Включена" : "Отключена", [] { game.music = !game.music; }, kCream);
    addItem("Звуки", game.sounds ? "Включены" : "Отключены", [] { game.sounds = !game.sounds; }, kCream);
    addItem("Управление", "Мышь и колесо   /   Tab и Enter   /   Esc — вернуться   /   F11 — полный экран",
            nullptr, kCream);
}

}  // namespace korvalis
