// Korvalis tests: page changes, the history behind "back", the window edges and the installed hooks.
#include <vector>

#include "pages/interface.h"
#include "sim/clock.h"
#include "sim/endings.h"
#include "ui_fixture.h"

using namespace korvalis;

namespace {

class Navigation : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        startTestGame(7);
    }
    static std::vector<Page> historyPages() {
        std::vector<Page> result;
        for (const NavEntry& e : ui.pages.history) result.push_back(e.page);
        return result;
    }
};

TEST_F(Navigation, BackWalksTheWayBackStepByStep) {
    ui.pages.roomSelection = 4;  // the desk's menu was open when the day plan was chosen
    open(Page::DayPlan);
    EXPECT_EQ(ui.pages.roomSelection, -1);
    ui.scroll = 3;
    open(Page::HomeworkList);
    ui.scroll = 5;
    ui.pages.taskIndex = 2;
    open(Page::Work);
    EXPECT_EQ(ui.scroll, 0);
    EXPECT_EQ(historyPages(), (std::vector<Page>{Page::Room, Page::DayPlan, Page::HomeworkList}));

    ui.pages.taskIndex = 4;
    click(goBack);
    EXPECT_EQ(ui.pages.page, Page::HomeworkList);
    EXPECT_EQ(ui.scroll, 5);
    EXPECT_EQ(ui.pages.taskIndex, 2);
    click(goBack);
    EXPECT_EQ(ui.pages.page, Page::DayPlan);
    EXPECT_EQ(ui.scroll, 3);
    click(goBack);
    EXPECT_EQ(ui.pages.page, Page::Room);
    EXPECT_EQ(ui.pages.roomSelection, 4);  // back in the room with the same object menu open
    EXPECT_TRUE(ui.pages.history.empty());

    click(goBack);  // a second back only closes the object menu
    EXPECT_EQ(ui.pages.page, Page::Room);
    EXPECT_EQ(ui.pages.roomSelection, -1);
}

TEST_F(Navigation, ReopeningTheLastHistoryPageStepsBackInsteadOfPushing) {
    open(Page::HomeworkList);
    ui.scroll = 2;
    open(Page::Work);
    open(Page::HomeworkList);  // "Домашки" again from the assignment
    EXPECT_EQ(historyPages(), std::vector<Page>{Page::Room});
    EXPECT_EQ(ui.scroll, 2);
    for (int i = 0; i < 5; ++i) {
        open(Page::Work);
        open(Page::HomeworkList);
    }
    EXPECT_EQ(historyPages(), std::vector<Page>{Page::Room});
}

TEST_F(Navigation, SomePagesAreNeverPlacesToReturnTo) {
    for (Page from : {Page::Practice, Page::Exam, Page::ProjectSpec}) {
        ui.pages = PageState{};
        ui.pages.page = from;
        open(Page::Materials);
        EXPECT_TRUE(ui.pages.history.empty()) << "from page " << int(from);
    }
    open(Page::Materials);  // the page itself again pushes nothing either
    EXPECT_TRUE(ui.pages.history.empty());
}

TEST_F(Navigation, RoomMenuExamAndResultsEmptyTheHistory) {
    for (Page target : {Page::Room, Page::Menu, Page::Exam, Page::Results}) {
        ui.pages = PageState{};
        ui.pages.page = Page::Room;
        open(Page::DayPlan);
        open(Page::Study);
        ASSERT_EQ(ui.pages.history.size(), 2u);
        open(target);
        EXPECT_TRUE(ui.pages.history.empty()) << "to page " << int(target);
        EXPECT_EQ(ui.pages.page, target);
    }
}

TEST_F(Navigation, BackWithoutHistory) {
    struct Case { bool inGame; Page page; int examStep; Page expected; };
    const Case cases[] = {
        {true, Page::Settings, 0, Page::Room},
        {false, Page::Settings, 0, Page::Menu},  // settings opened from the menu
        {true, Page::Results, 3, Page::Menu},    // the module is over: nothing to go back to
        {true, Page::Room, 0, Page::Menu},
    };
    for (const Case& c : cases) {
        ui.pages = PageState{};
        ui.pages.page = c.page;
        ui.app.playthroughActive = c.inGame;
        game.examStep = c.examStep;
        click(goBack);
        EXPECT_EQ(ui.pages.page, c.expected) << "from page " << int(c.page) << " in game " << c.inGame;
    }
}

TEST_F(Navigation, EveryChangeClearsFocusAndTheAnswerState) {
    ui.focus = 2;
    ui.exam.examFeedback = "Верно";
    ui.exam.hintUsed = true;
    ui.chat.phraseListOpen = true;
    open(Page::Bank);
    EXPECT_EQ(ui.focus, -1);
    EXPECT_TRUE(ui.exam.examFeedback.empty());
    EXPECT_FALSE(ui.exam.hintUsed);
    EXPECT_FALSE(ui.chat.phraseListOpen);
}

