// Korvalis tests: the chat's bubbles without a window: wrapping, time labels, speakers and the scroll limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "messages/chat.h"
#include "pages/chat_layout.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/settings.h"

using namespace korvalis;

namespace {

size_t codePoints(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// Every letter is half the size wide: 10 px at the body's size 20, so 57 letters make the widest line.
float evenWidth(const std::string& text, int size, bool) { return float(codePoints(text)) * float(size) / 2; }

// Complete UTF-8 sequences only: nothing starts with a continuation byte or stops inside a sequence.
bool wholeLetters(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " | ") + line;
    return "[" + text + "]";
}

std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

class ChatLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        uiHooks() = UiHooks{};
        newGame(41, false);
        game.randomEvents = false;
    }
};

TEST_F(ChatLayoutTest, AFullLineOfOneWordIsCutAtLetterBoundariesIntoLinesThatFit) {
    // 256 bytes of one word mixing one-, two- and three-byte letters; the log keeps 255 of them, so the
    // stored line also ends in half a letter.
    std::string word;
    const std::string letters[3] = {"ж", "q", "✓"};
    for (int i = 0; word.size() < 256 - std::string("Студент 3   ").size(); ++i) word += letters[i % 3];
    const std::string line = ("Студент 3   " + word).substr(0, 256);
    ASSERT_EQ(line.size(), 256u);
    post(line, false);

    // Wide letters make the real face's widths matter: the regular face at 20 px is about 11 px a letter.
    const TextWidth measure = [](const std::string& text, int size, bool bold) {
        return evenWidth(text, size, bold) * 1.3f;
    };
    const ChatLayout layout = buildChatLayout(game.minute, measure);
    const ChatBubble& bubble = layout.bubbles.back();
    ASSERT_GT(bubble.lines.size(), 1u) << joined(bubble.lines);
    std::string rejoined;
    for (const std::string& part : bubble.lines) {
        EXPECT_LE(measure(part, 20, false), kChatWrapWidth) << part;
        EXPECT_TRUE(wholeLetters(part)) << part;
        rejoined += part;
    }
    EXPECT_TRUE(wholeLetters(rejoined));
    // Nothing is lost but the half letter the log's byte cut left at the end.
    const std::string stored = chatEntry(game.chatCount - 1).text;
    EXPECT_EQ(stored.size(), 255u);
    EXPECT_EQ(rejoined, stored.substr(std::string("Студент 3   ").size(), rejoined.size()));
    EXPECT_GE(rejoined.size() + 2, stored.size() - std::string("Студент 3   ").size());
    EXPECT_EQ(bubble.height, 24 * int(bubble.lines.size()) + 37);
}

TEST_F(ChatLayoutTest, WrappingBreaksAtTheLastSpaceAndDropsIt) {
    struct Case {
        std::string body;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"Да", {"Да"}},
        {repeat("a", 57), {repeat("a", 57)}},
        {repeat("a", 50) + " " + repeat("б", 20), {repeat("a", 50), repeat("б", 20)}},
        {"one " + repeat("x", 120), {"one", repeat("x", 57), repeat("x", 57), repeat("x", 6)}},
        {repeat("x", 120), {repeat("x", 57), repeat("x", 57), repeat("x", 6)}},
        {"ab cd " + repeat("e", 53), {"ab cd", repeat("e", 53)}},
    };
    const LineWidth measure = [](const std::string& text) { return evenWidth(text, 20, false); };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = wrapChatBody(c.body, measure);
        EXPECT_EQ(lines, c.lines) << "body \"" << c.body << "\"\nexpected " << joined(c.lines) << "\nactual   "
                                  << joined(lines);
    }
}

