// Korvalis tests: the message log, the unread count and preview, and the course's scripted timeline.
#include <cstring>
#include <map>
#include <set>

#include "messages/chat.h"
#include "sim/clock.h"
#include "sim/endings.h"
#include "sim_fixture.h"

using namespace korvalis;

using ChatLog = FreshGame;

TEST_F(ChatLog, PostSplitsTwoSpeakersAtTheFirstSeparator) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Студент 2   Можно запись?   •   Преподаватель   Сегодня.",
         {"Студент 2   Можно запись?", "Преподаватель   Сегодня."}},
        {"Легендарный предмет   Техническое задание.pdf   •   56,2 КБ",
         {"Легендарный предмет   Техническое задание.pdf   •   56,2 КБ"}},
        {"Преподаватель печатает…   •   Преподаватель перестал печатать.",
         {"Преподаватель печатает…   •   Преподаватель перестал печатать."}},
        {"Студент 1   А   •   Студент 2   Б   •   Семинарист   В",
         {"Студент 1   А", "Студент 2   Б", "Семинарист   В"}},
        // Only the first separator decides: the speaker after the second one does not split this line.
        {"Сборка   готово   •   56 КБ   •   Студент 3   ура", {"Сборка   готово   •   56 КБ   •   Студент 3   ура"}},
        {"   •   ", {"   •   "}},
        {"   •   Студент 1   ", {"", "Студент 1   "}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        const int before = game.chatCount;
        post(c.text, true);
        EXPECT_EQ(linesSince(before), c.lines) << c.text;
        EXPECT_TRUE(game.notifyFlag) << c.text;
        EXPECT_EQ(std::string(game.lastPosted), c.lines.back()) << c.text;
    }

    newGame(41, false);
    markChatSeen();
    post("Студент 2   Можно запись?   •   Преподаватель   Сегодня.", false);
    EXPECT_EQ(unreadCount(), 2) << "each half is a course line";
    EXPECT_FALSE(game.notifyFlag);
}

TEST_F(ChatLog, TextsAreCutTo255Bytes) {
    struct Case {
        const char* name;
        std::string text;
        size_t stored;
    };
    std::string cyrillic;
    while (cyrillic.size() < 300) cyrillic += "ж";  // two bytes each: the cut falls inside a letter
    const Case cases[] = {
        {"254 bytes", std::string(254, 'a'), 254},
        {"255 bytes", std::string(255, 'b'), 255},
        {"256 bytes", std::string(256, 'c'), 255},
        {"1000 bytes", std::string(1000, 'd'), 255},
        {"Cyrillic", cyrillic, 255},
    };
    for (const Case& c : cases) {
        post(c.text, false);
        const std::string stored = newestLine();
        EXPECT_EQ(stored.size(), c.stored) << c.name;
        EXPECT_EQ(stored, c.text.substr(0, c.stored)) << c.name;
        EXPECT_EQ(std::string(game.lastPosted), stored) << c.name;
        EXPECT_EQ(game.chat[(game.chatCount - 1) % kChatRing].text[kTextBytes - 1], '\0') << c.name;
    }
}

TEST_F(ChatLog, CourseLinesAndNotices) {
    const std::pair<const char*, bool> cases[] = {
        {"Преподаватель   ТЗ отправлено", true},
        {"Студент 2   А куда сдавать?", true},
        {"Вы   Спасибо!", true},
        {"Семинарист   Начинаем.", true},
        {"Банк   Стипендия", false},
        {"Календарь   Важная дата", false},
        {"Сборка   Ошибка", false},
        {"Преподаватель печатает…", false},
        {"Вы спите", false},
        {"Студентка   Привет", false},
        {"", false},
    };
    for (const auto& [text, course] : cases) EXPECT_EQ(isCourseLine(text), course) << text;
}

