// Korvalis tests: the rows of the coursework pages (homework list, work screen, project, requirements,
// practice and exam, assistant), built without a window and clicked as the frame loop would.
#include <string>
#include <vector>

#include "course/exam.h"
#include "course/forms.h"
#include "course/homework.h"
#include "course/project.h"
#include "course_fixture.h"
#include "pages/coursework.h"
#include "pages/interface.h"
#include "pages/rows.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "ui_fixture.h"

using namespace korvalis;

namespace {

// Minutes run from a zero point where 43200 is midnight of 1 December, so 50000 is 6800 minutes
// later: four days (5760) and 1040 minutes, which gives 17:20 on the 5th. The order kArchive,
// kRequests, kSpec must hold, because the tests step just before and just after these moments.
constexpr int kArchive = 50000;       // 5 Dec 17:20
// 8800 minutes after 1 December began: six days and 160 minutes, so 7 Dec 02:40.
constexpr int kRequests = 52000;
constexpr int kSpec = 60000;          // 12 Dec 16:00
// Half an hour after the project form opens at kSpec + 30, so a test that leaves the clock alone
// can submit both homework and the project.
constexpr int kAfterForms = kSpec + 60;

// Fixture that pins the course calendar and the player's needs to known values, so expected
// finishing times and row sets can be written down exactly. A test changes the global game state,
// has rows() or workRows() build a page into ui.items, compares the copied rows, and runs a row's
// action through clickRow() or click(). Rows describe the moment they were built, so a list has to
// be built again after anything that changes the state.
class CourseworkRows : public UiTest {
protected:
    void SetUp() override {
        // Runs first so that the values assigned below stand over whatever the base set-up leaves
        // in the shared state.
        UiTest::SetUp();
        // The tests rely on the pattern of these questions: question N reads "Вопрос N", its
        // options "Вариант N.0" to "Вариант N.2", its explanation "Разбор N", and the right option
        // is N mod 3.
        fillSyntheticQuestions();
        installUiHooks();
        game.randomEvents = false;
        game.archiveAt = kArchive;
        game.requestsFrom = kRequests;
        game.specAt = kSpec;
        game.projectFormAt = kSpec + 30;
        game.offlineUntil = 0;
        // Well above 5, the satiety below which work rows give way to the hunger row; tests about
        // hunger lower it themselves.
        game.full = 80;
        game.energy = 90;
        game.mood = 80;
        game.minute = kAfterForms;
    }
    // The hooks are global and outlive the fixture object, so an empty set is put back; otherwise
    // the next test in the same process would start with the ones installed here.
    void TearDown() override { uiHooks() = UiHooks{}; }

    // The rows of a page as the screen would build them; the work page shows ui.pages.taskIndex.
    static std::vector<ListItem> rows(Page page) {
        ui.pages.page = page;
        // Builders append to ui.items, so rows of an earlier page would stay in front and shift
        // every index the tests use.
        ui.items.clear();
        buildPageRows(page);
        // Returned by value: a test can go on reading this list, and clicking its actions, after a
        // click or another build has changed ui.items.
        return ui.items;
    }
    static std::vector<ListItem> workRows(int work) {
        // The index has to be set before building, since the page reads it to pick the work. The
        // project has a page of its own, where the requirements row and the theme rows surround
        // the work rows.
        ui.pages.taskIndex = work;
        return rows(work == kProjectWork ? Page::Project : Page::Work);
    }

    static std::vector<std::string> labels(const std::vector<ListItem>& list) {
        std::vector<std::string> out;
        for (const ListItem& row : list) out.push_back(row.label);
        return out;
    }
    // Gives the first row with the label, or null when there is none. The pointer leads into the
    // list passed in, so it ends with that list: a temporary may be searched only within one
    // expression, and a rebuilt list needs a new search.
    static const ListItem* find(const std::vector<ListItem>& list, const std::string& label) {
        for (const ListItem& row : list)
            if (row.label == label) return &row;
        return nullptr;
    }
    // Clicks the row with this label as the frame loop would (origin first, then the action).
    void clickRow(const std::vector<ListItem>& list, const std::string& label) {
        const ListItem* row = find(list, label);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // next line; the label list in the message is there to explain the failures that may
        // follow.
        ASSERT_NE(row, nullptr) << "no row \"" << label << "\" in " << joinLines(labels(list));
        ASSERT_TRUE(row->action) << label << " has no action";
        click(row->action);
    }

