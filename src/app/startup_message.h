// Korvalis: the messages of a start that cannot go on: the game is already running, or its files are
// missing or damaged.
//
// Each says what is wrong and what helps, in the player's language and in the game's own font where it
// loaded, in a small window with an OK button. The texts are written here in both languages and never
// looked up: they must show when the assets folder, and the English catalog in it, is gone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raylib.h"
#include "store/language.h"

namespace korvalis {

struct StartupText {
    const char* russian;  // a template with at most one "%s", the file concerned
    const char* english;
};

constexpr StartupText kAlreadyRunningText{"Корвалис уже запущен.", "Korvalis is already running."};
constexpr StartupText kNoAssetsText{
    "Рядом с программой нет папки assets. Распакуйте всю папку Korvalis (весь ZIP-архив) и запустите игру "
    "оттуда.",
    "There is no assets folder beside the program. Unpack the whole Korvalis folder (all of the ZIP) and start "
    "the game from there."};
constexpr StartupText kUnreadableText{
    "Не удаётся прочитать %s. Переустановите игру или распакуйте всю папку Korvalis заново.",
    "Cannot read %s. Reinstall the game, or unpack the whole Korvalis folder again."};
constexpr StartupText kMissingText{
    "Нет файла %s. Переустановите игру или распакуйте всю папку Korvalis заново.",
    "The file %s is missing. Reinstall the game, or unpack the whole Korvalis folder again."};
constexpr StartupText kOkText{"ОК", "OK"};

// The text in one language, its slot filled with `file`.
std::string startupText(const StartupText& text, Language language, std::string_view file = {});

// The language of a message at start-up: the one asked for on the command line, else the player's own
// choice in the settings file of `dataFolder`, else the system's.
Language startupLanguage(std::optional<Language> asked, const std::filesystem::path& dataFolder);

// The message window's size and its text's size in pixels.
constexpr int kMessageWidth = 720;
constexpr int kMessageHeight = 220;
constexpr float kMessageTextSize = 24;

// `text` cut into the lines the message window draws, each at most `width` wide in `font`; a line break
// in the text starts a new line.
std::vector<std::string> messageLines(const Font& font, const std::string& text, float size, float spacing,
                                      float width);

// Shows the message of `text` in `language` until the player closes it with OK (the button, Enter, Space
// or Esc) or the window's close button: in the game's font when it loads, else in raylib's, which has no
// Russian letters, and then in English. Opens a window of its own when none is open (and closes it
// again); one already open is made the message window's size. False when no window could be opened.
// With an `exitCode`, the process ends with it once the message is closed, before the window's graphics
// is torn down where that teardown is known to fault (endBeforeGraphicsTeardown, app/platform.h).
bool showStartupMessage(const StartupText& text, Language language, std::string_view file = {},
                        std::optional<int> exitCode = std::nullopt);

}  // namespace korvalis
