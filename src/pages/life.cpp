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
#include "store/text.h"

namespace korvalis {

namespace {

void openCanteen() { navigate(Page::Canteen); }

// The week's work of another subject: offered while it fits before the week ends and the student has eaten;
// otherwise a coral row says why not.
void addWeeklyWork() {
    if (!weeklyWorkDue()) return;
    const char* subject = kSubjectNames[weeklySubject()];
    if (weekEnd() < game.minute + 120)
        addWarning(subject, N_("До срока осталось меньше двух часов"), nullptr);
    else if (tooHungryToWork())
        addWarning(subject, N_("Для выполнения задания сначала поешь"), openCanteen);
    else
        timed(subject, N_("Задание недели • 2 ч • −10 энергии"), 120, doWeeklyWork);
}

}  // namespace

void buildLifeRows() {
    addWeeklyWork();

    // The caffeine that counts is the level before sleeping, which is the level now.
    timed(N_("Сон   /   8 ч"), game.caffeine > 60 ? N_("Кофеин помешает выспаться   +50") : N_("Энергия +80"), 480,
          [] { runUnlessFatal([] { sleep(480); }); });
    timed(N_("Дремота   /   1 ч"), N_("Энергия +15"), 60, [] { runUnlessFatal([] { sleep(60); }); });
    timed(N_("Прогулка"), N_("Рассудок +12"), 45, walk);
    timed(N_("Посмотреть на снег"), N_("Рассудок +3 раз в день"), 10, watchSnow);
    timed(N_("Поиграть"), N_("Рассудок +20"), 120, play);

    if (hobbyProjectOffered())
        timed(N_("Личный проект"), N_("Рассудок +15   /   энергия −12"), 120, [] { hobbyProject(ui.pages.lastOpenedTopic); });
    else
        addWarning(N_("Слишком голодно для работы"), N_("Сначала поешь."), openCanteen);

    if (sideJobOffered()) timed(N_("Подработка"), N_("6 ч   /   +800 ₽   /   −35 энергии"), 360, sideJob);
    if (!game.itemSold) timed(N_("Продать ненужную вещь"), N_("1 ч   /   +500 ₽"), 60, sellItem);
    if (game.ending == kHelpOffered) timed(N_("Помочь с компьютером"), N_("2 ч   /   +300 ₽"), 120, helpWithComputer);

    addItem(N_("Уборка"), N_("На столе предметов   ") + std::to_string(game.cupsOnDesk), clearDesk, kCream);
}

}  // namespace korvalis
