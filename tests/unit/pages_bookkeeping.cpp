// What follows every action: the one notification, the pages that open by themselves, and what is saved.
// The actions here change the state directly, so each case controls exactly what an action did.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "messages/chat.h"
#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/playthrough.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/prefs.h"
#include "store/save.h"
#include "scratch_folder.h"
#include "started_game.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

// A game started as the menu starts one, saving into a folder of the test's own.
class AfterAction : public ::testing::Test {
protected:
    ScratchFolder scratch{"after"};
    const fs::path& folder = scratch.path;
    void SetUp() override {
        ui = InterfaceState{};
        ui.now = 100;
        ui.app.saveDir = folder.string();
        startTestGame(7);
        game.randomEvents = false;
    }
    static std::string toast() { return toastVisible() ? ui.toastMessage.russian() : "(none)"; }
};

TEST_F(AfterAction, TimedActionTellsDurationDateAndCash) {
    struct Case {
        int minutes, cash;
        const char* expected;
    } cases[] = {
        {90, 1500, "+1 ч 30 мин   /   01 дек  09:30   /   1500 ₽"},
        {5, -250, "+5 мин   /   01 дек  08:05   /   -250 ₽"},
        {1440 + 65, 0, "+1 д 1 ч 5 мин   /   02 дек  09:05   /   0 ₽"},
    };
    for (const Case& c : cases) {
        game.minute = kNewGameMinute;
        game.cash = c.cash;
        const int actions = game.actionCount;
        runAction([&] { game.minute += c.minutes; });
        EXPECT_EQ(toast(), c.expected);
        EXPECT_EQ(game.actionCount, actions + 1);
    }
}

TEST_F(AfterAction, StartingAGameIsNoNews) {
    game.minute = 50000;
    runAction([] { startNewGame(chooseCalendarSeed(), false); });
    EXPECT_EQ(toast(), "(none)") << "neither the clock jump nor the opening message";
    EXPECT_EQ(game.actionCount, 0);
    EXPECT_EQ(ui.pages.page, Page::Room);
}

TEST_F(AfterAction, OneNotificationChatTimeOrAchievement) {
    struct Case {
        const char* what;
        bool quietChat, notify, badge;
        Page page;
        const char* expected;
    } cases[] = {
        {"a new line", false, false, false, Page::Room, "Студент 2   Привет"},
        {"chat pop-ups off", true, false, false, Page::Room, "+10 мин   /   01 дек  08:10   /   1500 ₽"},
        {"a line asking for attention", true, true, false, Page::Room, "Студент 2   Привет"},
        {"an achievement replaces the line", false, false, true, Page::Room, "Достижение   /   Hello, World!"},
        {"an attention line keeps its place", false, true, true, Page::Room, "Студент 2   Привет"},
        {"nothing on the chat page", false, false, true, Page::Chat, "(none)"},
    };
    for (const Case& c : cases) {
        game.minute = kNewGameMinute;
        game.cash = 1500;
        game.badges = 0;
        game.quietChat = c.quietChat;
        ui.pages.page = c.page;
        ui.toastUntil = 0;
        runAction([&] {
            post("Студент 2   Привет", c.notify);
            if (c.badge) game.badges |= 1;
            game.minute += 10;
        });
        EXPECT_EQ(toast(), c.expected) << c.what;
    }
    EXPECT_EQ(game.chatSeen, game.chatCount) << "the open chat has been seen";
}

TEST_F(AfterAction, RefreshStreakBreaksOnOtherTimedActions) {
    game.refreshStreak = 3;
    runAction([] { game.refreshStreak = 4, game.minute += 5; });
    EXPECT_EQ(game.refreshStreak, 4);
    runAction([] { game.minute += 5; });
    EXPECT_EQ(game.refreshStreak, 0);
}

