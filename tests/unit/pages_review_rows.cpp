// The rows of the journal and the results: what the player reads back after a December.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/review.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "started_game.h"

using namespace korvalis;

namespace {

// Builds journal and results rows from a hand-set game state and compares their labels, subtitles,
// colours and actions with the exact Russian text. A test changes the global game, then calls
// journal() or results(), which empties the shared ui.items, runs the real builder and hands back
// a copy. Later changes to the game therefore don't touch rows already taken; a test that wants
// fresh text must build again. SetUp resets the hooks, game and interface before each test, since
// all three outlive a single test.
class ReviewRows : public ::testing::Test {
protected:
    void SetUp() override {
        // A test may install a hook that captures its own locals, as the dismissal test does, so
        // each test starts from an empty set.
        uiHooks() = UiHooks{};
        newGame(12345, false);
        // With the log counted as empty the journal has only its six fixed rows, which lets the
        // tests check exact row counts and find the first notice at index 6.
        game.chatCount = 0;
        ui = InterfaceState{};
        ui.app = AppFlags{};
        ui.pages = PageState{};
    }

    static std::vector<ListItem> journal() {
        ui.items.clear();
        buildJournalRows();
        return ui.items;
    }

    static std::vector<ListItem> results() {
        ui.items.clear();
        buildResultsRows();
        return ui.items;
    }

    // The pointer leads into the caller's vector: keep that vector alive and don't reassign it
    // while the row is in use. A missing label gives null, and the first of equal labels wins.
    static const ListItem* find(const std::vector<ListItem>& rows, const std::string& label) {
        for (const ListItem& row : rows)
            if (row.label == label) return &row;
        return nullptr;
    }

    static void addLogLine(int minute, const char* text) {
        // chatCount is a running total, not an index; the remainder picks the slot, so once the
        // ring is full the oldest line is overwritten.
        LogEntry& entry = game.chat[game.chatCount % kChatRing];
        entry.minute = minute;
        // Text too long for the entry is cut, and the terminator is still written.
        std::snprintf(entry.text, sizeof entry.text, "%s", text);
        game.chatCount += 1;
    }

