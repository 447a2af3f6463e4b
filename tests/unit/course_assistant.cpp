// Korvalis tests: the coding assistant's requests, its daily limit and the risky rewrite.

#include "course/assistant.h"

#include "course/homework.h"
#include "course_fixture.h"
#include "sim/clock.h"

using namespace korvalis;

namespace {

using Assistant = CourseTest;

TEST_F(Assistant, AdviceTakesTenMinutesAndTeachesTheWorksTopic) {
    struct Case {
        int request, taskIndex, topic;
        const char* reply;
    };
    const Case cases[] = {
        {0, 0, 0, "Помощник   Сначала выпиши вход, состояние и ожидаемый результат."},
        {1, 2, 2, "Помощник   Проверь границы массива и время жизни объектов."},
        {2, 4, 4, "Помощник   Разбей задачу на чтение, расчёт и вывод."},
        {3, 5, 5, "Помощник   Начни с пустого ввода, затем проверь один элемент."},  // the project: "Шаблоны"
    };
    for (const Case& c : cases) {
        SetUp();
        int start = game.minute, count = game.chatCount;
        askAssistant(c.request, c.taskIndex);
        EXPECT_EQ(game.minute - start, 10) << "request " << c.request;
        EXPECT_EQ(game.knowledge[c.topic], 3) << "request " << c.request;
        EXPECT_EQ(game.assistantUsed, 1);
        EXPECT_TRUE(postedSince(count, c.reply)) << joinLines(linesSince(count));
        EXPECT_TRUE(recorded.toasts.empty());
    }
}

TEST_F(Assistant, SixthRequestOfTheDayIsRefused) {
    at(45600);  // 2 Dec 16:00: six requests end well before midnight
    for (int i = 0; i < 5; ++i) askAssistant(i % 4, 1);
    ASSERT_EQ(game.assistantUsed, 5);
    int start = game.minute, count = game.chatCount;
    askAssistant(0, 1);
    askAssistant(4, 1);
    EXPECT_EQ(recorded.toasts, (std::vector<std::string>{"Контекст переполнен. Попробуй завтра.",
                                                          "Контекст переполнен. Попробуй завтра."}));
    EXPECT_EQ(game.minute, start);
    EXPECT_EQ(game.chatCount, count) << "the refusal is a toast, not a chat line";
    EXPECT_TRUE(recorded.confirmMessage.empty());

    spendTime(24 * 60 - game.minute % 1440, 0, false);  // to midnight
    EXPECT_EQ(game.assistantUsed, 0);
    askAssistant(0, 1);
    EXPECT_EQ(game.assistantUsed, 1);
}

TEST_F(Assistant, RewriteAsksFirstAndIsACoinToss) {
    WorkRecord& w = game.works[0];
    w.stage = Development;
    w.progress = 230;  // 10 short of the need
    int start = game.minute;
    askAssistant(4, 0);
    EXPECT_EQ(recorded.confirmMessage, "Помощник может добавить ошибку. Продолжить?");
    EXPECT_EQ(game.assistantUsed, 0) << "a cancelled confirmation counts nothing";
    EXPECT_EQ(game.minute, start);

    game.seed = seedGiving(2, 1);
    int count = game.chatCount;
    recorded.confirmHandler();
    EXPECT_EQ(game.minute - start, 30);
    EXPECT_EQ(game.assistantUsed, 1);
    EXPECT_EQ(w.progress, 240) << "never beyond the need";
    EXPECT_EQ(w.stage, Development) << "the rewrite does not move on to the build by itself";
    EXPECT_FALSE(w.brokenBuild);
    EXPECT_TRUE(postedSince(count, "Изменил архитектуру. Добавил семь зависимостей."));

    // The next development action notices that the need is met.
    start = game.minute;
    advanceWork(0);
    EXPECT_EQ(game.minute, start);
    EXPECT_EQ(w.stage, Build);
}

TEST_F(Assistant, BrokenRewriteLeadsToDebugging) {
    WorkRecord& w = game.works[1];
    w.stage = Development;
    w.progress = 100;
    game.seed = seedGiving(2, 0);
    assistantRequest(4, 1);
    EXPECT_EQ(w.progress, 100);
    EXPECT_TRUE(w.brokenBuild);

    w.progress = 300;
    writeCode(1, 60);
    ASSERT_EQ(w.stage, Build);
    int start = game.minute;
    advanceWork(1);
    EXPECT_EQ(game.minute - start, 30) << "the build stage starts with debugging";
    EXPECT_FALSE(w.brokenBuild);
    EXPECT_TRUE(w.buildFixed);
}

}  // namespace