TEST_F(ChatLayoutTest, AWordCarriedOverAfterANarrowStartStillFits) {
    // "i" is narrow and "W" wide: after the break at the space the 28 W's plus one more would be 580 px.
    const LineWidth measure = [](const std::string& text) {
        float width = 0;
        for (char c : text) width += c == 'i' ? 2.0f : c == 'W' ? 20.0f : 10.0f;
        return width;
    };
    const std::vector<std::string> lines = wrapChatBody("i " + repeat("W", 30), measure);
    const std::vector<std::string> expected = {"i", repeat("W", 28), repeat("W", 2)};
    EXPECT_EQ(lines, expected) << joined(lines);
    for (const std::string& line : lines) EXPECT_LE(measure(line), kChatWrapWidth) << line;

    // A space at the very start is no place to break: it would leave an empty line above the word.
    const std::vector<std::string> leading = wrapChatBody(" " + repeat("W", 30), measure);
    EXPECT_EQ(leading, (std::vector<std::string>{" " + repeat("W", 28), repeat("W", 2)})) << joined(leading);
}

TEST_F(ChatLayoutTest, ScrollLimitCountsTheOldestBubblesThatOverfillTheView) {
    struct Case {
        std::vector<int> heights;
        int limit;
    };
    const Case cases[] = {
        {{}, 0},
        {{61, 61, 61, 61}, 0},                // 420 never exceeds 438
        {{61, 61, 61, 61, 61}, 1},            // exceeds after 5: 5 + 1 - 5
        {std::vector<int>(10, 61), 6},        // still after the first 5
        {{175, 175}, 0},                      // exactly 438 is not more
        {{175, 176}, 1},
        {{85, 61, 61, 61, 61, 61}, 3},        // the tall oldest one fills the view after 4
    };
    for (const Case& c : cases) {
        std::string shown;
        for (int h : c.heights) shown += std::to_string(h) + " ";
        EXPECT_EQ(chatScrollLimit(c.heights), c.limit) << "heights " << shown;
    }
}

