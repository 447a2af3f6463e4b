// Korvalis: midnight, the weeks, the scholarship, the classes and the random evening events.
//
// Every step of the clock ends on a multiple of five minutes, so the fixed moments below are tested for
// equality with the minute at which the step ends and each one is met exactly once.
#include "sim/calendar.h"

#include <string>

#include "messages/chat.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {
// Holds only when w is the week that contains day d: day 16 in week 2 gives 2, a Tuesday.
int weekday(int d, int w) { return d - 7 * w; }  // 0 Sunday .. 6 Saturday
// The double remainder keeps the index in 0..5 for a negative week too: -1 gives 5.
const char* subjectOfWeek(int w) { return kSubjectNames[((w % 6) + 6) % 6]; }
}  // namespace

void runEvents(int previousMinute) {
    const int now = game.minute;
    const int d = now / 1440;
    const int w = now / 10080;

    if (now % 1440 == 0) {
        // Day d has just begun, so a streak survives only if its last day is d - 1, the day that
        // ended.
        if (game.askStreak != 0 && game.askStreakDay != d - 1) game.askStreak = 0;
        game.dayMask = 0;
        game.assistantUsed = 0;
        game.assistantKinds = 0;
        game.caffeineToday = 0;
        game.coffeeToday = 0;
        // The week turns at this same midnight, so the work judged is that of week w - 1: at
        // minute 10080, w is 1 and week 0 is checked. The settle() that spendTime calls next
        // clamps the mood, and an empty one ends the game there.
        if (weekday(d, w) == 0 && game.weeklyWeek != w - 1) {
            game.mood -= 8;
            post(_("Пропущена недельная работа: %s. Рассудок −8.", subjectOfWeek(w - 1)), false);
        }
    }

    if (now == kStipendMinute) payStipend();

    if (now % 1440 == 540 && weekday(d, w) == 5 && weeklyWorkDue())
        post(_("Календарь   %s. Задание до %s.", subjectOfWeek(w), dateText(weekEnd())), false);

    runChatTimeline(previousMinute);

    if (now % 1440 == 1020 && game.randomEvents) {
        // Drawn before the deadline test, so the random sequence moves on by this draw even on an
        // evening that allows no event.
        const int chance = random(100);
        const bool dayBeforeDeadline = now >= kDayBeforeDeadline && now <= kDeadline - 1;
        if (chance < 35 && !dayBeforeDeadline) {
            const int i = random(kEventCount);
            // eventDay holds the day plus one, leaving 0 for "never happened". An event of day 10
            // stores 11: on day 15 the difference is 4 and it is refused, on day 16 it is 5 and
            // may repeat. A refused event is not redrawn, so that evening stays quiet.
            if (game.eventDay[i] == 0 || d - game.eventDay[i] >= 5) {
                game.eventDay[i] = d + 1;
                performRandomEvent(i);
            }
        }
    }
}

void payStipend() {
    // stipendCount limits the payment to one per playthrough, whoever calls.
    if (game.stipendCount != 0 || game.minute < kStipendMinute || game.demo || endedEarly()) return;
    // Must be tested before the transfer, whose 2360 would otherwise count towards the 300.
    if (game.cash >= 300 && game.sideIncome == 0) award(kBadgeStrongGuarantee);
    transfer(2360, N_("Стипендия"));
    game.stipendCount += 1;
    game.stipendAt = game.minute;
    game.spentAfterStipend = 0;
    game.mood += 20;
    award(kBadgeScholarship);
    post(_("Банк   Стипендия +2 360 ₽. На карте %d ₽.", game.cash), true);
}

void checkStipendArrival() { award(kBadgeAsyncIo); }

// True from midnight until the payment at 09:00 of the same day.
bool stipendCheckOffered() {
    return day() == kStipendMinute / 1440 && game.minute < kStipendMinute && game.stipendCount == 0;
}

// weeklyWeek is the number of the last week whose work was done, so a new week makes work due
// again without a reset.
bool weeklyWorkDue() {
    return game.minute < kExamMinute && !endedEarly() && game.weeklyWeek != game.minute / 10080;
}

