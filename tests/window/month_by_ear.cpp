// Korvalis tests: a whole December played by ear. The player never looks at the screen or the game's
// record: each decision starts with F8 (the date, the needs and the money) and F9 (the page and all it
// holds, read from the top), and it finds a widget by pressing Tab, or the gamepad's D-pad, until the
// narration says the name it wants, then presses it. Everything it knows besides is what a player knows of
// the game: the names of its pages, rooms and actions in the language it plays in, the calculator
// project's stages and the answers to the course's questions. The frames are the loop's own (the keys
// through the toolkit's input latch, the real pages drawn, the chosen action run with the bookkeeping),
// and the narration's lines are taken after each one as the voice takes them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "keyboard_frames.h"
#include "pages/bookkeeping.h"
#include "raylib.h"
#include "rlgl.h"
#include "pages/gamepad.h"
#include "pages/interface.h"
#include "pages/narration.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/settings.h"
#include "toolkit_window.h"

using namespace korvalis;
using korvalis::keys::Key;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

// One frame as keys::frameWith runs it, drawn into a single pixel and never shown: nobody looks at the
// picture, and every widget is laid out, drawn and noted as always.
void earFrame(const UiInput& in) {
    beginWidgetFrame(in);
    handleBack();
    BeginDrawing();
    rlViewport(0, 0, 1, 1);
    rlEnableScissorTest();
    rlScissor(0, 0, 1, 1);
    ClearBackground(BLACK);
    drawInterface();
    rlDisableScissorTest();
    rlDrawRenderBatchActive();  // drawn, never shown: no buffer swap to wait for
    rlViewport(0, 0, GetScreenWidth(), GetScreenHeight());
    endWidgetFrame();
    if (!ui.pendingAction) return;
    const Action action = std::move(ui.pendingAction);
    ui.pendingAction = nullptr;
    runAction(action);
}

// A line as the player hears it: its words, and whether it cut off what was being said.
struct Line {
    std::string words;
    bool cuts = true;
};

// How the game says one of its texts in the language of the run.
std::string said(const std::string& russian) { return Utterance{{Text(russian)}, {}, true}.shown(); }

// The line names this widget: its words, then a comma or the pause before a subtitle, or nothing more.
// A name may stand in a column before its price ("Гречка    45 ₽").
bool names(const std::string& line, const std::string& words) {
    return line == words || line.starts_with(words + ", ") || line.starts_with(words + ". ") ||
           line.starts_with(words + "   ");
}

