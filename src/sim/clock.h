// Korvalis: the minute clock, the one random sequence and the two text forms of time.
//
// Time passes only through spendTime, in steps of at most five minutes; every step decays the needs and
// runs the calendar's event step. Nothing here reads the frame time.
#pragma once

#include <cstdint>
#include <string>

#include "store/text.h"

namespace korvalis {

struct GameState;

// One draw of the game's generator (seed = seed * 1664525 + 1013904223), result (seed >> 8) mod n.
int random(int n);

// Advances the clock by up to `minutes` (never past 28 Dec 12:00); energyCost is the action's total cost.
void spendTime(int minutes, double energyCost, bool resting);
// The minutes of an action that does more once they have passed: true when the playthrough is still on.
// When hunger or sanity ended it on the way, the rest of the action is not applied (a meal the ambulance
// interrupted fills nobody).
bool spendActionTime(int minutes, double energyCost, bool resting);

// What the passing minutes did to the needs by themselves since the bookkeeping last cleared it: hunger,
// caffeine wearing off, an action's energy cost and whatever the calendar's events changed on the way.
// Taken off the change of the needs, it leaves what the action itself did. Not saved.
struct TimeDrift {
    double energy = 0, full = 0, mood = 0, caffeine = 0;
};
TimeDrift& timeDrift();
// Clamps the needs and knowledge, and awards the two badges that depend only on the state.
void settle();
// Sanity is gone: the playthrough ends by hunger (-2) while satiety is gone too, else by sanity (-3),
// each posted with its notice. The one place that decides between the two.
void endForEmptySanity();

std::string formatDate(int minute);         // "01 дек  08:00"
std::string formatDuration(int minutes);    // "1 д 1 ч 5 мин", "0 мин"
// The same as texts shown in the player's language.
Text dateText(int minute);
Text durationText(int minutes);

int weekEnd();                 // start of the next week, at most 82800
int nextEventAt();             // the moment "Дождаться ближайшего события" waits for
bool nextEventOffered();       // nextEventAt() < minute + 360
void waitForNextEvent();       // spendTime(nextEventAt() - minute, 0, false)
void waitMinutes(int minutes); // the plain waits of 10, 60 and 360 minutes
// "Сразу на экзамен": the clock jumps to 28 Dec 12:00 without living through the days between (no
// hunger, no events); nothing happens once the game is over.
void skipToExam();
int reminderTime(int day);     // the seeded daily chat moment of that day (10:00..21:00)
int reminderTimeOf(const GameState& g, int day);  // the same for a record other than `game`

// Sets the calendar of a new game from `s`: seed, archive, requests, requirements, forms, exam questions.
void applyCalendarSeed(uint32_t s);
// The low 32 bits of a steady-clock reading in nanoseconds (a repeatable run fixes its own seed instead).
uint32_t chooseCalendarSeed();

}  // namespace korvalis
