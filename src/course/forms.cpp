// Korvalis: the two submission forms.
//
// The homework form opens fifteen minutes after the requirements, the project form thirty; both take
// submissions that END no later than 21 Dec 12:00. Submitting costs five minutes, so a submission started
// at 11:55 still counts and one started a minute later arrives too late. A refusal always posts exactly one
// line and changes nothing else; a late arrival leaves the previously accepted version alone.

#include "course/forms.h"

#include "course/homework.h"
#include "messages/chat.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

int pointsFor(int work) {
    const WorkRecord& w = game.works[work];
    if (work == kProjectWork) return w.flawed ? 0 : 10;
    if (!w.partial) return 4;
    return w.testRuns == 3 ? 3 : 2;
}

int readyAssignments() {
    int ready = 0;
    for (int i = 0; i < kAssignmentCount; ++i)
        if (game.works[i].stage == ZipReady) ++ready;
    return ready;
}

int acceptedAssignments() {
    int accepted = 0;
    for (int i = 0; i < kAssignmentCount; ++i)
        if (game.works[i].submittedAt >= 0) ++accepted;
    return accepted;
}

}  // namespace

void submit(int work) {
    bool project = work == kProjectWork;
    int opens = project ? game.projectFormAt : game.specAt + 15;
    if (game.minute < opens) {
        if (project) award(kBadgeNullptr);
        post(N_("Форма пока недоступна. А куда сдавать?"), false);
        return;
    }
    if (game.minute >= kDeadline) {
        award(kBadgeDanglingReference);
        post(N_("Приём завершён."), false);
        return;
    }
    // Without an archive there is nothing to accept; the project form would otherwise claim to have
    // received one.
    bool nothingReady = project ? game.works[kProjectWork].stage != ZipReady : readyAssignments() == 0;
    if (nothingReady) {
        post(N_("Нет готовых архивов."), false);
        return;
    }
    if (game.minute < game.offlineUntil) {
        post(_("Связь восстановится %s", dateText(game.offlineUntil)), false);
        return;
    }
    spendTime(5, 0, false);
    if (endedEarly()) return;
    if (game.minute > kDeadline) {
        post(N_("Поздно. Предыдущая отправка сохранена."), false);
        return;
    }
    int first = project ? kProjectWork : 0;
    int last = project ? kProjectWork : kAssignmentCount - 1;
    for (int i = first; i <= last; ++i) {
        WorkRecord& w = game.works[i];
        if (w.stage != ZipReady) continue;
        w.submittedAt = game.minute;
        w.stage = Submitted;
        w.points = pointsFor(i);
    }
    if (game.minute >= kDeadline - 1) award(kBadgeRaceCondition);
    if (homeworkPoints() == 20) award(kBadgeRuleOfFive);
    post(project ? N_("Форма проекта   Архив принят.") : N_("Форма ДЗ   Готовые архивы приняты."), false);
}

FormRow homeworkFormRow() {
    int ready = readyAssignments();
    int accepted = acceptedAssignments();
        if (game.minute >= kDeadline) return {_("Приём закрыт"), _("Открыть форму • принято работ %d / 5", accepted), true};
    if (ready == 0)
        return {_("Форма ДЗ   •   принято %d / 5", accepted),
                _(accepted == 5 ? N_("Все домашки приняты") : N_("Нет новых ZIP для отправки")), false};
    const Text label = _("Форма ДЗ   •   готово %d / 5", ready);
    if (game.minute < game.specAt + 15) return {label, _("Ожидание ссылки"), true};
    return {label, _("Отправить готовые ZIP   /   5 мин"), true};
}

}  // namespace korvalis