TEST_F(ChatLog, UnreadCountAndPreview) {
    EXPECT_EQ(unreadCount(), 1) << "the opening line";
    EXPECT_EQ(chatPreview(), "Студент 1   Всем привет! Кто-нибудь знает, в этом модуле будет проект по C++?");
    markChatSeen();
    EXPECT_EQ(unreadCount(), 0);

    post("Банк   Средств не хватает.", true);
    post("Календарь   История. Задание до 06 дек  00:00.", false);
    EXPECT_EQ(unreadCount(), 0) << "notices never count";
    EXPECT_EQ(chatPreview(), "Студент 1   Всем привет! Кто-нибудь знает, в этом модуле будет проект по C++?");
    EXPECT_EQ(std::string(game.lastPosted), "Календарь   История. Задание до 06 дек  00:00.");

    post("Преподаватель   Пять домашних заданий.", false);
    post("Вы   Когда будет ТЗ проекта?", false);
    post("Открылась новая серия.", false);
    EXPECT_EQ(unreadCount(), 2) << "the player's own lines are course lines too";
    EXPECT_EQ(chatPreview(), "Преподаватель   Пять домашних заданий.") << "the preview skips the player";
}

TEST_F(ChatLog, TheRingKeepsTheLast120Lines) {
    for (int i = 0; i < 120; ++i) post("Банк   Строка " + std::to_string(i), false);
    EXPECT_EQ(game.chatCount, 121);
    EXPECT_EQ(std::string(game.chat[0].text), "Банк   Строка 119") << "the 121st line overwrote the first";
    EXPECT_EQ(oldestChatSeq(), 1);
    EXPECT_EQ(unreadCount(), 0) << "the opening line is gone";
    EXPECT_EQ(chatPreview(), "Открыть переписку");

    // chatSeen older than the ring: only the lines that still exist count.
    post("Студент 3   Кто здесь?", false);
    game.chatSeen = 0;
    EXPECT_EQ(unreadCount(), 1);
}

TEST_F(ChatLog, ReadingTheChatWhileBothFormsAreOpen) {
    const std::pair<int, bool> cases[] = {
        {game.projectFormAt - 5, false}, {game.projectFormAt, true}, {kDeadline - 5, true}, {kDeadline, false},
    };
    for (const auto& [minute, badge] : cases) {
        game.badges = 0;
        game.minute = minute;
        post("Студент 1   ?", false);
        chatPageShown();
        EXPECT_EQ(hasBadge(2), badge) << formatDate(minute);
        EXPECT_EQ(unreadCount(), 0);
    }
}

namespace {
struct Posted {
    int minute;
    std::string text;
    bool notify;  // the step that posted it raised the notify flag
};

// Walks the clock in five-minute steps from the start to the exam, keeping the student fed, rested and on
// top of the weekly work, so that only the course timeline and the bank speak.
std::vector<Posted> walkTheMonth() {
    std::vector<Posted> posted;
    while (game.minute < kExamMinute) {
        game.full = 80;
        game.mood = 100;
        game.energy = 100;
        game.weeklyWeek = game.minute / 10080;
        const int before = game.chatCount;
        game.notifyFlag = false;
        spendTime(5, 0, false);
        for (const std::string& line : linesSince(before)) posted.push_back({game.minute, line, game.notifyFlag});
    }
    return posted;
}

bool isDailyLine(const std::string& text) {
    static const char* const kDaily[] = {
        "Студент 1   Подскажите, сколько домашних заданий будет?",
        "Преподаватель   Пять домашних заданий.",
        "Студент 2   здравствуйте, а домашка скоро будет?",
        "Преподаватель   Да",
        "Студент 2   можете пожалуйста прислать проект",
        "Преподаватель   Хорошо, сейчас пришлю",
        "Студент 3   вы точно помните?)",
        "Преподаватель   Да, я не забыл)",
        "Преподаватель   Просто не у ноутбука еще",
        "Студент 1   а можете пожалуйста прислать проект и куда сдавать дз",
        "Преподаватель   Да. (",
        "Преподаватель   Простите студенты, я просто не успеваю. Конец декабря тяжелый, постараюсь сегодня доделать",
        "Студент 3   Добрый день! еще раз напоминаем, что нужно ТЗ по проекту и четкое место, куда сдавать ДЗ",
        "Преподаватель   Да, спасибо что напоминаете, я не забыл",
        "Преподаватель   Собираю для вас требования по проекту",
    };
    for (const char* line : kDaily)
        if (text == line) return true;
    return false;
}
}  // namespace

