// Korvalis: the settings page. A switch flips its byte at once and costs no time; the frame loop then
// stores it (with the save, or in the preferences file when there is no playthrough). The rows below the
// four switches set what lives outside the playthrough (store/settings.h), which the frame loop writes
// into the settings file.
#include <algorithm>
#include <iterator>
#include <string>

#include "pages/interface.h"
#include "pages/keys.h"
#include "pages/model.h"
#include "pages/narration.h"
#include "pages/rows.h"
#include "pages/shell.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/settings.h"
#include "store/text.h"

namespace korvalis {

namespace {

// How a level is set, by the device used last: the keys and the mouse, or a finger (the gamepad's
// Left and Right are in the footer's prompts).
const char* levelHint() {
    return ui.touchPrompts ? N_("Нажми на шкалу") : N_("Стрелки влево и вправо   /   щелчок по шкале");
}

std::string musicVolumeNote() {
    if (!game.music) return N_("Музыка отключена выше");
    if (settings.musicVolume == 0) return N_("0 % — как выключенная музыка");
    return levelHint();
}

std::string soundVolumeNote() {
    if (!game.sounds) return N_("Звуки отключены выше");
    if (settings.soundVolume == 0) return N_("Тишина");
    return levelHint();
}

}  // namespace

void switchLanguage() {
    setLanguage(otherLanguage(currentLanguage()));
    // Kept in the settings file beside prefs.txt, which the bookkeeping after the action writes.
    settings.language = std::string(languageCode(currentLanguage()));
}

void stepTextSize() {
    // The list is drawn anew with fewer, taller rows: the focus stays on this row (the list scrolls to it).
    ui.focusRow = focusedListRow();
    const auto now = std::find(std::begin(kTextSizes), std::end(kTextSizes), settings.textSize);
    settings.textSize = now == std::end(kTextSizes) || now + 1 == std::end(kTextSizes) ? kTextSizes[0] : *(now + 1);
}

void buildSettingsRows() {
    // Each switch shows the game's own byte, so it can never disagree with the subtitle.
    addSwitch(N_("Анимация снега"), game.snow ? N_("Включена") : N_("Отключена"), game.snow, [] { game.snow = !game.snow; },
              "snow");
    addSwitch(N_("Уведомления чата"), game.quietChat ? N_("Без всплывающих сообщений") : N_("Показывать"), !game.quietChat,
              [] { game.quietChat = !game.quietChat; }, "chat-notices");
    addSwitch(N_("Музыка"), game.music ? N_("Включена") : N_("Отключена"), game.music, [] { game.music = !game.music; },
              "music");
    addSwitch(N_("Звуки"), game.sounds ? N_("Включены") : N_("Отключены"), game.sounds, [] { game.sounds = !game.sounds; },
              "sounds");

    // The click after the action plays at the new sound volume: the player hears what was chosen.
    addLevel(N_("Громкость музыки"), musicVolumeNote(), settings.musicVolume,
             [](int level) { settings.musicVolume = level; }, "music-volume");
    addLevel(N_("Громкость звуков"), soundVolumeNote(), settings.soundVolume,
             [](int level) { settings.soundVolume = level; }, "sound-volume");
    // The switch shows the window as the last frame found it; its key and the switch do the same thing.
    const std::string fullScreenKey = keyName(Control::FullScreen);
    addSwitch(N_("Полный экран"),
              settings.fullScreen ? _("Без рамки, на весь экран   /   %s", fullScreenKey) : _("В окне   /   %s", fullScreenKey),
              settings.fullScreen, [] { ui.app.fullScreenAsked = true; }, "full-screen");
    addSwitch(N_("Тише в фоне"),
              settings.quietInBackground ? N_("Музыка и звуки стихают, пока окно не впереди") : N_("Звучит и в фоне"),
              settings.quietInBackground, [] { settings.quietInBackground = !settings.quietInBackground; },
              "quiet-in-background");
    addSwitch(N_("Вопрос перед долгим действием"),
              settings.askBeforeLong ? N_("От трёх часов или дороже половины денег — сначала вопрос") : N_("Отключён"),
              settings.askBeforeLong, [] { settings.askBeforeLong = !settings.askBeforeLong; }, "ask-before-long");
    // Named with its keys: a player who cannot see the screen turns it on with F2 before finding the row.
    addSwitch(N_("Озвучивание"), narrationKeysText(), narrationWanted(), toggleNarration, "narration");
    addSwitch(N_("Высокий контраст"),
              settings.highContrast ? N_("Тёмные панели и толстая рамка выбора") : N_("Отключён"), settings.highContrast,
              [] { settings.highContrast = !settings.highContrast; }, "high-contrast");
    // Each press the next size, from the largest back to the smallest; every page follows on the next frame.
    addItem(N_("Размер текста"), std::to_string(settings.textSize) + N_(" %   /   100, 125, 150 или 200"), stepTextSize,
            kCream, "text-size");
    addItem(N_("Как тут всё устроено"), N_("Показать карточку первого запуска ещё раз"), showFirstHint, kCream,
            "first-hint");

    // Named in both languages, so that a player who cannot read the one shown still finds the other; the
    // next frame is drawn in the new language, and nothing of the playthrough changes.
    addItem(N_("Язык / Language"), currentLanguage() == Language::English ? "English" : N_("Русский"), switchLanguage, kCream,
            "language");
    // The room's arrows, as the first-run card names them too.
    addItem(N_("Управление"),
            _("Мышь и колесо   /   %s и %s   /   %s — вернуться   /   %s — полный экран   /   стрелки по комнате",
              keyName(Control::Next), keyName(Control::Select), keyName(Control::Back), fullScreenKey),
            nullptr, kCream);
    addItem(N_("Клавиши"), N_("Свои клавиши и кнопки геймпада для каждого действия"), [] { navigate(Page::Keys); },
            kCream, "keys");
    // Two rows, so that every button is named at a size the row can read.
    addItem(N_("Геймпад"),
            _("Крестовина и левый стик — выбор   /   %s — нажать   /   %s — назад   /   X — главное",
              buttonName(Control::Select), buttonName(Control::Back)),
            nullptr, kCream);
    addItem(N_("Геймпад: меню и прокрутка"), N_("Start — меню   /   LB, RB — листать   /   правый стик — прокрутка"),
            nullptr, kCream);
}

}  // namespace korvalis
