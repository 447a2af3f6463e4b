// Korvalis tests: a fresh game with recording interface hooks and thirty synthetic exam questions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "course/exam.h"
#include "pages/exam_page.h"
#include "pages/interface.h"
#include "sim/content.h"
#include "sim/page.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"

namespace korvalis {

// What the rules asked of the interface, recorded so a test can look at it.
struct RecordedUi {
    Page page = Page::Room;
    std::vector<Page> visited;
    int taskIndex = -1;
    int practiceQuestion = -1;
    std::string confirmMessage;
    std::function<void()> confirmHandler;
    std::vector<std::string> toasts;
    int scrollResets = 0;
    int dismissals = 0;
};

inline RecordedUi recorded;

inline void installRecordingHooks() {
    recorded = RecordedUi{};
    uiHooks() = UiHooks{};
    // Like the interface's own hooks: opening a page clears the answer shown on the exam page, and the
    // practice question is the one the page shows.
    uiHooks().navigate = [](Page p) {
        recorded.page = p;
        recorded.visited.push_back(p);
        resetExamView();
    };
    uiHooks().setTaskIndex = [](int i) { recorded.taskIndex = i; };
    uiHooks().setPracticeQuestion = [](int q) {
        recorded.practiceQuestion = q;
        ui.exam.practiceQuestion = q;
    };
    uiHooks().confirm = [](Text message, std::function<void()> handler) {
        recorded.confirmMessage = message.russian();
        recorded.confirmHandler = std::move(handler);
    };
    uiHooks().toast = [](Text text) { recorded.toasts.push_back(text.russian()); };
    uiHooks().resetScroll = [] { ++recorded.scrollResets; };
    uiHooks().openDismissal = [] { ++recorded.dismissals; };
}

// Question q: option q mod 3 is right, so a test always knows the answer without reading the file.
inline void fillSyntheticQuestions() {
    questions.clear();
    for (int q = 0; q < kQuestionCount; ++q) {
        Question question;
        question.text = "Вопрос " + std::to_string(q);
        for (int o = 0; o < 3; ++o) question.options[o] = "Вариант " + std::to_string(q) + "." + std::to_string(o);
        question.correct = q % 3;
        question.explanation = "Разбор " + std::to_string(q);
        questions.push_back(question);
    }
}

// A generator state whose next draw of range n yields `value` (the game's LCG, searched, not predicted).
inline uint32_t seedGiving(int n, int value) {
    for (uint32_t s = 1;; ++s) {
        uint32_t next = s * 1664525u + 1013904223u;
        if (static_cast<int>((next >> 8) % static_cast<uint32_t>(n)) == value) return s;
    }
}

// Lines posted since the chat held `count` lines, oldest first.
inline std::vector<std::string> linesSince(int count) {
    std::vector<std::string> lines;
    for (int seq = count; seq < game.chatCount; ++seq) lines.emplace_back(game.chat[seq % kChatRing].text);
    return lines;
}

inline bool postedSince(int count, const std::string& text) {
    for (const std::string& line : linesSince(count))
        if (line == text) return true;
    return false;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += "[" + line + "] ";
    return all;
}

class CourseTest : public ::testing::Test {
protected:
    void SetUp() override {
        fillSyntheticQuestions();
        installRecordingHooks();
        ui.exam = ExamView{};
        newGame(41, false);
        game.randomEvents = false;
        // A quiet afternoon before the archive: no class, no publication, no daily moment nearby.
        game.minute = 44100;  // 1 Dec 15:00
    }
    void TearDown() override { uiHooks() = UiHooks{}; }

    // Puts the clock at a minute and returns it, so a case can say "from here, this many minutes".
    int at(int minute) {
        game.minute = minute;
        return minute;
    }
};

}  // namespace korvalis
