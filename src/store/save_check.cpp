// Korvalis: the domain of every field of a restored game.
//
// Each row names a field and says what the rules that write it can leave there. The clock and the
// calendar come first, because most other domains are relative to them: a day stamp lies between the
// first of December and today, a counter of minutes spent is never more than the minutes lived so far.
#include "store/save_check.h"

#include <cmath>
#include <cstring>

#include "sim/clock.h"
#include "sim/content.h"

namespace korvalis {

namespace {

constexpr int kFirstDay = kNewGameMinute / 1440;   // 30, Tuesday 1 December
constexpr int kFirstWeek = kNewGameMinute / 10080;  // 4, the week from Sunday 29 November
constexpr int kNoStipendAt = -4320;
constexpr int kNoReminderAt = -1440;

bool in(long long v, long long low, long long high) { return v >= low && v <= high; }
bool need(double v) { return std::isfinite(v) && v >= 0 && v <= 100; }

int dayOf(const GameState& g) { return g.minute / 1440; }
int weekOf(const GameState& g) { return g.minute / 10080; }
int lived(const GameState& g) { return g.minute - kNewGameMinute; }  // minutes played so far

// A day number written by the rules: "never" or a day of this playthrough up to today.
bool dayStamp(int v, int never, const GameState& g) { return v == never || in(v, kFirstDay, dayOf(g)); }
// A week number: "never" or a week of this playthrough up to this one.
bool weekStamp(int v, const GameState& g) { return v == -1 || in(v, kFirstWeek, weekOf(g)); }
// A minute at which something was written: before the clock, never before the month began.
bool pastMinute(int v, const GameState& g) { return in(v, kNewGameMinute, g.minute); }

int workNeedOf(const GameState& g, int work) {
    if (work != kProjectWork) return kHomeworks[work].need;
    return g.theme >= 0 ? kProjectThemes[g.theme].hours * 60 : 60;
}

// The exam's three questions come from the topics f, f + 2 and f + 4 (mod 6).
bool examQuestionsHold(const GameState& g) {
    for (int q : g.examQuestions)
        if (!in(q, 0, kQuestionCount - 1)) return false;
    const int f = questionTopic(g.examQuestions[0]);
    return questionTopic(g.examQuestions[1]) == (f + 2) % 6 && questionTopic(g.examQuestions[2]) == (f + 4) % 6;
}

bool worksHold(const GameState& g) {
    for (int i = 0; i < kWorkCount; ++i) {
        const WorkRecord& w = g.works[i];
        const bool project = i == kProjectWork;
        if (!std::isfinite(w.progress) || w.progress < 0 || w.progress > workNeedOf(g, i)) return false;
        if (!in(w.stage, 0, 7) || !in(w.testRuns, 0, 3)) return false;
        if (w.submittedAt == -1) {
            if (w.points != 0) return false;
        } else {
            // Accepted by its form, which opens after the requirements and closes at the deadline.
            const int opens = project ? g.projectFormAt : g.specAt + 15;
            if (!in(w.submittedAt, opens, kDeadline) || w.submittedAt > g.minute) return false;
            const bool pointsKnown = project ? (w.points == 0 || w.points == 10) : in(w.points, 2, 4);
            if (!pointsKnown) return false;
        }
    }
    return true;
}

bool logHolds(const LogEntry* entries, int count, const GameState& g) {
    // Slots never written are zero; written ones carry a moment of this playthrough.
    for (int k = 0; k < count; ++k)
        if (entries[k].minute != 0 && !pastMinute(entries[k].minute, g)) return false;
    return true;
}

uint64_t badgeMask() { return (uint64_t(1) << kBadgeCount) - 1; }

}  // namespace

const SaveRule kSaveRules[] = {
    // The clock: inside the month, on the five-minute grid every action keeps.
    {"minute", [](const GameState& g) { return in(g.minute, kNewGameMinute, kExamMinute) && g.minute % 5 == 0; }},
    // Money: every ruble moves through the bank, which starts a game with 1500 and never lets it go below 0.
    {"spent, earned", [](const GameState& g) { return in(g.spent, 0, kMoneyLimit) && in(g.earned, 0, kMoneyLimit); }},
    {"cash", [](const GameState& g) { return g.cash >= 0 && g.cash == 1500 + g.earned - g.spent; }},
    {"stipendCount, stipendAt",
     [](const GameState& g) {
         if (g.stipendCount == 0) return g.stipendAt == kNoStipendAt;
         return g.stipendCount == 1 && in(g.stipendAt, kStipendMinute, g.minute) && g.earned >= 2360;
     }},
    {"spentAfterStipend", [](const GameState& g) { return in(g.spentAfterStipend, 0, g.spent); }},
    // The needs and knowledge, which every action clamps.
    {"energy, mood, full, caffeine",
     [](const GameState& g) { return need(g.energy) && need(g.mood) && need(g.full) && need(g.caffeine); }},
    {"knowledge",
     [](const GameState& g) {
         for (int k : g.knowledge)
             if (!in(k, 0, 100)) return false;
         return true;
     }},
    {"studyReps",
     [](const GameState& g) {
         // Lectures (slot 0) and seminars (slot 1) are counted; slot 2 stays 0.
         for (const auto& reps : g.studyReps)
             if (!in(reps[0], 0, kCountLimit) || !in(reps[1], 0, kCountLimit) || reps[2] != 0) return false;
         return true;
     }},
    {"pantry",
     [](const GameState& g) {
         for (int p : g.pantry)
             if (!in(p, 0, kCountLimit)) return false;
         return true;
     }},
    // Meals only: a drink leaves lastFood as it was.
    {"lastFood, foodStreak",
     [](const GameState& g) {
         if (g.lastFood == -1) return g.foodStreak == 0;
         return in(g.lastFood, 0, kMealCount - 1) && in(g.foodStreak, 1, kCountLimit);
     }},
    // Each caffeinated drink counts once in total and once today (a coffee also as a coffee), and leaves a
    // cup on the desk until it is cleared away. (Counters like these are not bounded by the clock: once
    // the clock stands at the exam, or the game is over, an action still counts but takes no time.)
    {"drinkCount", [](const GameState& g) { return in(g.drinkCount, 0, kCountLimit); }},
    {"caffeineToday, coffeeToday",
     [](const GameState& g) { return in(g.caffeineToday, 0, g.drinkCount) && in(g.coffeeToday, 0, g.caffeineToday); }},
    {"cupsOnDesk, cupsCleared",
     [](const GameState& g) {
         return in(g.cupsOnDesk, 0, g.drinkCount) && in(g.cupsCleared, 0, g.drinkCount) &&
                g.cupsOnDesk + g.cupsCleared == g.drinkCount;
     }},
    // The seeded calendar: archive 8..12 Dec 18:00, requirements 18 or 19 Dec 10:00..16:00, the project form
    // 30 minutes later, the first project request on the seeded moment of 13, 14 or 15 Dec.
    {"archiveAt",
     [](const GameState& g) { return in(g.archiveAt, 54360, 54360 + 4 * 1440) && (g.archiveAt - 54360) % 1440 == 0; }},
    {"specAt, projectFormAt",
     [](const GameState& g) {
         if (!in(g.specAt, 68280, 68280 + 1440 + 72 * 5)) return false;
         const int b = (g.specAt - 68280) / 1440, k = g.specAt - 68280 - 1440 * b;
         return in(k, 0, 72 * 5) && k % 5 == 0 && g.projectFormAt == g.specAt + 30;
     }},
    {"examQuestions", examQuestionsHold},
    {"requestsFrom",
     [](const GameState& g) {
         // Needs the fields above: the moment is a hash of the first question, the archive and the requirements.
         for (int u = 0; u < 3; ++u)
             if (g.requestsFrom == reminderTimeOf(g, 42 + u)) return true;
         return false;
     }},
    {"hobbyBonusDay", [](const GameState& g) { return g.hobbyBonusDay == 0 || in(g.hobbyBonusDay, kFirstDay + 1, dayOf(g) + 1); }},
    {"theme", [](const GameState& g) { return in(g.theme, -1, kThemeCount - 1); }},
    {"prepMinutes", [](const GameState& g) { return g.prepMinutes == 0 || g.prepMinutes == 60; }},
    {"chatCount", [](const GameState& g) { return in(g.chatCount, 1, kCountLimit); }},  // the greeting is the first
    {"chatSeen", [](const GameState& g) { return in(g.chatSeen, -1, g.chatCount); }},
    {"chatChecks", [](const GameState& g) { return in(g.chatChecks, 0, kCountLimit); }},
    {"refreshStreak", [](const GameState& g) { return in(g.refreshStreak, 0, g.chatChecks); }},
    {"remindersAsked, lastReminderAt",
     [](const GameState& g) {
         // At most one counted question every six hours.
         if (g.remindersAsked == 0) return g.lastReminderAt == kNoReminderAt;
         return in(g.remindersAsked, 1, lived(g) / 360 + 1) && pastMinute(g.lastReminderAt, g);
     }},
    {"hobbyMinutes", [](const GameState& g) { return in(g.hobbyMinutes, 0, kCountLimit); }},
    {"sleepMinutes", [](const GameState& g) { return in(g.sleepMinutes, 0, lived(g)); }},
    {"snowDay", [](const GameState& g) { return dayStamp(g.snowDay, -1, g); }},
    {"sideJobWeek", [](const GameState& g) { return weekStamp(g.sideJobWeek, g); }},
    // One weekly work in each of the five weeks of the month.
    {"weeklyDone, weeklyWeek",
     [](const GameState& g) { return in(g.weeklyDone, 0, 5) && weekStamp(g.weeklyWeek, g) && (g.weeklyDone > 0) == (g.weeklyWeek >= 0); }},
    {"assistantUsed", [](const GameState& g) { return in(g.assistantUsed, 0, 5); }},
    {"assistantKinds", [](const GameState& g) { return in(g.assistantKinds, 0, (1 << kAssignmentCount) - 1); }},
    {"sleepStreak, sleepStreakDay",
     [](const GameState& g) {
         if (g.sleepStreak == 0) return dayStamp(g.sleepStreakDay, -2, g);
         return in(g.sleepStreakDay, kFirstDay, dayOf(g)) && in(g.sleepStreak, 1, g.sleepStreakDay - kFirstDay + 1);
     }},
    {"dayMask", [](const GameState& g) { return in(g.dayMask, 0, 7); }},
    {"askStreak, askStreakDay",
     [](const GameState& g) {
         if (g.askStreak == 0) return dayStamp(g.askStreakDay, -2, g);
         return in(g.askStreakDay, kFirstDay, dayOf(g)) && in(g.askStreak, 1, g.askStreakDay - kFirstDay + 1);
     }},
    {"sideIncome", [](const GameState& g) { return in(g.sideIncome, 0, kCountLimit); }},
    // Set to an hour (or 40 minutes) after the moment of the event.
    {"offlineUntil", [](const GameState& g) { return g.offlineUntil == 0 || in(g.offlineUntil, kNewGameMinute, g.minute + 60); }},
    {"ledgerCount", [](const GameState& g) { return in(g.ledgerCount, 0, kCountLimit); }},
    // Only an action that moves the clock is counted, in steps of five minutes.
    {"actionCount", [](const GameState& g) { return in(g.actionCount, 0, lived(g) / 5); }},
    // The exam runs at 28 Dec 12:00: step 0..2 the question, 3 over; phase 1 right, 2 wrong until "Дальше".
    {"examStep, examPhase, examCorrect",
     [](const GameState& g) {
         if (!in(g.examStep, kExamFirstQuestion, kExamOver) || !in(g.examPhase, 0, 2)) return false;
         if ((g.examStep > kExamFirstQuestion || g.examPhase > 0) && g.minute != kExamMinute) return false;
         if (g.examStep == kExamOver && g.examPhase != 0) return false;
         return in(g.examCorrect, 0, g.examStep + (g.examPhase == 1 ? 1 : 0));
     }},
    {"depth", [](const GameState& g) { return in(g.depth, 1, kCountLimit); }},
    {"eventDay",
     [](const GameState& g) {
         for (int d : g.eventDay)
             if (d != 0 && !in(d, kFirstDay + 1, dayOf(g) + 1)) return false;
         return true;
     }},
    {"ending",
     [](const GameState& g) {
         return g.ending == kNoEnding || g.ending == kHelpOffered || g.ending == kHungerEnding ||
                g.ending == kSanityEnding;
     }},
    // A demo is never written.
    {"demo", [](const GameState& g) { return !g.demo; }},
    {"badges", [](const GameState& g) { return (g.badges & ~badgeMask()) == 0; }},
    {"works", worksHold},
    {"chat", [](const GameState& g) { return logHolds(g.chat, kChatRing, g); }},
    {"ledger", [](const GameState& g) { return logHolds(g.ledger, kLedgerRing, g); }},
};
const size_t kSaveRuleCount = sizeof kSaveRules / sizeof kSaveRules[0];

const char* brokenSaveRule(const GameState& g, uint64_t savedEverBadges, int32_t savedBestDepth) {
    for (const SaveRule& rule : kSaveRules)
        if (!rule.holds(g)) return rule.field;
    // Every save or-s the game's badges into everBadges and raises bestDepth to the game's depth.
    if ((savedEverBadges & ~badgeMask()) != 0 || (g.badges & ~savedEverBadges) != 0) return "everBadges";
    if (!in(savedBestDepth, g.depth, kCountLimit)) return "bestDepth";
    return nullptr;
}

}  // namespace korvalis
