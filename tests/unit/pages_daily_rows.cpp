// Korvalis tests: the rows of the day plan, study, materials, canteen, daily life and bank pages, built
// without a window and clicked as the frame loop would click them.
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "course/exam.h"
#include "messages/chat.h"
#include "pages/interface.h"
#include "pages/page_table.h"
#include "pages/rows.h"
#include "sim/calendar.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/needs.h"
#include "sim_fixture.h"
#include "ui_fixture.h"

using namespace korvalis;

namespace {

// Game time is one count of minutes from midnight of day 0, which is 1 November. A day is 1440 of
// them, so at(3, 11, 15) is 32 * 1440 + 675 = 46755.
constexpr int kDay = 1440;
// 1 Dec is day 30, a Tuesday of week 4; 3 Dec a Thursday.
constexpr int at(int december, int hour, int minute) { return (29 + december) * kDay + hour * 60 + minute; }

// Fixture for tests that work on the shared ui and game objects, which is why its helpers can be
// static. A test sets game fields directly, builds a page with show() or clickRow(), and then
// checks the rows or what the click changed.
class DailyRows : public UiTest {
protected:
    // Tests with a table of cases also call this themselves, to give a case a fresh game. The seed
    // stays 7, so event times read from game before such a call still hold after it. Random events
    // are switched off only once the game has started; with them on, a wait or a click could
    // change more than the test expects.
    void SetUp() override {
        UiTest::SetUp();
        startTestGame(7);
        game.randomEvents = false;
    }
    // The hooks outlive a single test, so they go back to their defaults here and nothing a test
    // installed reaches the next one.
    void TearDown() override { uiHooks() = UiHooks{}; }

