// Korvalis: the messages of a start that cannot go on.
#include "app/startup_message.h"

#include <iostream>
#include <sstream>

#include "app/assets.h"
#include "app/input_events.h"
#include "app/platform.h"
#include "pages/palette.h"
#include "pages/press_latch.h"
#include "store/settings.h"
#include "ui/toolkit.h"

namespace korvalis {

std::string startupText(const StartupText& text, Language language, std::string_view file) {
    return textf(language == Language::English ? text.english : text.russian, {file});
}

Language startupLanguage(std::optional<Language> asked, const std::filesystem::path& dataFolder) {
    if (asked) return *asked;
    readSettings(dataFolder);
    return languageFromCode(settings.language).value_or(systemLanguage());
}

std::vector<std::string> messageLines(const Font& font, const std::string& text, float size, float spacing,
                                      float width) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + ' ' + word;
            if (!line.empty() && MeasureTextEx(font, longer.c_str(), size, spacing).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

bool showStartupMessage(const StartupText& text, Language language, std::string_view file,
                        std::optional<int> exitCode) {
#if defined(__EMSCRIPTEN__)
    (void)exitCode;  // a page is never refused as a second copy: the browser keeps its own storage
    // A page cannot wait in a loop of its own: the message goes to the browser's console instead.
    std::cerr << "Korvalis: " << startupText(text, language, file) << '\n';
    return true;
#else
    const bool ownWindow = !IsWindowReady();
    if (ownWindow) {
        InitWindow(kMessageWidth, kMessageHeight, "Korvalis");
        if (!IsWindowReady()) return false;
        SetTargetFPS(60);
        countWindowPresses();  // the game's window counts them from its making on
    } else {
        SetWindowSize(kMessageWidth, kMessageHeight);
    }
    SetExitKey(KEY_NULL);  // Esc is one of the answers below, not a close of its own
    const bool ownFonts = platform.fonts[Regular].texture.id == 0;
    if (ownFonts) loadFonts();
    // raylib's font has no Russian letters: without the game's, the message is in English.
    const bool gameFont = platform.fonts[Regular].texture.id != 0;
    const Font font = gameFont ? platform.fonts[Regular] : GetFontDefault();
    const Language shown = gameFont ? language : Language::English;
    const float spacing = gameFont ? 0 : 2;
    const std::vector<std::string> lines =
        messageLines(font, startupText(text, shown, file), kMessageTextSize, spacing, kMessageWidth - 48);
    const std::string ok = startupText(kOkText, shown);
    const Rectangle button{kMessageWidth - 24 - 120, kMessageHeight - 20 - 44, 120, 44};
    const Vector2 okSize = MeasureTextEx(font, ok.c_str(), kMessageTextSize, spacing);

    bool answered = false, pointing = false;
    while (!answered && !WindowShouldClose()) {
        const bool over = CheckCollisionPointRec(GetMousePosition(), button);
        // The window's counted presses too: a tap whose release came within the frame is a press as well.
        const bool click = takePress(windowPresses.leftButton) || IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
        const bool key = takePress(windowPresses.controls[size_t(Control::Select)]) ||
                         takePress(windowPresses.controls[size_t(Control::Back)]) ||
                         IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER) || IsKeyPressed(KEY_SPACE) ||
                         IsKeyPressed(KEY_ESCAPE);
        answered = key || (over && click);
        // A cursor is made only when its shape changes, never once a frame.
        if (over != pointing) SetMouseCursor(over ? MOUSE_CURSOR_POINTING_HAND : MOUSE_CURSOR_DEFAULT);
        pointing = over;
        BeginDrawing();
        ClearBackground(toColor(kInk));
        float y = 24;
        for (const std::string& line : lines) {
            DrawTextEx(font, line.c_str(), Vector2{24, y}, kMessageTextSize, spacing, WHITE);
            y += 32;
        }
        DrawRectangleRounded(button, 0.3f, 8, toColor(over ? kCream : kAmber));
        DrawTextEx(font, ok.c_str(),
                   Vector2{button.x + (button.width - okSize.x) / 2, button.y + (button.height - okSize.y) / 2},
                   kMessageTextSize, spacing, toColor(kInk));
        EndDrawing();
    }
    if (exitCode) endBeforeGraphicsTeardown(*exitCode);
    if (ownFonts) unloadFonts();
    if (ownWindow) CloseWindow();
    return true;
#endif
}

}  // namespace korvalis
