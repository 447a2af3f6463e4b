// Korvalis: the day plan, the overview the player opens first and the launcher of the other pages.
//
// Once there is nothing left to submit (the forms have closed, or all six works are in) the plan turns
// into exam preparation and offers to skip the remaining days.
#include <string>
#include <utility>

#include "course/homework.h"
#include "pages/daily.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/rows.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

bool allWorksSubmitted() {
    for (const WorkRecord& work : game.works)
        if (work.submittedAt < 0) return false;
    return true;
}

// A row that opens `page`; `id` is what the row is (two rows may open the same page).
void offer(const char* id, Page page, std::string label, std::string subtitle, Rgba color) {
    addItem(std::move(label), std::move(subtitle), [page] { navigate(page); }, color, id);
}

void addLateGroup() {
    offer("prepare-for-exam", Page::Study, N_("Подготовиться к экзамену"), N_("Повторить темы и проверить себя"),
          kTeal);
    offer("week-business", Page::Life, N_("Закрыть дело недели"), N_("Другие предметы и личные дела"), kCream);
    addItem(N_("Сразу на экзамен"), N_("Закончить подготовку и открыть билет"),
            [] {
                confirmAction(N_("Завершить сдачу работ и пропустить оставшиеся дни до экзамена?"), [] {
                    skipToExam();
                    navigate(Page::Exam);
                });
            },
            kAmber, "skip-to-exam");
    if (game.minute < kDeadline) {
        offer("homework", Page::HomeworkList, N_("Домашки"), N_("Проверить отправки или внести исправления"), kCream);
        offer("project", Page::Project, N_("Проект"), N_("Проверить отправку или внести исправления"), kCream);
        offer("canteen", Page::Canteen, N_("Еда и напитки"), N_("Восстановить сытость или энергию"), kCream);
    }
}

void addNormalGroup() {
    offer("homework", Page::HomeworkList, N_("Домашки"), N_("Условия, разработка и отправка"), kCream);
    offer("project", Page::Project, N_("Проект"), N_("Выбрать тему или продолжить работу"), kCream);
    offer("canteen", Page::Canteen, N_("Еда и напитки"), N_("Восстановить сытость или энергию"), kCream);
    offer("life", Page::Life, N_("Быт и подработка"), N_("Сон, отдых, другие предметы и заработок"), kCream);
}

void addWaits() {
    if (nextEventOffered()) {
        const int wait = nextEventAt() - game.minute;
        timed(N_("Дождаться ближайшего события"), _("Пройдёт %s без других действий", durationText(wait)), wait,
              [wait] { runUnlessFatal([wait] { waitMinutes(wait); }); }, "wait-for-next-event");
    }
    // A wait that the student would not survive asks first.
    for (int minutes : {10, 60, 360})
        timed(_("Подождать %s", durationText(minutes)), N_("Время пройдёт без работы"), minutes,
              [minutes] { runUnlessFatal([minutes] { waitMinutes(minutes); }); }, "wait-" + std::to_string(minutes));
}

}  // namespace

void buildDayPlanRows() {
    if (game.minute < kExamMinute)
        offer("today", Page::Study, N_("Сегодня   /   ") + formatDate(game.minute),
             day() < 42 ? N_("Вт и чт в 12:00   /   до 11:15 выбери занятие в разделе «Учёба»")
                        : N_("Сессия   /   повторяй темы в разделе «Учёба»"),
             kTeal);
    addItem(N_("Сдача   ") + formatDate(deadline()), N_("Экзамен 28 декабря в 12:00   •   Стипендия 14-го в 09:00"), nullptr,
            kAmber);

    if (game.minute >= kDeadline || allWorksSubmitted())
        addLateGroup();
    else
        addNormalGroup();
    addWaits();
}

}  // namespace korvalis