    // Opens the page as from the room and returns its rows.
    static std::vector<ListItem> show(Page page) {
        // A page that is already current is not opened again. Repeated calls only rebuild its rows
        // and leave the topic and the way back as the test set them up.
        if (ui.pages.page != page) open(page);
        ui.items.clear();
        buildPageRows(page);
        // The rows are returned as a copy. Tests go on reading and clicking them after ui.items
        // has been cleared or rebuilt for another page.
        return ui.items;
    }
    // Lets one comparison cover a whole page: an extra, a missing or a misplaced row all fail it.
    static std::vector<std::string> labels(const std::vector<ListItem>& rows) {
        std::vector<std::string> result;
        for (const ListItem& row : rows) result.push_back(row.label);
        return result;
    }
    // Returns the first row with this label, or nullptr. The pointer refers into the caller's
    // vector, so the result of show() must be kept in a variable for as long as the row is used.
    static const ListItem* find(const std::vector<ListItem>& rows, const std::string& label) {
        for (const ListItem& row : rows)
            if (row.label == label) return &row;
        return nullptr;
    }
    // The temporary vector lives until the comparison is done, and only the yes or no leaves the
    // function, so no pointer into it survives.
    static bool shows(Page page, const std::string& label) { return find(show(page), label) != nullptr; }
    // Builds the page and clicks the row with this label; false when there is no such row with an action.
    static bool clickRow(Page page, const std::string& label) {
        // Held in a local for the whole click: the action may change page or rebuild ui.items, and
        // row must stay valid meanwhile.
        const std::vector<ListItem> rows = show(page);
        const ListItem* row = find(rows, label);
        // A heading without an action counts as a failure too, so ASSERT_TRUE(clickRow(...))
        // proves that something was really clicked.
        if (!row || !row->action) return false;
        click(row->action);
        return true;
    }
    // The ending that timed rows add to their subtitle. The date goes through the program's own
    // formatDate, so the tests check which minute a row promises and not how a date is written.
    static std::string until(int end) { return "    /    до " + formatDate(end); }
};

// --- The hunger guard -------------------------------------------------------------------------------

TEST_F(DailyRows, HungerGuardLeavesOnlyTheWayToTheCanteen) {
    struct Case {
        Page page;
        double full;
        bool guarded;
    };
    // The guard applies below 5: 4.9 is still too hungry, exactly 5 is not. The fractional case
    // would catch a comparison made on a rounded value.
    const Case cases[] = {
        {Page::Study, 4, true}, {Page::Study, 5, false}, {Page::Materials, 4.9, true}, {Page::Materials, 5, false},
    };
    for (const Case& c : cases) {
        // A guarded case ends on the canteen page, so the next one needs a fresh start.
        SetUp();
        game.full = c.full;
        const std::vector<ListItem> rows = show(c.page);
        const std::string where = std::string(pageRow(c.page).label) + " at full " + std::to_string(c.full);
        if (!c.guarded) {
            EXPECT_GT(rows.size(), 1u) << where;
            EXPECT_NE(rows[0].label, "Слишком голодно для учёбы") << where;
            continue;
        }
        // The guard replaces the page's content instead of adding a warning above it, hence
        // exactly one row.
        ASSERT_EQ(rows.size(), 1u) << where;
        EXPECT_EQ(rows[0].label, "Слишком голодно для учёбы") << where;
        EXPECT_EQ(rows[0].subtitle, "Сначала поешь.") << where;
        EXPECT_EQ(rows[0].color, kCoral) << where;
        EXPECT_TRUE(rows[0].warning) << where;
        click(rows[0].action);
        EXPECT_EQ(ui.pages.page, Page::Canteen) << where;
    }
}

// --- Study: the class of the day ------------------------------------------------------------------------

TEST_F(DailyRows, ClassRowsOnlyWhileTheStudentCanStillBeThereByNoon) {
    struct Case {
        int minute;
        const char* header;  // nullptr: no class rows
        const char* where;   // the subtitle's second half
        int topic;
        const char* note;
    };
    // The way to the university takes 45 minutes, half of the 90 shown, so 11:15 is the last
    // minute for a Thursday class: 675 + 45 = 720, noon. An online class has no journey and can
    // still be joined at 12:00 itself. The topic equals the week number: days 30 and 32 are in
    // week 4, day 39 (10 Dec) is in week 5.
    const Case cases[] = {
        {at(1, 8, 0), "Сегодня в 12:00   /   Онлайн", "Ссылка получена", 4, "online Tuesday morning"},
        {at(1, 12, 0), "Сегодня в 12:00   /   Онлайн", "Ссылка получена", 4, "online Tuesday at noon itself"},
        {at(1, 12, 5), nullptr, nullptr, 0, "online Tuesday after noon"},
        {at(3, 11, 15), "Сегодня в 12:00   /   Университет", "Дорога туда и обратно 90 мин", 4, "Thursday 11:15"},
        {at(3, 11, 16), nullptr, nullptr, 0, "Thursday 11:16"},
        {at(3, 11, 20), nullptr, nullptr, 0, "Thursday 11:20"},
        {at(10, 9, 0), "Сегодня в 12:00   /   Университет", "Дорога туда и обратно 90 мин", 5, "Thursday 10 Dec"},
        {at(2, 9, 0), nullptr, nullptr, 0, "Wednesday"},
        {at(15, 9, 0), nullptr, nullptr, 0, "Tuesday in the session"},
    };
    for (const Case& c : cases) {
        game.minute = c.minute;
        const std::vector<ListItem> rows = show(Page::Study);
        if (!c.header) {
            // Without a class the materials heading moves up to the first place; with one it comes
            // after the class heading and its four choices, at index 5.
            EXPECT_EQ(rows[0].label, "RazezezAR   /   Материалы") << c.note;
            continue;
        }
        ASSERT_GE(rows.size(), 5u) << c.note;
        EXPECT_EQ(rows[0].label, c.header) << c.note;
        EXPECT_EQ(rows[0].subtitle, std::string(kTopicNames[c.topic]) + "   •   " + c.where) << c.note;
        EXPECT_EQ(rows[0].color, kAmber) << c.note;
        EXPECT_FALSE(static_cast<bool>(rows[0].action)) << c.note;
        // Every choice ends at 13:30 plus the way back.
        const int travel = std::string(c.where) == "Ссылка получена" ? 0 : 45;
        // The integer division cuts the time back to midnight, and 810 is 13:30. Thursday 11:15
        // therefore ends at 810 + 45 = 855, which is 14:15, and an online Tuesday at 13:30.
        const int end = c.minute / kDay * kDay + 810 + travel;
        const char* choices[] = {"Слушать", "Конспектировать", "Спать на паре", "Личный проект"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rows[1 + i].label, choices[i]) << c.note;
            EXPECT_EQ(rows[1 + i].subtitle, "Включая ожидание до начала" + until(end)) << c.note;
            EXPECT_EQ(rows[1 + i].color, kCream) << c.note;
        }
        EXPECT_EQ(rows[5].label, "RazezezAR   /   Материалы") << c.note;
    }
}

// Ties the end time a row announces to the clock after the click. From 11:15 the student travels
// 45 minutes, sits in class from 12:00 to 13:30 and travels back until 14:15.
TEST_F(DailyRows, ListeningOnThursdayIsTheSeminarAndEndsWhenTheRowSaid) {
    game.minute = at(3, 11, 15);
    ASSERT_TRUE(clickRow(Page::Study, "Слушать"));
    EXPECT_EQ(game.minute, at(3, 14, 15));
    EXPECT_EQ(game.studyReps[4][1], 1);  // the seminar's own count
    EXPECT_EQ(game.studyReps[4][0], 0);
    // 25 is what the materials page lists for the seminar; a lecture that is only listened to
    // would have given 20.
    EXPECT_EQ(game.knowledge[4], 25);
}

