// Korvalis: the one record of a playthrough.
//
// Everything the game remembers about the current December lives in `GameState`: the clock, the needs,
// money, knowledge, the six work records, the chat log and the bank statement. The record is plain data of
// fixed size with no pointers and nothing that allocates, laid out so that its bytes are exactly the save
// image (the save writer still goes field by field at fixed offsets; the static_asserts below keep the
// in-memory layout honest). There is exactly one instance, `game`.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvalis {

constexpr int kTopicCount = 6;
constexpr int kStudySlots = 3;
constexpr int kPantrySlots = 8;
constexpr int kWorkCount = 6;        // five assignments and the project
constexpr int kProjectWork = 5;      // index of the project in `works`
constexpr int kAssignmentCount = 5;
constexpr int kEventCount = 12;      // random events
constexpr int kChatRing = 120;
constexpr int kLedgerRing = 128;
constexpr int kTextBytes = 256;      // a log text holds at most 255 bytes plus the NUL
constexpr int kBadgeCount = 38;

// Landmarks of the minute clock (minutes since 1 November 00:00; day 0 is a Sunday).
constexpr int kDecemberStart = 43200;   // 1 Dec 00:00
constexpr int kNewGameMinute = 43680;   // 1 Dec 08:00
constexpr int kStipendMinute = 62460;   // 14 Dec 09:00
constexpr int kWeightsAsked = 62640;    // 14 Dec 12:00
constexpr int kWeightsFinal = 64080;    // 15 Dec 12:00
constexpr int kDayBeforeDeadline = 71280;  // 20 Dec 12:00
constexpr int kDeadline = 72720;        // 21 Dec 12:00
constexpr int kKnowledgeBadgeUntil = 73440;  // 22 Dec 00:00
constexpr int kExamMinute = 82800;      // 28 Dec 12:00, the clock never passes it

// The counters that no rule of the month bounds (posts, bank lines, portions, drinks, depth) and the money
// fields stop at this limit, which is also the highest value a save may hold: once the clock stands at the
// exam an action still counts but takes no time, so without the stop a counter could run past what the
// save accepts and the game would refuse its own save. No real December comes anywhere near it.
constexpr int32_t kCounterLimit = 10'000'000;
// Adds `by` (at least 0) to `counter`, stopping at kCounterLimit.
constexpr void countUp(int32_t& counter, int32_t by = 1) {
    counter = counter > kCounterLimit - by ? kCounterLimit : counter + by;
}

// What `ending` holds. The numbers are the save's and never change.
enum EndingCode : int32_t {
    kNoEnding = -1,      // the playthrough goes on
    kHelpOffered = 1,    // the offer to help with a computer is open (the playthrough goes on)
    kHungerEnding = -2,  // ended early: hunger
    kSanityEnding = -3,  // ended early: sanity
};

// `examStep`: the exam's question shown, kExamFirstQuestion .. kExamQuestions - 1, then kExamOver after the
// last answer.
constexpr int kExamQuestions = 3;
constexpr int32_t kExamFirstQuestion = 0;
constexpr int32_t kExamOver = kExamQuestions;

struct WorkRecord {
    double progress;      // minutes of development done
    int32_t stage;        // HomeworkStage 0..7
    int32_t testRuns;     // own tests collected, 0..3
    int32_t submittedAt;  // minute of the accepted submission, -1 none
    int32_t points;       // homework 0/2/3/4, project 0/10
    bool partial;         // packed incomplete
    bool brokenBuild;     // the last build failed
    bool buildFixed;      // next build cannot fail / project checked in a clean folder
    bool flawed;          // project archive misses a file
    int32_t reserved;
};

struct LogEntry {
    int32_t minute;
    char text[kTextBytes];  // UTF-8, NUL-terminated
};

