// Korvalis: eating, drinking, sleeping, studying, leisure, side income and the one way money moves.
#include "sim/needs.h"

#include <algorithm>
#include <string>

#include "messages/chat.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/text.h"

namespace korvalis {

// Nothing here keeps cash from going below zero, so consume() and buyThree() check it first. With
// `earned` at 9,999,900 an income of 800 books only 100, in the cash and the statement line alike.
void transfer(int amount, std::string_view label) {
    // Money past the limit of its fields is not counted (so cash stays earned minus spent): an income
    // tops `earned` up to the limit, an expense costs at most what `spent` has left.
    if (amount > 0) amount = std::min(amount, kCounterLimit - game.earned);
    else amount = -std::min(-amount, kCounterLimit - game.spent);
    game.cash += amount;
    if (amount < 0) {
        game.spent += -amount;
        if (game.minute - game.stipendAt < 1440) {
            countUp(game.spentAfterStipend, -amount);
            if (game.spentAfterStipend >= 2360) award(kBadgeFinancialLiteracy);
        }
    } else {
        game.earned += amount;
    }
    if (game.cash == 0) award(kBadgeBadAlloc);

    // Plain digits on purpose: the statement reads like a printout, "-40 ₽   /   1460 ₽".
    std::string line(label);
    line += "   ";
    if (amount > 0) line += '+';
    line += std::to_string(amount);
    line += " ₽   /   ";
    line += std::to_string(game.cash);
    line += " ₽";
    LogEntry& entry = game.ledger[game.ledgerCount % kLedgerRing];
    entry.minute = game.minute;
    copyLogText(entry.text, line);
    countUp(game.ledgerCount);
}

void consume(int item) {
    if (item < 0 || item >= kFoodCount) return;
    const Food& food = kFoods[item];
    const bool meal = item < kMealCount;
    // The payment comes first, as at the counter; what the food does comes once its minutes have passed.
    bool goesOn = true;
    if (meal && game.pantry[item] > 0) {
        game.pantry[item] -= 1;
        goesOn = spendActionTime(food.minutes, 0, false);
    } else {
        if (game.cash < food.price) {
            award(kBadgeUnsignedInt);
            post(N_("Банк   Средств не хватает."), true);
            return;
        }
        if (food.price > 0) transfer(-food.price, food.name);
        goesOn = spendActionTime(food.minutes, 0, false);
    }
    if (!goesOn) return;

    double moodFactor = 1;
    if (meal) {
        game.full += food.full;
        // Only meals touch lastFood and the streak, so a drink between two equal dishes does not
        // break the run. A new record holds -1, which matches no item.
        if (item == game.lastFood) {
            countUp(game.foodStreak);
            // The same dish a third time in a row still fills, but cheers up only half as much.
            if (game.foodStreak >= 3 && food.mood > 0) moodFactor = 0.5;
        } else {
            game.foodStreak = 1;
        }
        game.lastFood = item;
    }
    game.mood += food.mood * moodFactor;

    if (food.caffeine > 0) {
        static constexpr double kEnergyFactor[5] = {1, 0.7, 0.4, 0.2, 0};
        // The drink counters move together (today's never ahead of the total, every drink a cup on the
        // desk), so they stop together as well.
        const bool counted = game.drinkCount < kCounterLimit;
        game.drinkCount += counted;
        // Reads caffeineToday before this drink is added: the first drink gives full energy, the
        // second 70%, the fourth 20% and the fifth none. The fifth is also the first to cost 10
        // mood, as that test follows the increment.
        game.energy += food.energy * kEnergyFactor[std::min(game.caffeineToday, 4)];
        game.caffeine += food.caffeine;
        game.cupsOnDesk += counted;
        game.caffeineToday += counted;
        if (game.caffeineToday > 4) {
            game.mood -= 10;
            award(kBadgeArithmeticOverflow);
        }
        if (item == 10 || item == 11 || item == 13) {
            game.coffeeToday += counted;
            if (game.coffeeToday > 2) award(kBadgeOptimisedO3);
        }
    }
    settle();
}

// The cash must cover all three portions at once. They wait in the pantry, where consume() later
// takes them without a second payment.
void buyThree(int item) {
    if (item < 2 || item > 4) return;
    const Food& food = kFoods[item];
    if (game.cash < 3 * food.price) {
        award(kBadgeUnsignedInt);
        uiHooks().toast(N_("Недостаточно денег."));
        return;
    }
    transfer(-3 * food.price, std::string(food.name) + " ×3");
    countUp(game.pantry[item], 3);
    spendTime(5, 0, false);
}

void sleep(int minutes) {
    // Read before the time passes, because the bonus of a full night depends on the caffeine the
    // student went to bed with.
    const double caffeineBefore = game.caffeine;
    const int start = game.minute;
    if (game.energy <= 80) {
        // With bits 1 and 2 already set, the 4 added below completes the mask of 7. study() tests
        // for 7 itself, so the sleep may come before or after the studying.
        if ((game.dayMask & 3) == 3) award(kBadgeVolatile);
        game.dayMask |= 4;
    }
    const bool goesOn = spendActionTime(minutes, 0, true);
    // Takes the clock's real movement instead of `minutes`, since the clock stops at kExamMinute.
    game.sleepMinutes += game.minute - start;
    if (!goesOn) return;

    if (minutes == 480) {
        game.energy += caffeineBefore > 60 ? 50 : 80;
        game.mood += 12;
        // 1080 is 18:00, and a night is numbered by the day it began. Going to bed at 23:00 on
        // days 31 and 32 makes a streak of 2; a sleep begun at 01:00 is not recorded, so the
        // missed evening is a gap and the next one restarts at 1.
        if (start % 1440 >= 1080) {
            const int night = start / 1440;
            if (night == game.sleepStreakDay + 1) {
                game.sleepStreak += 1;
                if (game.sleepStreak > 6) award(kBadgeRaii);
            } else {
                game.sleepStreak = 1;
            }
            game.sleepStreakDay = night;
        }
    } else if (minutes == 120) {
        game.energy += 30;
    } else {
        game.energy += 15;
    }
    settle();
}

bool faintCheck() {
    if (game.energy > 0 || game.minute >= kExamMinute || endedEarly()) return false;
    sleep(120);
    // Starving through the two hours already ended the game with its own notice; keep that one.
    if (endedEarly()) return true;
    // followAction() has already run sanityCheck() when it gets here, so a mood emptied by this
    // loss has to end the game on the spot.
    game.mood -= 25;
    settle();
    if (game.mood <= 0) {
        game.ending = kSanityEnding;
        post(N_("Уснул за столом. После пробуждения приехали санитары."), true);
    } else {
        post(N_("Уснул за столом на два часа. Рассудок −25."), false);
    }
    return true;
}

void sanityCheck() {
    if (game.mood > 0 || game.examStep >= kExamOver || endedEarly()) return;
    endForEmptySanity();
}

bool followAction(int minuteBefore, bool playing) {
    settle();
    if (playing) sanityCheck();
    // faintCheck() does nothing once the game has ended early, so a playthrough that sanityCheck()
    // has just closed does not faint as well.
    return game.minute > minuteBefore && faintCheck();
}

void countTimedAction(int minuteBefore, int streakBefore) {
    if (game.minute <= minuteBefore) return;
    game.actionCount += 1;
    if (game.refreshStreak == streakBefore) game.refreshStreak = 0;  // only a refresh itself raised it
}

namespace {
// `kind` is the caller's number, not a position in the table, hence the search in study(). Kinds 0
// and 1 share slot 0, so each wears out the other.
struct StudyKind {
    int kind;
    int minutes;
    double energyCost;
    int gain;
    int slot;  // repetitions that make the gain smaller; -1 never decays
};
constexpr StudyKind kStudyKinds[] = {
    {0, 90, 10, 20, 0},
    {1, 90, 15, 25, 0},
    {3, 90, 10, 25, 1},
    {7, 60, 8, 15, -1},
};
}  // namespace

void study(int topic, int kind) {
    if (topic < 0 || topic >= kTopicCount) return;
    const StudyKind* chosen = nullptr;
    for (const StudyKind& k : kStudyKinds)
        if (k.kind == kind) chosen = &k;
    if (!chosen) return;
    if (game.full < 5) {
        post(N_("Слишком голодно для занятий. Сначала поешьте."), false);
        return;
    }
    game.dayMask |= 1;
    if (game.dayMask == 7) award(kBadgeVolatile);

    int gain = chosen->gain;
    if (chosen->slot >= 0) {
        int& reps = game.studyReps[topic][chosen->slot];
        // A gain of 25 becomes 25, then 12 by integer division, then 0. The repetition is counted
        // before the time is spent, so it stays used even when spendActionTime() returns false.
        gain = std::max(2 - reps, 0) * gain / 2;  // full, then half, then nothing
        countUp(reps);
    }
    if (!spendActionTime(chosen->minutes, chosen->energyCost, false)) return;
    game.knowledge[topic] += gain;
    settle();
}

void walk() {
    if (!spendActionTime(45, 3, false)) return;
    game.mood += 12;
    settle();
}

void watchSnow() {
    if (!spendActionTime(10, 0, false)) return;
    if (day() != game.snowDay) {
        game.snowDay = day();
        game.mood += 3;
    }
    settle();
}

void play() {
    if (!spendActionTime(120, 6, false)) return;
    game.mood += 20;
    settle();
}

void hobbyProject(int topic) {
    if (!hobbyProjectOffered()) return;
    if (!spendActionTime(120, 12, false)) return;
    countUp(game.hobbyMinutes, 120);
    game.mood += 15;
    // Stored as day plus one because a new record holds 0 here, which must mean that no bonus was
    // taken yet. Mood grows with every session, knowledge once a day.
    if (game.hobbyBonusDay != day() + 1) {
        game.hobbyBonusDay = day() + 1;
        if (topic >= 0 && topic < kTopicCount) game.knowledge[topic] += 3;
    }
    settle();
}

void sideJob() {
    if (!sideJobOffered()) return;
    // Taken before the six hours pass, so a shift from Saturday evening into Sunday counts for the
    // week it began in.
    game.sideJobWeek = game.minute / 10080;
    if (!spendActionTime(360, 35, false)) return;
    transfer(800, N_("Подработка"));
    countUp(game.sideIncome);
    settle();
}

void sellItem() {
    if (game.itemSold) return;
    if (!spendActionTime(60, 0, false)) return;
    transfer(500, N_("Продажа"));
    game.itemSold = true;
    countUp(game.sideIncome);
    settle();
}

void helpWithComputer() {
    if (game.ending != kHelpOffered) return;
    // The offer shares its field with the ending codes. Clearing it after the two hours would wipe
    // out a hunger or sanity ending reached during them.
    game.ending = kNoEnding;
    if (!spendActionTime(120, 10, false)) return;
    transfer(300, N_("Помощь"));
    countUp(game.sideIncome);
    settle();
}

void clearDesk() {
    game.cupsCleared += game.cupsOnDesk;
    game.cupsOnDesk = 0;
    if (game.cupsCleared > 4) award(kBadgeGarbageCollector);
}

bool hobbyProjectOffered() { return game.full >= 5; }
bool sideJobOffered() { return game.full >= 5 && game.sideJobWeek != game.minute / 10080; }
bool tooHungryToWork() { return game.full < 5; }

NeedLevels needLevels() {
    return NeedLevels{game.energy, game.full, game.mood, game.caffeine, topicLevel(5)};
}

int endingAfter(const std::function<void()>& action) { return tryAction(action).ending; }

// The action runs on the live record, which is then put back. Besides `game`, only the time drift,
// everBadges, bestDepth and the hooks are restored, so an action that changes anything else would
// leave a trace. Each trial copies the 65384-byte record out and back.
ActionTrial tryAction(const std::function<void()>& action) {
    const GameState saved = game;
    const TimeDrift driftBefore = timeDrift();
    const uint64_t everBefore = everBadges;
    const int depthBefore = bestDepth;
    UiHooks hooks = uiHooks();
    uiHooks() = UiHooks{};  // the trial opens no page, dialog or toast
    const int minuteBefore = game.minute;
    action();
    followAction(minuteBefore, true);
    // Must be built before the restore, while `game` still holds the outcome. A faint adds its own
    // time, so a 45-minute walk can report 165.
    const ActionTrial result{game.ending, game.minute - minuteBefore, std::max(0, saved.cash - game.cash)};
    game = saved;
    timeDrift() = driftBefore;
    everBadges = everBefore;
    bestDepth = depthBefore;
    uiHooks() = std::move(hooks);
    return result;
}
}  // namespace korvalis