TEST_F(DailyRows, TopicsOpenTheirMaterialsAndTheReadmeIsRead) {
    game.knowledge[2] = 37;
    // A Wednesday has no class, so the heading is row 0 and topic i is row 1 + i.
    game.minute = at(2, 9, 0);
    const std::vector<ListItem> rows = show(Page::Study);
    // One heading, six topics and the README row.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].color, kTeal);
    EXPECT_FALSE(static_cast<bool>(rows[0].action));
    for (int i = 0; i < kTopicCount; ++i) EXPECT_EQ(rows[1 + i].label, kTopicNames[i]);
    // Row 3 is topic 2, the one given 37 above; this would catch topics shifted by one against
    // their progress.
    EXPECT_EQ(rows[3].subtitle, "37% освоено");
    EXPECT_EQ(rows[7].subtitle, "Новая папка (17)   /   cpp_lecture_03_v3_final_2");

    click(rows[3].action);
    EXPECT_EQ(ui.pages.page, Page::Materials);
    EXPECT_EQ(ui.pages.topic, 2);

    open(Page::Study);
    const int minute = game.minute;
    ASSERT_TRUE(clickRow(Page::Study, "Прочитать README"));
    EXPECT_EQ(newestLine(), "README   Если программа компилируется, это уже хороший знак.");
    EXPECT_TRUE(hasBadge(36));
    // Reading the README is free: the clock must not have moved.
    EXPECT_EQ(game.minute, minute);
}

// --- Materials ------------------------------------------------------------------------------------------

TEST_F(DailyRows, MaterialsOfferTheFourWaysAndThePractice) {
    // Set before show() opens the page, as the rows are built for whichever topic is stored here.
    ui.pages.topic = 3;
    game.knowledge[3] = 10;
    game.minute = at(2, 9, 0);
    const std::vector<ListItem> rows = show(Page::Materials);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].label, "Классы");
    EXPECT_EQ(rows[0].subtitle, "10% освоено");
    EXPECT_EQ(rows[0].color, kAmber);
    // The duration stands both in the text and as a number, because the expected end is worked out
    // from the current minute plus that number.
    const struct {
        const char* label;
        const char* subtitle;
        int minutes;
    } ways[] = {
        {"Послушать лекцию", "90 мин   •   +20 знаний, −10 энергии", 90},
        {"Лекция с конспектом", "90 мин   •   +25 знаний, −15 энергии", 90},
        {"Решать на семинаре", "90 мин   •   +25 знаний, −10 энергии", 90},
        {"Самостоятельный разбор", "60 мин   •   +15 знаний, −8 энергии", 60},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[1 + i].label, ways[i].label);
        EXPECT_EQ(rows[1 + i].subtitle, ways[i].subtitle + until(game.minute + ways[i].minutes)) << ways[i].label;
    }
    EXPECT_EQ(rows[5].label, "Проверить себя");
    EXPECT_EQ(rows[5].subtitle, "Мини-игра   /   10–30 мин");

    // Listening to the lecture adds 20 to the 10 set above and takes 90 minutes, from 09:00 to
    // 10:30.
    click(rows[1].action);
    EXPECT_EQ(game.knowledge[3], 30);
    EXPECT_EQ(game.minute, at(2, 10, 30));

    // A leftover value, to show that starting practice from a topic clears the task index to -1.
    ui.pages.taskIndex = 2;
    ASSERT_TRUE(clickRow(Page::Materials, "Проверить себя"));
    EXPECT_EQ(ui.pages.page, Page::Practice);
    EXPECT_EQ(ui.pages.taskIndex, -1);
    // Which question comes up is not fixed, so the test accepts a range. For topic 3 that is 9 to
    // 11, three questions starting at 3 * 3.
    EXPECT_GE(ui.exam.practiceQuestion, 9);
    EXPECT_LE(ui.exam.practiceQuestion, 11);
}

// The heading on this page is a working row, unlike the one on the study page, which has no
// action.
TEST_F(DailyRows, MaterialsHeaderLeadsBackToStudy) {
    open(Page::Study);
    ui.pages.topic = 1;
    open(Page::Materials);
    ASSERT_TRUE(clickRow(Page::Materials, kTopicNames[1]));
    EXPECT_EQ(ui.pages.page, Page::Study);
}

