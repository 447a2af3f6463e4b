// Korvalis: the course chat page.
//
// The conversation is drawn bottom-up from the newest course line, as message bubbles (others on the left
// with a round avatar, the player's own on the right), under a header with the pinned forms and the
// refresh, and over a composer: the game has no free text, so "Фразы" opens a list of the phrases the
// situation allows and "Отправить" sends the chosen one. Like every widget, the controls here only record
// the frame's pending action; the phrase list's own open and closed state is the one thing that changes
// at once, because a press beside the list just dismisses it and must not cost the press its button.
#include "ui/chat_screen.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "messages/chat_actions.h"
#include "pages/interface.h"
#include "pages/page_table.h"
#include "pages/navigation.h"
#include "raylib.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/settings.h"
#include "store/text.h"
#include "ui/toolkit.h"
#include "store/language.h"

namespace korvalis {

namespace {

constexpr Rgba kPurple{132, 86, 161, 255};
constexpr Rgba kMineGreen{213, 253, 202, 255};
constexpr Rgba kFieldGrey{237, 243, 247, 255};
constexpr Rgba kPhraseBlue{202, 234, 253, 255};

void rect(int x, int y, int w, int h, Rgba color) { DrawRectangle(x, y, w, h, toColor(color)); }

void rounded(int x, int y, int w, int h, float roundness, Rgba color) {
    DrawRectangleRounded(Rectangle{float(x), float(y), float(w), float(h)}, std::min(roundness, 1.0f), 8,
                         toColor(color));
}

bool online() { return game.minute >= game.offlineUntil; }

// A page control reacts only while no confirmation is open (the dialog's own buttons take over then).
bool pageInteractive() { return ui.confirmMessage.empty(); }

void closeListWithoutFocus() {
    ui.chat.phraseListOpen = false;
    ui.focus = -1;
}

// At a larger text size the band takes two rows: the pinned line across the whole width, and under it
// the buttons, each as wide as its label, from the right.
void drawGrownHeader(const Text& pinned) {
    const int row = chatHeaderRow();
    rect(208, 114, 864, 2 * row, kWhite);
    rect(222, 121, 4, row - 14, kBlue);
    drawText(pinned, 236, 114 + (row - textPx(19)) / 2 - 1, 19, kBlue, 820, Bold);
    const int y = 114 + row + 3, h = row - 6;
    int right = 1059;
    const auto place = [&](const char* label, int size) {
        const int w = int(measureText(label, size, Bold)) + 34;
        right -= w;
        const int x = right;
        right -= 8;
        return x;
    };
    const std::string refresh = N_("Обновить  5 мин");
    const int refreshX = place(refresh.c_str(), 17);
    if (online()) {
        button(refresh, refreshX, y, 1059 - refreshX, h,
               [] {
                   chatAction(0);
                   ui.chat.chatScroll = 0;
               },
               kNavy, 17);
    } else {
        panel(refreshX, y, 1059 - refreshX, h, kNavy, 9);
        drawText(N_("Нет связи"), refreshX + 17, y + (h - textPx(17)) / 2, 17, kCream, 1059 - refreshX - 24, Regular);
    }
    if (game.minute >= game.projectFormAt) {
        const int x = place(N_("Проект"), 18);
        button(N_("Проект"), x, y, int(measureText(N_("Проект"), 18, Bold)) + 34, h, [] { navigate(Page::Project); }, kTeal, 18);
    }
    if (game.minute >= game.specAt + 15) {
        const int x = place(N_("ДЗ"), 18);
        button(N_("ДЗ"), x, y, int(measureText(N_("ДЗ"), 18, Bold)) + 34, h, [] { navigate(Page::HomeworkList); }, kTeal, 18);
    }
}

void drawHeader() {
    Text pinned;
    if (!online()) pinned = _("Нет связи до %s", dateText(game.offlineUntil));
    else if (game.minute >= game.specAt + 15) pinned = N_("Закреплено   •   Формы сдачи");
    else pinned = N_("Закреплено   •   Ждём ссылки на формы");
    if (settings.textSize != 100) {
        drawGrownHeader(pinned);
        return;
    }
    rect(208, 114, 864, 48, kWhite);
    rect(222, 121, 4, 34, kBlue);
    drawText(pinned, 236, 124, 19, kBlue, 425, Bold);

    if (game.minute >= game.specAt + 15)
        button(N_("ДЗ"), 679, 119, 73, 36, [] { navigate(Page::HomeworkList); }, kTeal, 18);
    if (game.minute >= game.projectFormAt)
        button(N_("Проект"), 760, 119, 106, 36, [] { navigate(Page::Project); }, kTeal, 18);
    if (online()) {
        button(N_("Обновить  5 мин"), 875, 119, 184, 36,
               [] {
                   chatAction(0);
                   ui.chat.chatScroll = 0;
               },
               kNavy, 17);
    } else {
        panel(875, 119, 184, 36, kNavy, 9);
        drawText(N_("Нет связи"), 895, 127, 17, kCream, 150, Regular);
    }
}

void scrollByInput(int count) {
    if (ui.chat.phraseListOpen || !pageInteractive()) return;
    const PadInput& pad = ui.input.pad;
    const int delta = (ui.input.up ? 1 : 0) - (ui.input.down ? 1 : 0) + static_cast<int>(ui.input.wheel) +
                      pad.scroll + (pad.lb ? 6 : 0) - (pad.rb ? 6 : 0);
    ui.chat.chatScroll = std::clamp(ui.chat.chatScroll + delta, 0, std::max(count - 1, 0));
}

Rgba avatarColor(const std::string& speaker) {
    if (speaker == N_("Преподаватель")) return kBlue;
    if (speaker.rfind(N_("Студент"), 0) == 0) return kPurple;
    return kGreen;
}

// The bubbles in three passes: every avatar and panel, then every bold text (avatar letters, speakers),
// then every regular one (times, body lines). Drawn bubble by bubble the graphics would switch between
// the shapes and the two fonts' atlases four times a bubble; this way three times a frame. Nothing of one
// pass overlaps anything of an earlier pass that it was not drawn after anyway (bubbles stand apart, an
// avatar beside its bubble, a text inside it), so every pixel blends exactly as before.
enum class BubblePass { Shapes, BoldTexts, RegularTexts };

void drawBubble(const ChatBubble& bubble, int x, int top, BubblePass pass) {
    const int bottom = top + bubble.height;
    const int timeWidth = static_cast<int>(bubble.timeWidth);
    switch (pass) {
        case BubblePass::Shapes:
            // The avatar grows with its letter, short of the bubble beside it.
            if (!bubble.mine) DrawCircle(248, bottom - 21, float(std::min(textPx(20), 28)), toColor(avatarColor(bubble.speaker)));
            panel(x, top, bubble.width, bubble.height, bubble.mine ? kMineGreen : kWhite, 14);
            break;
        case BubblePass::BoldTexts:
            // The letter and its avatar grow with the text.
            if (!bubble.mine)
                drawText(avatarLetter(bubble.speaker), 248 - textPx(7), bottom - 21 - textPx(13), 20, kWhite, textPx(30), Bold);
            drawText(bubble.mine ? std::string_view(N_("Вы")) : std::string_view(bubble.speaker), x + 15, top + textPx(5), 17,
                     bubble.mine ? kGreen : kBlue, bubble.width - timeWidth - 38, Bold);
            break;
        case BubblePass::RegularTexts:
            drawText(bubble.timeLabel, static_cast<int>(float(x + bubble.width) - bubble.timeWidth - 12), top + textPx(6), 15,
                     bubble.mine ? kGreen : kSlate, timeWidth + 2, Regular);
            for (size_t j = 0; j < bubble.lines.size(); ++j)
                drawText(bubble.lines[j], x + 15, top + textPx(27) + textPx(24) * static_cast<int>(j), 20, kInk, bubble.width - 28,
                         Regular);
            break;
    }
}

void drawBubbles(const ChatLayout& layout) {
    const std::vector<PlacedBubble> placed = placeChatBubbles(layout, ui.chat.chatScroll);
    for (BubblePass pass : {BubblePass::Shapes, BubblePass::BoldTexts, BubblePass::RegularTexts})
        for (const PlacedBubble& place : placed)
            drawBubble(layout.bubbles[static_cast<size_t>(place.index)], place.x, place.top, pass);
}

// The composer's parts: "Фразы", the field and "Отправить"; at a larger text size each button is as wide
// as its label, and the field takes what is left between them.
struct ComposerLayout {
    int phrasesWidth, fieldX, fieldWidth, sendX, sendWidth;
};

ComposerLayout composerLayout() {
    if (settings.textSize == 100) return {108, 337, 522, 870, 190};
    ComposerLayout l{};
    l.phrasesWidth = int(measureText(N_("Фразы"), 18, Bold)) + 34;
    l.sendWidth = int(measureText(N_("Отправить   5 мин"), 18, Bold)) + 34;
    l.sendX = 1060 - l.sendWidth;
    l.fieldX = 220 + l.phrasesWidth + 9;
    l.fieldWidth = l.sendX - 11 - l.fieldX;
    return l;
}

// The phrase list's rows: taller and wider with the text.
int phraseRowHeight() { return settings.textSize == 100 ? 43 : textPx(24) + 19; }
int phraseListWidth() { return settings.textSize == 100 ? 374 : 640; }

void drawComposer() {
    const ComposerLayout l = composerLayout();
    rect(208, 604, 864, 64, kWhite);
    rounded(208, 638, 864, 42, 0.619f, kWhite);  // rounds off the window's bottom corners
    button(N_("Фразы"), 220, 615, l.phrasesWidth, 49,
           [] {
               ui.chat.phraseListOpen = !ui.chat.phraseListOpen;
               ui.focus = -1;
               // Opened from the gamepad, the focus waits on the phrase next to the button, the list's last.
               if (ui.chat.phraseListOpen && ui.padHolds)
                   for (int p = 6; p >= 1; --p)
                       if (phraseAvailable(p)) {
                           ui.focusSearch = FocusSearch{true, widgetKey(phraseLabel(p)), 0, 0};
                           break;
                       }
           },
           kNavy, 18, kPhrasesButtonId);

    rounded(float(l.fieldX), 615, float(l.fieldWidth), 49, 0.816f * 522 / float(l.fieldWidth), kFieldGrey);
    if (pageInteractive() && inRect(l.fieldX, 615, l.fieldWidth, 49)) {
        ui.hoverAny = true;
        if (ui.clicked)
            ui.pendingAction = [] {
                ui.chat.phraseListOpen = true;
                ui.focus = -1;
            };
    }
    const int textY = 627 - (textPx(20) - 20) / 2;
    if (ui.chat.selectedPhrase == 0)
        drawText(N_("Выберите сообщение…"), l.fieldX + 16, textY, 20, kSlate, l.fieldWidth - 38, Regular);
    else
        drawText(phraseLabel(ui.chat.selectedPhrase), l.fieldX + 16, textY, 20, kInk, l.fieldWidth - 38, Regular);

    if (online()) {
        button(N_("Отправить   5 мин"), l.sendX, 615, l.sendWidth, 49, sendSelected, kBlue, 18, kSendButtonId);
    } else {
        rounded(float(l.sendX), 615, float(l.sendWidth), 49, 0.367f, kNavy);
        drawText(N_("Нет связи"), l.sendX + 20, 630 - (textPx(18) - 18) / 2, 18, kCream, l.sendWidth - 30, Regular);
    }
}

void drawPhraseList() {
    if (!ui.chat.phraseListOpen) return;
    int offered[6];
    int m = 0;
    for (int p = 1; p <= 6; ++p)
        if (phraseAvailable(p)) offered[m++] = p;
    const int row = phraseRowHeight(), listWidth = phraseListWidth();
    const ComposerLayout l = composerLayout();
    const int panelTop = 596 - (row + 4) * m;
    const int panelHeight = (row + 4) * m + 8;

    // A press anywhere but on the list, "Фразы" or the field dismisses the list; "Фразы" toggles it by
    // itself and the field keeps it open.
    if (ui.clicked && pageInteractive() && !inRect(218, panelTop, listWidth, panelHeight) &&
        !inRect(220, 615, l.phrasesWidth, 49) && !inRect(l.fieldX, 615, l.fieldWidth, 49)) {
        ui.chat.phraseListOpen = false;
        return;
    }

    rounded(218, float(panelTop), float(listWidth), float(panelHeight), 24.0f / float(std::min(panelHeight, listWidth)), kWhite);
    for (int i = 0; i < m; ++i) {
        const int phrase = offered[i];
        button(phraseLabel(phrase), 226, 600 - (row + 4) * m + (row + 4) * i, listWidth - 16, row,
               [phrase] {
                   // Chosen by the gamepad or the keys (the focus was on it), the focus goes on to "Отправить",
                   // the next thing to press; chosen with the mouse, nothing has the focus.
                   const bool byFocus = ui.focus >= 0;
                   ui.chat.selectedPhrase = phrase;
                   closeListWithoutFocus();
                   if (byFocus) ui.focusSearch = FocusSearch{true, widgetKey(kSendButtonId), 0, 0};
               },
               kPhraseBlue, 19);
    }
}

}  // namespace

// The body lines' running width in the regular face at size 20, letter by letter.
class BodyMeter final : public LineMeter {
public:
    void start(std::string_view line) override {
        meter_.clear();
        meter_.add(line);
    }
    float widthWith(std::string_view letter) const override {
        TextMeter grown = meter_;
        grown.add(letter);
        return grown.width();
    }
    void append(std::string_view letter) override { meter_.add(letter); }

private:
    TextMeter meter_{Regular, 20};
};

const ChatLayout& currentChatLayout() {
    BodyMeter lines;
    return refreshChatLayout(
        ui.chatLayout, game.minute,
        [](const std::string& text, int size, bool bold) { return measureText(text, size, bold ? Bold : Regular); },
        &lines);
}

void compose() {
    if (ui.chat.selectedPhrase != 0 && !phraseAvailable(ui.chat.selectedPhrase)) ui.chat.selectedPhrase = 0;
    // A focus that is still looking for its widget after an action counts as held: Enter is for it.
    if (ui.enterPressed && !focusHeld() && !ui.chat.phraseListOpen && pageInteractive())
        ui.pendingAction = sendSelected;

    drawHeader();

    const ChatLayout& layout = currentChatLayout();
    scrollByInput(static_cast<int>(layout.bubbles.size()));
    ui.chat.chatScroll = std::clamp(ui.chat.chatScroll, 0, layout.scrollLimit);
    drawBubbles(layout);

    if (ui.chat.chatScroll > 0)
        button("↓", kChatDownButton.x, kChatDownButton.y, kChatDownButton.w, kChatDownButton.h,
               [] { ui.chat.chatScroll = 0; }, kPaper, 22);

    drawComposer();
    drawPhraseList();
}

}  // namespace korvalis