    // The tail that timed rows add to their subtitle: when the action would end, counted from the
    // clock at the time of this call. The expected text must therefore be made at the same game
    // minute as the row it is compared with.
    static std::string until(int minutes) { return "    /    до " + formatDate(game.minute + minutes); }
};

// --- the homework list ---------------------------------------------------------------------------------

TEST_F(CourseworkRows, HomeworkListBeforeTheArchiveOnlyLeadsToStudy) {
    // One minute short of publication. The archive counts as published from game.archiveAt itself,
    // which the next test uses as its first case.
    game.minute = kArchive - 1;
    const std::vector<ListItem> list = rows(Page::HomeworkList);
    ASSERT_EQ(list.size(), 1u) << joinLines(labels(list));
    EXPECT_EQ(list[0].label, "Архив ещё не опубликован");
    EXPECT_EQ(list[0].subtitle, "Пока можно изучать темы и писать проект.");
    EXPECT_EQ(list[0].color, kCream);
    clickRow(list, "Архив ещё не опубликован");
    EXPECT_EQ(ui.pages.page, Page::Study);
}

// The order of the list is fixed: the encoding row first, the five assignments, the personal code,
// and the form row last. The encoding row lives from archiveAt up to but not including ten minutes
// later, and both side actions need a satiety of at least 5, so 4.9 hides them and 5 shows them.
TEST_F(CourseworkRows, HomeworkListShowsSideActionsOnlyWhenTheyApply) {
    const std::vector<std::string> assignments = {
        "HW02   Билеты на поезд", "HW03   Таблица соревнования", "HW04   Слияние правок",
        "HW05   Общие блоки",     "HW06   Планировщик сборки",
    };
    struct Case {
        int minute;
        double full;
        bool encoding, personalCode;
    };
    const Case cases[] = {
        {kArchive, 80, true, true},        // the names are broken right after the archive comes out
        {kArchive + 9, 80, true, true},
        {kArchive + 10, 80, false, true},  // fixed by the chat ten minutes later
        {kArchive + 5, 4.9, false, false}, // hunger hides both side actions
        {kArchive + 5, 5, true, true},
    };
    for (const Case& c : cases) {
        game.minute = c.minute;
        game.full = c.full;
        std::vector<std::string> expected;
        if (c.encoding) expected.push_back("Кодировка уплыла");
        expected.insert(expected.end(), assignments.begin(), assignments.end());
        if (c.personalCode) expected.push_back("Персональный код");
        // The form row's wording depends on the clock and on the works' stages, so it is asked for
        // under the same state instead of being written out here; its own behaviour has a separate
        // test.
        expected.push_back(homeworkFormRow().label.russian());
        const std::vector<ListItem> list = rows(Page::HomeworkList);
        EXPECT_EQ(labels(list), expected) << "minute " << c.minute << " full " << c.full << ": got "
                                          << joinLines(labels(list)) << " expected " << joinLines(expected);
        for (const ListItem& row : list) EXPECT_EQ(row.color, kCream) << row.label;
    }
}

TEST_F(CourseworkRows, HomeworkRowsOpenTheirWorkAndShowItsStatus) {
    // Past the ten minutes in which the encoding row heads the list, so row i is assignment i. Any
    // earlier and every index below would be off by one.
    game.minute = kArchive + 30;
    game.works[3].stage = Development;
    game.works[3].progress = 270;  // half of 540
    for (int i = 0; i < kAssignmentCount; ++i) {
        // The click at the end of the previous round moved to the work page and set taskIndex; a
        // fresh state makes the checks below show what this click did.
        ui.pages = PageState{};
        ui.pages.page = Page::HomeworkList;
        const std::vector<ListItem> list = rows(Page::HomeworkList);
        const ListItem& row = list[static_cast<size_t>(i)];
        EXPECT_EQ(row.subtitle, workStatus(i)) << row.label;
        click(row.action);
        EXPECT_EQ(ui.pages.page, Page::Work) << row.label;
        EXPECT_EQ(ui.pages.taskIndex, i) << row.label;
    }
    EXPECT_EQ(rows(Page::HomeworkList)[3].subtitle, "Разработка   •   50%");
}

// The two actions run in sequence on one clock. The first spends ten minutes, which also ends the
// encoding row's time, so the list is built again before the second and the starting minute is
// read anew.
TEST_F(CourseworkRows, HomeworkSideActionsRunTheirRules) {
    game.minute = kArchive;
    int before = game.minute;
    clickRow(rows(Page::HomeworkList), "Кодировка уплыла");
    EXPECT_EQ(game.minute, before + 10);
    EXPECT_TRUE(hasBadge(29));

    before = game.minute;
    const int knowledge = game.knowledge[0];
    // The count before the click marks where new chat lines begin, so the search below cannot be
    // satisfied by an older line.
    const int posted = game.chatCount;
    const std::vector<ListItem> list = rows(Page::HomeworkList);
    EXPECT_EQ(find(list, "Персональный код")->subtitle, "Исследовать   /   2 ч");
    clickRow(list, "Персональный код");
    EXPECT_EQ(game.minute, before + 120);
    EXPECT_EQ(game.knowledge[0], knowledge + 2);
    EXPECT_TRUE(hasBadge(25));
    EXPECT_TRUE(postedSince(posted, "Назначение кода по-прежнему неизвестно.")) << joinLines(linesSince(posted));
}

TEST_F(CourseworkRows, HomeworkFormRowActsOnlyWhenTheFormCanAnswer) {
    struct Case {
        int minute;
        int readyWork;  // -1: nothing at stage 6
        bool acts;
    };
    const Case cases[] = {
        {kAfterForms, -1, false},  // nothing to send: information only
        {kSpec + 5, 2, true},      // waiting for the link: clicking asks the form anyway
        {kAfterForms, 2, true},
        {kDeadline, -1, true},     // closed: the form answers "Приём завершён."
    };
    for (const Case& c : cases) {
        // Works keep their stage between cases, so each one is put back first; an archive left
        // ready by the previous case would make the form row act when it should only inform.
        for (WorkRecord& w : game.works) w.stage = Development;
        if (c.readyWork >= 0) game.works[c.readyWork].stage = ZipReady;
        game.minute = c.minute;
        // Taken at the same minute and stages as the row built on the next line, so the comparison
        // covers how the page shows the form's answer, not the answer itself.
        const FormRow form = homeworkFormRow();
        const ListItem row = rows(Page::HomeworkList).back();
        EXPECT_EQ(row.label, form.label.russian());
        EXPECT_EQ(row.subtitle, form.subtitle);
        EXPECT_EQ(static_cast<bool>(row.action), c.acts) << "minute " << c.minute << " " << row.label;
    }
    // Ready and open: the row submits every ready archive.
    game.works[1].stage = ZipReady;
    // The last case left every work in development, so exactly two archives are ready and one
    // click has to send both. The clock goes back from the deadline to a minute when the form is
    // open.
    game.works[4].stage = ZipReady;
    game.minute = kAfterForms;
    click(rows(Page::HomeworkList).back().action);
    EXPECT_EQ(game.works[1].stage, Submitted);
    EXPECT_EQ(game.works[4].stage, Submitted);
    // Sending takes five minutes and the stamp carries the end of them, not the minute of the
    // click.
    EXPECT_EQ(game.works[1].submittedAt, kAfterForms + 5);
}

// --- the work screen -------------------------------------------------------------------------------------

struct StageCase {
    const char* name;
    int work, stage, testRuns;
    bool broken;
    std::vector<std::string> labels;  // after the header
};

// Each case puts a work into one stage and compares the complete, ordered list of rows under the
// header, so an extra row fails as surely as a missing one. With one test collected the prompt
// reads 2/3, because it numbers the pick about to be made; with three collected the answer row
// takes the place of the options.
TEST_F(CourseworkRows, WorkScreenOffersTheRowsOfTheCurrentStage) {
    const StageCase cases[] = {
        {"statement", 0, ReadStatement, 0, false, {"Разобрать условие", "Назад к списку"}},
        {"development", 1, Development, 0, false,
         {"Писать код   /   1 ч", "Писать код   /   2 ч", "Помощник", "Назад к списку"}},
        {"build", 2, Build, 0, false, {"Собрать и запустить", "Назад к списку"}},
        {"broken build", 2, Build, 0, true, {"Исправить ошибку", "Быстрая отладка", "Назад к списку"}},
        {"check", 3, Check, 0, false, {"Запустить открытые тесты", "Назад к списку"}},
        {"tests", 0, TestsAndAnswer, 1,  false,
         {"Выбери полезный тест   2/3", "Купить билет на полный поезд", "Забронировать последнее место",
          "Повторить один заказ", "Упаковать неполную работу", "Назад к списку"}},
        {"answer", 4, TestsAndAnswer, 3, false, {"Заполнить answer.md", "Упаковать неполную работу", "Назад к списку"}},
        {"packaging", 4, Packaging, 3, false, {"Создать ZIP", "Назад к списку"}},
        {"zip ready", 0, ZipReady, 3, false, {"Отправить все готовые ДЗ", "Внести исправления", "Назад к списку"}},
        {"submitted", 0, Submitted, 3, false, {"Внести исправления", "Назад к списку"}},
        {"project check", kProjectWork, Check, 0, false, {"Проверить в чистой папке", "Пропустить проверку"}},
        {"project build", kProjectWork, Build, 0, false, {"Собрать и запустить"}},
        {"project zip", kProjectWork, ZipReady, 0, false, {"Отправить проект", "Внести исправления"}},
    };
    // The project's header shows the name of the chosen theme; index 1 is the one called "Список
    // задач", which the check below expects.
    game.theme = 1;
    for (const StageCase& c : cases) {
        WorkRecord& w = game.works[c.work];
        w.stage = c.stage;
        w.testRuns = c.testRuns;
        w.brokenBuild = c.broken;
        ui.pages.taskIndex = c.work;
        ui.items.clear();
        // Called directly instead of through rows(), so the project cases see the work rows alone,
        // without the requirements row and the theme rows that its page adds.
        task(c.work);
        std::vector<ListItem> list = ui.items;
        ASSERT_FALSE(list.empty()) << c.name;
        EXPECT_EQ(list[0].label, c.work == kProjectWork ? "Список задач" : kHomeworks[c.work].name) << c.name;
        EXPECT_EQ(list[0].subtitle, workStatus(c.work)) << c.name;
        EXPECT_EQ(list[0].color, kTeal) << c.name;
        EXPECT_FALSE(list[0].action) << c.name;
        // The header was checked above and differs per work, so it is dropped before the remaining
        // labels are compared.
        list.erase(list.begin());
        EXPECT_EQ(labels(list), c.labels) << c.name << ": got " << joinLines(labels(list)) << " expected "
                                          << joinLines(c.labels);
    }
}

TEST_F(CourseworkRows, WorkRowsCarryTheirSubtitlesAndColours) {
    struct Case {
        int work, stage;
        bool broken;
        const char* label;
        std::string subtitle;
        Rgba color;
    };
    game.theme = 0;
    // The finishing times in this table are worked out while it is built, at kAfterForms, which is
    // 12 Dec 17:00: a 30-minute row ends at 17:30. The loop only reads rows and clicks nothing, so
    // the clock stays there and the texts remain right. Building takes 5 minutes for a homework
    // but 15 for the project.
    const Case cases[] = {
        {0, ReadStatement, false, "Разобрать условие", "30 минут" + until(30), kCream},
        {0, Development, false, "Писать код   /   1 ч", "До 8 энергии при нормальной сытости" + until(60), kCream},
        {0, Development, false, "Писать код   /   2 ч", "До 16 энергии при нормальной сытости" + until(120), kCream},
        {0, Development, false, "Помощник", "Разбор, тест и рефакторинг", kCream},
        {0, Build, true, "Исправить ошибку", "Отладка   /   30 мин" + until(30), kCream},
        {0, Build, true, "Быстрая отладка", "Ответить на вопрос за 10 минут", kCream},
        {0, Build, false, "Собрать и запустить", "Проверка сборки" + until(5), kCream},
        {kProjectWork, Build, false, "Собрать и запустить", "Проверка сборки" + until(15), kCream},
        {kProjectWork, Check, false, "Проверить в чистой папке", "Устранить риск потерянного файла" + until(15), kCream},
        {kProjectWork, Check, false, "Пропустить проверку", "Риск забыть файл 20%", kCoral},
        {0, Check, false, "Запустить открытые тесты", "Три проверки" + until(5), kCream},
        {0, TestsAndAnswer, false, "Упаковать неполную работу", "Потеря баллов за ответ и недостающие тесты", kCoral},
        {0, Packaging, false, "Создать ZIP", "src, my_tests, variant.txt и ответ при наличии" + until(5), kCream},
        {kProjectWork, Packaging, false, "Создать ZIP", "Исходники, ресурсы, CMake и README" + until(5), kCream},
        {0, ZipReady, false, "Отправить все готовые ДЗ", "Срок   " + formatDate(deadline()) + until(5), kCream},
        {kProjectWork, ZipReady, false, "Отправить проект", "Срок   " + formatDate(deadline()) + until(5), kCream},
        {0, Submitted, false, "Внести исправления", "Потребуется новый ZIP. Принятая версия сохранится.", kCream},
        {0, ReadStatement, false, "Назад к списку", "Пять персональных работ", kCream},
    };
    for (const Case& c : cases) {
        game.works[c.work].stage = c.stage;
        game.works[c.work].brokenBuild = c.broken;
        const std::vector<ListItem> list = workRows(c.work);
        const ListItem* row = find(list, c.label);
        ASSERT_NE(row, nullptr) << c.label << " at stage " << c.stage << ": " << joinLines(labels(list));
        EXPECT_EQ(row->subtitle, c.subtitle) << c.label;
        EXPECT_EQ(row->color, c.color) << c.label;
        EXPECT_TRUE(row->action) << c.label;
    }
}

// Follows single steps between stages and their cost. Fixing a broken build stays at Build, since
// the work still has to be built; corrections to a submitted work go back to Check, so a new
// archive has to be made; skipping the project's check and packing incomplete work cost no time.
TEST_F(CourseworkRows, StageRowsMoveTheWorkAlong) {
    struct Case {
        int work, stage;
        bool broken;
        const char* label;
        int stageAfter, minutes;
    };
    game.theme = 0;
    const Case cases[] = {
        {0, ReadStatement, false, "Разобрать условие", Development, 30},
        {1, Build, true, "Исправить ошибку", Build, 30},
        {2, Check, false, "Запустить открытые тесты", TestsAndAnswer, 5},
        {kProjectWork, Check, false, "Проверить в чистой папке", Packaging, 15},
        {kProjectWork, Check, false, "Пропустить проверку", Packaging, 0},
        {3, TestsAndAnswer, false, "Упаковать неполную работу", Packaging, 0},
        {4, Packaging, false, "Создать ZIP", ZipReady, 5},
        {0, Submitted, false, "Внести исправления", Check, 0},
    };
    for (const Case& c : cases) {
        game.works[c.work].stage = c.stage;
        game.works[c.work].brokenBuild = c.broken;
        // Cleared for each case so that the checks after the loop see what the last click on that
        // work did. The project appears twice, and without this the clean-folder check could leave
        // its mark on the skipped one.
        game.works[c.work].buildFixed = false;
        // The clock is not reset between cases, so the cost is measured from here and not from
        // kAfterForms.
        const int before = game.minute;
        clickRow(workRows(c.work), c.label);
        EXPECT_EQ(game.works[c.work].stage, c.stageAfter) << c.label;
        EXPECT_EQ(game.minute - before, c.minutes) << c.label;
    }
    EXPECT_TRUE(game.works[3].partial);
    EXPECT_FALSE(game.works[1].brokenBuild);
    EXPECT_TRUE(game.works[1].buildFixed);
    EXPECT_FALSE(game.works[kProjectWork].buildFixed) << "skipping the check leaves the archive at risk";
}

TEST_F(CourseworkRows, CodingRowsDevelopForTheirMinutes) {
    game.works[0].stage = Development;
    const int before = game.minute;
    clickRow(workRows(0), "Писать код   /   1 ч");
    EXPECT_EQ(game.minute, before + 60);
    EXPECT_GT(game.works[0].progress, 0);
    EXPECT_EQ(game.works[0].stage, Development);

    // Ten short of the need, so two hours of coding overshoot it. Progress must stop exactly at
    // the need and the stage must move on to Build.
    game.works[0].progress = kHomeworks[0].need - 10;
    clickRow(workRows(0), "Писать код   /   2 ч");
    EXPECT_EQ(game.works[0].stage, Build) << "development completes once the need is met";
    EXPECT_EQ(game.works[0].progress, kHomeworks[0].need);
}

TEST_F(CourseworkRows, TestPickPromptsTheRiskOfTheRightOption) {
    for (int work : {0, 2, 4}) {
        for (int runs = 0; runs < 3; ++runs) {
            WorkRecord& w = game.works[work];
            w.stage = TestsAndAnswer;
            w.testRuns = runs;
            // The right option rotates with the work and the number of tests already collected:
            // work 4 with two collected gives 6 mod 3 = 0, the first option. The prompt shows the
            // risk belonging to this option, which is how the player can tell it.
            const int correct = (work + runs) % 3;
            const std::vector<ListItem> list = workRows(work);
            ASSERT_GE(list.size(), 5u);
            // Row 0 is the work's header and row 1 the prompt, so option o stands at index 2 + o.
            EXPECT_EQ(list[1].label, "Выбери полезный тест   " + std::to_string(runs + 1) + "/3");
            EXPECT_EQ(list[1].subtitle, kTestChoices[work][correct].risk) << "work " << work << " runs " << runs;
            EXPECT_EQ(list[1].color, kAmber);
            EXPECT_FALSE(list[1].action);
            for (int o = 0; o < 3; ++o) {
                EXPECT_EQ(list[2 + o].label, kTestChoices[work][o].option);
                EXPECT_EQ(list[2 + o].subtitle, "10 мин");
                EXPECT_EQ(list[2 + o].color, kCream);
            }
            // A wrong pick costs ten minutes and sanity and collects nothing; the right one collects.
            const double mood = game.mood;
            // The next option, wrapping round, is a wrong one. It leaves testRuns alone, so the
            // prompt is still the same and the right option of this same list can be clicked
            // afterwards without building the rows again.
            click(list[2 + (correct + 1) % 3].action);
            EXPECT_EQ(w.testRuns, runs);
            EXPECT_DOUBLE_EQ(game.mood, mood - 3);
            click(list[2 + correct].action);
            EXPECT_EQ(w.testRuns, runs + 1) << "work " << work;
        }
    }
}

TEST_F(CourseworkRows, HungerLeavesOnlyTheWayToFoodUntilTheArchiveIsReady) {
    game.full = 4;
    // Walks the stages by number and so relies on their constants being consecutive from
    // ReadStatement to Packaging. In all of them hunger leaves the header and one row, without
    // even the way back to the list.
    for (int stage = ReadStatement; stage <= Packaging; ++stage) {
        game.works[1].stage = stage;
        const std::vector<ListItem> list = workRows(1);
        ASSERT_EQ(list.size(), 2u) << "stage " << stage << ": " << joinLines(labels(list));
        EXPECT_EQ(list[1].label, "Слишком голодно для работы");
        EXPECT_EQ(list[1].subtitle, "Открой еду и восстанови сытость.");
        EXPECT_EQ(list[1].color, kCoral);
    }
    click(workRows(1)[1].action);
    EXPECT_EQ(ui.pages.page, Page::Canteen);

    // With the archive made, hunger no longer hides anything: satiety is still low here, yet
    // sending and correcting are both offered.
    game.works[1].stage = ZipReady;
    const std::vector<ListItem> ready = workRows(1);
    EXPECT_NE(find(ready, "Отправить все готовые ДЗ"), nullptr) << joinLines(labels(ready));
    EXPECT_NE(find(ready, "Внести исправления"), nullptr);
}

TEST_F(CourseworkRows, AfterTheFormsCloseOnlyPracticeRemains) {
    // The deadline minute itself already counts as closed. A ready archive then loses both its
    // sending and its correcting row, leaving the notice and the way back.
    game.minute = kDeadline;
    game.works[0].stage = ZipReady;
    std::vector<ListItem> list = workRows(0);
    EXPECT_EQ(labels(list), (std::vector<std::string>{kHomeworks[0].name, "Приём закрыт", "Назад к списку"}))
        << joinLines(labels(list));
    // Points into list, which is built anew further down, so it must not be used after that.
    const ListItem* closed = find(list, "Приём закрыт");
    EXPECT_EQ(closed->subtitle, "Эта работа не сдана. Можно продолжить для практики.");
    EXPECT_FALSE(closed->action);

    // An accepted work is not "not submitted"; the development rows stay for practice.
    game.works[0].stage = Development;
    // Accepted an hour before the forms closed. This stamp, not the stage, decides whether the
    // notice says that the work was not submitted: the stage is back in development here.
    game.works[0].submittedAt = kDeadline - 60;
    list = workRows(0);
    EXPECT_EQ(find(list, "Приём закрыт"), nullptr);
    EXPECT_NE(find(list, "Писать код   /   1 ч"), nullptr);
}

TEST_F(CourseworkRows, TimedRowsAskBeforeRunningPastTheDeadline) {
    game.works[0].stage = Development;
    // Ending exactly at the deadline runs at once.
    game.minute = kDeadline - 60;
    clickRow(workRows(0), "Писать код   /   1 ч");
    EXPECT_TRUE(ui.confirmMessage.empty());
    // The question depends on the end of the action being strictly later than the deadline: an
    // hour begun 60 minutes before it ends on the very minute and is allowed.
    EXPECT_EQ(game.minute, kDeadline);

    // Ending after it asks first; only confirming spends the time.
    game.minute = kDeadline - 60;
    // The first click earned progress, so it is wiped to let the second start from the same point
    // as the first.
    game.works[0].progress = 0;
    clickRow(workRows(0), "Писать код   /   2 ч");
    EXPECT_EQ(ui.confirmMessage, "Действие закончится после срока. Продолжить?");
    EXPECT_EQ(game.minute, kDeadline - 60);
    confirmAccept();
    // Confirming runs the action that was held back: two hours from 60 minutes before the deadline
    // end 60 minutes after it.
    EXPECT_EQ(game.minute, kDeadline + 60);

    // Before the extension the earlier deadline is the one that asks.
    game.specAt = kDayBeforeDeadline;
    game.minute = kDayBeforeDeadline - 10;
    // Emptied so that the text checked below can only come from the click that follows, not from
    // the question already answered.
    ui.confirmMessage.clear();
    clickRow(workRows(0), "Писать код   /   1 ч");
    EXPECT_EQ(ui.confirmMessage, "Действие закончится после срока. Продолжить?");
}

TEST_F(CourseworkRows, SubmitRowSendsTheArchive) {
    game.works[2].stage = ZipReady;
    clickRow(workRows(2), "Отправить все готовые ДЗ");
    EXPECT_EQ(game.works[2].stage, Submitted);
    EXPECT_EQ(game.works[2].points, 4);

    game.theme = 0;
    game.works[kProjectWork].stage = ZipReady;
    // The first minute at which the project form is open, set explicitly because sending the
    // homework has moved the clock. Opening is inclusive, and the five minutes of sending give the
    // stamp below.
    game.minute = game.projectFormAt;
    clickRow(workRows(kProjectWork), "Отправить проект");
    EXPECT_EQ(game.works[kProjectWork].stage, Submitted);
    EXPECT_EQ(game.works[kProjectWork].submittedAt, game.projectFormAt + 5);
}

TEST_F(CourseworkRows, QuickDebuggingFixesTheBuildAndReturnsToTheWork) {
    game.theme = 0;
    // A homework and the project are both tried because the practice page has to return to a
    // different page for each, using the taskIndex it was opened with.
    for (int work : {3, kProjectWork}) {
        ui.pages = PageState{};
        ui.pages.page = work == kProjectWork ? Page::Project : Page::Work;
        game.works[work].stage = Build;
        game.works[work].brokenBuild = true;
        clickRow(workRows(work), "Быстрая отладка");
        EXPECT_EQ(ui.pages.page, Page::Practice);
        EXPECT_EQ(ui.pages.taskIndex, work);
        // The question is picked by the click, so its number is read back; the option to click and
        // the expected texts below are derived from it.
        const int q = ui.exam.practiceQuestion;
        EXPECT_EQ(questionTopic(q), work) << "the question is about the work's own topic";

        std::vector<ListItem> list = rows(Page::Practice);
        ASSERT_GE(list.size(), 4u);
        EXPECT_EQ(list[0].label, "Отладка");
        EXPECT_EQ(list[0].subtitle, "Вопрос " + std::to_string(q));
        // Wrong on purpose: the debugging is done anyway.
        const int before = game.minute;
        // Options start at index 1 after the question, and the right one is q mod 3, so this is a
        // wrong one. A wrong answer costs 30 minutes in all.
        click(list[1 + (q + 1) % 3].action);
        EXPECT_EQ(game.minute, before + 30);
        list = rows(Page::Practice);
        EXPECT_EQ(labels(list), (std::vector<std::string>{"Отладка", "Разбор", "Дальше"}));
        EXPECT_EQ(list[1].subtitle, "Ошибка.   Разбор " + std::to_string(q));
        EXPECT_EQ(list[1].color, kTeal);
        clickRow(list, "Дальше");
        EXPECT_EQ(ui.pages.page, work == kProjectWork ? Page::Project : Page::Work);
        EXPECT_FALSE(game.works[work].brokenBuild);
        EXPECT_TRUE(game.works[work].buildFixed);
        EXPECT_NE(find(workRows(work), "Собрать и запустить"), nullptr);
    }
}

// --- the assistant ----------------------------------------------------------------------------------------

TEST_F(CourseworkRows, AssistantRowIsOpenedForTheWorkAndCountsRequests) {
    game.works[2].stage = Development;
    ui.pages.page = Page::Work;
    clickRow(workRows(2), "Помощник");
    EXPECT_EQ(ui.pages.page, Page::Assistant);
    EXPECT_EQ(ui.pages.taskIndex, 2);

    std::vector<ListItem> list = rows(Page::Assistant);
    const std::vector<std::string> expected = {"Помощник",    "Объяснить тему",  "Найти ошибку",
                                               "Подсказать", "Предложить тест", "Всё переписать"};
    EXPECT_EQ(labels(list), expected) << joinLines(labels(list));
    EXPECT_EQ(list[0].subtitle, "Осталось запросов   5");
    EXPECT_EQ(list[0].color, kTeal);
    EXPECT_FALSE(list[0].action);
    EXPECT_EQ(list[5].subtitle, "30 мин   •   есть риск ошибки");
    for (size_t k = 1; k < list.size(); ++k) EXPECT_EQ(list[k].color, kCream) << list[k].label;

    const int knowledge = game.knowledge[2];
    clickRow(list, "Объяснить тему");
    EXPECT_EQ(game.knowledge[2], knowledge + 3);
    EXPECT_EQ(rows(Page::Assistant)[0].subtitle, "Осталось запросов   4");

    clickRow(rows(Page::Assistant), "Всё переписать");
    EXPECT_EQ(ui.confirmMessage, "Помощник может добавить ошибку. Продолжить?");
    confirmCancel();
    EXPECT_EQ(game.assistantUsed, 1) << "a cancelled rewrite counts nothing";

    // The allowance is used up directly instead of through four more clicks, which would spend
    // game time and change the work.
    game.assistantUsed = 5;
    const int before = game.minute;
    clickRow(rows(Page::Assistant), "Подсказать");
    EXPECT_EQ(ui.toastMessage, "Контекст переполнен. Попробуй завтра.");
    EXPECT_EQ(game.minute, before);
    EXPECT_EQ(rows(Page::Assistant)[0].subtitle, "Осталось запросов   0");
}

// --- the project and its requirements ----------------------------------------------------------------------

TEST_F(CourseworkRows, RequirementsRowWaitsThenCountsThenOffersTheFile) {
    struct Case {
        int minute;
        const char* label;
        std::string subtitle;
        Rgba color;
        Page target;
    };
    const Case cases[] = {
        {kRequests - 1, "Требования   /   ???", "Ждём публикации", kCream, Page::Chat},
        {kRequests, "Требования   /   ???", "Сейчас пришлю   •   ожидание 0 мин   •   99%", kCream, Page::Chat},
        {kSpec - 5, "Требования   /   ???",
         "Сейчас пришлю   •   ожидание " + formatDuration(kSpec - 5 - kRequests) + "   •   99%", kCream, Page::Chat},
        {kSpec, "Техническое задание.pdf", "Легендарный предмет   •   56,2 КБ   •   1 страница", kAmber,
         Page::ProjectSpec},
    };
    for (const Case& c : cases) {
        ui.pages = PageState{};
        game.minute = c.minute;
        // Badges stay once earned, so they are cleared for each case; badge 31 must then come from
        // opening the document and not from a click that leads to the chat.
        game.badges = 0;
        const std::vector<ListItem> list = rows(Page::Project);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list[0].label, c.label) << "minute " << c.minute;
        EXPECT_EQ(list[0].subtitle, c.subtitle) << "minute " << c.minute;
        EXPECT_EQ(list[0].color, c.color) << "minute " << c.minute;
        click(list[0].action);
        EXPECT_EQ(ui.pages.page, c.target) << "minute " << c.minute;
        EXPECT_EQ(hasBadge(31), c.target == Page::ProjectSpec);
    }
    EXPECT_TRUE(game.specOpened);
}

