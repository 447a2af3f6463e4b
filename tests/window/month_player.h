// Korvalis tests: a whole December played through the toolkit's input latch alone. The student eats,
// sleeps, writes the calculator project, submits it when the form opens, waits for the exam and answers
// it. `Input` is how the player's hands reach the game (the keyboard, the gamepad):
//   press(label)   focus the widget with this label and activate it; false when it is not shown
//   back()         the back key or button
//   scroll(up)     one step of the list up or down
//   openDayPlan()  from the room, open the day plan
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "course/homework.h"
#include "keyboard_frames.h"
#include "pages/interface.h"
#include "pages/rows.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"

namespace korvalis {

template <class Input>
struct MonthPlayer {
    std::string stuck;

    // The first row with an action whose label begins with `prefix`, as the page lists it now.
    static std::string rowLabel(const std::string& prefix) {
        ui.items.clear();
        buildPageRows(ui.pages.page);
        for (const ListItem& row : ui.items)
            if (row.action && row.label.rfind(prefix, 0) == 0) return row.label;
        return "";
    }

    // Scrolls the row into view, focuses it and presses it.
    bool chooseRow(const std::string& prefix) {
        const std::string label = rowLabel(prefix);
        if (label.empty()) return false;
        int index = 0;
        for (size_t i = 0; i < ui.items.size(); ++i)
            if (ui.items[i].label == label) {
                index = static_cast<int>(i);
                break;
            }
        for (int k = 0; k < 40 && keys::widgetNumber(label) < 0; ++k) Input::scroll(index < ui.scroll);
        return press(label);
    }

    bool press(const std::string& label) { return Input::press(label); }

    void back() { Input::back(); }

    bool hungry() const { return game.full < 46; }
    bool tired() const { return game.energy < 30 || game.minute % 1440 >= 1320; }

    bool needsCare() const { return hungry() || tired() || game.mood < 35; }

    // The room: food from the mug, sleep from the bed, a walk from the window, else the day plan.
    void inRoom() {
        const char* object = hungry() ? "Кружка" : tired() ? "Кровать" : game.mood < 35 ? "Окно" : nullptr;
        const char* item = hungry() ? "Еда и напитки" : tired() ? "Спать   8 ч" : "Прогулка   45 мин";
        if (ui.pages.roomSelection >= 0) {
            if (object == nullptr || !press(item)) back();  // a menu left open from before closes
            return;
        }
        if (object != nullptr) {
            press(object);
            return;
        }
        Input::openDayPlan();
    }

    void onDayPlan() {
        const WorkRecord& project = game.works[kProjectWork];
        if (needsCare()) back();
        else if (project.submittedAt < 0 && game.minute < kDeadline &&
                 (project.stage < ZipReady || (game.minute >= game.projectFormAt && game.minute >= game.offlineUntil)))
            chooseRow("Проект");
        else if (!chooseRow("Дождаться ближайшего события"))
            chooseRow("Подождать 6 ч");
    }

    void onProject() {
        const WorkRecord& w = game.works[kProjectWork];
        if (game.theme < 0) {
            chooseRow("Калькулятор");
            return;
        }
        if ((hungry() || tired()) && w.stage < ZipReady) {
            back();
            return;
        }
        switch (w.stage) {
            case ReadStatement: chooseRow("Разобрать условие"); break;
            case Development: chooseRow("Писать код"); break;
            case Build: chooseRow(w.brokenBuild ? "Исправить ошибку" : "Собрать и запустить"); break;
            case Check: chooseRow("Проверить в чистой папке"); break;
            case Packaging: chooseRow("Создать ZIP"); break;
            default:
                if (w.stage == ZipReady && game.minute >= game.projectFormAt && game.minute >= game.offlineUntil)
                    chooseRow("Отправить проект");
                else
                    back();
        }
    }

    void onExam() {
        if (game.examPhase != 0) {
            chooseRow("Дальше");
            return;
        }
        const Question& q = questions[static_cast<size_t>(game.examQuestions[game.examStep])];
        // Options may begin with one another, so the whole label is pressed.
        for (int k = 0; k < 40 && keys::widgetNumber(q.options[q.correct]) < 0; ++k) Input::scroll(false);
        press(q.options[q.correct]);
    }

    // One decision of the player.
    void step() {
        if (!ui.confirmMessage.empty()) {
            // Only the deadline question may come up; a wait the student would not survive means the
            // player lost track, which the test reports.
            if (ui.confirmMessage != "Действие закончится после срока. Продолжить?") stuck = ui.confirmMessage.russian();
            press("Подтвердить");
            return;
        }
        switch (ui.pages.page) {
            case Page::Room: inRoom(); break;
            case Page::DayPlan: onDayPlan(); break;
            case Page::Canteen:
                if (hungry()) chooseRow(kFoods[1].name);
                else back();
                break;
            case Page::Project: onProject(); break;
            case Page::ProjectSpec: back(); break;
            case Page::Exam: onExam(); break;
            default: back(); break;
        }
    }
};

// The whole month with `Input`'s hands, from the room to the results: no question the player could not
// answer, the exam over with three right answers, the project in through its form, a pass. `hands` names
// them in the summary line.
template <class Input>
void playMonthToAnEnding(const char* hands) {
    MonthPlayer<Input> player;
    const long framesBefore = keys::framesRun;
    int steps = 0;
    for (; steps < 3000 && ui.pages.page != Page::Results && player.stuck.empty(); ++steps) {
        if (endedEarly()) break;
        player.step();
    }
    EXPECT_TRUE(player.stuck.empty()) << "asked: " << player.stuck << " at " << formatDate(game.minute);
    ASSERT_EQ(ui.pages.page, Page::Results) << "after " << steps << " decisions, " << formatDate(game.minute)
                                         << ", page " << int(ui.pages.page) << ", ending " << game.ending;
    EXPECT_EQ(game.examStep, kExamOver);
    EXPECT_EQ(game.examCorrect, 3);
    EXPECT_EQ(game.works[kProjectWork].points, 10) << "the project went in through the form";
    EXPECT_GE(score(), 40) << endingTitle();
    std::printf("%s month: %d decisions, %ld input frames, ending %s, grade %d\n", hands, steps,
                keys::framesRun - framesBefore, endingTitle(), score());
}

}  // namespace korvalis
