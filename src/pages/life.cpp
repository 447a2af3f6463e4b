// Korvalis: daily life: the weekly work of the other subjects, sleep, rest, side income and tidying up.
#include <string>

#include "pages/daily.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/rows.h"
#include "sim/calendar.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/needs.h"
#include "sim/state.h"

namespace korvalis {

namespace {

void openCanteen() { navigate(Page::Canteen); }

// The week's work of another subject: offered while it fits before the week ends and the student has eaten;
// otherwise a coral row says why not.
void addWeeklyWork() {
    if (!weeklyWorkDue()) return;
    const char* subject = kSubjectNames[weeklySubject()];
    if (weekEnd() < game.minute + 120)
        addWarning(subject, "До срока осталось меньше двух часов", nullptr);
    else if (tooHungryToWork())
        addWarning(subject, "Для выполнения задания сначала поешь", openCanteen);
    else
        timed(subject, "Задание недели • 2 ч • −10 энергии", 120, doWeeklyWork);
}

}  // namespace

void buildLifeRows() {
    addWeeklyWork();

    // The caffeine that counts is the level before sleeping, which is the level now.
    timed("Сон   /   8 ч", game.caffeine > 60 ? "Кофеин помешает выспаться   +50" : "Энергия +80", 480,
          [] { runUnlessFatal([] { sleep(480); }); });
    timed("Дремота   /   1 ч", "Энергия +15", 60, [] { runUnlessFatal([] { sleep(60); }); });
    timed("Прогулка", "Рассудок +12", 45, walk);
    timed("Посмотреть на снег", "Рассудок +3 раз в день", 10, watchSnow);
    timed("Поиграть", "Рассудок +20", 120, play);

    if (hobbyProjectOffered())
        timed("Личный проект", "Рассудок +15   /   энергия −12", 120, [] { hobbyProject(ui.pages.lastOpenedTopic); });
    else
        addWarning("Слишком голодно для работы", "Сначала поешь.", openCanteen);

    if (sideJobOffered()) timed("Подработка", "6 ч   /   +800 ₽   /   −35 энергии", 360, sideJob);
    if (!game.itemSold) timed("Продать ненужную вещь", "1 ч   /   +500 ₽", 60, sellItem);
    if (game.ending == kHelpOffered) timed("Помочь с компьютером", "2 ч   /   +300 ₽", 120, helpWithComputer);

    addItem("Уборка", "На столе предметов   " + std::to_string(game.cupsOnDesk), clearDesk, kCream);
}

}  // namespace korvalis