int numberAfter(const std::string& line, const std::string& word) {
    const size_t at = line.find(word + " ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + word.size() + 1);
}

enum class Hands { Keyboard, Gamepad };
enum class Button { Up, Down, Left, Right, A, B };

class EarPlayer {
public:
    explicit EarPlayer(Hands hands) : hands_(hands) {}

    std::string stuck;   // why the player gave up; empty while it plays on
    bool finished = false;  // it heard the results page
    long frames = 0;

    void decide() {
        listen();
        if (finished || !stuck.empty()) return;
        if (!question_.empty()) {
            if (question_ != said("Действие закончится после срока. Продолжить?")) {
                stuck = "asked: " + question_;
                return;
            }
            if (press(said("Подтвердить"))) question_.clear();
            else stuck = "no Подтвердить in the question";
            return;
        }
        if (page_ == said("Комната")) inRoom();
        else if (page_ == said("План дня")) onDayPlan();
        else if (page_ == said("~/project/main.cpp")) onProject();
        else if (page_ == said("Буфет   /   Меню")) onCanteen();
        else if (page_ == said("Экзаменационный билет")) onExam();
        else back();
    }

    std::string lastHeard() const {
        std::string out;
        for (size_t i = transcript_.size() > 60 ? transcript_.size() - 60 : 0; i < transcript_.size(); ++i)
            out += "\n  " + transcript_[i];
        return out;
    }

private:
    // One frame with a key (or the gamepad's button, or the narration's F8 or F9), and what it said.
    std::vector<Line> frame(Key key, bool f8 = false, bool f9 = false, std::optional<Button> pad = {}) {
        ++frames;
        narrationKeys(false, false, f8, f9);
        if (pad) {
            padTap(*pad);
        } else {
            ui.mouseX = ui.mouseY = -1000;  // the mouse rests off the canvas
            earFrame(keys::input(key));
        }
        std::vector<Line> lines;
        for (const Utterance& u : takeUtterances()) {
            lines.push_back({u.shown(), u.interrupts});
            transcript_.push_back(u.shown());
            if (u.interrupts && u.shown().ends_with("?")) question_ = u.shown();
            if (names(u.shown(), said("Итоги"))) finished = true;
        }
        return lines;
    }

    // The gamepad's button held for a frame, then let go for one.
    void padTap(Button button) {
        for (const bool down : {true, false}) {
            padClock_ += 1.0 / 60;
            PadState held;
            held.connected = true;
            held.up = down && button == Button::Up;
            held.down = down && button == Button::Down;
            held.left = down && button == Button::Left;
            held.right = down && button == Button::Right;
            held.a = down && button == Button::A;
            held.b = down && button == Button::B;
            UiInput in;
            in.pad = latchPad(held, ui.padMemory, padClock_);
            ui.mouseX = ui.mouseY = -1000;
            earFrame(in);
        }
    }

    // F8 and F9: the needs and the date, then the page read from the top.
    void listen() {
        const std::vector<Line> status = frame(Key::None, true);
        for (const Line& line : status) {
            if (numberAfter(line.words, said("Энергия")) < 0) continue;
            energy_ = numberAfter(line.words, said("Энергия"));
            full_ = numberAfter(line.words, said("Сытость"));
            mood_ = numberAfter(line.words, said("Рассудок"));
            const size_t colon = line.words.find(':');
            hour_ = colon == std::string::npos ? 0 : std::atoi(line.words.c_str() + colon - 2);
        }
        page_.clear();
        rows_.clear();
        for (const Line& line : frame(Key::None, false, true)) {
            if (page_.empty() && line.cuts) {
                // The title, and the question after a comma while one is open.
                page_ = line.words;
                if (!question_.empty() && page_.ends_with(", " + question_)) page_.resize(page_.size() - question_.size() - 2);
                continue;
            }
            rows_.push_back(line.words);
        }
    }

    bool hears(const std::string& words) const {
        for (const std::string& row : rows_)
            if (names(row, words)) return true;
        return false;
    }
    bool hearsAnything(const std::string& words) const {
        for (const std::string& row : rows_)
            if (row.find(words) != std::string::npos) return true;
        return false;
    }

    // Tab until the narration names the widget, then Shift+Tab the other way; with the gamepad, the D-pad
    // down, right, up and left, each way until the focus goes no further.
    bool focus(const std::string& words) {
        if (hands_ == Hands::Gamepad) {
            for (int round = 0; round < 2; ++round)
                for (const Button way : {Button::Down, Button::Right, Button::Up, Button::Left})
                    for (int presses = 0; presses < 30; ++presses) {
                        const std::string focused = focusLine(frame(Key::None, false, false, way));
                        if (names(focused, words)) return true;
                        if (focused.empty() && presses > 0) break;  // nothing new said: the edge that way
                    }
            return false;
        }
        for (const bool forward : {true, false}) {
            std::string first;
            for (int presses = 0; presses < 60; ++presses) {
                const std::string focused = focusLine(frame(forward ? Key::Tab : Key::ShiftTab));
                if (names(focused, words)) return true;
                if (!focused.empty() && focused == first) break;  // round once: nothing of that name this way
                if (first.empty()) first = focused;
            }
        }
        return false;
    }

    // The line a focus move says: the last that cut off the one before.
    static std::string focusLine(const std::vector<Line>& lines) {
        std::string focused;
        for (const Line& line : lines)
            if (line.cuts) focused = line.words;
        return focused;
    }

    bool press(const std::string& words) {
        if (!focus(words)) return false;
        if (hands_ == Hands::Gamepad) frame(Key::None, false, false, Button::A);
        else frame(Key::Enter);
        frame(Key::None);
        return true;
    }

    void back() {
        if (hands_ == Hands::Gamepad) frame(Key::None, false, false, Button::B);
        else frame(Key::Escape);
    }

    bool hungry() const { return full_ < 46; }
    bool tired() const { return energy_ < 30 || hour_ >= 22; }
    bool needsCare() const { return hungry() || tired() || mood_ < 35; }

    void inRoom() {
        // A menu left open is read before the room's objects, the computer first among them.
        if (!rows_.empty() && rows_.front() != said("Компьютер")) {
            back();
            return;
        }
        if (!needsCare()) {
            if (!press(said("План дня"))) stuck = "no day plan in the room";
            return;
        }
        const char* object = hungry() ? "Кружка" : tired() ? "Кровать" : "Окно";
        const char* item = hungry() ? "Еда и напитки" : tired() ? "Спать   8 ч" : "Прогулка   45 мин";
        if (!press(said(object))) {
            stuck = std::string("no ") + object + " in the room";
            return;
        }
        if (!press(said(item))) back();
    }

    void onDayPlan() {
        if (needsCare()) {
            back();
            return;
        }
        if (!projectDone_ && !projectLooked_ && hears(said("Проект"))) {
            press(said("Проект"));
            return;
        }
        projectLooked_ = false;
        triedToSend_ = false;
        if (!press(said("Дождаться ближайшего события")) && !press(said(textf("Подождать %s", {formatDuration(360)}))))
            stuck = "no wait in the day plan";
    }

    void onProject() {
        projectLooked_ = true;
        if (hearsAnything(said("Выбрать тему"))) {
            press(said("Калькулятор"));
            return;
        }
        for (const char* stage : {"Разобрать условие", "Писать код", "Исправить ошибку", "Собрать и запустить",
                                  "Проверить в чистой папке", "Создать ZIP"}) {
            if (!hears(said(stage))) continue;
            if (needsCare()) back();
            else press(said(stage));
            return;
        }
        if (hears(said("Отправить проект"))) {
            if (!triedToSend_) press(said("Отправить проект"));
            else back();
            triedToSend_ = true;
            return;
        }
        // Nothing offered to send once it was sent: the project is in.
        if (triedToSend_) projectDone_ = true;
        back();
    }

    void onCanteen() {
        if (hungry() && press(said(kFoods[1].name))) return;
        back();
    }

    void onExam() {
        if (hears(said("Дальше"))) {
            press(said("Дальше"));
            return;
        }
        for (const Question& q : questions) {
            if (!hearsAnything(said(q.text))) continue;
            if (!press(said(q.options[q.correct]))) stuck = "no answer " + q.options[q.correct];
            return;
        }
        stuck = "a question the player does not know";
    }

    Hands hands_;
    double padClock_ = 0;
    std::vector<std::string> transcript_;
    std::string page_, question_;
    std::vector<std::string> rows_;
    int energy_ = 100, full_ = 100, mood_ = 100, hour_ = 8;
    bool projectLooked_ = false;  // the project page was seen since the last wait
    bool triedToSend_ = false;    // "Отправить проект" pressed once since the last wait
    bool projectDone_ = false;
};

struct EarRun {
    bool finished;
    std::string stuck;
    int decisions;
};

EarRun playByEar(Hands hands, Language language, bool rowsSaid) {
    settings.narration = "on";
    setLanguage(language);
    followNarrationSetting();
    ui.narration.rowsSaid = rowsSaid;
    earFrame(UiInput{});
    takeUtterances();
    EarPlayer player(hands);
    int decisions = 0;
    for (; decisions < 4000 && !player.finished && player.stuck.empty() && !endedEarly(); ++decisions) player.decide();
    std::printf("by ear (%s, %s, rows %s): %d decisions, %ld frames, %s%s\n",
                hands == Hands::Keyboard ? "keyboard" : "gamepad", std::string(languageCode(language)).c_str(),
                rowsSaid ? "said" : "unsaid", decisions, player.frames, player.finished ? "finished" : "not finished",
                player.stuck.empty() ? "" : (": " + player.stuck).c_str());
    if (!player.finished && rowsSaid) ADD_FAILURE() << "last heard:" << player.lastHeard();
    return {player.finished, player.stuck, decisions};
}

class MonthByEar : public keys::PlayInRoom {
protected:
    static void SetUpTestSuite() { loadEnglish(); }
    void TearDown() override {
        setLanguage(Language::Russian);
        settings = Settings{};
        keys::PlayInRoom::TearDown();
    }
};

// The month to a passing grade, by keyboard in both languages and by gamepad: the exam over with three
// right answers, the project in through its form.
TEST_F(MonthByEar, AWholeMonthToAPass) {
    const struct {
        Hands hands;
        Language language;
    } cases[] = {{Hands::Keyboard, Language::Russian}, {Hands::Keyboard, Language::English}, {Hands::Gamepad, Language::Russian}};
    for (const auto& c : cases) {
        SetUp();
        if (c.language == Language::English) {
            setLanguage(Language::English);
            ASSERT_EQ(said("Комната"), "Room") << "the English catalog did not load";
        }
        const EarRun run = playByEar(c.hands, c.language, true);
        EXPECT_TRUE(run.finished) << run.stuck;
        EXPECT_EQ(game.examCorrect, 3);
        EXPECT_EQ(game.works[kProjectWork].points, 10) << "the project went in through the form";
        EXPECT_GE(score(), 40) << endingTitle();
        TearDown();
    }
}

// The same player with the rows left unsaid cannot find its way: the month by ear rests on them.
TEST_F(MonthByEar, WithoutTheRowsSaidThePlayerIsLost) {
    const EarRun run = playByEar(Hands::Keyboard, Language::Russian, false);
    EXPECT_FALSE(run.finished);
    EXPECT_FALSE(run.stuck.empty());
}

}  // namespace