void doWeeklyWork() {
    if (game.minute >= kExamMinute || endedEarly()) return;
    const int w = game.minute / 10080;
    // The two hours must fit in the current week; ending exactly on its last midnight is allowed,
    // as from 9960 to 10080.
    if (game.weeklyWeek == w || game.full < 5 || weekEnd() < game.minute + 120) return;

    const int remembered = game.weeklyWeek;
    const int start = game.minute;
    // Marked before the time passes: a session that ends at the week's midnight runs the check in
    // runEvents on the way, which would otherwise take 8 mood for work being finished.
    game.weeklyWeek = w;
    spendTime(120, 10, false);
    // Both tests are needed, because an ending in the last step still leaves the full 120 minutes
    // on the clock.
    if (game.minute - start != 120 || endedEarly()) {
        game.weeklyWeek = remembered;  // cut short: the work is not done
        return;
    }
    game.weeklyDone += 1;
    // Uses the w saved at the start, since the clock may already stand in the next week.
    post(Text::joined("%s%s", {subjectOfWeek(w), _("   Задание недели выполнено.")}), false);
}

int weeklySubject() { return game.minute / 10080 % 6; }

bool classToday() {
    const int d = day();
    const int dow = weekday(d, game.minute / 10080);
    // The student must be able to arrive by 12:00: with 45 minutes of travel the last start is
    // 11:15, online it is 12:00 itself.
    return d < 42 && (dow == 2 || dow == 4) && game.minute % 1440 + classTravel() <= 720;
}

int classTravel() {
    const int w = game.minute / 10080;
    // Weeks count from 0, so the first online Tuesday is day 23.
    return weekday(day(), w) == 2 && w >= 3 ? 0 : 45;
}

int classTopic() { return game.minute / 10080 % kTopicCount; }

void attendClass(int choice, int timeOfDay, int topic, int travel) {
    if (choice < 0 || choice > 3 || topic < 0 || topic >= kTopicCount) return;
    const bool thursday = weekday(day(), game.minute / 10080) == 4;
    // The wait until 12:00, with the way there.
    if (!spendActionTime(720 - timeOfDay, travel > 0 ? 4 : 0, false)) return;
    // Each choice fills 12:00 to 13:30. Leaving at 10:00 with travel takes 120 + 90 + 45 = 255
    // minutes, the figure the study page shows.
    switch (choice) {
        case 0:
        case 1:
            // On Tuesday the choice doubles as the study kind, 0 or 1; on Thursday both become
            // kind 3, the seminar.
            study(topic, thursday ? 3 : choice);
            break;
        case 2:
            sleep(60);
            spendTime(30, 0, false);
            break;
        case 3:
            countUp(game.hobbyMinutes, 90);
            if (!spendActionTime(90, 9, false)) return;
            game.mood += 10;
            break;
    }
    if (travel > 0) spendTime(travel, 4, false);
    // An online class has no way back, so no later time step would clamp the mood gained above.
    settle();
}

void performRandomEvent(int index) {
    switch (index) {
        case 0:
            transfer(1000, N_("Перевод"));
            // Counted as side income, which rules out kBadgeStrongGuarantee in payStipend.
            countUp(game.sideIncome);
            post(N_("Банк   Перевод +1 000 ₽."), false);
            break;
        case 1:
            // The offer sits in the field that endForEmptySanity also writes, so such an ending
            // replaces it.
            game.ending = kHelpOffered;
            post(N_("Нужна помощь с компьютером. Предложение в разделе «Быт»."), false);
            break;
        case 2:
            game.mood += 10;
            post(N_("Собралось с первого раза. Подозрительно. Рассудок +10."), false);
            break;
        case 3:
            // An absolute minute, not a duration: from the 17:00 draw the outage lasts until
            // 18:00.
            game.offlineUntil = game.minute + 60;
            post(N_("В общежитии пропал интернет на час."), false);
            break;
        case 4:
            post(N_("150 сообщений. Один стикер. Информации о проекте +0."), false);
            break;
        case 5:
            post(N_("Преподаватель печатает…   •   Преподаватель перестал печатать."), false);
            break;
        case 6:
            post(N_("На клавиатуре спит кот. Это его рабочее место."), false);
            game.mood += 5;
            break;
        case 7:
            post(N_("Студент 1   У меня уже три файла с названием «финальная лекция»."), false);
            break;
        case 8:
            post(N_("Студент 3   Не понимаю указатели. Кто может объяснить?"), false);
            break;
        case 9:
            post(N_("Открылась новая серия. Свободный вечер под угрозой."), false);
            break;
        case 10:
            post(N_("Сосед зовёт поиграть. Отдых доступен в комнате."), false);
            break;
        case 11:
            post(N_("Провайдер обновляет сеть. Интернет недоступен 40 минут."), false);
            game.offlineUntil = game.minute + 40;
            break;
    }
}

}  // namespace korvalis
