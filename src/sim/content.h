// Korvalis: the read-only content tables, in the game's own order.
//
// The built-in tables are constexpr; the two tables that come from the text files in `assets`
// (achievement descriptions and exam questions) are filled once at start-up by the content loader.
#pragma once

#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "sim/state.h"
#include "store/text.h"

namespace korvalis {

struct Food {
    const char* name;
    int price;    // rubles
    int minutes;  // time it takes
    int full;     // satiety change
    int mood;
    int energy;
    int caffeine;
};

// Items 0..7 are meals (eaten from the pantry when a portion is at home), 8..13 drinks.
constexpr Food kFoods[14] = {
    {N_("Макароны"), 40, 30, 40, -2, 0, 0},
    {N_("Гречка"), 45, 25, 45, -2, 0, 0},
    {N_("Лапша"), 60, 5, 30, -1, 0, 0},
    {N_("Бутерброды"), 70, 5, 30, 2, 0, 0},
    {N_("Пельмени"), 115, 15, 50, 5, 0, 0},
    {N_("Столовая"), 200, 20, 70, 8, 0, 0},
    {N_("Шаурма"), 250, 10, 75, 12, 0, 0},
    {N_("Доставка"), 500, 5, 90, 20, 0, 0},
    {N_("Вода"), 0, 10, 0, 0, 0, 0},
    {N_("Чай"), 0, 10, 0, 0, 5, 5},
    {N_("Домашний кофе"), 30, 10, 0, 0, 15, 20},
    {N_("Кофе из автомата"), 80, 10, 0, 0, 20, 25},
    {N_("Энергетик"), 110, 10, 0, 0, 35, 35},
    {N_("Кофейня"), 180, 10, 0, 8, 25, 25},
};
constexpr int kFoodCount = 14;
constexpr int kMealCount = 8;

constexpr const char* kTopicNames[kTopicCount] = {
    N_("Основы и векторы"), N_("Ссылки и указатели"), N_("Алгоритмы"), N_("Классы"), N_("RAII и владение"), N_("Шаблоны"),
};

struct Homework {
    const char* name;
    int need;    // development minutes; the project's need comes from its theme
    int topicA;  // topics whose knowledge speeds the work up (the project uses all six)
    int topicB;
};

constexpr Homework kHomeworks[kWorkCount] = {
    {N_("Билеты на поезд"), 240, 0, 1},
    {N_("Таблица соревнования"), 300, 0, 2},
    {N_("Слияние правок"), 420, 2, 3},
    {N_("Общие блоки"), 540, 3, 4},
    {N_("Планировщик сборки"), 480, 1, 5},
    {N_("Проект"), 60, -1, -1},
};

struct ProjectTheme {
    const char* name;
    int hours;
};

constexpr ProjectTheme kProjectThemes[7] = {
    {N_("Калькулятор"), 3},       {N_("Список задач"), 5},         {N_("Учёт расходов"), 7},
    {N_("Симулятор орбит"), 10},  {N_("Симулятор курса C++"), 15}, {N_("Компилятор"), 20},
    {N_("Операционная система"), 100},
};
constexpr int kThemeCount = 7;
constexpr int kRecursionTheme = 4;
constexpr int kOperatingSystemTheme = 6;

constexpr const char* kSubjectNames[6] = {
    N_("Матанализ"), N_("Линейная алгебра"), N_("Дискретная математика"), N_("Робототехника"), N_("История"), N_("Английский"),
};

// The achievements by name: bit i of `badges` is badge i, in the order of kBadgeTitles. The numbers are
// the save's and never change.
enum Badge : int {
    kBadgeHelloWorld = 0,               // "Hello, World!"
    kBadgeRuleOfFive = 1,               // "Правило пяти"
    kBadgeSmartPointer = 2,             // "Умный указатель"
    kBadgeDanglingReference = 3,        // "Висячая ссылка"
    kBadgeUndefinedBehaviour = 4,       // "Неопределённое поведение"
    kBadgeInfiniteLoop = 5,             // "Бесконечный цикл"
    kBadgeStackOverflow = 6,            // "Переполнение стека"
    kBadgeMultithreading = 7,           // "Многопоточность"
    kBadgeRaceCondition = 8,            // "Состояние гонки"
    kBadgeDeadlock = 9,                 // "Мёртвая блокировка"
    kBadgeMemoryLeak = 10,              // "Утечка памяти"
    kBadgeRaii = 11,                    // "RAII"
    kBadgeBadAlloc = 12,                // "std::bad_alloc"
    kBadgeUnsignedInt = 13,             // "unsigned int"
    kBadgeFinancialLiteracy = 14,       // "Финансовая грамотность"
    kBadgeScholarship = 15,             // "Стипендиат"
    kBadgeAsyncIo = 16,                 // "Асинхронный ввод-вывод"
    kBadgeStrongGuarantee = 17,         // "Сильная гарантия исключений"
    kBadgeOptimisedO3 = 18,             // "Оптимизация −O3"
    kBadgeArithmeticOverflow = 19,      // "Арифметическое переполнение"
    kBadgePromise = 20,                 // "std::promise"
    kBadgeFuture = 21,                  // "std::future"
    kBadgeNullptr = 22,                 // "nullptr"
    kBadgeConstexpr = 23,               // "constexpr"
    kBadgeVolatile = 24,                // "volatile"
    kBadgeEncapsulation = 25,           // "Инкапсуляция"
    kBadgeSmallReminder = 26,           // "Небольшое напоминание"
    kBadgeBiggerReminder = 27,          // "Чуть побольше напоминание"
    kBadgeReallySure = 28,              // "Точно-точно?"
    kBadgeEncodingAdrift = 29,          // "Кодировка уплыла"
    kBadgeHardDecember = 30,            // "Конец декабря тяжёлый"
    kBadgeWorthTheWait = 31,            // "Ради этого стоило ждать"
    kBadgeWhereToSubmit = 32,           // "А куда сдавать?"
    kBadgePrematureOptimisation = 33,   // "Преждевременная оптимизация"
    kBadgeWorksOnMyMachine = 34,        // "На моей машине работает"
    kBadgeGarbageCollector = 35,        // "Сборщик мусора"
    kBadgeDocumentationReader = 36,     // "Читатель документации"
    kBadgeRecursion = 37,               // "Рекурсия"
};
// The last seven achievements are secret: their names stay hidden until earned.
constexpr int kFirstSecretBadge = kBadgeWorthTheWait;
static_assert(kBadgeRecursion + 1 == kBadgeCount);

constexpr const char* kBadgeTitles[] = {
    "Hello, World!",
    N_("Правило пяти"),
    N_("Умный указатель"),
    N_("Висячая ссылка"),
    N_("Неопределённое поведение"),
    N_("Бесконечный цикл"),
    N_("Переполнение стека"),
    N_("Многопоточность"),
    N_("Состояние гонки"),
    N_("Мёртвая блокировка"),
    N_("Утечка памяти"),
    "RAII",
    "std::bad_alloc",
    "unsigned int",
    N_("Финансовая грамотность"),
    N_("Стипендиат"),
    N_("Асинхронный ввод-вывод"),
    N_("Сильная гарантия исключений"),
    N_("Оптимизация −O3"),
    N_("Арифметическое переполнение"),
    "std::promise",
    "std::future",
    "nullptr",
    "constexpr",
    "volatile",
    N_("Инкапсуляция"),
    N_("Небольшое напоминание"),
    N_("Чуть побольше напоминание"),
    NC_("achievement", "Точно-точно?"),
    N_("Кодировка уплыла"),
    N_("Конец декабря тяжёлый"),
    N_("Ради этого стоило ждать"),
    N_("А куда сдавать?"),
    N_("Преждевременная оптимизация"),
    N_("На моей машине работает"),
    N_("Сборщик мусора"),
    N_("Читатель документации"),
    N_("Рекурсия"),
};
static_assert(std::size(kBadgeTitles) == kBadgeCount, "a title for every achievement");
// A badge's title as it is shown. "Точно-точно?" is the quit question too, with another English: the
// title is told apart by its context.
inline Text badgeTitle(int badge) {
    const char* title = kBadgeTitles[badge];
    return badge == kBadgeReallySure ? Text::withContext("achievement", title) : Text(title);
}

// One exam or practice question from "assets/questions.txt".
struct Question {
    std::string text;
    std::string options[3];
    int correct = 0;  // 0..2
    std::string explanation;
};

// Where each line of "assets/questions.txt" belongs, in the file's order: its topic, and whether it is one
// of the topic's extra questions, which the exam and the debugging draw but the materials' practice does
// not. The number of questions is the number of rows; the file must have as many lines.
struct QuestionPlace {
    int topic;
    bool extra;
};
inline constexpr QuestionPlace kQuestionPlaces[] = {
    {0, false}, {0, false}, {0, false}, {1, false}, {1, false}, {1, false},  // three ordinary ones a topic
    {2, false}, {2, false}, {2, false}, {3, false}, {3, false}, {3, false},
    {4, false}, {4, false}, {4, false}, {5, false}, {5, false}, {5, false},
    {0, true},  {0, true},  {1, true},  {1, true},  {2, true},  {2, true},   // then two extra ones a topic
    {3, true},  {3, true},  {4, true},  {4, true},  {5, true},  {5, true},
};
constexpr int kQuestionCount = static_cast<int>(sizeof kQuestionPlaces / sizeof kQuestionPlaces[0]);

// Filled by the content loader before the window opens.
extern std::array<std::string, kBadgeCount> badgeDescriptions;
extern std::vector<Question> questions;

// Topic of question number q (0 for a number outside the table, which no caller passes).
constexpr int questionTopic(int q) { return q >= 0 && q < kQuestionCount ? kQuestionPlaces[q].topic : 0; }
// The questions of topic t, its ordinary ones first, each group in file order: how many there are (the
// ordinary ones only unless `extrasToo`), and the r-th of them (-1 past the last).
constexpr int topicQuestionCount(int t, bool extrasToo) {
    int count = 0;
    for (const QuestionPlace& place : kQuestionPlaces)
        if (place.topic == t && (extrasToo || !place.extra)) ++count;
    return count;
}
constexpr int topicQuestion(int t, int r) {
    for (const bool extra : {false, true})
        for (int q = 0; q < kQuestionCount; ++q)
            if (kQuestionPlaces[q].topic == t && kQuestionPlaces[q].extra == extra && r-- == 0) return q;
    return -1;
}

}  // namespace korvalis