struct GameState {
    int32_t minute;
    int32_t cash;
    int32_t spent;
    int32_t earned;
    int32_t stipendCount;
    int32_t stipendAt;
    int32_t spentAfterStipend;
    int32_t reserved0;  // keeps the doubles on 8-byte boundaries, always 0
    double energy;
    double mood;  // "Рассудок"; reaching 0 ends the game
    double full;  // satiety
    double caffeine;
    int32_t knowledge[kTopicCount];
    int32_t studyReps[kTopicCount][kStudySlots];
    int32_t pantry[kPantrySlots];
    int32_t reserved1;
    int32_t lastFood;
    int32_t foodStreak;
    int32_t caffeineToday;
    int32_t coffeeToday;
    int32_t cupsOnDesk;
    int32_t cupsCleared;
    int32_t archiveAt;
    int32_t requestsFrom;
    int32_t specAt;
    int32_t projectFormAt;
    int32_t hobbyBonusDay;
    int32_t theme;
    int32_t prepMinutes;
    int32_t chatSeen;
    int32_t refreshStreak;
    int32_t remindersAsked;
    int32_t lastReminderAt;
    int32_t hobbyMinutes;
    int32_t sleepMinutes;
    int32_t snowDay;
    int32_t sideJobWeek;
    int32_t weeklyDone;
    int32_t weeklyWeek;
    int32_t assistantUsed;
    int32_t assistantKinds;
    int32_t sleepStreak;
    int32_t sleepStreakDay;
    int32_t dayMask;  // 1 studied, 2 wrote code, 4 slept while tired
    int32_t reserved2;
    int32_t askStreak;
    int32_t askStreakDay;
    int32_t sideIncome;
    int32_t offlineUntil;
    int32_t chatCount;
    int32_t ledgerCount;
    int32_t actionCount;
    int32_t examPhase;
    int32_t chatChecks;
    int32_t drinkCount;
    int32_t examQuestions[kExamQuestions];
    int32_t examStep;
    int32_t examCorrect;
    int32_t depth;
    int32_t eventDay[kEventCount];
    int32_t ending;  // an EndingCode
    bool demo;
    bool quietChat;
    bool snow;
    bool music;
    bool sounds;
    bool itemSold;
    bool reserved3;
    bool specOpened;
    bool notifyFlag;
    bool randomEvents;
    uint8_t reserved4[2];
    uint32_t seed;
    uint32_t reserved5;
    uint64_t badges;
    WorkRecord works[kWorkCount];
    LogEntry chat[kChatRing];
    LogEntry ledger[kLedgerRing];
    char lastPosted[kTextBytes];
};

static_assert(sizeof(WorkRecord) == 32);
static_assert(sizeof(LogEntry) == 260);
static_assert(sizeof(GameState) == 65384, "the record is the save image");
static_assert(offsetof(GameState, energy) == 32);
static_assert(offsetof(GameState, ending) == 424);
static_assert(offsetof(GameState, seed) == 440);
static_assert(offsetof(GameState, works) == 456);
static_assert(offsetof(GameState, lastPosted) == 65128);

extern GameState game;
extern uint64_t everBadges;  // union of the badges of every playthrough, kept across new games
extern int bestDepth;        // largest recursion depth ever saved, 1 at first start

// The playthrough ended before the exam, of hunger or of sanity.
inline bool endedEarly() { return game.ending == kHungerEnding || game.ending == kSanityEnding; }

// The record as the program holds it before any game: a new game's starting values with no calendar yet,
// the switches at their defaults. startNewGame after it carries over what a first start carries over.
void resetGame();
// Resets the record to a new game from the calendar seed; with `demo` moves it to the prepared point.
void newGame(uint32_t calendarSeed, bool demo);
// The one way a new game starts, for the main menu (with chooseCalendarSeed()), the self-check and the
// tests (with their own seeds): newGame, the four settings carried over, the depth, the game marked as
// started and the room opened.
void startNewGame(uint32_t calendarSeed, bool demo);

int day();                // game.minute / 1440
int topicLevel(int work);  // 0..4: mean of its two topics; 5: mean of all six (truncating)

}  // namespace korvalis