TEST_F(Navigation, ChatAndMenuSideEffects) {
    game.chatCount = 17;
    game.chatSeen = 3;
    game.projectFormAt = game.minute;  // both forms pinned and still open
    ui.chat.chatScroll = 6;
    ui.chat.selectedPhrase = 2;
    open(Page::Chat);
    EXPECT_EQ(ui.chat.chatScroll, 0);
    EXPECT_EQ(game.chatSeen, 17);
    EXPECT_TRUE(hasBadge(2));
    EXPECT_EQ(ui.chat.selectedPhrase, 2);  // the chosen phrase waits while the player looks around

    open(Page::Menu);
    EXPECT_EQ(ui.chat.selectedPhrase, 0);
}

TEST_F(Navigation, ChatBeforeTheFormsOpenGivesNoBadge) {
    game.projectFormAt = game.minute + 5;
    open(Page::Chat);
    EXPECT_FALSE(hasBadge(2));
}

TEST_F(Navigation, PagesOpenedFromTheMenuRememberIt) {
    ui.pages.page = Page::Menu;
    ui.app.playthroughActive = false;
    open(Page::Settings);
    EXPECT_TRUE(ui.pages.openedFromMenu);
    open(Page::Achievements);
    EXPECT_TRUE(ui.pages.openedFromMenu);
    open(Page::Room);
    EXPECT_FALSE(ui.pages.openedFromMenu);
    open(Page::Settings);  // from the room: the meters stay
    EXPECT_FALSE(ui.pages.openedFromMenu);
}

TEST_F(Navigation, WindowEdgesByPage) {
    struct Case { Page page; int left, right, footer; };
    const Case cases[] = {
        {Page::Settings, 295, 985, 680}, {Page::Chat, 208, 1072, 680},  // settings: eight rows, as every list
        {Page::Bank, 244, 1036, 680},    {Page::DayPlan, 165, 1115, 680},
        {Page::Work, 165, 1115, 680},    {Page::Results, 165, 1115, 680},  // exam not over yet
    };
    for (const Case& c : cases) {
        ui.pages.page = c.page;
        EXPECT_EQ(windowLeft(), c.left) << "page " << int(c.page);
        EXPECT_EQ(windowRight(), c.right) << "page " << int(c.page);
        EXPECT_EQ(footerY(), c.footer) << "page " << int(c.page);
    }
}

TEST_F(Navigation, FailedModuleResultsUseTheNarrowWindow) {
    ui.pages.page = Page::Results;
    game.examStep = kExamOver;
    game.ending = kNoEnding;
    ASSERT_LT(score(), 40);  // a fresh game with nothing done
    ASSERT_FALSE(isRecursion());
    EXPECT_EQ(windowLeft(), 95);
    EXPECT_EQ(windowRight(), 890);
    game.ending = kHungerEnding;  // the hunger ending has its own screen, the window keeps its usual edges
    EXPECT_EQ(windowLeft(), 165);
}

// The ending's kind becomes the results' music and decoration only while the results page is open.
TEST_F(Navigation, TheResultsShowTheEndingOnlyOnTheirPage) {
    game.ending = kHungerEnding;
    for (const Page page : {Page::Results, Page::Room, Page::Menu}) {
        ui.pages.page = page;
        EXPECT_EQ(resultKind(), page == Page::Results ? endingKind() : 0) << "page " << int(page);
        EXPECT_FALSE(isRecursion()) << "page " << int(page);
    }
    EXPECT_EQ(endingKind(), 4) << "an early ending";
}

TEST_F(Navigation, InstalledHooksReachTheInterface) {
    installUiHooks();
    uiHooks().navigate(Page::Canteen);
    EXPECT_EQ(ui.pages.page, Page::Canteen);
    uiHooks().setTaskIndex(3);
    EXPECT_EQ(ui.pages.taskIndex, 3);
    uiHooks().setPracticeQuestion(11);
    EXPECT_EQ(ui.exam.practiceQuestion, 11);
    uiHooks().confirm("Вопрос?", [] {});
    EXPECT_EQ(ui.confirmMessage, "Вопрос?");
    confirmCancel();
    uiHooks().toast("Тост");
    EXPECT_EQ(ui.toastMessage, "Тост");
    EXPECT_TRUE(toastVisible());
    ui.scroll = 4;
    ui.focus = 2;
    uiHooks().resetScroll();
    uiHooks().clearFocus();
    EXPECT_EQ(ui.scroll, 0);
    EXPECT_EQ(ui.focus, -1);

    uiHooks().openDismissal();
    EXPECT_TRUE(ui.app.letterShown);
    EXPECT_EQ(ui.confirmMessage, "Уведомление об отчислении");
    EXPECT_EQ(ui.focus, 0);

    ui.app = AppFlags{};
    startNewGame(chooseCalendarSeed(), false);  // the rules open the room and mark the game as started
    EXPECT_TRUE(ui.app.newGameStarted);
    EXPECT_TRUE(ui.app.playthroughActive);
    EXPECT_EQ(ui.pages.page, Page::Room);
}

}  // namespace
