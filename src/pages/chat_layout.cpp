// Korvalis: message bubbles of the course chat, laid out from the log.
//
// Log texts are cut to 255 bytes with a plain byte cut, so a body may end in half a letter; the wrapping
// walks whole UTF-8 sequences and never splits one, and a half letter at the very end is left out rather
// than drawn as a replacement sign.
#include "pages/chat_layout.h"

#include <algorithm>
#include <cstring>

#include "messages/chat.h"
#include "pages/model.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/settings.h"
#include "store/text.h"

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
    if (gap == std::string_view::npos) return {N_("Курс"), std::string(text)};
    return {std::string(text.substr(0, gap)), std::string(text.substr(gap + kSpeakerGap.size()))};
}

float WholeLineMeter::widthWith(std::string_view letter) const {
    std::string grown;
    grown.reserve(line_.size() + letter.size());
    grown.append(line_).append(letter);
    return measure_(grown);
}

std::vector<std::string> wrapChatBody(std::string_view body, LineMeter& meter) {
    std::vector<std::string> lines;
    std::string current;
    meter.start(current);
    for (size_t i = 0; i < body.size();) {
        const size_t next = nextCodePoint(body, i);
        const std::string_view letter = body.substr(i, next - i);
        if (!current.empty() && meter.widthWith(letter) > kChatWrapWidth) {
            const size_t space = current.rfind(' ');
            // A space at the very start would leave an empty line behind; the line then ends as it is.
            if (space != std::string::npos && space > 0) {
                lines.push_back(current.substr(0, space));
                current.erase(0, space + 1);
                meter.start(current);
                // The word carried over can still be too wide with the new letter when what stood before
                // the space was narrower than that letter; then the word ends a line of its own.
                if (!current.empty() && meter.widthWith(letter) > kChatWrapWidth) {
                    lines.push_back(current);
                    current.clear();
                    meter.start(current);
                }
            } else {
                lines.push_back(current);
                current.clear();
                meter.start(current);
            }
        }
        current += letter;
        meter.append(letter);
        i = next;
    }
    lines.push_back(current);
    return lines;
}

std::vector<std::string> wrapChatBody(std::string_view body, const LineWidth& measure) {
    WholeLineMeter meter(measure);
    return wrapChatBody(body, meter);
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
    if (startsWith(speaker, N_("Студент ")) && last >= '0' && last <= '9') return std::string(1, last);
    const std::string shown = localized(speaker);  // the teacher's avatar says "T" in English
    return shown.substr(0, nextCodePoint(shown, 0));
}

// The header row: the time label, and the width, which the header may widen. Only this part depends on
// the day the chat is seen on.
void placeTimeLabel(ChatBubble& bubble, int lineMinute, int nowMinute, const TextWidth& measure) {
    bubble.timeLabel = chatTimeLabel(lineMinute, nowMinute, bubble.mine);
    bubble.timeWidth = measure(bubble.timeLabel, 15, false);
    const float header = bubble.timeWidth + 58 + measure(bubble.speaker, 17, true);
    bubble.width = std::clamp(static_cast<int>(std::max(header, bubble.widestLine + 32)), 169, 620);
}

