// Korvalis tests: a fresh December and a few ways to look at what it said.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/chat.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"

namespace korvalis {

// A new game from calendar seed 41 with the interface hooks at their harmless defaults. Random evening
// events are off so that a test sees only the lines it caused; tests that want them switch them on.
class FreshGame : public ::testing::Test {
protected:
    void SetUp() override {
        uiHooks() = UiHooks{};
        newGame(41, false);
        game.randomEvents = false;
    }
    void TearDown() override { uiHooks() = UiHooks{}; }
};

// The texts of the log lines posted from sequence number `seq` on (only the last 120 are kept).
inline std::vector<std::string> linesSince(int seq) {
    std::vector<std::string> lines;
    for (int s = std::max(seq, oldestChatSeq()); s < game.chatCount; ++s) lines.emplace_back(chatEntry(s).text);
    return lines;
}

inline std::string newestLine() { return game.chatCount > 0 ? chatEntry(game.chatCount - 1).text : ""; }

inline bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Whether any of the last 120 lines is exactly `text`.
inline bool logHas(const std::string& text) {
    for (const std::string& line : linesSince(0))
        if (line == text) return true;
    return false;
}

}  // namespace korvalis
