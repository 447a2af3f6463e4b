// Korvalis: message bubbles of the course chat, laid out from the log.
//
// Log texts are cut to 255 bytes with a plain byte cut, so a body may end in half a letter; the wrapping
// walks whole UTF-8 sequences and never splits one, and a half letter at the very end is left out rather
// than drawn as a replacement sign.
#include "pages/chat_layout.h"

#include <algorithm>
#include <cstring>

#include "messages/chat.h"
#include "sim/clock.h"
#include "sim/state.h"

namespace korvalis {

namespace {

constexpr std::string_view kSpeakerGap = "   ";

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Bytes a sequence should have, judged by its first byte (a stray continuation byte counts as one).
size_t sequenceLength(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

size_t nextCodePoint(std::string_view text, size_t i) {
    size_t next = i + 1;
    while (next < text.size() && isContinuation(text[next])) ++next;
    return next;
}

std::string_view withoutHalfLetter(std::string_view text) {
    if (text.empty()) return text;
    size_t lead = text.size() - 1;
    while (lead > 0 && text.size() - lead < 4 && isContinuation(text[lead])) --lead;
    if (!isContinuation(text[lead]) && text.size() - lead < sequenceLength(text[lead])) return text.substr(0, lead);
    return text;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

SpeakerAndBody splitSpeaker(std::string_view text) {
    const size_t gap = text.find(kSpeakerGap);
    if (gap == std::string_view::npos) return {"Курс", std::string(text)};
    return {std::string(text.substr(0, gap)), std::string(text.substr(gap + kSpeakerGap.size()))};
}

std::vector<std::string> wrapChatBody(std::string_view body, const LineWidth& measure) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < body.size();) {
        const size_t next = nextCodePoint(body, i);
        const std::string_view letter = body.substr(i, next - i);
        if (!current.empty() && measure(current + std::string(letter)) > kChatWrapWidth) {
            const size_t space = current.rfind(' ');
            // A space at the very start would leave an empty line behind; the line then ends as it is.
            if (space != std::string::npos && space > 0) {
                lines.push_back(current.substr(0, space));
                current.erase(0, space + 1);
                // The word carried over can still be too wide with the new letter when what stood before
                // the space was narrower than that letter; then the word ends a line of its own.
                if (!current.empty() && measure(current + std::string(letter)) > kChatWrapWidth) {
                    lines.push_back(current);
                    current.clear();
                }
            } else {
                lines.push_back(current);
                current.clear();
            }
        }
        current += letter;
        i = next;
    }
    lines.push_back(current);
    return lines;
}

std::string chatTimeLabel(int lineMinute, int nowMinute, bool mine) {
    std::string label = formatDate(lineMinute);
    if (lineMinute / 1440 == nowMinute / 1440) label = label.substr(label.size() - 5);
    if (mine) label += "  ✓";
    return label;
}

std::string avatarLetter(const std::string& speaker) {
    if (speaker.empty()) return "";
    const char last = speaker.back();
    if (startsWith(speaker, "Студент ") && last >= '0' && last <= '9') return std::string(1, last);
    return speaker.substr(0, nextCodePoint(speaker, 0));
}

ChatBubble layoutBubble(std::string_view text, int lineMinute, int nowMinute, const TextWidth& measure) {
    SpeakerAndBody parts = splitSpeaker(withoutHalfLetter(text));
    ChatBubble bubble;
    bubble.speaker = std::move(parts.speaker);
    bubble.body = std::move(parts.body);
    bubble.mine = bubble.speaker == "Вы";
    bubble.timeLabel = chatTimeLabel(lineMinute, nowMinute, bubble.mine);
    bubble.lines = wrapChatBody(bubble.body, [&measure](const std::string& line) { return measure(line, 20, false); });
    bubble.timeWidth = measure(bubble.timeLabel, 15, false);

    float widest = 0;
    for (const std::string& line : bubble.lines) widest = std::max(widest, measure(line, 20, false));
    const float header = bubble.timeWidth + 58 + measure(bubble.speaker, 17, true);
    bubble.width = std::clamp(static_cast<int>(std::max(header, widest + 32)), 169, 620);
    bubble.height = 24 * static_cast<int>(bubble.lines.size()) + 37;
    return bubble;
}

int chatScrollLimit(const std::vector<int>& heights) {
    const int n = static_cast<int>(heights.size());
    int sum = 0;
    for (int k = 1; k <= n; ++k) {
        sum += heights[static_cast<size_t>(k - 1)] + 44;
        if (sum > kChatViewHeight) return n + 1 - k;
    }
    return 0;
}

ChatLayout buildChatLayout(int nowMinute, const TextWidth& measure) {
    ChatLayout layout;
    std::vector<int> heights;
    for (int seq = oldestChatSeq(); seq < game.chatCount; ++seq) {
        const LogEntry& entry = chatEntry(seq);
        // A damaged save may lack the terminating NUL; never read past the entry.
        const std::string_view text(entry.text, strnlen(entry.text, sizeof entry.text));
        if (!isCourseLine(text)) continue;
        layout.bubbles.push_back(layoutBubble(text, entry.minute, nowMinute, measure));
        heights.push_back(layout.bubbles.back().height);
    }
    layout.scrollLimit = chatScrollLimit(heights);
    return layout;
}

}  // namespace korvalis