    // Puts the playthrough just after the exam with the given course points, all from the homework.
    static void finishExamWith(int homework) {
        for (int w = 0; w < kAssignmentCount; ++w) game.works[w].points = 0;
        // Hands the points out four to a work until none are left: 19 becomes 4, 4, 4, 4, 3, and 7
        // becomes 4, 3.
        for (int w = 0; homework > 0; ++w, homework -= 4) game.works[w].points = homework >= 4 ? 4 : homework;
        game.works[kProjectWork].points = 0;
        game.examCorrect = 0;
        game.examStep = kExamOver;
        // Forgets an ending reached earlier, because one test finishes the exam twice with
        // different points.
        game.ending = kNoEnding;
        game.minute = kExamMinute;
    }
};

TEST_F(ReviewRows, GradeRowShowsHalfPointsAndSwitchesWeightsAtFifteenthNoon) {
    struct Case {
        int homework, minute;
        const char* labelStart;
        const char* weights;
    };
    // A homework point shows as half a mark, so 7 gives 3,5 and 8 gives 4. The first two minutes
    // stand on either side of the switch: one minute before kWeightsFinal the weights are still
    // provisional, at it they are final.
    const Case cases[] = {
        {7, kWeightsFinal - 1, "ДЗ   3,5 / 10      Проект   ", "Предварительные веса   40 / 20 / 40"},
        {8, kWeightsFinal, "ДЗ   4 / 10      Проект   ", "Итоговые веса   40 / 30 / 30"},
        {0, kNewGameMinute, "ДЗ   0 / 10      Проект   ", "Предварительные веса   40 / 20 / 40"},
    };
    for (const Case& c : cases) {
        finishExamWith(c.homework);
        // Overrides the finished exam and its minute, which finishExamWith has just set; done
        // before that call, these lines would be lost.
        game.examStep = 0;
        game.minute = c.minute;
        game.works[kProjectWork].points = 10;
        game.examCorrect = 2;
        const std::vector<ListItem> rows = journal();
        ASSERT_GE(rows.size(), 6u);
        const std::string expected = std::string(c.labelStart) + "10 / 10      Экзамен   2 верных";
        EXPECT_EQ(rows[0].label, expected) << "homework " << c.homework;
        EXPECT_EQ(rows[0].subtitle, c.weights) << "minute " << c.minute;
        EXPECT_FALSE(rows[0].action);
    }
}

TEST_F(ReviewRows, SubmissionLineTellsTheTimeLeftAtTheLatestSubmission) {
    EXPECT_EQ(journal()[3].subtitle, "Отправок пока нет");

    game.works[1].submittedAt = kDeadline - 3 * 1440;   // 18 Dec 12:00
    game.works[kProjectWork].submittedAt = kDeadline - 120;  // 21 Dec 10:00, the latest
    // Assigned last but submitted ten hours before the deadline, so a row that took the last one
    // written instead of the greatest minute would fail here.
    game.works[3].submittedAt = kDeadline - 600;
    EXPECT_EQ(journal()[3].subtitle, "При последней сдаче оставалось 2 ч");

    game.chatChecks = 14;
    game.drinkCount = 3;
    EXPECT_EQ(journal()[3].label, "Проверки чата   14     /     напитки   3");
}

TEST_F(ReviewRows, StatisticsRowsReadTheStateAndLeadWhereTheySay) {
    game.spent = 1234;
    // 479 / 60 is 7 with 59 minutes dropped; likewise 125 hobby minutes read as 2 hours and 37.9
    // of caffeine as 37.
    game.sleepMinutes = 479;  // whole hours only
    game.hobbyMinutes = 125;
    game.actionCount = 42;
    game.caffeine = 37.9;
    game.weeklyDone = 2;
    game.requestsFrom = 50000;
    game.specAt = 50000 + 1440 + 60;
    game.minute = 60000;
    // Three bits set, hence 3 in the achievements row. Bit 37 needs the 64-bit constant and shows
    // that badges above the low 32 bits are counted.
    game.badges = (1ull << 0) | (1ull << 15) | (1ull << 37);

    const std::vector<ListItem> rows = journal();
    ASSERT_EQ(rows.size(), 6u) << "no notices were posted";
    EXPECT_EQ(rows[1].label, "Финансы и отдых");
    EXPECT_EQ(rows[1].subtitle, "Потрачено 1234 ₽   •   сон 7 ч   •   личный проект 2 ч");
    EXPECT_EQ(rows[2].label, "Действия   42");
    EXPECT_EQ(rows[2].subtitle,
              "Кофеин 37   •   других работ 2   •   ожидание ТЗ " + formatDuration(1440 + 60));
    EXPECT_EQ(rows[4].label, "Достижения");
    EXPECT_EQ(rows[4].subtitle, "Открыто за партию   3 / " + std::to_string(kBadgeCount));
    EXPECT_EQ(rows[5].label, "Чат C++");
    EXPECT_EQ(rows[5].subtitle, "Переписка курса");

    // Before the requirements come out the wait runs up to now; before the requests it is no wait at all.
    game.minute = 50000 + 300;
    EXPECT_EQ(journal()[2].subtitle, "Кофеин 37   •   других работ 2   •   ожидание ТЗ " + formatDuration(300));
    game.minute = 40000;
    // Minute 40000 is 10000 before the requests open; the wait is held at zero instead of going
    // negative.
    EXPECT_EQ(journal()[2].subtitle, "Кофеин 37   •   других работ 2   •   ожидание ТЗ " + formatDuration(0));

    struct Link {
        int row;
        Page target;
    };
    for (const Link link : {Link{1, Page::Bank}, Link{4, Page::Achievements}, Link{5, Page::Chat}}) {
        ui.pages = PageState{};
        ui.pages.page = Page::Journal;
        // The action is called from this copy, so it stays valid even if opening a page rebuilds
        // ui.items.
        const std::vector<ListItem> now = journal();
        ASSERT_TRUE(now[link.row].action) << now[link.row].label;
        now[link.row].action();
        EXPECT_EQ(ui.pages.page, link.target) << now[link.row].label;
    }
    EXPECT_FALSE(rows[0].action);
    EXPECT_FALSE(rows[2].action);
    EXPECT_FALSE(rows[3].action);
}

TEST_F(ReviewRows, JournalListsNoticesNewestFirstAndLeavesCourseLinesToTheChat) {
    addLogLine(43700, "Банк   Стипендия пришла.");
    addLogLine(43710, "Преподаватель   Напоминаю про дедлайн.");
    addLogLine(43720, "Студент Аня   Кто-нибудь понял задачу?");
    addLogLine(43730, "Вы   А где ТЗ?");
    addLogLine(43740, "Семинарист   Пара переносится.");
    addLogLine(43750, "Сборка   Сборка прошла успешно.");

    const std::vector<ListItem> rows = journal();
    // Six fixed rows plus two notices: of the six lines only those from the bank and the build are
    // listed.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[6].label, formatDate(43750));
    EXPECT_EQ(rows[6].subtitle, "Сборка   Сборка прошла успешно.");
    EXPECT_EQ(rows[7].label, formatDate(43700));
    EXPECT_EQ(rows[7].subtitle, "Банк   Стипендия пришла.");
    EXPECT_FALSE(rows[6].action);
}

TEST_F(ReviewRows, JournalReadsOnlyTheLastHundredTwentyLinesOfTheRing) {
    for (int k = 0; k < 130; ++k) addLogLine(43700 + k, ("Банк   строка " + std::to_string(k)).c_str());
    const std::vector<ListItem> rows = journal();
    ASSERT_EQ(rows.size(), 6u + 120u);
    EXPECT_EQ(rows[6].subtitle, "Банк   строка 129");
    EXPECT_EQ(rows.back().subtitle, "Банк   строка 10");
}

TEST_F(ReviewRows, DamagedLogTextWithoutTerminatorStaysInsideItsEntry) {
    addLogLine(43700, "Банк   x");
    // SetUp zeroed the count, so the line just added is in slot 0. The second line makes the
    // damaged one the older notice, at row 7.
    std::memset(game.chat[0].text, 'a', kTextBytes);  // no NUL anywhere in the entry
    addLogLine(43710, "Банк   y");
    const std::vector<ListItem> rows = journal();
    ASSERT_EQ(rows.size(), 8u);
    // Exactly kTextBytes letters: reading must stop at the entry's size when no terminator does
    // it.
    EXPECT_EQ(rows[7].subtitle, std::string(kTextBytes, 'a'));
}

TEST_F(ReviewRows, FailedModuleOffersTheLetterAndItsRowOpensIt) {
    int opened = 0;
    uiHooks().openDismissal = [&] { ++opened; };
    ui.pages.page = Page::Results;

    // 19 half marks are 9.5 of 10, and at a weight of 40 that gives 38; 20 give the full 40, which
    // passes.
    finishExamWith(19);  // 38 points: failed
    std::vector<ListItem> rows = results();
    ASSERT_TRUE(failedExam());
    EXPECT_EQ(rows[0].label, std::string(endingTitle()) + "    /    " + scoreText());
    EXPECT_EQ(rows[0].subtitle, ending().text);
    EXPECT_EQ(rows[0].color, kAmber);
    EXPECT_EQ(rows[1].label, "Главное меню");
    EXPECT_EQ(rows[1].subtitle, "Модуль завершён");
    const ListItem* letter = find(rows, "Уведомление об отчислении");
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->subtitle, "Открыть письмо учебного офиса");
    EXPECT_EQ(letter->color, kCoral);
    ASSERT_TRUE(letter->action);
    letter->action();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rows.size(), 3u + 6u) << "then the journal's statistics";
    // rfind with position 0 tests only the start of the label, so the marks after it don't matter.
    EXPECT_EQ(rows[3].label.rfind("ДЗ   ", 0), 0u) << rows[3].label;

    finishExamWith(20);  // 40 points: passed, no letter
    // Replaces the rows that letter points into, so letter must not be used past here.
    rows = results();
    EXPECT_FALSE(failedExam());
    EXPECT_EQ(find(rows, "Уведомление об отчислении"), nullptr);
}