TEST(ChatTimeline, EveryScriptedLineAtItsMinuteWithItsNotifyFlag) {
    for (uint32_t seed : {41u, 7u, 200u}) {
        uiHooks() = UiHooks{};
        newGame(seed, false);
        game.randomEvents = false;
        const int a = game.archiveAt, s = game.specAt, f = game.projectFormAt;
        const std::vector<Posted> expected = {
            {a, "Преподаватель   Выложил архив с пятью домашними работами.", true},
            {a + 10, "Студент 3   В архиве были битые имена файлов, но уже исправили.", false},
            {a + 60, "Студент 2   Зачем персональный код?", false},
            {a + 60, "Преподаватель   Для разных вариантов задания.", false},
            {kStipendMinute, "Банк   Стипендия +2 360 ₽. На карте 3860 ₽.", true},
            {62640, "Студент 3   На сайте другая формула.", false},
            {62640, "Преподаватель   Сейчас уточню.", false},
            {64080, "Преподаватель   Уточнил. ДЗ 40%, проект 30%, экзамен 30%.", false},
            {s, "Легендарный предмет   Техническое задание.pdf   •   56,2 КБ", true},
            {s + 5, "Преподаватель   Продлили сдачу до 21 декабря, 12:00.", true},
            {s + 15, "Студент 1   А куда сдавать?", true},
            {s + 15, "Преподаватель   Форма ДЗ уже в закреплённых сообщениях.", true},
            {f, "Преподаватель   Вот вторая форма. Для проекта.", true},
            {71280, "До дедлайна одни сутки. Проверь обе формы.", true},
            {72720, "Формы закрываются. Впереди экзамен 28 декабря.", true},
        };
        const std::vector<Posted> posted = walkTheMonth();
        SCOPED_TRACE("seed " + std::to_string(seed));

        std::vector<Posted> scripted;
        std::map<int, int> exchangeSteps;  // day -> minute of the step that posted its exchange
        for (const Posted& p : posted) {
            if (!isDailyLine(p.text)) {
                scripted.push_back(p);
                continue;
            }
            EXPECT_FALSE(p.notify) << p.text;
            const int d = p.minute / 1440;
            EXPECT_EQ(p.minute, reminderTime(d)) << "daily lines come at the day's moment: " << p.text;
            if (exchangeSteps.count(d)) {
                EXPECT_EQ(exchangeSteps[d], p.minute) << "one exchange a day";
            }
            exchangeSteps[d] = p.minute;
            EXPECT_LT(p.minute, s) << "no questions once the requirements are out";
            EXPECT_TRUE(p.minute < a || p.minute >= game.requestsFrom) << "silent between archive and requests";
        }
        std::string all;
        for (const Posted& p : scripted) all += formatDate(p.minute) + " " + p.text + "\n";
        ASSERT_EQ(scripted.size(), expected.size()) << all;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(scripted[i].text, expected[i].text) << i;
            EXPECT_EQ(scripted[i].minute, expected[i].minute) << expected[i].text;
            EXPECT_EQ(scripted[i].notify, expected[i].notify) << expected[i].text;
        }
        EXPECT_TRUE(exchangeSteps.count(a / 1440 - 2)) << "two days before the archive";
        EXPECT_TRUE(exchangeSteps.count(game.requestsFrom / 1440)) << "the first request";
        EXPECT_TRUE(hasBadge(20) && hasBadge(21) && hasBadge(30));
    }
}

TEST_F(ChatLog, TheArchiveAndRequirementsBadgesComeWithTheirPosts) {
    game.minute = game.archiveAt - 5;
    spendTime(5, 0, false);
    EXPECT_TRUE(hasBadge(30));
    EXPECT_FALSE(hasBadge(21));
    game.minute = game.specAt - 5;
    spendTime(5, 0, false);
    EXPECT_TRUE(hasBadge(21));
    EXPECT_EQ(newestLine(), "Легендарный предмет   Техническое задание.pdf   •   56,2 КБ");
}

TEST_F(ChatLog, TwoDaysBeforeTheArchiveTheTeacherTellsHowMany) {
    game.minute = reminderTime(game.archiveAt / 1440 - 2) - 5;
    const int before = game.chatCount;
    spendTime(5, 0, false);
    EXPECT_EQ(linesSince(before), (std::vector<std::string>{"Студент 1   Подскажите, сколько домашних заданий будет?",
                                                            "Преподаватель   Пять домашних заданий."}));
    EXPECT_FALSE(game.notifyFlag);

    const int again = game.chatCount;
    spendTime(5, 0, false);
    EXPECT_EQ(game.chatCount, again) << "once a day";
    post("Открылась новая серия.", false);
    EXPECT_EQ(chatPreview(), "Преподаватель   Пять домашних заданий.");
}

