// Korvalis: the one record of a playthrough, and how a new December begins.
#include "sim/state.h"

#include <cstring>

#include "messages/chat.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/ui_hooks.h"
#include "store/text.h"

namespace korvalis {

GameState game;
uint64_t everBadges = 0;
int bestDepth = 1;

namespace {

// The values every new December starts from, before the calendar seed fills in its dates. Everything
// not named here (rings, texts, counters, knowledge) starts at zero.
void resetRecord(GameState& g) {
    std::memset(&g, 0, sizeof g);
    g.minute = kNewGameMinute;
    g.cash = 1500;
    g.stipendAt = -4320;
    g.energy = 100;
    g.mood = 100;
    g.full = 80;
    g.lastFood = -1;
    g.theme = -1;
    g.chatSeen = -1;
    g.lastReminderAt = -1440;
    g.snowDay = -1;
    g.sideJobWeek = -1;
    g.weeklyWeek = -1;
    g.sleepStreakDay = -2;
    g.askStreakDay = -2;
    g.depth = 1;
    g.ending = kNoEnding;
    g.snow = true;
    g.music = true;
    g.sounds = true;
    g.randomEvents = true;
    for (WorkRecord& w : g.works) w.submittedAt = -1;
}

// Before any save or preferences file is read the record already holds the default settings, so a first
// "Новая игра" carries over music, sounds and snow switched on rather than a zeroed record's "off".
struct DefaultsAtStart {
    DefaultsAtStart() { resetGame(); }
} defaultsAtStart;

}  // namespace

void resetGame() { resetRecord(game); }

void newGame(uint32_t calendarSeed, bool demo) {
    resetRecord(game);
    game.demo = demo;
    applyCalendarSeed(calendarSeed);
    post(N_("Студент 1   Всем привет! Кто-нибудь знает, в этом модуле будет проект по C++?"), false);
    if (!demo) return;

    // The demo opens ten minutes before the requirements, with one assignment and the project packed.
    game.notifyFlag = false;
    game.randomEvents = false;
    game.minute = game.specAt - 10;
    WorkRecord& first = game.works[0];
    first.progress = 240;
    first.testRuns = 3;
    first.stage = 6;
    game.theme = 4;
    WorkRecord& project = game.works[kProjectWork];
    project.progress = 900;
    project.stage = 6;
    project.buildFixed = true;
    game.energy = 90;
    game.mood = 90;
    game.full = 90;
    post(N_("Демо   До публикации 10 минут. Загляни в чат или подожди."), false);
}

void startNewGame(uint32_t calendarSeed, bool demo) {
    const bool quietChat = game.quietChat;
    const bool snow = game.snow;
    const bool music = game.music;
    const bool sounds = game.sounds;
    newGame(calendarSeed, demo);
    game.quietChat = quietChat;
    game.snow = snow;
    game.music = music;
    game.sounds = sounds;
    game.depth = demo ? 1 : bestDepth;
    uiHooks().newGameStarted();
    uiHooks().navigate(Page::Room);
}

int day() { return game.minute / 1440; }

int topicLevel(int work) {
    if (work >= 0 && work < kAssignmentCount)
        return (game.knowledge[kHomeworks[work].topicA] + game.knowledge[kHomeworks[work].topicB]) / 2;
    int sum = 0;
    for (int k : game.knowledge) sum += k;
    return sum / kTopicCount;
}

}  // namespace korvalis
