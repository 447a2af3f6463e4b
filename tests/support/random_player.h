// Korvalis tests: a player who does anything the screens offer, at random.
//
// Each move is one thing a player can do from where the game stands: open a page the room or the
// computer's tabs lead to, sleep, say something in the chat, answer an open question, or click any row of
// the current page that has an action. Every move runs through the frame loop's own bookkeeping
// (runAction), so the clock, the endings, the pages that open by themselves and the notifications all
// behave as in play. After each move `brokenInvariant` says what, if anything, no longer holds.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "pages/bookkeeping.h"
#include "messages/chat_actions.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/page_table.h"
#include "pages/playthrough.h"
#include "pages/rows.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/save_check.h"

namespace korvalis {

struct RandomPlayer {
    uint32_t rng;
    bool careful;  // eats and sleeps when the needs run low
    std::string lastMove;

    RandomPlayer(uint32_t seed, bool isCareful) : rng(seed != 0 ? seed : 1), careful(isCareful) {}

    int below(int n) {
        rng ^= rng << 13, rng ^= rng >> 17, rng ^= rng << 5;  // xorshift: its own sequence, not the game's
        return int(rng % uint32_t(n));
    }

    void move() {
        const Page page = ui.pages.page;
        if (ui.app.letterShown) {
            // The dismissal notice has only its close button (or Esc).
            lastMove = "close the notice";
            ui.app.letterShown = false;
            ui.confirmMessage.clear();
            ui.focus = -1;
            return;
        }
        if (ui.app.hintShown) {
            // The first-run card (asked for again on the settings page) closes with "Понятно" (or Esc); its
            // other button only switches the language, which a random player leaves alone.
            lastMove = "close the first-run card";
            ui.app.hintShown = false;
            ui.confirmMessage.clear();
            ui.focus = -1;
            return;
        }
        if (!ui.confirmMessage.empty()) {
            const bool yes = below(3) != 0;
            lastMove = std::string(yes ? "confirm " : "cancel ") + ui.confirmMessage.russian();
            runAction(yes ? Action(confirmAccept) : Action(confirmCancel));
            return;
        }
        if (page == Page::Menu) {
            // Mostly "Продолжить", now and then "Новая игра".
            if (below(200) == 0) {
                lastMove = "new game";
                runAction([] { startNewGame(newGameSeed(), false); });
            } else {
                lastMove = "continue";
                runAction(openPlaythrough);
            }
            return;
        }
        const bool answerOnly = page == Page::Practice || page == Page::Exam;
        if (careful && !answerOnly && !endedEarly() && game.minute < kExamMinute) {
            // A player who wants to see the end of the month eats and sleeps before it is too late.
            if (game.full < 25 && game.cash >= kFoods[1].price) {
                lastMove = "eat";
                runAction([] { consume(1); });
                return;
            }
            if (game.energy < 20 || game.mood < 20) {
                lastMove = "sleep to recover";
                runAction([] { sleep(480); });
                return;
            }
        }
        if (careful && !answerOnly && page != Page::Work && below(4) == 0) {
            // ... and keeps going back to the coursework, as the homework list's rows lead there.
            const int work = below(kWorkCount + 1);
            lastMove = "open work " + std::to_string(work);
            if (work < kAssignmentCount) {
                navigate(Page::Work);
                ui.pages.taskIndex = work;
            } else {
                navigate(work == kAssignmentCount ? Page::Project : Page::HomeworkList);
            }
            return;
        }
        const int choice = below(12);
        if (!answerOnly && choice == 0) {
            static const Page kReachable[] = {Page::Chat, Page::HomeworkList, Page::Project, Page::Study,
                                              Page::Bank, Page::Settings, Page::Achievements, Page::Canteen,
                                              Page::Life, Page::DayPlan, Page::Journal, Page::Room};
            const Page to = kReachable[below(int(std::size(kReachable)))];
            lastMove = std::string("open ") + pageRow(to).label;
            navigate(to);
            return;
        }
        if (!answerOnly && choice == 1) {
            const int minutes = below(2) ? 480 : 60;
            lastMove = "sleep " + std::to_string(minutes);
            runAction([minutes] { sleep(minutes); });
            return;
        }
        if (!answerOnly && choice == 2) {
            // The day plan's plain waits, so that a December gets lived through in a few hundred moves.
            const int minutes = below(3) ? 360 : 60;
            lastMove = "wait " + std::to_string(minutes);
            runAction([minutes] { waitMinutes(minutes); });
            return;
        }
        if (page == Page::Chat && choice < 6) {
            const int phrase = below(7);
            if (phrase == 0 || phraseAvailable(phrase)) {
                lastMove = "chat phrase " + std::to_string(phrase);
                runAction([phrase] { chatAction(phrase); });
                return;
            }
        }
        ui.items.clear();
        buildPageRows(page);
        std::vector<ListItem> rows;
        for (ListItem& row : ui.items)
            if (row.action) rows.push_back(std::move(row));
        ui.items.clear();
        if (rows.empty()) {
            lastMove = std::string("back from ") + pageRow(page).label;
            goBack();
            return;
        }
        ListItem& row = rows[below(int(rows.size()))];
        lastMove = std::string(pageRow(page).label) + ": " + row.label;
        runAction(row.action);
    }
};

inline bool needInRange(double v) { return std::isfinite(v) && v >= 0 && v <= 100; }

// What must hold after every action of a real playthrough; empty when all of it does.
inline std::string brokenInvariant() {
    const GameState& g = game;
    if (!needInRange(g.energy) || !needInRange(g.mood) || !needInRange(g.full) || !needInRange(g.caffeine))
        return "a need outside 0..100";
    if (g.minute < kNewGameMinute || g.minute > kExamMinute) return "the clock outside the month";
    if (g.cash != 1500 + g.earned - g.spent) return "cash is not 1500 + earned - spent";
    if (g.cash < 0) return "negative cash";
    if (g.lastFood < -1 || g.lastFood >= kMealCount) return "lastFood outside the meals";
    if (g.theme < -1 || g.theme >= kThemeCount) return "theme outside its table";
    for (int q : g.examQuestions)
        if (q < 0 || q >= kQuestionCount) return "exam question outside its table";
    for (const WorkRecord& w : g.works)
        if (w.stage < 0 || w.stage > 7) return "work stage outside its table";
    if (g.examStep < kExamFirstQuestion || g.examStep > kExamOver) return "exam step outside 0..3";
    // The state stays inside the domain of a save, so the save it is written to loads again.
    const int depth = g.depth > bestDepth ? g.depth : bestDepth;
    if (const char* rule = brokenSaveRule(g, everBadges | g.badges, depth)) return std::string("save domain: ") + rule;
    return "";
}

}  // namespace korvalis
