// Korvalis: the study page (the class of the day and the six topics) and the materials of one topic.
//
// Both pages are closed to a hungry student: below 5 satiety they show only the way to the canteen.
#include <algorithm>
#include <string>

#include "course/exam.h"
#include "course/homework.h"
#include "pages/daily.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/rows.h"
#include "sim/calendar.h"
#include "sim/content.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

// The hunger guard: true when it has added its row and the page must add nothing else.
bool hungerGuard() {
    if (!tooHungryToWork()) return false;
    addWarning(N_("Слишком голодно для учёбы"), N_("Сначала поешь."), [] { navigate(Page::Canteen); }, "too-hungry");
    return true;
}

Text mastered(int topic) { return _("%d%% освоено", game.knowledge[topic]); }

void addClassRows() {
    const int travel = classTravel();
    const int timeOfDay = game.minute % 1440;
    const int topic = classTopic();
    const bool online = travel == 0;
    addItem(online ? N_("Сегодня в 12:00   /   Онлайн") : N_("Сегодня в 12:00   /   Университет"),
            Text::joined("%s   •   %s", {kTopicNames[topic], _(online ? N_("Ссылка получена") : N_("Дорога туда и обратно 90 мин"))}),
            nullptr, kAmber);

    // Every choice ends at 13:30 plus the way back, so the rows show the whole stretch, waiting included.
    const int minutes = 810 + travel - timeOfDay;
    static constexpr const char* kChoices[4] = {N_("Слушать"), N_("Конспектировать"), N_("Спать на паре"), N_("Личный проект")};
    for (int choice = 0; choice < 4; ++choice)
        timed(kChoices[choice], N_("Включая ожидание до начала"), minutes,
              [choice, timeOfDay, topic, travel] { attendClass(choice, timeOfDay, topic, travel); },
              "class-" + std::to_string(choice));
}

struct StudyWay {
    const char* label;
    int minutes;
    int kind;
    const char* effect;  // the gain of a first study; repeats give less, the text stays
};
constexpr StudyWay kStudyWays[4] = {
    {N_("Послушать лекцию"), 90, 0, N_("+20 знаний, −10 энергии")},
    {N_("Лекция с конспектом"), 90, 1, N_("+25 знаний, −15 энергии")},
    {N_("Решать на семинаре"), 90, 3, N_("+25 знаний, −10 энергии")},
    {N_("Самостоятельный разбор"), 60, 7, N_("+15 знаний, −8 энергии")},
};

}  // namespace

void buildStudyRows() {
    if (hungerGuard()) return;
    if (classToday()) addClassRows();

    addItem(N_("RazezezAR   /   Материалы"), N_("Выбери тему. Знания ускоряют разработку и дают подсказки на экзамене."),
            nullptr, kTeal);
    for (int i = 0; i < kTopicCount; ++i)
        addItem(kTopicNames[i], mastered(i),
                [i] {
                    ui.pages.topic = i;
                    ui.pages.lastOpenedTopic = i;
                    navigate(Page::Materials);
                },
                kCream, "topic-" + std::to_string(i));
    addItem(N_("Прочитать README"), N_("Новая папка (17)   /   cpp_lecture_03_v3_final_2"), [] { readCourseReadme(); }, kCream,
            "readme");
}

void buildMaterialsRows() {
    if (hungerGuard()) return;
    const int topic = std::clamp(ui.pages.topic, 0, kTopicCount - 1);

    addItem(kTopicNames[topic], mastered(topic), [] { navigate(Page::Study); }, kAmber, "back-to-topics");
    for (const StudyWay& way : kStudyWays)
        timed(way.label, std::to_string(way.minutes) + N_(" мин   •   ") + way.effect, way.minutes,
              [topic, kind = way.kind] { study(topic, kind); }, "study-" + std::to_string(way.kind));
    addItem(N_("Проверить себя"), N_("Мини-игра   /   10–30 мин"), [topic] { openPractice(topic); }, kCream,
            "practice");
}

}  // namespace korvalis