// The hobby project's bonus follows the topic the player opened, however they left its materials: the way
// back puts the page's own topic back to what it was before, but not the one the bonus goes to.
TEST_F(DailyRows, HobbyBonusGoesToTheTopicOpenedLastWhicheverWayThePlayerLeft) {
    struct Case {
        const char* way;
        std::function<void()> leave;  // from Materials of topic 2, opened from the study page
        Page landsOn;
    };
    const Case cases[] = {
        {"the back button, Esc or the right button", [] { click(goBack); }, Page::Study},
        {"back twice, to the room", [] { click(goBack), click(goBack); }, Page::Room},
        {"the topic's heading row", [] { ASSERT_TRUE(clickRow(Page::Materials, kTopicNames[2])); }, Page::Study},
        {"the room button", [] { open(Page::Room); }, Page::Room},
        {"a practice question and its answer, then back",
         [] {
             // The question list is shared and the picked index is not known beforehand, so it is
             // filled with identical questions and whichever is picked exists.
             questions.assign(kQuestionCount, Question{"Вопрос", {"a", "b", "c"}, 0, "Разбор"});
             ASSERT_TRUE(clickRow(Page::Materials, "Проверить себя"));
             click(show(Page::Practice)[1].action);  // any answer
             ASSERT_TRUE(clickRow(Page::Practice, "Дальше"));
             ASSERT_EQ(ui.pages.page, Page::Materials);
             // Emptied again, so the made-up questions do not reach later cases or tests.
             questions.clear();
             click(goBack);
         },
         Page::Study},
    };
    for (const Case& c : cases) {
        SetUp();
        game.minute = at(2, 9, 0);  // a Wednesday: no class rows on the study page
        ASSERT_TRUE(clickRow(Page::Study, kTopicNames[2])) << c.way;
        ASSERT_EQ(ui.pages.page, Page::Materials) << c.way;
        // A failed ASSERT inside one of these functions leaves only that function, not the test,
        // so the landing page is checked again right after.
        c.leave();
        EXPECT_EQ(ui.pages.page, c.landsOn) << c.way;
        // Topic 0 is watched along with topic 2 because a new game starts from it: a bonus that
        // lost track of the opened topic would turn up there.
        const int before[2] = {game.knowledge[0], game.knowledge[2]};
        ASSERT_TRUE(clickRow(Page::Life, "Личный проект")) << c.way;
        EXPECT_EQ(game.knowledge[2], before[1] + 3) << c.way;
        EXPECT_EQ(game.knowledge[0], before[0]) << c.way;
    }

    // Opening another topic moves the bonus there; a new game starts again from the first topic.
    SetUp();
    game.minute = at(2, 9, 0);
    ASSERT_TRUE(clickRow(Page::Study, kTopicNames[2]));
    click(goBack);
    ASSERT_TRUE(clickRow(Page::Study, kTopicNames[4]));
    click(goBack);
    ASSERT_TRUE(clickRow(Page::Life, "Личный проект"));
    // Topic 2 was opened first and topic 4 last, so the whole bonus of 3 belongs to topic 4 and
    // topic 2 stays at 0.
    EXPECT_EQ(game.knowledge[4], 3);
    EXPECT_EQ(game.knowledge[2], 0);
    click([] { startNewGame(chooseCalendarSeed(), false); });
    // This game was not started by the fixture, so random events have to be switched off once
    // more.
    game.randomEvents = false;
    // Checked first, so that the 3 found below can only come from the hobby project.
    ASSERT_EQ(game.knowledge[0], 0);
    ASSERT_TRUE(clickRow(Page::Life, "Личный проект"));
    EXPECT_EQ(game.knowledge[0], 3) << "no topic opened in this game yet";
    EXPECT_EQ(game.knowledge[4], 0);
}

// --- Day plan -------------------------------------------------------------------------------------------

TEST_F(DailyRows, DayPlanNormalGroupAndTheDeadlineRow) {
    std::vector<ListItem> rows = show(Page::DayPlan);
    EXPECT_EQ(rows[0].label, "Сегодня   /   01 дек  08:00");
    EXPECT_EQ(rows[0].subtitle, "Вт и чт в 12:00   /   до 11:15 выбери занятие в разделе «Учёба»");
    EXPECT_EQ(rows[0].color, kTeal);
    EXPECT_EQ(rows[1].label, "Сдача   20 дек  12:00");
    EXPECT_EQ(rows[1].subtitle, "Экзамен 28 декабря в 12:00   •   Стипендия 14-го в 09:00");
    EXPECT_FALSE(static_cast<bool>(rows[1].action));
    // Nothing happens within six hours of 1 Dec 08:00, so only the plain waits follow.
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"Сегодня   /   01 дек  08:00", "Сдача   20 дек  12:00",
                                                      "Домашки", "Проект", "Еда и напитки", "Быт и подработка",
                                                      "Подождать 10 мин", "Подождать 1 ч", "Подождать 6 ч"}));
    // Row 8 is the six-hour wait: from 08:00 it ends at 14:00.
    EXPECT_EQ(rows[8].subtitle, "Время пройдёт без работы" + until(at(1, 14, 0)));
    click(rows[0].action);
    EXPECT_EQ(ui.pages.page, Page::Study);

    // Just past specAt, the heading changes to the session text and the hand-in date shown moves
    // from 20 to 21 December.
    game.minute = game.specAt + 5;
    rows = show(Page::DayPlan);
    EXPECT_EQ(rows[0].subtitle, "Сессия   /   повторяй темы в разделе «Учёба»");
    EXPECT_EQ(rows[1].label, "Сдача   21 дек  12:00");

    // From the exam minute on, the row for today is gone and the hand-in row takes its place at
    // the top.
    game.minute = kExamMinute;
    rows = show(Page::DayPlan);
    EXPECT_EQ(rows[0].label, "Сдача   21 дек  12:00");
}