TEST_F(CourseworkRows, ProjectPageRowsFollowTheTheme) {
    // Picks out, in page order, the subtitles of rows labelled with a theme's name. The header of
    // the project's work rows carries such a name too, so it is counted along with the themes on
    // offer.
    auto themeRows = [](const std::vector<ListItem>& list) {
        std::vector<std::string> out;
        for (const ListItem& row : list)
            for (const ProjectTheme& t : kProjectThemes)
                if (row.label == t.name) out.push_back(row.subtitle.russian());
        return out;
    };
    // No theme yet: preparation, then all seven themes to choose from.
    std::vector<ListItem> list = rows(Page::Project);
    // Nine rows: the requirements, the preparation hour and seven themes.
    ASSERT_EQ(list.size(), 9u) << joinLines(labels(list));
    EXPECT_EQ(list[1].label, "Подготовить CMake");
    EXPECT_EQ(list[1].subtitle, "Час общей подготовки зачтётся при выборе темы" + until(60));
    EXPECT_EQ(list[2].label, "Калькулятор");
    EXPECT_EQ(list[2].subtitle, "3 ч   •   Выбрать тему");
    EXPECT_EQ(list[8].subtitle, "100 ч   •   Выбрать тему");

    clickRow(list, "Подготовить CMake");
    EXPECT_EQ(game.prepMinutes, 60);
    list = rows(Page::Project);
    EXPECT_EQ(find(list, "Подготовить CMake"), nullptr) << "the hour is done once";
    clickRow(list, "Калькулятор");
    EXPECT_EQ(game.theme, 0);

    // A theme: the work rows of the project, then the six other themes to change to.
    list = rows(Page::Project);
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[1].label, "Калькулятор");
    // The prepared hour is credited when the theme is chosen: 60 of the 180 minutes that a
    // three-hour theme needs, hence 33%.
    EXPECT_EQ(list[1].subtitle, "Разработка   •   33%");
    EXPECT_EQ(list[1].color, kTeal);
    EXPECT_EQ(find(list, "Назад к списку"), nullptr);
    const std::vector<std::string> changes = themeRows(list);
    // One header and six other themes; index 0 is the header's status, so index 1 is the first
    // theme that can be changed to.
    ASSERT_EQ(changes.size(), 7u) << "the chosen theme heads the work rows and is not offered again";
    EXPECT_EQ(changes[1], "5 ч   •   Сменить тему");
    // Of these 300 minutes, the 60 prepared ones survive a change of theme, so the question names
    // 240 as lost. The theme stays as it was until the player confirms.
    game.works[kProjectWork].progress = 300;
    clickRow(list, "Компилятор");
    EXPECT_EQ(ui.confirmMessage, "Будет потеряно 240 минут разработки. Сменить тему?");
    EXPECT_EQ(game.theme, 0);

    // Accepted, or past the forms: no theme rows at all.
    game.works[kProjectWork].submittedAt = kAfterForms;
    EXPECT_EQ(themeRows(rows(Page::Project)).size(), 1u) << "only the header names a theme";
    // -1 stands for not accepted, which leaves the closed forms as the sole reason for the missing
    // themes in the next check.
    game.works[kProjectWork].submittedAt = -1;
    game.minute = kDeadline;
    EXPECT_EQ(themeRows(rows(Page::Project)).size(), 1u);
}