TEST_F(AfterAction, RequirementsOpenOnceAndBackLeadsToTheRoom) {
    game.minute = game.specAt - 10;
    game.specOpened = false;
    ui.pages.roomSelection = 3;  // the window's menu was open when the player chose to wait
    runAction([] { game.minute += 20; });
    EXPECT_EQ(ui.pages.page, Page::ProjectSpec);
    EXPECT_TRUE(game.specOpened);
    EXPECT_TRUE(game.badges & (uint64_t(1) << 31));
    goBack();
    EXPECT_EQ(ui.pages.page, Page::Room);
    EXPECT_EQ(ui.pages.roomSelection, -1) << "back closes nothing that was already closed";

    game.minute = game.specAt - 10;
    runAction([] { game.minute += 20; });
    EXPECT_EQ(ui.pages.page, Page::Room) << "only once";
}

TEST_F(AfterAction, ClockAndEndingsOpenTheirPages) {
    ui.pages.page = Page::DayPlan;
    runAction([] { game.minute = kExamMinute; });
    EXPECT_EQ(ui.pages.page, Page::Exam);

    ui.pages.page = Page::Canteen;
    runAction([] { game.ending = kHungerEnding; });
    EXPECT_EQ(ui.pages.page, Page::Results);

    game.ending = kNoEnding;
    game.examStep = kExamOver;
    ui.pages.page = Page::Room;
    runAction([] {});
    EXPECT_EQ(ui.pages.page, Page::Results) << "after the exam, any action in the room shows the results";
}

// Sanity that the action itself takes after its time has passed ends the game right after it, even when
// that time reached 28 Dec 12:00, where no later time step would ever notice.
TEST_F(AfterAction, SanityEmptiedByTheActionEndsTheGameAtOnce) {
    constexpr int kTea = 9, kMacaroni = 0;
    struct Case {
        const char* what;
        int item, minute, caffeineToday, examStep;
        double mood;
        bool playthrough;
        bool ends;
        Page page;
    } cases[] = {
        {"fifth tea of the day", kTea, 44000, 4, 0, 10, true, true, Page::Results},
        {"fifth tea ending at the exam's minute", kTea, kExamMinute - 10, 4, 0, 10, true, true, Page::Results},
        {"fifth tea with sanity to spare", kTea, 44000, 4, 0, 10.5, true, false, Page::Canteen},
        {"fourth tea costs no sanity", kTea, 44000, 3, 0, 0.5, true, false, Page::Canteen},
        {"a joyless meal", kMacaroni, 44000, 0, 0, 2, true, true, Page::Results},
        {"after the exam nothing ends any more", kTea, kExamMinute, 4, 3, 10, true, false, Page::Canteen},
        {"no playthrough running", kTea, 44000, 4, 0, 10, false, false, Page::Canteen},
    };
    for (const Case& c : cases) {
        SetUp();
        ui.app.playthroughActive = c.playthrough;
        ui.pages.page = Page::Canteen;
        game.minute = c.minute;
        game.caffeineToday = c.caffeineToday;
        game.examStep = c.examStep;
        game.mood = c.mood;
        game.full = 50;
        runAction([&] { consume(c.item); });
        EXPECT_EQ(game.ending, c.ends ? -3 : -1) << c.what;
        EXPECT_EQ(ui.pages.page, c.page) << c.what;
        if (c.ends) {
            EXPECT_EQ(toast(), "Рассудок исчерпан. Приехали мемные санитары.") << c.what;
            const int minute = game.minute;
            runAction([] { waitMinutes(60); });
            EXPECT_EQ(game.minute, minute) << c.what << ": the clock stays where the game ended";
        }
    }
}