TEST_F(ChatLog, TheDailyMomentIsReachedExactlyOnce) {
    const int d = game.archiveAt / 1440 - 2;
    const int g = reminderTime(d);

    // Ending a minute before the moment posts nothing; the step that reaches it does.
    game.minute = g - 6;
    const int before = game.chatCount;
    spendTime(5, 0, false);
    EXPECT_EQ(game.chatCount, before);
    spendTime(5, 0, false);
    EXPECT_EQ(game.chatCount, before + 2);

    // A long action over the moment posts the exchange once.
    newGame(41, false);
    game.randomEvents = false;
    game.minute = d * 1440 + 480;
    spendTime(900, 0, false);
    int count = 0;
    for (const std::string& line : linesSince(0)) count += line == "Преподаватель   Пять домашних заданий.";
    EXPECT_EQ(count, 1);
}

TEST(ChatTimeline, BeforeTheArchiveTheStudentsAskForHomeworkOffTheQuarterHour) {
    int asked = 0, silent = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        uiHooks() = UiHooks{};
        newGame(seed, false);
        const int archiveDay = game.archiveAt / 1440;
        for (int d = 30; d <= archiveDay; ++d) {
            const int g = reminderTime(d);
            if (d == archiveDay - 2 || g >= game.archiveAt) continue;
            newGame(seed, false);
            game.randomEvents = false;
            game.minute = g - 5;
            const int before = game.chatCount;
            spendTime(5, 0, false);
            const bool quarterHour = g % 1440 % 15 == 0;
            const std::vector<std::string> expected =
                quarterHour ? std::vector<std::string>{}
                            : std::vector<std::string>{"Студент 2   здравствуйте, а домашка скоро будет?",
                                                       "Преподаватель   Да"};
            EXPECT_EQ(linesSince(before), expected) << "seed " << seed << ", " << formatDate(g);
            (quarterHour ? silent : asked) += 1;
        }
    }
    EXPECT_GT(asked, 0);
    EXPECT_GT(silent, 0);
}

TEST(ChatTimeline, ProjectRequestsFromTheirFirstDayUntilTheRequirements) {
    std::set<int> shapes;
    for (uint32_t seed = 1; seed <= 32; ++seed) {
        uiHooks() = UiHooks{};
        newGame(seed, false);
        game.randomEvents = false;
        SCOPED_TRACE("seed " + std::to_string(seed));

        // Reached in a step that does not start on the five-minute grid.
        game.minute = game.requestsFrom - 2;
        spendTime(5, 0, false);
        EXPECT_EQ(game.chatCount, 3);
        EXPECT_EQ(std::string(game.lastPosted), "Преподаватель   Хорошо, сейчас пришлю");
        EXPECT_TRUE(hasBadge(20));

        // The next day: one complete exchange of three lines, chosen by the day's moment.
        const int g = reminderTime(game.requestsFrom / 1440 + 1);
        game.minute = g - 5;
        int before = game.chatCount;
        spendTime(5, 0, false);
        std::vector<std::string> lines;  // without a scripted line that may fall on the same minute
        for (const std::string& line : linesSince(before))
            if (isDailyLine(line)) lines.push_back(line);
        ASSERT_EQ(lines.size(), 3u);
        static const char* const kOpeners[3] = {
            "Студент 3   вы точно помните?)",
            "Студент 1   а можете пожалуйста прислать проект и куда сдавать дз",
            "Студент 3   Добрый день! еще раз напоминаем, что нужно ТЗ по проекту и четкое место, куда сдавать ДЗ",
        };
        EXPECT_EQ(lines[0], kOpeners[g / 5 % 3]);
        EXPECT_TRUE(startsWith(lines[1], "Преподаватель   ") && startsWith(lines[2], "Преподаватель   "));
        shapes.insert(g / 5 % 3);

        before = game.chatCount;
        spendTime(5, 0, false);
        EXPECT_EQ(game.chatCount, before) << "second reminder suppressed on the same day";

        // After the requirements nothing more is asked.
        game.minute = reminderTime(game.specAt / 1440 + 1) - 5;
        before = game.chatCount;
        spendTime(5, 0, false);
        for (const std::string& line : linesSince(before)) EXPECT_FALSE(isCourseLine(line)) << line;
    }
    EXPECT_EQ(shapes.size(), 3u) << "all three exchanges occur over the seeds";
}