TEST_F(CourseworkRows, ProjectPageWithoutThemeAfterTheFormsOnlyReports) {
    // With no theme chosen there is no work to show, so the notice leads and the document follows
    // it; before the deadline the requirements row comes first.
    game.minute = kDeadline;
    const std::vector<ListItem> list = rows(Page::Project);
    ASSERT_EQ(list.size(), 2u) << joinLines(labels(list));
    EXPECT_EQ(list[0].label, "Приём закрыт");
    EXPECT_EQ(list[0].subtitle, "Проект не сдан. Впереди экзамен.");
    EXPECT_FALSE(list[0].action);
    EXPECT_EQ(list[1].label, "Техническое задание.pdf");

    // Hunger hides the preparation hour but not the themes.
    game.minute = kAfterForms;
    game.full = 4;
    const std::vector<ListItem> hungry = rows(Page::Project);
    EXPECT_EQ(find(hungry, "Подготовить CMake"), nullptr);
    EXPECT_NE(find(hungry, "Калькулятор"), nullptr);
}

TEST_F(CourseworkRows, RequirementsPageReadsLikeTheDocument) {
    game.requestsFrom = kRequests;
    // 1440 + 125 minutes after the requests began, so that the waiting text has days, hours and
    // minutes to show: 1 day, 2 hours and 5 minutes.
    game.specAt = kRequests + 1440 + 125;
    game.minute = game.specAt;
    const std::vector<ListItem> list = rows(Page::ProjectSpec);
    struct Row {
        std::string label, subtitle;
        Rgba color;
    };
    const Row expected[] = {
        {"Легендарный предмет   /   1 страница", "Техническое задание по проекту   •   56,2 КБ", kAmber},
        {"Тема — любая. Формат — любой.", "Соберите любое приложение. Вся логика должна быть написана на C++.", kCream},
        {"Обязательно — чтобы работало.", "Из присланных файлов должно собираться рабочее приложение.", kCream},
        {"Время ожидания", "Ждали 1 д 2 ч 5 мин. Выбранная тема подходит.", kCream},
        {"Открыть проект", "Наконец-то.", kCream},
    };
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t k = 0; k < list.size(); ++k) {
        EXPECT_EQ(list[k].label, expected[k].label);
        EXPECT_EQ(list[k].subtitle, expected[k].subtitle);
        EXPECT_EQ(list[k].color, expected[k].color) << expected[k].label;
        // Only the last row leads anywhere; the others are the text of the document.
        EXPECT_EQ(static_cast<bool>(list[k].action), k == 4) << expected[k].label;
    }
    click(list[4].action);
    EXPECT_EQ(ui.pages.page, Page::Project);
    // Holds although the page was built directly here, without a click on the requirements row.
    EXPECT_TRUE(hasBadge(31));
}