// When sanity runs out with satiety gone as well, hunger ends the game, whichever step noticed it; and the
// question before a fatal action names the ending the action would really bring. The fifth tea of a day
// takes 10 sanity after its ten minutes have passed, so the action itself, not a time step, empties it.
TEST_F(AfterAction, HungerWinsOverSanityWhenBothAreGone) {
    constexpr int kTea = 9;
    const char* const hunger = "Голод и истощение. Студента увезла скорая.";
    const char* const madness = "Рассудок исчерпан. Приехали мемные санитары.";
    struct Case {
        const char* what;
        double full, mood;
        int ending;
        const char* toast;     // after the action
        const char* question;  // asked before it when it ends the game; empty: it simply runs
    } cases[] = {
        {"both gone", 0, 10, -2, hunger, "Голод и истощение закончат партию. Всё равно продолжить?"},
        {"satiety runs out during the tea", 0.6, 10, -2, hunger,
         "Голод и истощение закончат партию. Всё равно продолжить?"},
        {"a crumb of satiety is left", 0.7, 10, -3, madness,
         "Рассудок иссякнет, и партия закончится. Всё равно продолжить?"},
        {"fed", 50, 10, -3, madness, "Рассудок иссякнет, и партия закончится. Всё равно продолжить?"},
        {"starving with sanity to spare", 0, 10.6, -1, nullptr, ""},
    };
    for (const Case& c : cases) {
        const auto prepare = [&] {
            SetUp();
            ui.pages.page = Page::Canteen;
            game.minute = 44000;
            game.caffeineToday = 4;
            game.full = c.full;
            game.mood = c.mood;
        };
        prepare();
        runAction([] { consume(kTea); });
        EXPECT_EQ(game.ending, c.ending) << c.what;
        if (c.toast) {
            EXPECT_EQ(toast(), c.toast) << c.what;
        }

        prepare();
        runUnlessFatal([] { consume(kTea); });
        EXPECT_EQ(ui.confirmMessage, c.question) << c.what;
    }
}

// A faint is the action's news: its notice is the toast even with chat pop-ups off, an achievement does
// not replace it, and a warning it brought follows it.
TEST_F(AfterAction, AFaintNamesItself) {
    const char* const faint = "Уснул за столом на два часа. Рассудок −25.";
    struct Case {
        const char* what;
        bool quietChat, badge;
        double mood;
        const char* then;  // the follow-up toast, "" none
    } cases[] = {
        {"a faint", false, false, 80, ""},
        {"chat pop-ups off", true, false, 80, ""},
        {"an achievement on the way", false, true, 80, ""},
        {"sanity falls below its line", false, false, 40,
         "Рассудок ниже 25   /   пора отвлечься: прогулка, снег или игра"},
    };
    for (const Case& c : cases) {
        SetUp();
        game.minute = 44000;
        game.quietChat = c.quietChat;
        game.badges = 0;
        game.mood = c.mood;
        game.energy = 50;
        game.full = 60;
        runAction([&] {
            if (c.badge) game.badges |= 1;
            spendTime(60, 60, false);  // an hour that takes the last of the energy
        });
        EXPECT_EQ(toast(), faint) << c.what;
        EXPECT_EQ(ui.toastNext, c.then) << c.what;
        EXPECT_EQ(game.minute, 44000 + 60 + 120) << c.what << ": two hours at the desk";
    }
}