TEST_F(DailyRows, WaitForTheNextEventOnlyWhenItIsWithinSixHours) {
    struct Case {
        int minute;
        int wait;  // 0: not offered
        const char* note;
    };
    // An event is offered only when it is more than 0 and less than 360 minutes away, so both
    // limits are tested as refusals. archiveAt and specAt are read from the game the fixture has
    // started; the SetUp() in the loop uses the same seed, so they still fit.
    const Case cases[] = {
        {at(1, 8, 0), 0, "nothing on 1 Dec"},
        {game.archiveAt - 60, 60, "the archive in an hour"},
        {game.archiveAt - 360, 0, "the archive exactly six hours away"},
        {game.archiveAt, 0, "the archive right now is no candidate"},
        {kStipendMinute - 245, 245, "the scholarship"},
        {game.specAt - 5, 5, "the requirements"},
        {kDeadline - 300, 300, "the deadline"},
    };
    for (const Case& c : cases) {
        SetUp();
        game.minute = c.minute;
        const std::vector<ListItem> rows = show(Page::DayPlan);
        const ListItem* row = find(rows, "Дождаться ближайшего события");
        if (c.wait == 0) {
            EXPECT_EQ(row, nullptr) << c.note;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.note;
        EXPECT_EQ(row->subtitle, "Пройдёт " + formatDuration(c.wait) + " без других действий" +
                                     until(c.minute + c.wait))
            << c.note;
        EXPECT_EQ(row->color, kCream) << c.note;
        // The waits come last, the event first among them.
        EXPECT_EQ(rows[rows.size() - 4].label, "Дождаться ближайшего события") << c.note;
        // The wait must stop on the very minute of the event, as its row announced.
        click(row->action);
        EXPECT_EQ(game.minute, c.minute + c.wait) << c.note;
    }
}

TEST_F(DailyRows, PlainWaitsPassTheirTime) {
    // The game is not reset between the waits, so they add up: 08:10, 09:10, 15:10. That is why
    // the starting minute is read anew in each pass.
    for (const auto& [label, minutes] : {std::pair{"Подождать 10 мин", 10}, {"Подождать 1 ч", 60},
                                         {"Подождать 6 ч", 360}}) {
        const int before = game.minute;
        ASSERT_TRUE(clickRow(Page::DayPlan, label)) << label;
        EXPECT_EQ(game.minute, before + minutes) << label;
    }
}

TEST_F(DailyRows, LateGroupOnceEverythingIsInAndTheSkipToTheExam) {
    // Every work gets a hand-in time one day before the current minute, which alone brings up the
    // late group well ahead of the deadline.
    for (WorkRecord& work : game.works) work.submittedAt = at(5, 12, 0);
    game.minute = at(6, 10, 0);
    std::vector<ListItem> rows = show(Page::DayPlan);
    // Against the normal group, three exam rows come in after the hand-in row, and the row for
    // daily life and side jobs drops out.
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"Сегодня   /   06 дек  10:00", "Сдача   20 дек  12:00",
                                                      "Подготовиться к экзамену", "Закрыть дело недели",
                                                      "Сразу на экзамен", "Домашки", "Проект", "Еда и напитки",
                                                      "Подождать 10 мин", "Подождать 1 ч", "Подождать 6 ч"}));
    EXPECT_EQ(rows[2].color, kTeal);
    EXPECT_EQ(rows[4].color, kAmber);
    EXPECT_EQ(rows[5].subtitle, "Проверить отправки или внести исправления");

    // The click only asks. The clock must stand still until confirmAccept(), and then it jumps
    // straight to the exam.
    click(rows[4].action);
    EXPECT_EQ(ui.confirmMessage, "Завершить сдачу работ и пропустить оставшиеся дни до экзамена?");
    EXPECT_EQ(game.minute, at(6, 10, 0));
    const double full = game.full;
    confirmAccept();
    EXPECT_EQ(game.minute, kExamMinute);
    EXPECT_EQ(game.full, full);  // the skipped days are not lived through
    EXPECT_EQ(ui.pages.page, Page::Exam);

    // After the deadline the late group shows even with nothing submitted, without the work pages.
    SetUp();
    // The deadline minute itself already counts as late. Besides the two work pages, the row for
    // food and drinks is gone as well.
    game.minute = kDeadline;
    rows = show(Page::DayPlan);
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"Сегодня   /   21 дек  12:00", "Сдача   21 дек  12:00",
                                                      "Подготовиться к экзамену", "Закрыть дело недели",
                                                      "Сразу на экзамен", "Подождать 10 мин", "Подождать 1 ч",
                                                      "Подождать 6 ч"}));
}