TEST_F(ReviewRows, MainMenuRowEndsThePlaythrough) {
    startTestGame(12345);
    finishExamWith(20);
    navigate(Page::Results);
    const std::vector<ListItem> rows = results();
    const ListItem* menu = find(rows, "Главное меню");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->action);
    menu->action();
    EXPECT_FALSE(ui.app.playthroughActive);
    EXPECT_EQ(ui.pages.page, Page::Menu);
}

TEST_F(ReviewRows, RecursionShowsTheSubmittedGameAndTheDepth) {
    ui.pages.page = Page::Results;
    finishExamWith(20);
    game.theme = kRecursionTheme;
    game.works[kProjectWork].points = 10;
    game.works[kProjectWork].submittedAt = kDeadline - 1440;
    game.depth = 3;
    // Checked before the rows, so a setup that misses this ending stops here and not at a puzzling
    // row mismatch.
    ASSERT_STREQ(endingTitle(), "Рекурсия");

    const std::vector<ListItem> rows = results();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1].label, "Сданный проект: Korvalis");
    EXPECT_EQ(rows[1].subtitle, "Тальверион • эта же игра");
    EXPECT_EQ(rows[1].color, kTeal);
    // The project row pushes the menu row from index 1 to 2, and its subtitle now gives the depth
    // in place of the usual module line.
    EXPECT_EQ(rows[2].label, "Главное меню");
    EXPECT_EQ(rows[2].subtitle, "Глубина рекурсии   3");
}

}  // namespace