// A chat line that wins the toast does not swallow what the action did: the time toast with the effect
// follows it, once the line's own time is up. Knowledge is told as the meter shows it, the mean of the
// topics: twenty points on one of six move it by three.
TEST_F(AfterAction, TheEffectFollowsAChatLine) {
    struct Case {
        const char* what;
        bool quietChat, line;
        int knowledge;
        const char* first;
        const char* then;
    } cases[] = {
        {"a line and knowledge", false, true, 20, "Преподаватель   Архив на месте",
         "+1 ч 30 мин   /   01 дек  09:30   /   1500 ₽   /   Знания +3"},
        {"a line and no effect", false, true, 0, "Преподаватель   Архив на месте", ""},
        {"pop-ups off: one toast with the effect", true, true, 20,
         "+1 ч 30 мин   /   01 дек  09:30   /   1500 ₽   /   Знания +3", ""},
        {"no line", false, false, 20, "+1 ч 30 мин   /   01 дек  09:30   /   1500 ₽   /   Знания +3", ""},
        // The meter shows the mean of the six topics: five points on one topic leave it where it was.
        {"knowledge the meter does not show", false, false, 5, "+1 ч 30 мин   /   01 дек  09:30   /   1500 ₽", ""},
    };
    for (const Case& c : cases) {
        SetUp();
        game.minute = kNewGameMinute;
        game.cash = 1500;
        game.quietChat = c.quietChat;
        runAction([&] {
            if (c.line) post("Преподаватель   Архив на месте", false);
            game.knowledge[0] += c.knowledge;
            game.minute += 90;
        });
        EXPECT_EQ(toastShown(), c.first) << c.what;
        ui.now = 100 + 3.7;
        EXPECT_EQ(toastShown(), c.then) << c.what << ", after the first toast";
    }
}

// The effect at the end of the time toast is what the action itself did, sanity included, each figure as
// its meter shows it; what the minutes did by themselves (hunger, the energy a lecture costs) is not put
// down to it.
TEST_F(AfterAction, TheEffectIsWhatTheActionItselfDid) {
    constexpr int kMacaroni = 0, kTea = 9;
    struct Case {
        const char* what;
        Action action;
        const char* effect;  // the toast after its cash
    } cases[] = {
        {"tea: its energy, not the satiety its minutes cost", [] { consume(kTea); }, "   /   Энергия +5"},
        {"a meal: satiety and the sanity it costs", [] { consume(kMacaroni); },
         "   /   Сытость +40   /   Рассудок −2"},
        {"a walk: sanity, not the energy it costs", [] { walk(); }, "   /   Рассудок +12"},
        {"a lecture: the knowledge meter's move", [] { study(0, 0); }, "   /   Знания +3"},
        {"a night: energy up to the full meter and sanity", [] { sleep(480); },
         "   /   Энергия +50   /   Рассудок +12"},
        {"a wait did nothing of its own", [] { waitMinutes(60); }, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        ui.app.playthroughActive = true;
        ui.pages.page = Page::Canteen;
        game.minute = 44000;
        game.cash = 1500;
        game.energy = 50;
        game.full = 50;
        game.mood = 50;
        game.caffeine = 0;
        runAction(c.action);
        const std::string shown(toastShown().russian());
        const size_t cash = shown.find(" ₽");
        ASSERT_NE(cash, std::string::npos) << c.what << ": " << shown;
        EXPECT_EQ(shown.substr(cash + std::string(" ₽").size()), c.effect) << c.what << ": " << shown;
    }
}

// Once hunger or sanity ends the playthrough inside an action's minutes, the rest of the action is not
// applied: the ambulance takes the student before the meal fills or the night restores anyone. What was
// paid at the counter before the minutes stays paid.
TEST_F(AfterAction, AnEndingInsideAnActionStopsTheRestOfIt) {
    constexpr int kDelivery = 7;
    struct Case {
        const char* what;
        Action action;
        double fullBefore;  // the lecture and the side job need a crumb to begin with
        int cash;
    } cases[] = {
        {"the delivery at the hunger ending", [] { consume(kDelivery); }, 0, 1000},
        {"a portion from the pantry", [] { game.pantry[kDelivery] = 1; consume(kDelivery); }, 0, 1500},
        {"a night's sleep", [] { sleep(480); }, 0, 1500},
        {"a lecture", [] { study(0, 0); }, 5, 1500},
        {"the side job", [] { sideJob(); }, 5, 1500},
    };
    for (const Case& c : cases) {
        SetUp();
        ui.app.playthroughActive = true;
        ui.pages.page = Page::Canteen;
        game.minute = 44000;
        game.cash = 1500;
        game.energy = 50;
        game.full = c.fullBefore;
        game.mood = 0.2;  // the first five minutes without satiety empty it
        runAction(c.action);
        EXPECT_EQ(game.ending, kHungerEnding) << c.what;
        EXPECT_EQ(ui.pages.page, Page::Results) << c.what;
        EXPECT_EQ(game.full, 0) << c.what << ": nothing filled the student";
        EXPECT_EQ(game.mood, 0) << c.what;
        EXPECT_LT(game.energy, 50) << c.what << ": no rest came of it";
        EXPECT_EQ(game.knowledge[0], 0) << c.what;
        EXPECT_EQ(game.cash, c.cash) << c.what;
        EXPECT_EQ(toast(), "Голод и истощение. Студента увезла скорая.") << c.what;
    }
}

TEST_F(AfterAction, WhatGetsSaved) {
    const fs::path session = folder / kSessionFile;
    const fs::path prefs = folder / kPrefsFile;

    game.demo = true;
    runAction([] { game.minute += 5; });
    EXPECT_FALSE(fs::exists(session)) << "a demo is never saved";
    EXPECT_FALSE(ui.app.saveExists);

    game.demo = false;
    runAction([] { game.minute += 5; });
    EXPECT_TRUE(fs::exists(session));
    EXPECT_TRUE(ui.app.saveExists);

    ui.app.saveDir = (folder / "gone").string();
    runAction([] { game.minute += 5; });
    EXPECT_EQ(toast(), "Ошибка записи сохранения.");
    ui.app.saveDir = folder.string();

    // Before any playthrough or save only the settings are kept, and only from the menu or settings.
    fs::remove(session);
    ui.app.playthroughActive = false;
    ui.app.saveExists = false;
    ui.pages.page = Page::Room;
    runAction([] { game.music = false; });
    EXPECT_FALSE(fs::exists(prefs));
    ui.pages.page = Page::Settings;
    runAction([] { game.music = false; });
    std::ifstream in(prefs);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "0 1 1 0");
    EXPECT_FALSE(fs::exists(session));

    ui.app.saveDir.clear();  // the play-through has no save folder: neither its new game nor its actions write
    runAction([] { startNewGame(7, false); });
    runAction([] { game.minute += 5; });
    EXPECT_FALSE(fs::exists(session));
}

