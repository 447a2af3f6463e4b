// Korvalis tests: a clean interface state (toolkit, pages, flags, chat view) over a fresh game.
#pragma once

#include <gtest/gtest.h>

#include "course/exam.h"
#include "messages/chat_actions.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "started_game.h"

namespace korvalis {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        newGame(7, false);
        everBadges = 0;
        ui = InterfaceState{};
        ui.pages = PageState{};
        ui.app = AppFlags{};
        ui.chat = ChatView{};
        ui.exam = ExamView{};
        uiHooks() = UiHooks{};
        now = 0;
        uiNow = [this] { return now; };
    }

    // What the frame loop does around a click: remember where it came from, then run the action.
    static void click(const Action& action) {
        ui.pages.origin = currentEntry();
        action();
    }
    static void open(Page page) { click([page] { navigate(page); }); }

    double now = 0;
};

}  // namespace korvalis