// --- Canteen --------------------------------------------------------------------------------------------

TEST_F(DailyRows, CanteenShowsPricesPortionsAndEffects) {
    // With portions at home, row 2 shows the stock in place of a price.
    game.pantry[2] = 2;
    const std::vector<ListItem> rows = show(Page::Canteen);
    ASSERT_EQ(rows.size(), 17u);
    // A zero in minutes marks the purchase rows, which show no end time. Rows 0 to 13 are food and
    // drinks, 14 to 16 the packs of three.
    const struct {
        int row;
        const char* label;
        const char* subtitle;
        int minutes;
    } cases[] = {
        {0, "Макароны    40 ₽", "Сытость +40   /   30 мин", 30},
        {2, "Лапша    в запасе 2", "Сытость +30   /   5 мин", 5},
        {7, "Доставка    500 ₽", "Сытость +90   /   5 мин", 5},
        {8, "Вода    бесплатно", "Энергия до +0   /   10 мин", 10},
        {9, "Чай    бесплатно", "Энергия до +5   /   10 мин", 10},
        {12, "Энергетик    110 ₽", "Энергия до +35   /   10 мин", 10},
        {14, "Купить 3 порции   /   Лапша", "180 ₽    •    дома 2", 0},
        {15, "Купить 3 порции   /   Бутерброды", "210 ₽    •    дома 0", 0},
        {16, "Купить 3 порции   /   Пельмени", "345 ₽    •    дома 0", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rows[c.row].label, c.label) << "row " << c.row;
        const std::string subtitle = c.minutes ? c.subtitle + until(game.minute + c.minutes) : c.subtitle;
        EXPECT_EQ(rows[c.row].subtitle, subtitle) << "row " << c.row;
        EXPECT_EQ(rows[c.row].color, kCream) << "row " << c.row;
    }

    // A portion at home is eaten first and costs nothing.
    const int cash = game.cash;
    click(rows[2].action);
    EXPECT_EQ(game.pantry[2], 1);
    EXPECT_EQ(game.cash, cash);
    EXPECT_EQ(show(Page::Canteen)[2].label, "Лапша    в запасе 1");
}

// A refused purchase must leave money, pantry, clock and statement untouched; an accepted one
// changes all four.
TEST_F(DailyRows, BuyingThreePortionsNeedsTheMoneyForAllThree) {
    // One rouble short of the 180 that three portions cost.
    game.cash = 179;
    const int minute = game.minute;
    const int ledger = game.ledgerCount;
    ASSERT_TRUE(clickRow(Page::Canteen, "Купить 3 порции   /   Лапша"));
    EXPECT_EQ(ui.toastMessage, "Недостаточно денег.");
    EXPECT_EQ(game.cash, 179);
    EXPECT_EQ(game.pantry[2], 0);
    EXPECT_EQ(game.minute, minute);
    EXPECT_EQ(game.ledgerCount, ledger);

    game.cash = 180;
    ASSERT_TRUE(clickRow(Page::Canteen, "Купить 3 порции   /   Лапша"));
    EXPECT_EQ(game.cash, 0);
    EXPECT_EQ(game.pantry[2], 3);
    EXPECT_EQ(game.minute, minute + 5);
    // The statement is a ring, so the count taken before the purchase, modulo its size, is the
    // slot the new line went into. The refused attempt wrote nothing, so that count is still right
    // here.
    EXPECT_STREQ(game.ledger[ledger % kLedgerRing].text, "Лапша ×3   -180 ₽   /   0 ₽");
    EXPECT_EQ(show(Page::Canteen)[14].subtitle, "180 ₽    •    дома 3");
}

// --- Daily life -----------------------------------------------------------------------------------------

