// Korvalis tests: what the player is told about the needs: the warning when a need falls below its danger
// line, the change an action made, and the question before a wait or a sleep the student would not survive.
#include <cstring>
#include <string>
#include <vector>

#include "pages/interface.h"
#include "pages/rows.h"
#include "sim/needs.h"
#include "store/settings.h"
#include "ui_fixture.h"

namespace korvalis {
namespace {

NeedLevels levels(double energy, double full, double mood, double caffeine = 0, int knowledge = 0) {
    return NeedLevels{energy, full, mood, caffeine, knowledge};
}

TEST(NeedWarnings, OneWarningPerCrossingOfADangerLine) {
    struct Case {
        const char* what;
        NeedLevels before, after;
        const char* expected;
    };
    const Case cases[] = {
        {"satiety crosses 20", levels(80, 20, 80), levels(80, 19.9, 80),
         "Сытость ниже 20   /   всё отнимает в полтора раза больше сил. Пора поесть"},
        {"energy crosses 20", levels(21, 50, 80), levels(5, 50, 80),
         "Энергия ниже 20   /   ещё немного, и студент уснёт за столом. Пора поспать"},
        {"sanity crosses 25", levels(50, 50, 25), levels(50, 50, 24),
         "Рассудок ниже 25   /   пора отвлечься: прогулка, снег или игра"},
        {"already low: no second warning", levels(50, 19, 80), levels(50, 12, 80), ""},
        {"exactly on the line is not below it", levels(50, 30, 30), levels(20, 20, 25), ""},
        {"rising is no news", levels(10, 10, 10), levels(90, 90, 90), ""},
        {"two at once share one toast", levels(30, 30, 80), levels(10, 15, 80),
         "Осторожно   /   сытость ниже 20, энергия ниже 20. Поешь, поспи, отдохни"},
        {"all three", levels(30, 30, 30), levels(0, 0, 0),
         "Осторожно   /   рассудок ниже 25, сытость ниже 20, энергия ниже 20. Поешь, поспи, отдохни"},
    };
    for (const Case& c : cases) EXPECT_EQ(lowNeedWarning(c.before, c.after), c.expected) << c.what;
}

// The levels before are where the minutes alone would have left the needs, so every difference is the
// action's own; each figure is told as its meter shows it, a whole number of 0..100.
TEST(NeedWarnings, TheToastSaysWhatTheActionDid) {
    struct Case {
        const char* what;
        NeedLevels before, after;
        const char* expected;
    };
    const Case cases[] = {
        {"a lecture moves the knowledge meter", levels(80, 64, 80, 0, 6), levels(80, 64, 80, 0, 9),
         "   /   Знания +3"},
        {"a meal: satiety and sanity", levels(90, 30.5, 80), levels(90, 73.2, 78),
         "   /   Сытость +43   /   Рассудок −2"},
        {"coffee: energy, with the game's minus nowhere", levels(40, 50.2, 80, 0), levels(54.8, 50.2, 80, 20),
         "   /   Энергия +14"},
        {"a fraction that does not reach the next whole number", levels(40.2, 50.9, 79.1), levels(40.9, 50.2, 79.9),
         ""},
        {"a walk at nearly full sanity shows what the meter gained", levels(50, 50, 95), levels(50, 50, 100),
         "   /   Рассудок +5"},
        {"the fifth strong drink: the sanity it takes", levels(50, 50, 30, 40), levels(50, 50, 20, 75),
         "   /   Рассудок −10"},
        {"a meal at a full stomach changes nothing the meters show", levels(50, 100, 80, 10),
         levels(50, 100, 80, 10), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(effectNote(c.before, c.after), c.expected) << c.what;
}

class FatalWaits : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        startTestGame(7);
        game.randomEvents = false;
    }
    static Action rowAction(Page page, const std::string& label) {
        ui.pages.page = page;
        ui.items.clear();
        buildPageRows(page);
        for (const ListItem& row : ui.items)
            if (row.label == label) return row.action;
        ADD_FAILURE() << "no row " << label;
        return [] {};
    }
};

// A wait or a sleep that would end the playthrough asks first and changes nothing until confirmed; one
// the student survives runs at once.
TEST_F(FatalWaits, AskBeforeTheEndNotAfter) {
    struct Case {
        const char* what;
        Page page;
        const char* row;
        double full, mood;
        const char* question;  // empty: runs at once
        int endingAfterYes;
    };
    const Case cases[] = {
        {"six hours starving with little sanity left", Page::DayPlan, "Подождать 6 ч", 0, 12,
         "Голод и истощение закончат партию. Всё равно продолжить?", -2},
        {"a night's sleep starving", Page::Life, "Сон   /   8 ч", 0, 20,
         "Голод и истощение закончат партию. Всё равно продолжить?", -2},
        {"a nap with sanity at its very end, fed", Page::Life, "Дремота   /   1 ч", 60, 0.5, "", -1},
        {"six hours fed and sane", Page::DayPlan, "Подождать 6 ч", 80, 60, "", -1},
        {"six hours starving, sanity enough", Page::DayPlan, "Подождать 6 ч", 3, 60, "", -1},
    };
    for (const Case& c : cases) {
        SetUp();
        game.full = c.full;
        game.mood = c.mood;
        const Action row = rowAction(c.page, c.row);
        const GameState before = game;
        row();
        if (*c.question != 0) {
            EXPECT_EQ(ui.confirmMessage, c.question) << c.what;
            EXPECT_EQ(std::memcmp(&before, &game, sizeof(GameState)), 0) << c.what << ": nothing may change yet";
            confirmAccept();
            EXPECT_EQ(game.ending, c.endingAfterYes) << c.what;
        } else {
            EXPECT_EQ(ui.confirmMessage, "") << c.what;
            EXPECT_GT(game.minute, before.minute) << c.what << ": the wait ran at once";
            EXPECT_EQ(game.ending, c.endingAfterYes) << c.what;
        }
    }
}

// With "ask before long actions" on, three hours or more, or more than half the cash, asks with the fatal
// questions' dialog and changes nothing until the answer; a yes runs the action once, asking nothing more
// of it. Off (the default), everything runs at once as it always did. A fatal question comes first.
TEST_F(FatalWaits, LongOrCostlyActionsAskFirstWhenThePlayerWantsIt) {
    const char* kLong = "Действие займёт три часа или больше. Продолжить?";
    const char* kCostly = "Действие потратит больше половины денег. Продолжить?";
    struct Case {
        const char* what;
        bool ask;
        Page page;
        const char* rowStart;  // the row's label begins so
        int cash;
        double full;
        const char* question;  // empty: runs at once
    };
    const Case cases[] = {
        {"a side job of six hours", true, Page::Life, "Подработка", 1500, 80, kLong},
        {"a night's sleep", true, Page::Life, "Сон", 1500, 80, kLong},
        {"waiting six hours", true, Page::DayPlan, "Подождать 6 ч", 1500, 80, kLong},
        {"a nap of an hour", true, Page::Life, "Дремота", 1500, 80, ""},
        {"a delivery of 500 with 900 left", true, Page::Canteen, "Доставка", 900, 80, kCostly},
        {"a delivery of 500 with 1000: exactly half", true, Page::Canteen, "Доставка", 1000, 80, ""},
        {"three portions of 345 with 600", true, Page::Canteen, "Купить 3 порции   /   Пельмени", 600, 80, kCostly},
        {"tea, free, with no money", true, Page::Canteen, "Чай", 0, 80, ""},
        {"a side job with the setting off", false, Page::Life, "Подработка", 1500, 80, ""},
        {"a delivery with the setting off", false, Page::Canteen, "Доставка", 900, 80, ""},
        {"a night's sleep starving: the fatal question first", true, Page::Life, "Сон", 1500, 0,
         "Голод и истощение закончат партию. Всё равно продолжить?"},
    };
    for (const Case& c : cases) {
        SetUp();
        settings = Settings{};
        settings.askBeforeLong = c.ask;
        game.cash = c.cash;
        game.full = c.full;
        if (c.full == 0) game.mood = 20;  // starving and low: the night would end the game
        ui.pages.page = c.page;
        ui.items.clear();
        buildPageRows(c.page);
        Action row;
        for (const ListItem& item : ui.items)
            if (item.label.rfind(c.rowStart, 0) == 0) row = item.action;
        ASSERT_TRUE(row) << c.what << ": no row " << c.rowStart;
        const GameState before = game;
        row();
        if (*c.question == 0) {
            EXPECT_EQ(ui.confirmMessage, "") << c.what;
            EXPECT_NE(std::memcmp(&before, &game, sizeof(GameState)), 0) << c.what << ": it ran at once";
            continue;
        }
        EXPECT_EQ(ui.confirmMessage, c.question) << c.what;
        EXPECT_EQ(std::memcmp(&before, &game, sizeof(GameState)), 0) << c.what << ": nothing may change yet";
        if (c.full > 0) {
            confirmCancel();
            EXPECT_EQ(std::memcmp(&before, &game, sizeof(GameState)), 0) << c.what << ": a no changes nothing";
            row();
        }
        confirmAccept();
        EXPECT_EQ(ui.confirmMessage, "") << c.what << ": one question is enough";
        EXPECT_NE(std::memcmp(&before, &game, sizeof(GameState)), 0) << c.what << ": a yes runs it";
    }
    settings = Settings{};
}

TEST_F(FatalWaits, TheTrialLeavesNoTrace) {
    game.full = 0;
    game.mood = 5;
    int toasts = 0, pagesOpened = 0;
    uiHooks().toast = [&](Text) { ++toasts; };
    uiHooks().navigate = [&](Page) { ++pagesOpened; };
    const GameState before = game;
    const uint64_t ever = everBadges;
    EXPECT_EQ(endingAfter([] { sleep(480); }), -2);
    EXPECT_EQ(std::memcmp(&before, &game, sizeof(GameState)), 0);
    EXPECT_EQ(everBadges, ever);
    EXPECT_EQ(toasts + pagesOpened, 0);
    uiHooks().toast("x");
    EXPECT_EQ(toasts, 1) << "the hooks are the caller's again";
}

}  // namespace
}  // namespace korvalis
