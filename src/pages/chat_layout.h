// Korvalis: how the chat page turns course lines into message bubbles, without a window.
//
// The chat screen measures with the game's fonts; everything here only asks a measuring function, so the
// wrapping and the scroll limit can be checked with no window and no font at all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/state.h"
#include "store/language.h"

namespace korvalis {

// Width in canvas px of a text at a size, in the bold face or the regular one (spacing 0.2).
using TextWidth = std::function<float(const std::string& text, int size, bool bold)>;
// Width of a body line: the regular face at size 20.
using LineWidth = std::function<float(const std::string& text)>;

constexpr float kChatWrapWidth = 573;  // a body line never grows wider than this
constexpr int kChatViewHeight = 438;   // what the scroll limit compares the oldest bubbles against

struct ChatBubble {
    std::string speaker;    // before the first three spaces; "Курс" when the line has none
    std::string body;       // after them (the whole text when there are none)
    bool mine = false;      // speaker is exactly "Вы"
    std::string timeLabel;  // hh:mm today, the full date otherwise; "  ✓" after mine
    std::vector<std::string> lines;
    float timeWidth = 0;    // of timeLabel, regular 15
    float widestLine = 0;   // of lines, regular 20
    int width = 0;          // 169..620
    int height = 0;         // 24 per line + 37, at 100 % (both grow with the text size: textPx)
};

struct ChatLayout {
    std::vector<ChatBubble> bubbles;  // the course lines among the last 120, oldest first
    int scrollLimit = 0;              // the largest chatScroll that still shows something worth scrolling to
};

struct SpeakerAndBody {
    std::string speaker;
    std::string body;
};
SpeakerAndBody splitSpeaker(std::string_view text);

// The width of a body line as the wrapping grows it one code point at a time. Measured whole at every
// letter, a 255-byte line would cost a few hundred measurements of ever longer texts; a meter that keeps
// the running width costs one letter each, and must give exactly the whole text's width.
class LineMeter {
public:
    virtual ~LineMeter() = default;
    virtual void start(std::string_view line) = 0;               // the line is now `line`
    virtual float widthWith(std::string_view letter) const = 0;  // of the line with `letter` after it
    virtual void append(std::string_view letter) = 0;
};

// A meter that measures the whole line every time.
class WholeLineMeter final : public LineMeter {
public:
    explicit WholeLineMeter(const LineWidth& measure) : measure_(measure) {}
    void start(std::string_view line) override { line_.assign(line); }
    float widthWith(std::string_view letter) const override;
    void append(std::string_view letter) override { line_.append(letter); }

private:
    const LineWidth& measure_;
    std::string line_;
};

// Breaks a body into lines no wider than kChatWrapWidth, one code point at a time, preferring the last
// space of the line. Always at least one line (an empty body gives one empty line).
std::vector<std::string> wrapChatBody(std::string_view body, LineMeter& meter);
std::vector<std::string> wrapChatBody(std::string_view body, const LineWidth& measure);

std::string chatTimeLabel(int lineMinute, int nowMinute, bool mine);

// The letter in a speaker's round avatar: the student's number, else the first letter of the name.
std::string avatarLetter(const std::string& speaker);

// `lines`, when given, measures the body's lines as they grow; it must agree with `measure` at size 20.
ChatBubble layoutBubble(std::string_view text, int lineMinute, int nowMinute, const TextWidth& measure,
                        LineMeter* lines = nullptr);

// Walking from the oldest bubble, each takes its height plus 44; once the first k bubbles exceed the view
// the limit is n + 1 - k, and 0 when all of them together never do.
int chatScrollLimit(const std::vector<int>& heights);

// The "↓" button that brings a scrolled-up chat back to the newest line.
struct ChatRect {
    int x, y, w, h;
};
constexpr ChatRect kChatDownButton{1001, 543, 53, 45};

// Where one bubble of the layout stands on the page.
struct PlacedBubble {
    int index;  // into ChatLayout::bubbles
    int x, top, width, height;
};
// The bubbles shown at a scroll, newest first, bottom up: they stand on y 596 and stop below y 165 (below
// the taller band at a larger text size). While
// the chat is scrolled up the "↓" button shows at the right end of the lowest bubbles, where the player's
// own stand, so the bubbles then stand above the button instead.
std::vector<PlacedBubble> placeChatBubbles(const ChatLayout& layout, int scroll);
// The foot of the pinned line's band over the bubbles: 162; at a larger text size the band takes two rows,
// the pinned line above its buttons.
int chatHeaderBottom();
int chatHeaderRow();  // the height of one of its rows

// Lays out every course line of the log (the last 120 lines) as seen at nowMinute.
ChatLayout buildChatLayout(int nowMinute, const TextWidth& measure, LineMeter* lines = nullptr);

// The layout of the last frame, with the log lines it was made from. Most frames find the log as it was
// and lay out nothing; a new line lays out only itself, a new day only the time labels, and another game
// (whatever lines differ) only what differs. The result is always what buildChatLayout would give.
struct ChatLayoutCache {
    bool built = false;
    int firstSeq = 0, endSeq = 0;  // the log lines covered
    int day = 0;                   // the day the time labels were made for
    Language language = Language::Russian;  // the bodies are wrapped in this language
    int textSize = 100;            // ... and at this text size
    std::vector<LogEntry> lines;   // each covered line as it was laid out
    std::vector<int> bubbleOf;     // its bubble in layout, -1 for a notice
    ChatLayout layout;
};
const ChatLayout& refreshChatLayout(ChatLayoutCache& cache, int nowMinute, const TextWidth& measure,
                                    LineMeter* lines = nullptr);

}  // namespace korvalis