TEST_F(DailyRows, LifeRowsOfAnOrdinaryMorning) {
    game.cupsOnDesk = 3;
    const std::vector<ListItem> rows = show(Page::Life);
    EXPECT_EQ(labels(rows), (std::vector<std::string>{kSubjectNames[4], "Сон   /   8 ч", "Дремота   /   1 ч",
                                                      "Прогулка", "Посмотреть на снег", "Поиграть", "Личный проект",
                                                      "Подработка", "Продать ненужную вещь", "Уборка"}));
    EXPECT_EQ(rows[0].subtitle, "Задание недели • 2 ч • −10 энергии" + until(game.minute + 120));
    EXPECT_EQ(rows[6].subtitle, "Рассудок +15   /   энергия −12" + until(game.minute + 120));
    EXPECT_EQ(rows[7].subtitle, "6 ч   /   +800 ₽   /   −35 энергии" + until(game.minute + 360));
    EXPECT_EQ(rows[9].subtitle, "На столе предметов   3");

    const int minute = game.minute;
    // Clearing the desk takes no game time; the three cups move from the desk to the running
    // total.
    click(rows[9].action);
    EXPECT_EQ(game.cupsOnDesk, 0);
    EXPECT_EQ(game.cupsCleared, 3);
    EXPECT_EQ(game.minute, minute);
}

// The limit is strictly above 60. The 60.5 case would fail if caffeine were cut to a whole number
// before the comparison.
TEST_F(DailyRows, CaffeineAboveSixtySpoilsTheNightsSleep) {
    for (const auto& [caffeine, subtitle] : {std::pair{61.0, "Кофеин помешает выспаться   +50"},
                                             {60.5, "Кофеин помешает выспаться   +50"},
                                             {60.0, "Энергия +80"},
                                             {0.0, "Энергия +80"}}) {
        game.caffeine = caffeine;
        const std::vector<ListItem> rows = show(Page::Life);
        const ListItem* row = find(rows, "Сон   /   8 ч");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->subtitle, subtitle + until(game.minute + 480)) << "caffeine " << caffeine;
    }
}

// Hunger treats the rows in two ways: the weekly task stays in place but turns coral and leads to
// the canteen, while the project and the side job are replaced by a single warning row.
TEST_F(DailyRows, HungerTurnsWorkRowsIntoTheWayToTheCanteen) {
    game.full = 4;
    std::vector<ListItem> rows = show(Page::Life);
    EXPECT_EQ(rows[0].label, kSubjectNames[4]);
    EXPECT_EQ(rows[0].subtitle, "Для выполнения задания сначала поешь");
    EXPECT_EQ(rows[0].color, kCoral);
    const ListItem* hungry = find(rows, "Слишком голодно для работы");
    ASSERT_NE(hungry, nullptr);
    EXPECT_EQ(hungry->subtitle, "Сначала поешь.");
    EXPECT_EQ(hungry->color, kCoral);
    EXPECT_EQ(find(rows, "Личный проект"), nullptr);
    EXPECT_EQ(find(rows, "Подработка"), nullptr);

    click(hungry->action);
    EXPECT_EQ(ui.pages.page, Page::Canteen);
    // The click above ended in the canteen, so the page has to be opened again before the second
    // way there is tried.
    open(Page::Life);
    click(show(Page::Life)[0].action);
    EXPECT_EQ(ui.pages.page, Page::Canteen);
}

TEST_F(DailyRows, WeeklyWorkRefusesWhatWouldEndAfterTheWeek) {
    struct Case {
        int minute;
        bool done;
        const char* subtitle;  // nullptr: no row
        bool acts;
    };
    // Day 35 at midnight is minute 50400, which is 5 * 10080 and so the first minute of week 5.
    const int sunday = at(6, 0, 0);  // the week of 29 Nov ends here
    // The task takes 120 minutes. Started at 22:00 on Saturday it ends exactly at midnight and is
    // allowed; at 22:05 it would run over, so the row remains without an action.
    const Case cases[] = {
        {sunday - 120, false, "Задание недели • 2 ч • −10 энергии", true},
        {sunday - 115, false, "До срока осталось меньше двух часов", false},
        {sunday - 5, false, "До срока осталось меньше двух часов", false},
        {sunday - 200, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SetUp();
        game.minute = c.minute;
        // 10080 minutes make a week. (50400 - 200) / 10080 gives 4, the current week, which marks
        // its task as done and removes the row.
        if (c.done) game.weeklyWeek = c.minute / 10080;
        const std::vector<ListItem> rows = show(Page::Life);
        const std::string note = formatDate(c.minute);
        if (!c.subtitle) {
            EXPECT_EQ(rows[0].label, "Сон   /   8 ч") << note;
            continue;
        }
        EXPECT_EQ(rows[0].label, "История") << note;
        // Only the beginning is compared, because the row that can be clicked also carries its end
        // time.
        EXPECT_TRUE(startsWith(rows[0].subtitle.russian(), c.subtitle)) << note << ": " << rows[0].subtitle;
        EXPECT_EQ(static_cast<bool>(rows[0].action), c.acts) << note;
        EXPECT_EQ(rows[0].color, c.acts ? kCream : kCoral) << note;
        if (c.acts) {
            click(rows[0].action);
            EXPECT_EQ(game.minute, sunday) << note;  // ending exactly at the deadline counts
            EXPECT_EQ(game.weeklyDone, 1) << note;
        }
    }
}

TEST_F(DailyRows, OneTimeOffersDisappearOnceTaken) {
    // The side job comes back with the next week.
    ASSERT_TRUE(clickRow(Page::Life, "Подработка"));
    EXPECT_FALSE(shows(Page::Life, "Подработка"));
    // 6 December is the first day of week 5, which brings the side job back.
    game.minute = at(6, 8, 0);
    // Fed again, since below 5 the hunger warning would stand in place of the side job.
    game.full = 80;
    EXPECT_TRUE(shows(Page::Life, "Подработка"));

    ASSERT_TRUE(clickRow(Page::Life, "Продать ненужную вещь"));
    EXPECT_FALSE(shows(Page::Life, "Продать ненужную вещь"));

    EXPECT_FALSE(shows(Page::Life, "Помочь с компьютером"));
    // The offer is a state of the game, set here by hand. Accepting it puts the state back to
    // kNoEnding, and with that the row disappears.
    game.ending = kHelpOffered;
    const std::vector<ListItem> rows = show(Page::Life);
    const ListItem* help = find(rows, "Помочь с компьютером");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->subtitle, "2 ч   /   +300 ₽" + until(game.minute + 120));
    const int cash = game.cash;
    click(help->action);
    EXPECT_EQ(game.ending, kNoEnding);
    EXPECT_EQ(game.cash, cash + 300);
    EXPECT_FALSE(shows(Page::Life, "Помочь с компьютером"));
}

