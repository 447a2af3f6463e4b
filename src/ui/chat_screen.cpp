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

void drawHeader() {
    rect(208, 114, 864, 48, kWhite);
    rect(222, 121, 4, 34, kBlue);
    Text pinned;
    if (!online()) pinned = _("Нет связи до %s", dateText(game.offlineUntil));
    else if (game.minute >= game.specAt + 15) pinned = N_("Закреплено   •   Формы сдачи");
    else pinned = N_("Закреплено   •   Ждём ссылки на формы");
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
            if (!bubble.mine) DrawCircle(248, bottom - 21, 20, toColor(avatarColor(bubble.speaker)));
            panel(x, top, bubble.width, bubble.height, bubble.mine ? kMineGreen : kWhite, 14);
            break;
        case BubblePass::BoldTexts:
            if (!bubble.mine) drawText(avatarLetter(bubble.speaker), 241, bottom - 34, 20, kWhite, 30, Bold);
            drawText(bubble.mine ? std::string_view(N_("Вы")) : std::string_view(bubble.speaker), x + 15, top + 5, 17,
                     bubble.mine ? kGreen : kBlue, bubble.width - timeWidth - 38, Bold);
            break;
        case BubblePass::RegularTexts:
            drawText(bubble.timeLabel, static_cast<int>(float(x + bubble.width) - bubble.timeWidth - 12), top + 6, 15,
                     bubble.mine ? kGreen : kSlate, timeWidth + 2, Regular);
            for (size_t j = 0; j < bubble.lines.size(); ++j)
                drawText(bubble.lines[j], x + 15, top + 27 + 24 * static_cast<int>(j), 20, kInk, bubble.width - 28,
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

void drawComposer() {
    rect(208, 604, 864, 64, kWhite);
    rounded(208, 638, 864, 42, 0.619f, kWhite);  // rounds off the window's bottom corners
    button(N_("Фразы"), 220, 615, 108, 49,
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

    rounded(337, 615, 522, 49, 0.816f, kFieldGrey);
    if (pageInteractive() && inRect(337, 615, 522, 49)) {
        ui.hoverAny = true;
        if (ui.clicked)
            ui.pendingAction = [] {
                ui.chat.phraseListOpen = true;
                ui.focus = -1;
            };
    }
    if (ui.chat.selectedPhrase == 0)
        drawText(N_("Выберите сообщение…"), 353, 627, 20, kSlate, 484, Regular);
    else
        drawText(phraseLabel(ui.chat.selectedPhrase), 353, 627, 20, kInk, 484, Regular);

    if (online()) {
        button(N_("Отправить   5 мин"), 870, 615, 190, 49, sendSelected, kBlue, 18, kSendButtonId);
    } else {
        rounded(870, 615, 190, 49, 0.367f, kNavy);
        drawText(N_("Нет связи"), 890, 630, 18, kCream, 160, Regular);
    }
}

void drawPhraseList() {
    if (!ui.chat.phraseListOpen) return;
    int offered[6];
    int m = 0;
    for (int p = 1; p <= 6; ++p)
        if (phraseAvailable(p)) offered[m++] = p;
    const int panelTop = 596 - 47 * m;
    const int panelHeight = 47 * m + 8;

    // A press anywhere but on the list, "Фразы" or the field dismisses the list; "Фразы" toggles it by
    // itself and the field keeps it open.
    if (ui.clicked && pageInteractive() && !inRect(218, panelTop, 374, panelHeight) && !inRect(220, 615, 108, 49) &&
        !inRect(337, 615, 522, 49)) {
        ui.chat.phraseListOpen = false;
        return;
    }

    rounded(218, panelTop, 374, panelHeight, 24.0f / float(std::min(panelHeight, 374)), kWhite);
    for (int i = 0; i < m; ++i) {
        const int phrase = offered[i];
        button(phraseLabel(phrase), 226, 600 - 47 * m + 47 * i, 358, 43,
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