ChatBubble layoutBubble(std::string_view text, int lineMinute, int nowMinute, const TextWidth& measure,
                        LineMeter* lines) {
    SpeakerAndBody parts = splitSpeaker(withoutHalfLetter(text));
    ChatBubble bubble;
    bubble.speaker = std::move(parts.speaker);
    bubble.body = std::move(parts.body);
    bubble.mine = bubble.speaker == N_("Вы");
    // The body is wrapped as it is read, so it is put into the player's language first.
    bubble.body = localized(bubble.body);
    const LineWidth bodyWidth = [&measure](const std::string& line) { return measure(line, 20, false); };
    WholeLineMeter whole(bodyWidth);
    bubble.lines = wrapChatBody(bubble.body, lines ? *lines : whole);
    for (const std::string& line : bubble.lines) bubble.widestLine = std::max(bubble.widestLine, measure(line, 20, false));
    // Bigger letters, the same wrapping width: more lines, each as much taller.
    bubble.height = textPx(24) * static_cast<int>(bubble.lines.size()) + textPx(37);
    placeTimeLabel(bubble, lineMinute, nowMinute, measure);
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

int chatHeaderRow() { return settings.textSize == 100 ? 48 : textPx(19) + 20; }

int chatHeaderBottom() { return settings.textSize == 100 ? 162 : 114 + 2 * chatHeaderRow(); }

std::vector<PlacedBubble> placeChatBubbles(const ChatLayout& layout, int scroll) {
    constexpr int kFloor = 596, kGap = 7;
    const int kCeiling = chatHeaderBottom() + 3;
    std::vector<PlacedBubble> placed;
    int bottom = scroll > 0 ? kChatDownButton.y - kGap : kFloor;
    for (int i = static_cast<int>(layout.bubbles.size()) - 1 - scroll; i >= 0; --i) {
        const ChatBubble& bubble = layout.bubbles[static_cast<size_t>(i)];
        const int top = bottom - bubble.height;
        if (top < kCeiling) break;
        placed.push_back({i, bubble.mine ? 1040 - bubble.width : 278, top, bubble.width, bubble.height});
        bottom = top - kGap;
    }
    return placed;
}

ChatLayout buildChatLayout(int nowMinute, const TextWidth& measure, LineMeter* lines) {
    ChatLayout layout;
    std::vector<int> heights;
    for (int seq = oldestChatSeq(); seq < game.chatCount; ++seq) {
        const LogEntry& entry = chatEntry(seq);
        // A damaged save may lack the terminating NUL; never read past the entry.
        const std::string_view text(entry.text, strnlen(entry.text, sizeof entry.text));
        if (!isCourseLine(text)) continue;
        layout.bubbles.push_back(layoutBubble(text, entry.minute, nowMinute, measure, lines));
        heights.push_back(layout.bubbles.back().height);
    }
    layout.scrollLimit = chatScrollLimit(heights);
    return layout;
}

namespace {

std::string_view entryText(const LogEntry& entry) {
    // A damaged save may lack the terminating NUL; never read past the entry.
    return std::string_view(entry.text, strnlen(entry.text, sizeof entry.text));
}

bool sameLine(const LogEntry& a, const LogEntry& b) {
    return a.minute == b.minute && std::memcmp(a.text, b.text, sizeof a.text) == 0;
}

}  // namespace

const ChatLayout& refreshChatLayout(ChatLayoutCache& cache, int nowMinute, const TextWidth& measure,
                                    LineMeter* lines) {
    const int first = oldestChatSeq();
    const int end = game.chatCount;
    const int today = nowMinute / 1440;
    if (cache.language != currentLanguage() || cache.textSize != settings.textSize) cache = ChatLayoutCache{};
    const bool sameRange = cache.built && cache.firstSeq == first && cache.endSeq == end;
    if (sameRange && cache.day == today) {
        bool unchanged = true;
        for (int seq = first; seq < end && unchanged; ++seq)
            unchanged = sameLine(cache.lines[size_t(seq - first)], chatEntry(seq));
        if (unchanged) return cache.layout;
    }

    // Lines still in the log as they were keep their bubbles; only the others are laid out.
    ChatLayoutCache fresh;
    fresh.built = true;
    fresh.firstSeq = first;
    fresh.endSeq = end;
    fresh.day = today;
    fresh.language = currentLanguage();
    fresh.textSize = settings.textSize;
    fresh.lines.reserve(size_t(end - first));
    std::vector<int> heights;
    for (int seq = first; seq < end; ++seq) {
        const LogEntry& entry = chatEntry(seq);
        fresh.lines.push_back(entry);
        const std::string_view text = entryText(entry);
        if (!isCourseLine(text)) {
            fresh.bubbleOf.push_back(-1);
            continue;
        }
        const bool known = cache.built && cache.firstSeq <= seq && seq < cache.endSeq &&
                           sameLine(cache.lines[size_t(seq - cache.firstSeq)], entry) &&
                           cache.bubbleOf[size_t(seq - cache.firstSeq)] >= 0;
        if (known) {
            ChatBubble& kept = cache.layout.bubbles[size_t(cache.bubbleOf[size_t(seq - cache.firstSeq)])];
            if (cache.day != today) placeTimeLabel(kept, entry.minute, nowMinute, measure);
            fresh.layout.bubbles.push_back(std::move(kept));
        } else {
            fresh.layout.bubbles.push_back(layoutBubble(text, entry.minute, nowMinute, measure, lines));
        }
        fresh.bubbleOf.push_back(int(fresh.layout.bubbles.size()) - 1);
        heights.push_back(fresh.layout.bubbles.back().height);
    }
    fresh.layout.scrollLimit = chatScrollLimit(heights);
    cache = std::move(fresh);
    return cache.layout;
}

}  // namespace korvalis