// --- practice and exam ---------------------------------------------------------------------------------------

TEST_F(CourseworkRows, HintRowDependsOnTheTopicsKnowledge) {
    ui.exam.practiceQuestion = 7;  // topic 2 ("Алгоритмы"), option 1 is right
    // No work is attached, unlike quick debugging, which keeps the index of the broken work here.
    ui.pages.taskIndex = -1;
    struct Case {
        int knowledge;
        const char* hint;  // nullptr: no hint row
    };
    const Case cases[] = {
        {49, nullptr},
        {50, "Тема   Алгоритмы"},
        {79, "Тема   Алгоритмы"},
        {80, "Убрать неверный вариант"},
    };
    for (const Case& c : cases) {
        // The previous case used the hint up, and a used hint has no row, so without this the
        // later cases would find none.
        ui.exam.hintUsed = false;
        game.knowledge[2] = c.knowledge;
        std::vector<ListItem> list = rows(Page::Practice);
        const ListItem* hint = find(list, "Подсказка");
        ASSERT_EQ(hint != nullptr, c.hint != nullptr) << "knowledge " << c.knowledge;
        // The question and its three options make four rows; the hint is the fifth. It appears
        // from a knowledge of 50, and from 80 its subtitle changes.
        EXPECT_EQ(list.size(), c.hint ? 5u : 4u);
        if (!hint) continue;
        EXPECT_EQ(hint->subtitle, c.hint) << "knowledge " << c.knowledge;
        EXPECT_EQ(hint->color, kCream);
        // hint points into list, so it is used up before the next line replaces the rows.
        click(hint->action);
        list = rows(Page::Practice);
        // The hint hides option (1 + 1) mod 3 and keeps the right one.
        EXPECT_EQ(find(list, "Вариант 7.2"), nullptr) << "knowledge " << c.knowledge;
        EXPECT_NE(find(list, "Вариант 7.1"), nullptr);
        EXPECT_NE(find(list, "Вариант 7.0"), nullptr);
        // A used hint has nothing more to give, so its row is gone: the question and the two options.
        EXPECT_EQ(find(list, "Подсказка"), nullptr) << "knowledge " << c.knowledge;
        EXPECT_EQ(list.size(), 3u) << "knowledge " << c.knowledge;
    }
}

