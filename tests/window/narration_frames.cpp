// Korvalis tests: what the narration says of the real screens, drawn frame by frame: the widget a resting
// mouse is on, the chat's new lines while it is open, and the texts of the first-run card, the university's
// letter and an early ending, as they show and as F9 reads them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "keyboard_frames.h"
#include "messages/chat.h"
#include "pages/dismissal.h"
#include "pages/interface.h"
#include "pages/narration.h"
#include "pages/shell.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/settings.h"
#include "toolkit_window.h"

using namespace korvalis;
using korvalis::keys::Key;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

struct Said {
    std::string words;
    bool cuts;
    bool operator==(const Said&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Said& said) {
    return out << (said.cuts ? "[cut] " : "[then] ") << said.words;
}

// A frame, or F9 and a frame.
enum class Step { Frame, WholePage };

std::vector<Said> heard() {
    std::vector<Said> out;
    for (const Utterance& u : takeUtterances()) out.push_back({u.in(Language::Russian), u.interrupts});
    return out;
}

class NarratedScreens : public keys::PlayInRoom {
protected:
    void SetUp() override {
        keys::PlayInRoom::SetUp();
        settings = Settings{};
        settings.narration = "on";
        followNarrationSetting();
    }
    void TearDown() override {
        settings = Settings{};
        keys::PlayInRoom::TearDown();
    }
    static void open(Page page) {
        navigate(page);
        keys::frame();
        takeUtterances();
    }
};

// The mouse: the widget it comes to rest on is said once, however long it rests or moves within it, and
// nothing of those it only crosses; nothing for the empty space; the keyboard's focus outweighs it.
TEST_F(NarratedScreens, TheMouseSaysWhatItRestsOn) {
    open(Page::Settings);
    // The first rows of the list, as the computer screen lays them out: 62 apart from y 122.
    keys::frameAt(600, 150, false);
    EXPECT_EQ(heard(), std::vector<Said>{}) << "still moving";
    keys::frameAt(600, 150, false);
    EXPECT_EQ(heard(), (std::vector<Said>{{"Анимация снега, включено, 1 из 15", true}})) << "at rest";
    keys::frameAt(600, 150, false);
    keys::frameAt(640, 155, false);
    keys::frameAt(640, 155, false);
    EXPECT_EQ(heard(), std::vector<Said>{}) << "resting or moving within the row says nothing more";
    keys::frameAt(600, 212, false);
    keys::frameAt(600, 274, false);
    keys::frameAt(600, 274, false);
    EXPECT_EQ(heard(), (std::vector<Said>{{"Музыка, включено, 3 из 15", true}})) << "the row crossed is not said";
    keys::frameAt(5, 5, false);
    keys::frameAt(5, 5, false);
    EXPECT_EQ(heard(), std::vector<Said>{}) << "off every widget";
    keys::frameAt(600, 274, false);
    keys::frameAt(600, 274, false);
    EXPECT_EQ(heard(), (std::vector<Said>{{"Музыка, включено, 3 из 15", true}})) << "back on it: said again";
    keys::frameAt(600, 274, false, Key::Tab);
    keys::frameAt(600, 274, false);
    EXPECT_EQ(heard(), (std::vector<Said>{{"‹  Назад, кнопка", true}})) << "Tab's focus (the first widget), not the mouse's row";
}

// The room's objects and buttons too: where the mouse comes to rest on one, it is said.
TEST_F(NarratedScreens, TheMouseSaysTheRoomsObjectsAndButtons) {
    keys::frame();
    takeUtterances();
    for (const auto& [label, line] : {std::pair{"Кружка", "Кружка"}, std::pair{"Кровать", "Кровать"},
                                      std::pair{"План дня", "План дня, кнопка"}}) {
        const int widget = keys::widgetNumber(label);
        ASSERT_GE(widget, 0) << label;
        const WidgetMark& mark = ui.widgets[static_cast<size_t>(widget)];
        keys::frameAt(mark.x, mark.y, false);
        keys::frameAt(mark.x, mark.y, false);
        EXPECT_EQ(heard(), (std::vector<Said>{{line, true}})) << label;
    }
}

// What shows over the room or on a page, said as it shows and read again by F9.
TEST_F(NarratedScreens, CardLetterAndChatAreSaid) {
    const std::vector<Said> card = {
        {"Как тут всё устроено", true},
        {"Месяц — ради оценки", false},
        {"Домашки, проект и экзамен к 28-му дают оценку, а силы студента не должны иссякнуть.", false},
        {"Кружки на картинке — вещи в комнате", false},
        {"Наведи мышь или нажми на кружок, и откроется меню вещи.", false},
        {"В компьютере — план дня", false},
        {"Учёба, домашки, проект, чат, еда и банк — всё там.", false},
        {"Шкалы сверху — силы студента", false},
        {"Покраснела шкала — пора поесть, поспать или отдохнуть.", false},
        {"Клавиши и геймпад", false},
        {"Мышь и колесо, Tab и Enter, стрелки по комнате", false},
        {"Esc — назад, F11 — полный экран", false},
        {"Геймпад: крестовина и левый стик — выбор, A — нажать, B — назад, X — главное", false},
        {"LB, RB и правый стик — листать, Start — меню", false},
    };
    std::vector<Said> cardByF9 = card;
    cardByF9.front() = {"Комната, Как тут всё устроено", true};
    const std::string grade = "Итог по C++: " + scoreText() + " из 10, Проходной балл: 4,0";
    const std::vector<Said> letter = {
        {"Уведомление об отчислении", true},
        {"ДОРН, УЧЕБНЫЙ ОФИС", false},
        {"28 декабря, Итоги модуля", false},
        {"По итогам модуля студент отчислен из ДОРН.", false},
        {grade, false},
        {"Посмотреть итоги, кнопка", false},
    };
    const Action teacher = [] { post(Text("Преподаватель   Форма для проекта открыта."), false); };
    const Action student = [] { post(Text("Вы   Спасибо!"), false); };
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<Step> steps;
        std::vector<Action> between;  // run before the frame of the same place
        std::vector<Said> expected;
    };
    const Case cases[] = {
        {"the first-run card: its title, then every block as it shows, once", [] { showFirstHint(); },
         {Step::Frame, Step::Frame}, {}, card},
        {"F9 over the card: the card again, after the room's title", [] { showFirstHint(); },
         {Step::Frame, Step::WholePage}, {}, [&] {
             std::vector<Said> both = card;
             both.insert(both.end(), cardByF9.begin(), cardByF9.end());
             return both;
         }()},
        {"the first-run card at the largest text size: the blocks of its first page, then of the next",
         [] {
             settings.textSize = 200;
             showFirstHint();
         },
         {Step::Frame, Step::Frame, Step::Frame}, {nullptr, nullptr, [] { ++ui.app.hintPage; }}, card},
        {"the letter: the headline, the letter, then its button", [] { openDismissal(); }, {Step::Frame}, {}, letter},
        {"the chat: nothing of what came before it opened; each new line as it comes, after the title",
         [&] {
             teacher();
             open(Page::Chat);
         },
         {Step::Frame, Step::Frame, Step::Frame}, {nullptr, teacher, student},
         {{"Преподаватель, Форма для проекта открыта.", false}, {"Вы, Спасибо!", false}}},
        {"F9 in the chat: its last lines", [&] {
             teacher();
             student();
             open(Page::Chat);
         },
         {Step::WholePage}, {},
         {{"Чат C++", true},
          {"Студент 1, Всем привет! Кто-нибудь знает, в этом модуле будет проект по C++?", false},
          {"Преподаватель, Форма для проекта открыта.", false},
          {"Вы, Спасибо!", false}}},
        {"an early ending: the page's title, then its own text",
         [] {
             game.ending = kHungerEnding;
             navigate(Page::Results);
         },
         {Step::Frame}, {},
         {{"Итоги", true},
          {"Скорая помощь", false},
          {"Из-за длительного голода студент не смог продолжать модуль.", false},
          {"Пройдено дней   1", false}}},
        {"the chat closed: its new lines are toasts, not read as lines", [] { open(Page::DayPlan); }, {Step::Frame},
         {student}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        keys::frame();
        takeUtterances();
        c.setUp();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            if (i < c.between.size() && c.between[i]) c.between[i]();
            narrationKeys(false, false, false, c.steps[i] == Step::WholePage);
            keys::frame();
        }
        EXPECT_EQ(heard(), c.expected) << c.what;
        TearDown();
    }
}

}  // namespace
