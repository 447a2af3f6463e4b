// Korvalis: the first hint, a paper card over the room in the colours of the room's own menus.
#include "ui/first_hint.h"

#include <vector>

#include "pages/keys.h"
#include "raylib.h"
#include "sim/state.h"
#include "store/hint.h"
#include "pages/interface.h"
#include "pages/narration.h"
#include "pages/rows.h"
#include "pages/shell.h"
#include "store/language.h"
#include "store/settings.h"
#include "store/text.h"
#include "ui/toolkit.h"

namespace korvalis {

namespace {

struct HintBlock {
    const char* head;
    Text lines[4];
};

// The controls' block names the keys and buttons the player has them on.
std::vector<HintBlock> hintBlocks() {
    return {
    // What wins the month, before how to play it.
    {N_("Месяц — ради оценки"),
     {Text(N_("Домашки, проект и экзамен к 28-му дают оценку, а силы студента не должны иссякнуть."))}},
    {N_("Кружки на картинке — вещи в комнате"), {Text(N_("Наведи мышь или нажми на кружок, и откроется меню вещи."))}},
    {N_("В компьютере — план дня"), {Text(N_("Учёба, домашки, проект, чат, еда и банк — всё там."))}},
    {N_("Шкалы сверху — силы студента"), {Text(N_("Покраснела шкала — пора поесть, поспать или отдохнуть."))}},
    {N_("Клавиши и геймпад"),
     {_("Мышь и колесо   /   %s и %s   /   стрелки по комнате", keyName(Control::Next), keyName(Control::Select)),
      _("%s — назад   /   %s — полный экран", keyName(Control::Back), keyName(Control::FullScreen)),
      _("Геймпад: крестовина и левый стик — выбор   /   %s — нажать   /   %s — назад   /   X — главное",
        buttonName(Control::Select), buttonName(Control::Back)),
      Text(N_("LB, RB и правый стик — листать   /   Start — меню"))}},
    };
}

}  // namespace

void closeFirstHint() {
    ui.app.hintShown = false;
    ui.app.hintPage = 0;
    ui.confirmMessage.clear();
    ui.focus = -1;
    // The player has read the card in a language: it is theirs from now on (the settings file keeps it),
    // so the next start does not follow the system's again. A choice made before stays as it was.
    if (settings.language.empty()) settings.language = std::string(languageCode(currentLanguage()));
    // A folder that takes no mark shows the card again next time; the failing save says why.
    if (!ui.app.saveDir.empty()) markHintSeen(ui.app.saveDir);
}

namespace {

// The block's height when its head and lines are wrapped to `width` at the player's text size.
int blockHeight(const HintBlock& block, int width) {
    int height = textPx(29) + 16;
    for (const Text& line : block.lines)
        if (!line.empty()) height += textPx(25) * int(wrapText(line.shown(), 19, width, Regular).size());
    return height;
}

// At a larger text size the card takes the whole canvas, its lines wrap, and the blocks that do not fit
// go on to a next page ("Дальше"); the last page closes with "Понятно".
void drawGrownFirstHint() {
    const int x = 20, y = 10, w = 1240, h = 700;
    panel(x + 6, y + 7, w, h, withAlpha(Rgba{0, 0, 0, 255}, 0.5f), 12);
    panel(x, y, w, h, kUmber, 12);
    panel(x + 4, y + 4, w - 8, h - 8, kPaper, 10);
    drawText(ui.confirmMessage, x + 36, y + 20, 30, kUmber, w - 72, Bold);

    const int width = w - 108, top0 = y + 36 + textPx(30), bottom = y + h - 36 - std::min(textPx(50), 72);
    // The pages: each block starts the next page when it would run past the buttons.
    const std::vector<HintBlock> blocks = hintBlocks();
    const int count = int(blocks.size());
    int page = 0, used = 0;
    std::vector<int> pageOf(blocks.size(), 0);
    for (int k = 0; k < count; ++k) {
        const int height = blockHeight(blocks[size_t(k)], width);
        if (used > 0 && top0 + used + height > bottom) ++page, used = 0;
        pageOf[size_t(k)] = page;
        used += height;
    }
    const int pages = page + 1;
    if (ui.app.hintPage >= pages) ui.app.hintPage = pages - 1;

    int top = top0;
    for (int k = 0; k < count; ++k) {
        if (pageOf[size_t(k)] != ui.app.hintPage) continue;
        const HintBlock& block = blocks[size_t(k)];
        DrawCircle(x + 48, top + textPx(13), 11, toColor(kUmber));
        DrawCircle(x + 48, top + textPx(13), 8, toColor(kOrange));
        DrawCircle(x + 48, top + textPx(13), 3, toColor(kUmber));
        drawText(block.head, x + 72, top, 22, kUmber, width, Bold);
        noteShownText(Text(block.head));
        int lineY = top + textPx(29);
        for (const Text& line : block.lines) {
            if (line.empty()) continue;
            lineY += textPx(25) * drawWrappedText(line, x + 72, lineY, 19, 25, kInk, width, Regular);
            noteShownText(Text(line));
        }
        top = lineY + 16;
    }

    const int buttonHeight = std::min(textPx(50), 72), buttonY = y + h - 26 - buttonHeight;
    const bool last = ui.app.hintPage + 1 >= pages;
    const Action next = [] { ++ui.app.hintPage; };
    const char* const forward = last ? N_("Понятно") : N_("Дальше");
    button(forward, x + 36, buttonY, int(measureText(forward, 22, Bold)) + 50, buttonHeight, last ? Action(closeFirstHint) : next,
           kOrange, 22);
    const char* const other = currentLanguage() == Language::English ? N_("Русский") : "English";
    const int otherWidth = int(measureText(other, 22, Bold)) + 50;
    button(other, x + w - 36 - otherWidth, buttonY, otherWidth, buttonHeight, switchLanguage, kUmber, 22);
    if (ui.enterPressed && ui.focus < 0) ui.pendingAction = last ? Action(closeFirstHint) : next;
}

}  // namespace

void drawFirstHint() {
    if (settings.textSize != 100) {
        drawGrownFirstHint();
        return;
    }
    const int x = 260, y = 64, w = 760, h = 575;  // tall enough for the goal and the gamepad's two lines
    panel(x + 6, y + 7, w, h, withAlpha(Rgba{0, 0, 0, 255}, 0.5f), 12);
    panel(x, y, w, h, kUmber, 12);
    panel(x + 4, y + 4, w - 8, h - 8, kPaper, 10);
    drawText(ui.confirmMessage, x + 36, y + 24, 30, kUmber, w - 72, Bold);

    int top = y + 80;
    for (const HintBlock& block : hintBlocks()) {
        // The room's marker in small, as the bullet of every block.
        DrawCircle(x + 48, top + 13, 11, toColor(kUmber));
        DrawCircle(x + 48, top + 13, 8, toColor(kOrange));
        DrawCircle(x + 48, top + 13, 3, toColor(kUmber));
        drawText(block.head, x + 72, top, 22, kUmber, w - 108, Bold);
        noteShownText(Text(block.head));
        int lineY = top + 29;
        for (const Text& line : block.lines) {
            if (line.empty()) continue;
            drawText(line, x + 72, lineY, 19, kInk, w - 108, Regular);
            noteShownText(Text(line));
            lineY += 25;
        }
        top = lineY + 16;
    }

    button(N_("Понятно"), x + 36, y + h - 76, 220, 50, closeFirstHint, kOrange, 22);
    // The other language in one click, named in itself; the card stays open and reads in it at once.
    button(currentLanguage() == Language::English ? N_("Русский") : "English", x + w - 256, y + h - 76, 220, 50,
           switchLanguage, kUmber, 22);
    // The card's one answer: Enter closes it wherever the focus is.
    if (ui.enterPressed && ui.focus < 0) ui.pendingAction = closeFirstHint;
}

}  // namespace korvalis