TEST_F(CourseworkRows, ExamQuestionRowsAndTheWayToTheNext) {
    game.minute = kExamMinute;
    game.examQuestions[0] = 4;
    game.examQuestions[1] = 20;
    game.examStep = 0;
    // Below the 50 at which a hint is offered, so the page holds just the question and its three
    // options.
    game.knowledge[1] = 0;
    navigate(Page::Exam);
    std::vector<ListItem> list = rows(Page::Exam);
    ASSERT_EQ(list.size(), 4u) << joinLines(labels(list));
    EXPECT_EQ(list[0].label, "Экзамен   /   1 из 3");
    EXPECT_EQ(list[0].subtitle, "Вопрос 4");
    EXPECT_EQ(list[0].color, kAmber);
    EXPECT_FALSE(list[0].action);
    for (int o = 0; o < 3; ++o) {
        EXPECT_EQ(list[1 + o].label, "Вариант 4." + std::to_string(o));
        EXPECT_EQ(list[1 + o].subtitle, "Выбрать ответ");
    }
    click(list[2].action);  // 4 mod 3 = 1: right
    EXPECT_EQ(game.minute, kExamMinute) << "no time passes in the exam";
    // The answer replaces the options with the explanation but keeps the question's number; the
    // exam moves on when "Дальше" is clicked.
    list = rows(Page::Exam);
    EXPECT_EQ(labels(list), (std::vector<std::string>{"Экзамен   /   1 из 3", "Разбор", "Дальше"}));
    EXPECT_EQ(list[1].subtitle, "Верно!   Разбор 4");
    EXPECT_EQ(list[2].subtitle, "Продолжить");

    clickRow(list, "Дальше");
    EXPECT_EQ(ui.pages.page, Page::Exam);
    // The step counts from the first question and the header shows one more than it, so the second
    // question reads 2 из 3.
    EXPECT_EQ(game.examStep, kExamFirstQuestion + 1);
    EXPECT_EQ(game.examCorrect, 1);
    list = rows(Page::Exam);
    EXPECT_EQ(list[0].label, "Экзамен   /   2 из 3");
    EXPECT_EQ(list[0].subtitle, "Вопрос 20");
}

TEST_F(CourseworkRows, ExamFeedbackReturnsAfterARestart) {
    game.examQuestions[2] = 11;
    game.examStep = 2;
    game.examPhase = 2;  // answered wrong, then the program was restarted
    // An empty view stands for the restart: what remains is in the game state, so the explanation
    // and its verdict have to be rebuilt from examStep and examPhase.
    ui.exam = ExamView{};
    const std::vector<ListItem> list = rows(Page::Exam);
    EXPECT_EQ(labels(list), (std::vector<std::string>{"Экзамен   /   3 из 3", "Разбор", "Дальше"}));
    EXPECT_EQ(list[1].subtitle, "Ошибка.   Разбор 11");
}

}  // namespace
