// Korvalis: what the game says aloud (pages/narration.h).
#include "pages/narration.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "messages/chat.h"
#include "pages/chat_layout.h"
#include "pages/interface.h"
#include "pages/keys.h"
#include "pages/month_chart.h"
#include "pages/page_table.h"
#include "pages/room_table.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/settings.h"

namespace korvalis {

namespace {

// The screen's separators ("Стрелки влево и вправо   /   щелчок по шкале", "ДЕМО  •  ") are read as a
// pause, never as "slash".
std::string spoken(const std::string& shown) {
    std::string out;
    for (size_t i = 0; i < shown.size();) {
        const bool slash = shown.compare(i, 1, "/") == 0;
        const bool bullet = shown.compare(i, 3, "\u2022") == 0;
        const bool spaced = i > 0 && shown[i - 1] == ' ' && i + (bullet ? 3 : 1) < shown.size() &&
                            shown[i + (bullet ? 3 : 1)] == ' ';
        if ((slash || bullet) && spaced) {
            while (!out.empty() && out.back() == ' ') out.pop_back();
            out += ",";
            i += bullet ? 3 : 1;
            while (i < shown.size() && shown[i] == ' ') ++i;
            out += ' ';
            continue;
        }
        out += shown[i++];
    }
    return out;
}

}  // namespace

std::string Utterance::in(Language language) const {
    std::string said;
    for (const Text& part : parts) {
        const std::string words = spoken(part.in(language));
        if (words.empty()) continue;
        if (!said.empty()) said += ", ";
        said += words;
    }
    const std::string afterWords = spoken(after.in(language));
    if (!afterWords.empty()) {
        if (!said.empty()) said += ". ";
        said += afterWords;
    }
    return said;
}

std::string Utterance::shown() const { return in(currentLanguage()); }

namespace {

void queue(Utterance utterance, bool interrupts) {
    if (utterance.empty()) return;
    utterance.interrupts = interrupts;
    ui.narration.last = utterance;
    // A voice that takes nothing (none there) never lets the queue grow: the oldest lines go first.
    if (ui.narration.queue.size() >= kMostQueuedUtterances) ui.narration.queue.erase(ui.narration.queue.begin());
    ui.narration.queue.push_back(std::move(utterance));
}

void noteFocus(uint32_t key, Utterance utterance) {
    NarrationView& n = ui.narration;
    n.focusNoted = true;
    n.focusKey = key;
    n.focus = std::move(utterance);
}

}  // namespace

Utterance rowUtterance(const ListItem& item, int place, int count) {
    Utterance said;
    said.parts.push_back(rowLabel(item));
    if (item.switchOn) said.parts.push_back(*item.switchOn ? C_("narration", "включено") : C_("narration", "выключено"));
    if (item.level) said.parts.push_back(P_("%d процент", "%d процента", "%d процентов", *item.level));
    if (item.earned) said.parts.push_back(*item.earned ? C_("narration", "получено") : C_("narration", "ещё не получено"));
    if (place > 0 && count > 1) said.parts.push_back(_("%d из %d", place, count));
    // A switch's subtitle that only names its state ("Музыка, включено", not "... Включена" after it).
    const bool onlyState = item.switchOn && (item.subtitle == N_("Включена") || item.subtitle == N_("Отключена") ||
                                             item.subtitle == N_("Включены") || item.subtitle == N_("Отключены") ||
                                             item.subtitle == N_("Отключён"));
    if (!item.subtitle.empty() && !onlyState) said.after = Text(item.subtitle);
    return said;
}

void noteFocusedButton(std::string_view label, std::string_view id) {
    if (!ui.narration.on) return;
    Utterance said;
    said.parts.push_back(Text(std::string(label)));
    said.parts.push_back(C_("narration", "кнопка"));
    noteFocus(widgetKey(id.empty() ? label : id), std::move(said));
}

void noteFocusedRow(const ListItem& item) {
    if (!ui.narration.on || !ui.narration.rowsSaid) return;
    // The row's place among the list's rows that can be chosen, when it is one of the page's rows.
    int place = 0, count = 0;
    for (const ListItem& row : ui.items) {
        if (!row.action) continue;
        ++count;
        if (&row == &item) place = count;
    }
    noteFocus(widgetKey(rowId(item)), rowUtterance(item, place, place > 0 ? count : 0));
}

void noteFocusedObject(std::string_view title, std::string_view id) {
    if (!ui.narration.on) return;
    Utterance said;
    said.parts.push_back(Text(std::string(title)));
    noteFocus(widgetKey(id.empty() ? title : id), std::move(said));
}

void noteShownText(Text text) {
    if (!ui.narration.on || text.empty()) return;
    ui.narration.body.push_back(std::move(text));
}

namespace {

// A line of the chat's log as it is said: its speaker, then what was said.
Utterance chatLineUtterance(const LogEntry& entry) {
    // A damaged save may lack the terminating NUL; never read past the entry.
    const std::string_view text(entry.text, strnlen(entry.text, sizeof entry.text));
    const SpeakerAndBody line = splitSpeaker(text);
    return Utterance{{Text(line.speaker), Text(line.body)}, {}, false};
}

// The course's lines (the notices are toasts of their own) from `from` on, oldest first.
std::vector<Utterance> chatLinesFrom(int from) {
    std::vector<Utterance> lines;
    for (int seq = std::max(from, oldestChatSeq()); seq < game.chatCount; ++seq) {
        const LogEntry& entry = chatEntry(seq);
        if (isCourseLine(std::string_view(entry.text, strnlen(entry.text, sizeof entry.text))))
            lines.push_back(chatLineUtterance(entry));
    }
    return lines;
}

}  // namespace

void narrateFrame() {
    NarrationView& n = ui.narration;
    if (!n.on) return;
    Utterance head;
    const Page page = ui.pages.page;
    if (!n.known || n.page != page) head.parts.push_back(Text(pageTitle(page)));
    // The month's charts open with how each line went, and say a day's values as Left and Right reach it.
    if (page == Page::Month && !head.empty()) {
        const std::vector<MonthChart> charts = monthCharts(ui.slots.history);
        if (ui.slots.history.empty()) head.parts.push_back(N_("Записей пока нет: они появляются день за днём, пока идёт партия."));
        for (const MonthChart& chart : charts)
            for (const ChartLine& line : chart.lines) head.parts.push_back(Text(lineSummary(line)));
    }
    if (page == Page::Month && ui.chartDay >= kChartFirstDay && ui.chartDay != n.saidChartDay && head.empty()) {
        std::string values;
        for (const MonthChart& chart : monthCharts(ui.slots.history)) {
            const std::string day = dayValues(chart, ui.chartDay);
            if (!day.empty()) values += values.empty() ? day : day.substr(day.find("   "));
        }
        head.parts.push_back(values.empty() ? Text(textf("%d дек", {ui.chartDay}) + "   " + N_("нет записи")) : Text(values));
    }
    const std::string dialog = ui.confirmMessage.russian();
    if (!dialog.empty() && dialog != n.saidDialog) head.parts.push_back(ui.confirmMessage);

    bool sayFocus = false;
    // With no focus the mouse's widget is said once the mouse rests on it, not on its way across others.
    const bool mouseMoving = ui.focus < 0 && (ui.input.mouseDX != 0 || ui.input.mouseDY != 0);
    if (mouseMoving) {
        // What was said stays the last word until the mouse comes to rest.
    } else if (n.focusNoted) {
        const std::string focus = n.focus.in(Language::Russian);
        sayFocus = !head.empty() || !n.focusSaid || n.focusKey != n.saidKey || focus != n.saidFocus;
        n.focusSaid = true;
        n.saidKey = n.focusKey;
        n.saidFocus = focus;
    } else {
        n.focusSaid = false;
    }
    // The card's, the letter's or the ending's texts as they first show, in Russian to compare.
    std::string bodyWords;
    for (const Text& text : n.body) bodyWords += text.russian() + "\n";
    const bool bodySaid = !bodyWords.empty() && bodyWords != n.saidBody;

    // The page or the question first, the texts and the focus after it without cutting it off.
    const bool headSaid = !head.empty();
    // The first frame after narration came on follows what was queued before it (the keys said at start,
    // "Озвучивание включено"); later a page or a question cuts off what is being said.
    if (headSaid) queue(std::move(head), n.known);
    if (bodySaid)
        for (const Text& text : n.body) queue(Utterance{{text}, {}, false}, false);
    if (sayFocus) queue(n.focus, !headSaid && !bodySaid);

    // The chat open: its new lines as they come, after whatever else this frame says.
    if (page == Page::Chat) {
        if (n.page != Page::Chat || !n.known) n.saidChatSeq = game.chatCount;
        for (Utterance& line : chatLinesFrom(n.saidChatSeq)) queue(std::move(line), false);
        n.saidChatSeq = game.chatCount;
    }

    const Text& toast = toastShown();
    const std::string toastWords = toast.russian();
    if (!toastWords.empty() && toastWords != n.saidToast) queue(Utterance{{toast}, {}, false}, false);

    n.known = true;
    n.page = page;
    n.saidDialog = dialog;
    n.saidToast = toastWords;
    n.saidChartDay = page == Page::Month ? ui.chartDay : -1;
    n.focusNoted = false;
    n.saidBody = std::move(bodyWords);
    n.bodyLastFrame = std::move(n.body);
    n.body.clear();
}

void forgetNarration() {
    // What is still to be said stays for the voice: the line before a switch is not lost.
    NarrationView fresh;
    fresh.on = ui.narration.on;
    fresh.screenReader = ui.narration.screenReader;
    fresh.rowsSaid = ui.narration.rowsSaid;
    fresh.queue = std::move(ui.narration.queue);
    fresh.last = std::move(ui.narration.last);
    ui.narration = std::move(fresh);
}

void setNarration(bool on) {
    forgetNarration();
    ui.narration.on = on;
}

std::vector<Utterance> takeUtterances() { return std::exchange(ui.narration.queue, {}); }

void repeatLastUtterance() {
    if (!ui.narration.on || ui.narration.last.empty()) return;
    queue(ui.narration.last, true);
}

void sayNow(Utterance utterance) {
    if (!ui.narration.on) return;
    const bool interrupts = utterance.interrupts;
    queue(std::move(utterance), interrupts);
}

bool narrationWanted() {
    if (settings.narration.empty()) return ui.narration.screenReader;
    return settings.narration == "on";
}

void followNarrationSetting() {
    if (narrationWanted() != ui.narration.on) setNarration(narrationWanted());
}

void toggleNarration() {
    settings.narration = narrationWanted() ? "off" : "on";
    followNarrationSetting();
    // Said either way: turned off, the voice still takes this last line.
    Utterance said;
    said.parts.push_back(ui.narration.on ? N_("Озвучивание включено") : N_("Озвучивание выключено"));
    queue(said, true);
}

void sayStatus() {
    Utterance said;
    said.parts.push_back(Text(formatDate(game.minute)));
    said.parts.push_back(_("Энергия %d", static_cast<int>(game.energy)));
    said.parts.push_back(_("Сытость %d", static_cast<int>(game.full)));
    said.parts.push_back(_("Рассудок %d", static_cast<int>(game.mood)));
    said.parts.push_back(_("Знания %d", topicLevel(5)));
    said.parts.push_back(P_("%d рубль", "%d рубля", "%d рублей", game.cash));
    sayNow(std::move(said));
}

void sayWholePage() {
    Utterance title;
    title.parts.push_back(Text(pageTitle(ui.pages.page)));
    if (!ui.confirmMessage.empty()) title.parts.push_back(ui.confirmMessage);
    sayNow(std::move(title));
    const auto follow = [](Text words) { sayNow(Utterance{{std::move(words)}, {}, false}); };
    // The texts over the page (the card, the letter, an ending): they are what is to be read.
    if (!ui.narration.bodyLastFrame.empty()) {
        for (const Text& text : ui.narration.bodyLastFrame) follow(text);
        return;
    }
    // The chat: its last lines, oldest first.
    if (ui.pages.page == Page::Chat) {
        constexpr int kChatLinesRead = 10;
        std::vector<Utterance> lines = chatLinesFrom(oldestChatSeq());
        for (size_t i = lines.size() > kChatLinesRead ? lines.size() - kChatLinesRead : 0; i < lines.size(); ++i)
            sayNow(std::move(lines[i]));
    }
    // The month's charts: how each line went.
    if (ui.pages.page == Page::Month)
        for (const MonthChart& chart : monthCharts(ui.slots.history))
            for (const ChartLine& line : chart.lines) follow(Text(lineSummary(line)));
    if (ui.pages.page == Page::Room) {
        // The room has no list: its objects, an open menu's items, and the day plan.
        const std::vector<RoomObject>& objects = roomObjects();
        const int open = ui.pages.roomSelection;
        if (open >= 0 && open < static_cast<int>(objects.size()))
            for (const RoomMenuItem& item : objects[static_cast<size_t>(open)].items) follow(Text(roomItemLabel(item)));
        for (const RoomObject& object : objects) follow(Text(object.title));
        follow(Text(pageTitle(Page::DayPlan)));
        return;
    }
    // A page that draws itself keeps no rows of its own here (those in ui.items are another page's).
    if (currentPageRow().buildRows == nullptr) return;
    int count = 0, place = 0;
    for (const ListItem& row : ui.items)
        if (row.action) ++count;
    for (const ListItem& row : ui.items) {
        if (!ui.narration.rowsSaid) break;
        if (row.action) ++place;
        Utterance said = rowUtterance(row, row.action ? place : 0, count);
        said.interrupts = false;
        sayNow(std::move(said));
    }
}

Text narrationKeysText() {
    return _("%s — озвучивание   /   %s — повторить   /   %s — состояние   /   %s — вся страница",
             keyName(Control::Narration), keyName(Control::Repeat), keyName(Control::Status),
             keyName(Control::WholePage));
}

void narrationKeys(bool toggle, bool repeat, bool status, bool wholePage) {
    if (toggle) toggleNarration();
    if (!ui.narration.on) return;
    if (repeat) repeatLastUtterance();
    if (status) sayStatus();
    if (wholePage) sayWholePage();
}


}  // namespace korvalis