// The click and the keeping of a written file go through the program's effects: the click with every
// action while the sounds are on, the keeping only after a file was really written.
TEST_F(AfterAction, ClickAndKeepingGoThroughTheEffects) {
    int clicks = 0, kept = 0;
    actionEffects() = ActionEffects{[&] { ++clicks; }, [&] { ++kept; }};
    struct Case {
        const char* what;
        bool sounds, demo, folderThere;
        int clicks, kept;
    } cases[] = {
        {"a saved action", true, false, true, 1, 1},
        {"sounds off", false, false, true, 0, 1},
        {"a demo is not saved", true, true, true, 1, 0},
        {"a failed save keeps nothing", true, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        clicks = kept = 0;
        game.sounds = c.sounds;
        game.demo = c.demo;
        ui.app.saveDir = (c.folderThere ? folder : folder / "gone").string();
        runAction([] { game.minute += 5; });
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(kept, c.kept) << c.what;
    }
    actionEffects() = ActionEffects{};
}

// The menu's new game takes the run's fixed calendar when it has one (the play-through's), else the clock's.
TEST(NewGameSeed, TheRunsFixedSeedElseTheClock) {
    ui = InterfaceState{};
    ui.app.calendarSeed = 41;
    EXPECT_EQ(newGameSeed(), 41u);
    EXPECT_EQ(newGameSeed(), 41u);
    ui.app.calendarSeed.reset();
    const uint32_t first = newGameSeed();
    uint32_t second = first;
    for (int i = 0; i < 1000 && second == first; ++i) second = newGameSeed();
    EXPECT_NE(first, second);
}

}  // namespace
