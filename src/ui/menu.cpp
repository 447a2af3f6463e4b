// Korvalis: the main menu, over the room picture.
//
// The buttons are laid out top to bottom in the order Tab walks them; the continue button only exists
// when there is something to continue, and everything below it moves down one step when it does.
#include <string>

#include "pages/interface.h"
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

    int y0 = 286;
    if (ui.app.playthroughActive || ui.app.saveExists) {
        const char* label = playthroughOver()                        ? N_("Итоги партии")
                            : ui.app.playthroughActive && game.demo    ? N_("Вернуться в демо")
                                                                     : N_("Продолжить");
        button(label, 68, 286, 328, 53, openPlaythrough, kTeal, 22);
        y0 = 347;
    }
    // A new game goes into a slot of its own: the slots page asks which once any slot holds a game.
    button(N_("Новая игра"), 68, y0, 328, 53, chooseNewGameSlot, kAmber, 22);
    button(N_("Демо   /   До ТЗ 10 минут"), 68, y0 + 61, 328, 53, startDemo, kNavy, 22);
    button(N_("Достижения"), 68, y0 + 122, 185, 48, [] { navigate(Page::Achievements); }, kNavy, 19);
    button(N_("Настройки"), 261, y0 + 122, 135, 48, [] { navigate(Page::Settings); }, kNavy, 19);
    int y = y0 + 177;
    if (ui.app.slot != 0) {
        button(N_("Сохранения"), 68, y, 328, 46, openSavesPage, kNavy, 21);
        y += 54;
    }
    if (game.demo && ui.app.saveExists) button(N_("Загрузить основную партию"), 68, y, 328, 46, loadMainPlaythrough, kNavy, 22);

    drawText("v0.0.1_final_final_v3", 68, 664, 17, kMist, 350, Mono);
    if (bestDepth > 1)
        drawText(N_("Глубина рекурсии   ") + std::to_string(bestDepth), 830, 660, 23, kAmber, 420, Regular);
    button(N_("Выход"), 1118, 36, 123, 45, [] { confirmAction(C_("quit", "Точно-точно?"), quitNow); }, kNavy, 22);
}

}  // namespace korvalis
