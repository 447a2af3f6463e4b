// Korvalis: the results page after the exam: the ending, the way back to the menu, the letter on failure.
#include <cstring>
#include <string>

#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/review.h"
#include "pages/shell.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"

namespace korvalis {

void buildResultsRows() {
    const Ending shown = ending();
    addItem(std::string(shown.title) + "    /    " + scoreText(), shown.text, nullptr, kAmber);

    if (isRecursion()) addItem("Сданный проект: Korvalis", "Тальверион • эта же игра", nullptr, kTeal);

    const bool recursion = std::strcmp(endingTitle(), "Рекурсия") == 0;
    addItem("Главное меню",
            recursion ? "Глубина рекурсии   " + std::to_string(game.depth) : std::string("Модуль завершён"),
            [] {
                ui.app.playthroughActive = false;
                navigate(Page::Menu);
            },
            kCream);

    // The letter is drawn by the dialog layer; the rules reach it through the same hook after the exam.
    if (failedExam())
        addWarning("Уведомление об отчислении", "Открыть письмо учебного офиса", [] { uiHooks().openDismissal(); });

    buildJournalRows();
}

}  // namespace korvalis