// --- Bank -----------------------------------------------------------------------------------------------

TEST_F(DailyRows, BankListsTheStatementNewestFirst) {
    // Starts with an empty statement, so the two transfers below are the only lines. They take
    // 1500 to 1460 and then to 2260.
    game.ledgerCount = 0;
    game.cash = 1500;
    transfer(-40, "Макароны");
    game.minute += 60;
    transfer(800, "Подработка");
    std::vector<ListItem> rows = show(Page::Bank);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].label, "На карте   2260 ₽");
    EXPECT_EQ(rows[0].color, kAmber);
    EXPECT_EQ(rows[1].label, formatDate(game.minute));
    EXPECT_EQ(rows[1].subtitle, "Подработка   +800 ₽   /   2260 ₽");
    EXPECT_EQ(rows[2].label, formatDate(game.minute - 60));
    EXPECT_EQ(rows[2].subtitle, "Макароны   -40 ₽   /   1460 ₽");

    // Only the last 128 lines are kept.
    for (int i = 0; i < 140; ++i) transfer(-1, "Чай " + std::to_string(i));
    rows = show(Page::Bank);
    // The balance row and 128 lines. 142 were written, so the oldest 14 are gone: the first two
    // transfers and tea 0 to 11. Tea 139 is now the newest and tea 12 the oldest.
    ASSERT_EQ(rows.size(), 129u);
    EXPECT_TRUE(startsWith(rows[1].subtitle.russian(), "Чай 139   -1 ₽")) << rows[1].subtitle;
    EXPECT_TRUE(startsWith(rows[128].subtitle.russian(), "Чай 12   -1 ₽")) << rows[128].subtitle;
    EXPECT_EQ(rows[0].subtitle, "Поступления " + std::to_string(game.earned) + " ₽   /   расходы " +
                                    std::to_string(game.spent) + " ₽   /   стипендия 14-го в 09:00");
}

TEST_F(DailyRows, ScholarshipCheckOnlyOnItsMorning) {
    struct Case {
        int minute;
        int stipendCount;
        bool offered;
    };
    // The check is offered from midnight on the 14th until just before 09:00, and only while no
    // scholarship has been paid. 23:55 the evening before and 09:00 itself are both outside.
    const Case cases[] = {
        {kStipendMinute - 5, 0, true},  {at(14, 0, 0), 0, true},   {kStipendMinute, 0, false},
        {at(13, 23, 55), 0, false},     {kStipendMinute - 5, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        game.minute = c.minute;
        game.stipendCount = c.stipendCount;
        const std::vector<ListItem> rows = show(Page::Bank);
        const ListItem* row = find(rows, "Проверить зачисление");
        EXPECT_EQ(row != nullptr, c.offered) << formatDate(c.minute) << " paid " << c.stipendCount;
        if (!row) continue;
        EXPECT_EQ(rows[1].label, "Проверить зачисление");
        EXPECT_EQ(row->subtitle, "Стипендия поступит в 09:00.");
        click(row->action);
        EXPECT_TRUE(hasBadge(16));
        // Looking does not bring the money sooner: neither the clock nor the number of payments
        // may change.
        EXPECT_EQ(game.minute, c.minute);
        EXPECT_EQ(game.stipendCount, 0);
    }
}

}  // namespace
