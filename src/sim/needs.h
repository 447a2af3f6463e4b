// Korvalis: eating, drinking, sleeping, studying, leisure, side income and the one way money moves.
#pragma once

#include <functional>
#include <string_view>

namespace korvalis {

// Every change of money; writes a bank statement line.
void transfer(int amount, std::string_view label);
void consume(int item);     // eat or drink Food item 0..13
void buyThree(int item);    // three portions of meal 2, 3 or 4 for the pantry
void sleep(int minutes);    // 480 night, 60 nap, 120 fainting
// After every action that moved the clock: a student without energy sleeps two hours at the desk and
// loses 25 sanity. True when the student fainted (also when the faint ended the game).
bool faintCheck();
// After every action of a running playthrough: an action whose own effect emptied sanity once its time had
// passed (the fifth strong drink, a joyless meal) ends the game at once, also at 28 Dec 12:00 when no time
// step would ever come to notice it; by hunger while satiety is gone too. Nothing happens once the exam is
// over or the game has ended.
void sanityCheck();
// What follows every action, in this order: the needs settle; in a running playthrough (`playing`) an
// emptied sanity ends the game; and when the clock moved past `minuteBefore`, the faint check. True when
// the student fainted. The frame loop's bookkeeping and the trial run of endingAfter share it.
bool followAction(int minuteBefore, bool playing);
// After an action that moved the clock past `minuteBefore`: the journal counts it, and unless it was a
// refresh of the chat (which raised the streak from `streakBefore`) it breaks the refresh streak.
void countTimedAction(int minuteBefore, int streakBefore);
void study(int topic, int kind);  // kinds 0 lecture, 1 lecture with notes, 3 seminar, 7 self-study

void walk();
void watchSnow();
void play();
void hobbyProject(int topic);  // the topic last opened on the study page gains from the next day's bonus
void sideJob();
void sellItem();
void helpWithComputer();
void clearDesk();

// When the rows may offer them.
bool hobbyProjectOffered();   // full >= 5
bool sideJobOffered();        // full >= 5 and not yet this week
bool tooHungryToWork();       // full < 5

// The danger lines of the needs: below them costs grow (satiety), fainting is near (energy) or the end is
// (sanity). The interface warns when a need falls below its line.
constexpr double kLowFull = 20;
constexpr double kLowEnergy = 20;
constexpr double kLowMood = 25;

// The needs and knowledge as the meters show them, to compare before and after an action.
struct NeedLevels {
    double energy = 0, full = 0, mood = 0, caffeine = 0;
    int knowledge = 0;  // the mean of the six topics, as the "Знания" meter shows it
};
NeedLevels needLevels();

// The ending (-2 hunger, -3 sanity, else `ending` as it is now) that `action` would bring, with the fainting
// check that follows it, tried on a copy: the game record and the interface hooks are exactly as before
// when this returns.
int endingAfter(const std::function<void()>& action);
// What `action` would do, tried on a copy in the same way: the ending it brings, the minutes it takes
// (with any fainting after it) and the cash it spends (0 when it earns).
struct ActionTrial {
    int ending = 0;
    int minutes = 0;
    int cashSpent = 0;
};
ActionTrial tryAction(const std::function<void()>& action);
}  // namespace korvalis
