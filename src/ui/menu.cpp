// Korvalis: the main menu, over the room picture.
//
// The buttons are laid out top to bottom in the order Tab walks them; the continue button only exists
// when there is something to continue, and everything below it moves down one step when it does.
#include <algorithm>
#include <string>

#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/playthrough.h"
#include "pages/saves.h"
#include "pages/shell.h"
#include "sim/state.h"
#include "store/text.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace korvalis {

namespace {

void startDemo() { startNewGame(newGameSeed(), true); }

}  // namespace

void home() {
    DrawRectangleGradientH(int(-ui.view.offsetX) - 1, int(-ui.view.offsetY) - 1, 810 + int(ui.view.offsetX) + 1,
                           int(720 + 2 * ui.view.offsetY) + 2, toColor(kInk), toColor(withAlpha(kInk, 0)));
    drawText(N_("ДЕКАБРЬ   /   МОСКВА   /   ПЕРВЫЙ КУРС"), 68, 87, 20, kAmber, 500, Mono);
    drawText("Korvalis", 60, 121, 82, kCream, 590, Mono);
    drawText(N_("Тальверион"), 68, 215, 26, kCream, 560, Regular);

    // The column steps 61 px; at a larger text size (where a touch screen starts) further, as far as the
    // longest column still fits, which on a phone held sideways gives each button a finger's height.
    const int step = std::min(textPx(61), 82);
    const bool grown = step > 61;
    int y0 = grown ? 262 : 286;
    if (ui.app.playthroughActive || ui.app.saveExists) {
        const char* label = playthroughOver()                        ? N_("Итоги партии")
                            : ui.app.playthroughActive && game.demo    ? N_("Вернуться в демо")
                                                                     : N_("Продолжить");
        button(label, 68, y0, 328, 53, openPlaythrough, kTeal, 22);
        y0 += step;
    }
    // A new game goes into a slot of its own: the slots page asks which once any slot holds a game.
    button(N_("Новая игра"), 68, y0, 328, 53, chooseNewGameSlot, kAmber, 22);
    button(N_("Демо   /   До ТЗ 10 минут"), 68, y0 + step, 328, 53, startDemo, kNavy, 22);
    button(N_("Достижения"), 68, y0 + 2 * step, 185, 48, [] { navigate(Page::Achievements); }, kNavy, 19);
    button(N_("Настройки"), 261, y0 + 2 * step, 135, 48, [] { navigate(Page::Settings); }, kNavy, 19);
    int y = y0 + 2 * step + (grown ? step : 55);
    if (ui.app.slot != 0) {
        button(N_("Сохранения"), 68, y, 328, 46, openSavesPage, kNavy, 21);
        y += grown ? step : 54;
    }
    if (game.demo && ui.app.saveExists) button(N_("Загрузить основную партию"), 68, y, 328, 46, loadMainPlaythrough, kNavy, 22);

    // Under the column, or beside it where the grown column reaches the bottom.
    if (grown)
        drawText("v0.0.1_final_final_v3", 420, 690, 17, kMist, 350, Mono);
    else
        drawText("v0.0.1_final_final_v3", 68, 664, 17, kMist, 350, Mono);
    if (bestDepth > 1)
        drawText(N_("Глубина рекурсии   ") + std::to_string(bestDepth), 830, 660, 23, kAmber, 420, Regular);
    button(N_("Выход"), 1118, 36, 123, 45, [] { confirmAction(C_("quit", "Точно-точно?"), quitNow); }, kNavy, 22);
}

}  // namespace korvalis
