// Korvalis: the two screens that close a playthrough besides the results list: the full-screen text of an
// early ending (hunger or sanity) and the dismissal letter after a failed module.
#include <string>

#include "pages/dismissal.h"
#include "pages/interface.h"
#include "pages/narration.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/text.h"
#include "ui/screens.h"
#include "ui/toolkit.h"
#include "store/language.h"

namespace korvalis {

namespace {

void closeDismissal() {
    ui.app.letterShown = false;
    ui.confirmMessage.clear();
    ui.focus = -1;
}

// Days before December all count as the first day.
int decemberDayReached() {
    const int day = game.minute / 1440;
    return day <= 30 ? 1 : day - 29;
}

}  // namespace

void endingScreen() {
    DrawRectangleGradientH(0, 0, 820, 720, toColor(withAlpha(kInk, 0.88f)), toColor(withAlpha(kInk, 0.0f)));
    const Ending shown = ending();
    drawText(shown.title, 54, 79, 48, kCream, 620, Bold);
    drawText(shown.text, 58, 153, 24, kAmber, 620, Regular);
    const std::string days = N_("Пройдено дней   ") + std::to_string(decemberDayReached());
    drawText(days, 58, 203, 21, kCream, 620, Regular);
    for (Text said : {Text(shown.title), Text(shown.text), Text(days)}) noteShownText(std::move(said));
    button(N_("Главное меню"), 58, 563, 300, 58,
           [] {
               ui.app.playthroughActive = false;
               navigate(Page::Menu);
           },
           kAmber, 22);
}

void drawDismissal() {
    // The letter belongs to the dialog layer: its button must be live while the page below is inert.
    const bool wasModal = ui.inModal;
    ui.inModal = true;

    if (platform.pictures.dismissalLetter.id != 0) {
        const Texture2D& sheet = platform.pictures.dismissalLetter;
        DrawTexturePro(sheet, Rectangle{0, 0, float(sheet.width), float(sheet.height)},
                       Rectangle{244, 96, 792, 528}, Vector2{0, 0}, 0, WHITE);
        drawLetterWords(Rectangle{244, 96, 792, 528});
    } else {
        DrawRectangleRounded(Rectangle{254, 107, 772, 506}, 0.0395f, 8, toColor(kPaper));
    }
    drawText(N_("ДОРН   •   УЧЕБНЫЙ ОФИС"), 295, 175, 18, kSlate, 665, Mono);
    drawText(N_("28 декабря   /   Итоги модуля"), 295, 209, 19, kSlate, 665, Regular);
    drawText(ui.confirmMessage, 295, 260, 39, kUmber, 665, Bold);
    drawText(N_("По итогам модуля студент отчислен из ДОРН."), 295, 331, 25, kInk, 640, Regular);
    const Text grade = Text::joined("%s%s", {_("Итог по C++: %s из 10", scoreText()), _("   •   Проходной балл: 4,0")});
    drawText(grade, 295, 380, 22, kSlate, 640, Regular);
    // The headline is the question the narration says first; the rest of the letter after it.
    for (Text said : {Text(N_("ДОРН   •   УЧЕБНЫЙ ОФИС")), Text(N_("28 декабря   /   Итоги модуля")),
                      Text(N_("По итогам модуля студент отчислен из ДОРН.")), grade})
        noteShownText(std::move(said));
    // The list below keeps numbering its rows while the letter is open, so "focus 0" from the opener
    // would land on an inert row and Enter would do nothing. The button is the letter's only live
    // widget: any keyboard focus at all belongs to it.
    if (ui.focus >= 0) ui.focus = ui.widgetCounter;
    button(N_("Посмотреть итоги"), 295, 510, 265, 55, closeDismissal, kUmber, 20);

    ui.inModal = wasModal;
}

}  // namespace korvalis
