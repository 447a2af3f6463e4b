// Korvalis: the journal page, and the statistics block it shares with the results.
#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "messages/chat.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/review.h"
#include "sim/clock.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

// "Отправок пока нет" until any of the six works is accepted; afterwards how much time was left before
// the deadline at the latest accepted submission.
Text submissionLine() {
    int latest = -1;
    for (const WorkRecord& work : game.works) latest = std::max(latest, work.submittedAt);
    if (latest < 0) return _("Отправок пока нет");
    return _("При последней сдаче оставалось %s", durationText(kDeadline - latest));
}

}  // namespace

void addStatisticsRows() {
    addItem(gradeDetails().shown(), weightsLabel(), nullptr, kCream);

    addItem(N_("Финансы и отдых"),
            _("Потрачено %d ₽   •   сон %d ч   •   личный проект %d ч", game.spent, game.sleepMinutes / 60,
              game.hobbyMinutes / 60),
            [] { navigate(Page::Bank); }, kCream);

    // The month as charts, once the game's slot holds its first day.
    if (!ui.slots.history.empty())
        addItem(N_("График месяца"), N_("Энергия, сытость, рассудок, деньги и знания по дням"), [] { navigate(Page::Month); },
                kCream);

    // The wait for the requirements counts from the first request until they came out (or until now).
    const int requirementsWait = std::max(std::min(game.specAt, game.minute) - game.requestsFrom, 0);
    addItem(Text::joined("%s%s", {_("Действия   "), game.actionCount}),
            _("Кофеин %d   •   других работ %d   •   ожидание ТЗ %s", static_cast<int>(game.caffeine), game.weeklyDone,
              durationText(requirementsWait)),
            nullptr, kCream);

    addItem(_("Проверки чата   %d     /     напитки   %d", game.chatChecks, game.drinkCount),
            submissionLine(), nullptr, kCream);

    addItem(N_("Достижения"), Text::joined("%s%s / %s", {_("Открыто за партию   "), std::popcount(game.badges), kBadgeCount}),
            [] { navigate(Page::Achievements); }, kCream);

    addItem(N_("Чат C++"), N_("Переписка курса"), [] { navigate(Page::Chat); }, kCream);
}

void addNoticeRows() {
    const int oldest = std::max(game.chatCount - kChatRing, 0);
    for (int k = game.chatCount - 1; k >= oldest; --k) {
        const LogEntry& entry = game.chat[k % kChatRing];
        // Bounded by the entry's size: a damaged save may leave a text without its terminator.
        std::string text(entry.text, strnlen(entry.text, kTextBytes));
        if (isCourseLine(text)) continue;
        addItem(formatDate(entry.minute), std::move(text), nullptr, kCream);
    }
}

void buildJournalRows() {
    addStatisticsRows();
    addNoticeRows();
}

}  // namespace korvalis
