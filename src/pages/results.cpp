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
#include "store/text.h"

namespace korvalis {

void buildResultsRows() {
    const Ending shown = ending();
    addItem(std::string(shown.title) + "    /    " + scoreText(), shown.text, nullptr, kAmber);

    if (isRecursion()) addItem(N_("Сданный проект: Korvalis"), N_("Тальверион • эта же игра"), nullptr, kTeal);

    const bool recursion = std::strcmp(endingTitle(), N_("Рекурсия")) == 0;
    addItem(N_("Главное меню"),
            recursion ? N_("Глубина рекурсии   ") + std::to_string(game.depth) : std::string(N_("Модуль завершён")),
            [] {
                ui.app.playthroughActive = false;
                navigate(Page::Menu);
            },
            kCream);

    // The letter is drawn by the dialog layer; the rules reach it through the same hook after the exam.
    if (failedExam())
        addWarning(N_("Уведомление об отчислении"), N_("Открыть письмо учебного офиса"), [] { uiHooks().openDismissal(); });

    buildJournalRows();
}

}  // namespace korvalis