TEST_F(ChatLayoutTest, TimeLabelShowsTheDateOnlyForEarlierDays) {
    struct Case {
        int line, now;
        bool mine;
        std::string label;
    };
    const Case cases[] = {
        {43680, 43680, false, "08:00"},
        {43680, 43680 + 959, false, "08:00"},         // 23:59 the same day
        {43680, 43680 + 960, false, "01 дек  08:00"},  // midnight: yesterday's line
        {43680, 43680, true, "08:00  ✓"},
        {43680, 45000, true, "01 дек  08:00  ✓"},
        {43195, 43200, false, "30 ноя  23:55"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chatTimeLabel(c.line, c.now, c.mine), c.label) << "line " << c.line << " now " << c.now;
}

TEST_F(ChatLayoutTest, SpeakerBodyAndAvatarLetter) {
    struct Case {
        const char* text;
        std::string speaker, body, letter;
        bool mine;
    };
    const Case cases[] = {
        {"Преподаватель   Да", "Преподаватель", "Да", "П", false},
        {"Студент 2   здравствуйте", "Студент 2", "здравствуйте", "2", false},
        {"Семинарист   ", "Семинарист", "", "С", false},
        {"Вы   Спасибо за ответ!", "Вы", "Спасибо за ответ!", "В", true},
        {"Студент без паузы", "Курс", "Студент без паузы", "К", false},
        {"Студент 1    четыре пробела", "Студент 1", " четыре пробела", "1", false},
    };
    for (const Case& c : cases) {
        const ChatBubble bubble = layoutBubble(c.text, 43680, 43680, evenWidth);
        EXPECT_EQ(bubble.speaker, c.speaker) << c.text;
        EXPECT_EQ(bubble.body, c.body) << c.text;
        EXPECT_EQ(avatarLetter(bubble.speaker), c.letter) << c.text;
        EXPECT_EQ(bubble.mine, c.mine) << c.text;
    }
    const ChatBubble empty = layoutBubble("Вы   ", 43680, 43680, evenWidth);
    EXPECT_EQ(empty.lines, std::vector<std::string>{""});
    EXPECT_EQ(empty.height, 61);
}

TEST_F(ChatLayoutTest, OnlyCourseLinesBecomeBubblesOldestFirstWithClampedWidths) {
    post("Банк   Стипендия +2500 ₽", false);
    post("Вы   Да", false);
    post("В общежитии пропал интернет на час.", false);
    post("Преподаватель   " + repeat("слово ", 20), false);
    post("Студент " + repeat("я", 70) + "   Привет", false);
    const ChatLayout layout = buildChatLayout(game.minute, evenWidth);
    ASSERT_EQ(layout.bubbles.size(), 4u);
    EXPECT_EQ(layout.bubbles[0].speaker, "Студент 1");  // the opening line of the game
    EXPECT_EQ(layout.bubbles[1].speaker, "Вы");
    EXPECT_EQ(layout.bubbles[2].speaker, "Преподаватель");
    EXPECT_EQ(layout.bubbles[1].width, 169) << "\"Вы\" and a short time are narrower than the smallest bubble";
    EXPECT_EQ(layout.bubbles[2].width, 53 * 10 + 32) << "nine words and eight spaces on the widest line";
    EXPECT_EQ(layout.bubbles[2].lines.size(), 3u) << joined(layout.bubbles[2].lines);
    EXPECT_EQ(layout.bubbles[3].width, 620) << "a very long name is cut, the bubble stops growing";
    // Heights 85, 61, 109, 61: with 44 each the four pass 438 only at the last, so one step up is allowed.
    EXPECT_EQ(layout.scrollLimit, 1);

    // The ring keeps 120 lines: once notices have pushed every course line out there is nothing to show.
    for (int i = 0; i < 120; ++i) post("Календарь   Пара по матанализу", false);
    EXPECT_TRUE(buildChatLayout(game.minute, evenWidth).bubbles.empty());
}

// A larger text size: the letters grow (the game's measure grows with them), the lines keep the width
// they wrap to, so there are more of them, and each is taller; a layout kept from before is made anew.
TEST_F(ChatLayoutTest, LargerTextWrapsToTheSameWidthInMoreTallerLines) {
    const TextWidth grown = [](const std::string& text, int size, bool bold) {
        return evenWidth(text, size, bold) * float(settings.textSize) / 100;
    };
    post("Преподаватель   " + repeat("слово ", 20), false);
    ChatLayoutCache cache;
    const size_t before = refreshChatLayout(cache, game.minute, grown).bubbles.back().lines.size();
    ASSERT_EQ(before, 3u);
    struct Case { int textSize, lineHeight, padding; };
    for (const Case& c : {Case{150, 36, 56}, Case{200, 48, 74}, Case{100, 24, 37}}) {
        settings.textSize = c.textSize;
        const ChatBubble bubble = refreshChatLayout(cache, game.minute, grown).bubbles.back();
        const ChatLayout fresh = buildChatLayout(game.minute, grown);
        EXPECT_EQ(bubble.lines, fresh.bubbles.back().lines) << c.textSize << " %: the kept layout is made anew";
        if (c.textSize > 100) {
            EXPECT_GT(bubble.lines.size(), before) << c.textSize << " %";
        }
        for (const std::string& line : bubble.lines)
            EXPECT_LE(grown(line, 20, false), kChatWrapWidth) << c.textSize << " %: '" << line << "'";
        EXPECT_EQ(bubble.height, c.lineHeight * int(bubble.lines.size()) + c.padding) << c.textSize << " %";
    }
    settings.textSize = 100;
}

// The kept layout must always be the one a full layout gives: after new lines, when old lines leave the
// ring, at midnight, and when another game brings other lines under the same sequence numbers.
TEST_F(ChatLayoutTest, TheKeptLayoutEqualsAFreshOneWhateverChanges) {
    int measured = 0;
    const TextWidth counting = [&measured](const std::string& text, int size, bool bold) {
        ++measured;
        return evenWidth(text, size, bold);
    };
    ChatLayoutCache cache;
    auto check = [&](const std::string& when) {
        const ChatLayout& kept = refreshChatLayout(cache, game.minute, counting);
        const ChatLayout fresh = buildChatLayout(game.minute, evenWidth);
        ASSERT_EQ(kept.bubbles.size(), fresh.bubbles.size()) << when;
        EXPECT_EQ(kept.scrollLimit, fresh.scrollLimit) << when;
        for (size_t i = 0; i < fresh.bubbles.size(); ++i) {
            const ChatBubble& a = kept.bubbles[i];
            const ChatBubble& b = fresh.bubbles[i];
            EXPECT_TRUE(a.speaker == b.speaker && a.body == b.body && a.mine == b.mine && a.timeLabel == b.timeLabel &&
                        a.lines == b.lines && a.timeWidth == b.timeWidth && a.width == b.width && a.height == b.height)
                << when << ": bubble " << i << " '" << b.body << "' kept as '" << a.body << "' " << a.timeLabel
                << " " << a.width << " instead of " << b.timeLabel << " " << b.width;
        }
    };
    check("the opening lines");
    for (int i = 0; i < 130; ++i) {
        game.minute += 7;
        post(i % 4 == 0 ? "Банк   Перевод " + std::to_string(i) : "Студент " + std::to_string(i % 9) + "   " + repeat("текст ", i % 23), false);
    }
    check("after 130 lines");
    measured = 0;
    check("a frame without news");
    EXPECT_EQ(measured, 0) << "nothing is measured again";
    post("Вы   " + repeat("новая строка ", 12), false);
    check("one new line");
    EXPECT_LT(measured, 200) << "only the new line is laid out";
    game.minute = (game.minute / 1440 + 1) * 1440 + 5;  // just after midnight
    measured = 0;
    check("the next day");
    EXPECT_LT(measured, 2 * 130) << "only the time labels are made again";
    // The same sequence numbers with other texts, as after loading another game.
    const int count = game.chatCount;
    newGame(42, false);
    for (int i = 0; game.chatCount < count; ++i) post("Преподаватель   Другая партия " + std::to_string(i), false);
    check("another game with as many lines");
    game.chat[(count - 3) % kChatRing].minute -= 1440;
    check("one line changed in place");
    std::memset(game.chat[(count - 5) % kChatRing].text, 0, sizeof game.chat[0].text);
    check("one line emptied");
}

// The "↓" button shows while the chat is scrolled up, at the right end of the lowest bubbles, where the
// player's own stand: no bubble may then reach under it, and the oldest lines stay within reach.
TEST_F(ChatLayoutTest, ScrolledUpBubblesStandClearOfTheDownButton) {
    const auto overlaps = [](const PlacedBubble& b, const ChatRect& r) {
        return b.x < r.x + r.w && r.x < b.x + b.width && b.top < r.y + r.h && r.y < b.top + b.height;
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;  // posted in this order, newest last
    };
    const std::string teacher = "Преподаватель   " + repeat("слово ", 20);
    const Case cases[] = {
        {"the player's short line under a teacher's", {teacher, "Вы   Да", teacher, "Вы   Спасибо"}},
        {"the player's wide, tall lines only", std::vector<std::string>(8, "Вы   " + repeat("очень ", 30))},
        {"many one-line bubbles of both sides",
         {"Вы   a", "Студент 2   b", "Вы   c", "Студент 3   d", "Вы   e", "Студент 2   f", "Вы   g", "Вы   h",
          "Студент 4   i", "Вы   j"}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const std::string& line : c.lines) post(line, false);
        const ChatLayout layout = buildChatLayout(game.minute, evenWidth);
        ASSERT_GT(layout.scrollLimit, 0) << c.what << ": the case must be able to scroll";
        EXPECT_EQ(placeChatBubbles(layout, 0).front().top + placeChatBubbles(layout, 0).front().height, 596)
            << c.what << ": at the newest line the bubbles stand on the composer";
        for (int scroll = 1; scroll <= layout.scrollLimit; ++scroll) {
            const std::vector<PlacedBubble> placed = placeChatBubbles(layout, scroll);
            ASSERT_FALSE(placed.empty()) << c.what << " at scroll " << scroll;
            EXPECT_EQ(placed.front().index, int(layout.bubbles.size()) - 1 - scroll) << c.what;
            for (const PlacedBubble& b : placed) {
                EXPECT_FALSE(overlaps(b, kChatDownButton)) << c.what << ": bubble " << b.index << " at scroll "
                                                           << scroll << " reaches under the button";
                EXPECT_GE(b.top, 165) << c.what;
            }
            if (scroll == layout.scrollLimit) {
                EXPECT_EQ(placed.back().index, 0) << c.what << ": the oldest line shows at the top scroll";
            }
        }
    }
}

}  // namespace
