// Korvalis: the toolkit's state and the parts of it that need no window.
#include "pages/model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "pages/interface.h"
#include "pages/page_table.h"
#include "sim/clock.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/settings.h"
#include "store/text.h"

namespace korvalis {

InterfaceState ui;

void addItem(Text label, Text subtitle, Action action, Rgba color, std::string id) {
    ui.items.push_back(ListItem{label.russian(), std::move(subtitle), std::move(action), color});
    ui.items.back().shownLabel = std::move(label);
    ui.items.back().id = std::move(id);
}

Text rowLabel(const ListItem& item) { return item.shownLabel.empty() ? Text(item.label) : item.shownLabel; }

void addWarning(Text label, Text subtitle, Action action, std::string id) {
    addItem(std::move(label), std::move(subtitle), std::move(action), kCoral, std::move(id));
    ui.items.back().warning = true;
}

void addSwitch(Text label, Text subtitle, bool on, Action action, std::string id) {
    addItem(std::move(label), std::move(subtitle), std::move(action), kCream, std::move(id));
    ui.items.back().switchOn = on;
}

void addLevel(Text label, Text subtitle, int level, std::function<void(int)> setLevel, std::string id) {
    // At the top it stays: a press that went round to 0 would silence the game by accident.
    const int up = std::min(level + kLevelStep, 100);
    addItem(std::move(label), std::move(subtitle), [setLevel, up] { setLevel(up); }, kCream, std::move(id));
    ui.items.back().level = level;
    ui.items.back().setLevel = std::move(setLevel);
}

Action levelInput(const ListItem& item, bool left, bool right) {
    if (!item.level || !item.setLevel || left == right) return nullptr;
    const int now = *item.level;
    const int wanted = std::clamp(now + (right ? kLevelStep : -kLevelStep), 0, 100);
    if (wanted == now) return nullptr;
    return [set = item.setLevel, wanted] { set(wanted); };
}

int levelAtPoint(float x, int barX, int barWidth) {
    if (barWidth <= 0) return 0;
    const float share = std::clamp((x - float(barX)) / float(barWidth), 0.0f, 1.0f);
    const int steps = 100 / kLevelStep;
    return int(share * float(steps) + 0.5f) * kLevelStep;
}

int textPx(int px) { return (px * settings.textSize + 50) / 100; }

int smallestTextPx() { return settings.textSize == 100 ? 14 : (175 * settings.textSize + 500) / 1000; }

int listRowPitch() { return textPx(62); }

int listRowGap() { return textPx(62) - textPx(57); }

int listRowsShown() { return std::max(1, 8 * 62 / listRowPitch()); }

int textSizeForFinger(double cssPerUnit) {
    for (const int size : kTextSizes)
        if ((57 * size + 50) / 100 * cssPerUnit >= 44) return size;
    return std::end(kTextSizes)[-1];
}

int clampScroll(int scroll, int delta, int count) {
    const int limit = ui.listScrollLimit >= 0 ? std::min(ui.listScrollLimit, count) : count - listRowsShown();
    return std::max(0, std::min(scroll - delta, std::max(limit, 0)));
}

namespace {

// The widget of the last frame that has the focus, as a search that finds it again; none without focus.
FocusSearch focusedWidget() {
    const int n = std::min(ui.widgetCountLastFrame, kMarkedWidgets);
    if (ui.focus < 0 || ui.focus >= n) return FocusSearch{};
    FocusSearch search{true, ui.widgets[static_cast<size_t>(ui.focus)].key, 0, 0};
    for (int i = 0; i < ui.focus; ++i)
        if (ui.widgets[static_cast<size_t>(i)].key == search.key) ++search.occurrence;
    return search;
}

bool focusInsideDialog() { return ui.focus >= ui.modalBeginLastFrame && ui.focus < ui.modalEndLastFrame; }

}  // namespace

void confirmAction(Text message, Action action) {
    // A question asked from the dialog's own button (a confirmation that asks again) keeps the widget that
    // opened the first one.
    if (!focusInsideDialog()) ui.dialogOpener = focusedWidget();
    ui.confirmMessage = std::move(message);
    ui.confirmHandler = std::move(action);
    ui.focus = -1;
}

void confirmAccept() {
    ui.confirmMessage.clear();
    // The stored action may open a new confirmation and so overwrite confirmHandler while it runs.
    Action handler = ui.confirmHandler;
    if (handler) handler();
    if (ui.confirmMessage.empty()) ui.dialogOpener = FocusSearch{};
    ui.focus = -1;
}

void confirmCancel() {
    ui.confirmMessage.clear();
    // Back to the widget that asked, once the next frame draws it; the mouse's opener had no focus.
    ui.focus = -1;
    ui.focusSearch = ui.dialogOpener;
    ui.dialogOpener = FocusSearch{};
}

void showToast(Text text) {
    ui.toastMessage = std::move(text);
    ui.toastUntil = ui.now + 3.6;
    ui.toastNext.clear();
}

void followToast(Text text) { ui.toastNext = std::move(text); }

void clearToast() {
    ui.toastUntil = 0;
    ui.toastNext.clear();
}

bool toastVisible() { return ui.now < ui.toastUntil; }

const Text& toastShown() {
    static const Text none;
    if (ui.now < ui.toastUntil) return ui.toastMessage;
    if (ui.now < ui.toastUntil + 3.6) return ui.toastNext;
    return none;
}

int tabFocus(int focus, int widgetCount, bool shift) {
    if (widgetCount <= 0) return focus;
    // From nothing Shift+Tab goes to the last widget, not to the one before it.
    if (focus < 0) return shift ? widgetCount - 1 : 0;
    const int step = shift ? widgetCount - 1 : 1;
    return (focus + step) % widgetCount;
}

uint32_t widgetKey(std::string_view idOrLabel) {
    uint32_t hash = 2166136261u;
    for (const char c : idOrLabel) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

int takeWidget(std::string_view label, float x, float y, float w, float h, std::string_view id) {
    const int index = ui.widgetCounter++;
    const uint32_t labelKey = widgetKey(label);
    const uint32_t key = id.empty() ? labelKey : widgetKey(id);
    if (index < kMarkedWidgets)
        ui.widgets[static_cast<size_t>(index)] = WidgetMark{key, labelKey, x + w / 2, y + h / 2, w, h};
    FocusSearch& search = ui.focusSearch;
    if (search.pending && key == search.key && search.seen++ == search.occurrence) {
        search.pending = false;
        if (ui.focus < 0) ui.focus = index;
    }
    return index;
}

namespace {

int lastFrameWidgets() { return std::min(ui.widgetCountLastFrame, kMarkedWidgets); }

}  // namespace

int readingOrderFocus(int focus, int widgetCount, int step) {
    const int n = std::min(widgetCount, kMarkedWidgets);
    if (n <= 0) return focus;
    std::array<int, kMarkedWidgets> order{};
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    const auto mark = [](int i) { return ui.widgets[static_cast<size_t>(i)]; };
    std::stable_sort(order.begin(), order.begin() + n, [&](int a, int b) { return mark(a).y < mark(b).y; });
    // A line holds the widgets whose centres lie within 45 units below its first one; a line reads
    // from left to right.
    for (int start = 0; start < n;) {
        int end = start + 1;
        while (end < n && mark(order[static_cast<size_t>(end)]).y - mark(order[static_cast<size_t>(start)]).y <= 45)
            ++end;
        std::stable_sort(order.begin() + start, order.begin() + end,
                         [&](int a, int b) { return mark(a).x < mark(b).x; });
        start = end;
    }
    int at = -1;
    for (int k = 0; k < n; ++k)
        if (order[static_cast<size_t>(k)] == focus) at = k;
    if (at < 0) return order[static_cast<size_t>(step > 0 ? 0 : n - 1)];
    return order[static_cast<size_t>(((at + step) % n + n) % n)];
}

namespace {

// How far `p` lies outside the span a..a + length (0 inside it).
float outside(float p, float a, float length) { return std::max({0.0f, a - p, p - (a + length)}); }

}  // namespace

int directionalFocus(std::span<const WidgetBox> boxes, int from, Direction direction) {
    if (from < 0 || from >= static_cast<int>(boxes.size())) return -1;
    const WidgetBox& f = boxes[static_cast<size_t>(from)];
    const float fx = f.x + f.w / 2, fy = f.y + f.h / 2;
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        if (i == from) continue;
        const WidgetBox& b = boxes[static_cast<size_t>(i)];
        const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
        const float along = direction == Direction::Right ? cx - fx
                            : direction == Direction::Left ? fx - cx
                            : direction == Direction::Down ? cy - fy
                                                           : fy - cy;
        // To the side: from either widget's centre to the other's edge, whichever is nearer, so that a wide
        // widget straight above or below counts as straight above or below.
        const float across = sideways ? std::min(outside(fy, b.y, b.h), outside(cy, f.y, f.h))
                                      : std::min(outside(fx, b.x, b.w), outside(cx, f.x, f.w));
        if (along <= 0 || across > 2 * along) continue;  // not that way
        const float score = along + 2 * across;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

namespace {

// Where a direction leads from the focused widget among the last frame's widgets begin..end - 1 (the
// whole frame, or an open dialog's own): the widget that way, or the focus unchanged when none lies there.
int focusTowards(Direction direction, int begin, int end) {
    end = std::min(end, lastFrameWidgets());
    if (ui.focus < begin || ui.focus >= end) return ui.focus;
    std::array<WidgetBox, kMarkedWidgets> boxes{};
    for (int i = begin; i < end; ++i) {
        const WidgetMark& m = ui.widgets[static_cast<size_t>(i)];
        boxes[static_cast<size_t>(i - begin)] = WidgetBox{m.x - m.w / 2, m.y - m.h / 2, m.w, m.h};
    }
    const int next = directionalFocus(std::span<const WidgetBox>(boxes.data(), size_t(end - begin)),
                                      ui.focus - begin, direction);
    return next < 0 ? ui.focus : begin + next;
}

// The arrow or D-pad direction of a frame that has one; Right when none of the others.
Direction wayOf(bool up, bool down, bool left) {
    return up ? Direction::Up : down ? Direction::Down : left ? Direction::Left : Direction::Right;
}

// The gamepad's step from the focused widget, inside an open dialog among its own widgets.
int padStep(const PadInput& pad) {
    const Direction direction = wayOf(pad.up, pad.down, pad.left);
    const int begin = ui.modalBeginLastFrame, end = ui.modalEndLastFrame;
    return end > begin ? focusTowards(direction, begin, end) : focusTowards(direction, 0, lastFrameWidgets());
}

// The focus on the list's last row in view going on down (Tab, the D-pad's Down) scrolls the next action
// row into view and takes it, and on its first row going up likewise; false when the focus is elsewhere
// or the list has nothing more that way, and the step is then the usual one.
bool stepThroughList(int step) {
    const ListWidgets& list = ui.listWidgetsLastFrame;
    if (list.count == 0 || ui.focus < list.first || ui.focus >= list.first + list.count) return false;
    if (ui.modalEndLastFrame > ui.modalBeginLastFrame) return false;
    const int slot = ui.focus - list.first;
    int next = -1;
    if (step > 0 && slot == list.count - 1 && list.below >= 0) {
        next = list.below;
        ui.scroll = next - (listRowsShown() - 1);  // the row comes in as the last one in view
    } else if (step < 0 && slot == 0 && list.above >= 0) {
        next = list.above;
        ui.scroll = next;  // ... or as the first
    }
    if (next < 0) return false;
    ui.focus = -1;
    ui.focusSearch.pending = false;
    ui.focusRow = next;
    return true;
}

// What the gamepad does to the frame's keys and focus before any widget: A is Enter and B is Esc; the first
// push or A with nothing focused only shows the focus, on the first widget (the dialog's first while one is
// open); a direction moves the focus, or steps a focused level; X presses the page's main action.
void applyPad(UiInput& input) {
    const PadInput& pad = input.pad;
    if (pad.used) ui.padPrompts = ui.padHolds = true;
    if (pad.plugged) ui.padPrompts = pad.connected;  // a gamepad in hand shows its buttons; a lost one, keys
    if (input.anyKey) ui.padPrompts = false;
    // A finger's press shows what a finger does; a mouse's press or a key, keys again. The mouse leaves a
    // gamepad's prompts as they are.
    const bool pressed = input.leftClick || input.rightClick;
    if (pressed && input.fingerReach > 0) ui.padPrompts = false;
    if (pressed || input.anyKey || pad.used || (pad.plugged && pad.connected))
        ui.touchPrompts = pressed && input.fingerReach > 0;
    if (input.mouseDX != 0 || input.mouseDY != 0 || input.leftClick || input.rightClick || input.wheel != 0)
        ui.padHolds = false;
    // Until the mouse moves again its pointer hovers nothing, so only the gamepad's focus is lit.
    if (ui.padHolds) ui.mouseX = ui.mouseY = -100000;

    input.escape = input.escape || pad.b;
    const bool moves = pad.up || pad.down || pad.left || pad.right;
    const int count = lastFrameWidgets();
    if ((pad.a || moves) && ui.focus < 0 && !ui.focusSearch.pending) {
        if (count > 0) ui.focus = ui.modalEndLastFrame > ui.modalBeginLastFrame ? ui.modalBeginLastFrame : 0;
        return;
    }
    input.enter = input.enter || pad.a;
    if (moves && ui.focus >= 0) {
        if (ui.levelFocusedLastFrame && (pad.left || pad.right)) {
            input.left = input.left || pad.left;
            input.right = input.right || pad.right;
        } else if (count > 0 && !stepThroughList(pad.down ? 1 : pad.up ? -1 : 0)) {
            ui.focusSearch.pending = false;
            ui.focus = padStep(pad);
        }
    }
    const char* main = currentPageRow().mainAction;
    const bool overlay = !ui.confirmMessage.empty() || ui.app.hintShown || ui.app.letterShown;
    if (pad.x && main != nullptr && !overlay) {
        // The main action's widget takes the focus as this frame draws it, and the Enter with it.
        ui.focus = -1;
        ui.focusSearch = FocusSearch{true, widgetKey(main), 0, 0};
        input.enter = true;
    }
}

}  // namespace

void noteListRows(const std::vector<ListItem>& rows) {
    RowPointer& p = ui.rowPointer;
    uint64_t print = 1469598103934665603ull;
    for (const ListItem& row : rows) {
        for (const char c : row.label) print = (print ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        print = (print ^ (row.action ? 1u : 2u)) * 1099511628211ull;
    }
    p.rowsLastFrame = p.rows;
    p.rows = print;
    p.listDrawn = true;
    p.changed = p.rows != p.rowsLastFrame;
    p.still = ui.mouseX == p.x && ui.mouseY == p.y;
    if (!p.still) p.held = false;
    p.x = ui.mouseX;
    p.y = ui.mouseY;
    p.underLastFrame = p.under;
    p.under = 0;
}

bool rowTakesPointer(std::string_view label) {
    RowPointer& p = ui.rowPointer;
    p.under = widgetKey(label);
    if (p.changed && p.still && p.under != p.underLastFrame) p.held = true;
    return !p.held;
}

void pointerPlaced() {
    ui.rowPointer.held = false;
    ui.rowPointer.x = ui.rowPointer.y = -1e9f;
}

// A finger covers more than the point it lands on: a tap that hits none of the last frame's widgets (the
// dialog's own while one is open) goes to the nearest one whose edge lies within the finger's reach, at
// its point nearest to the tap. Where widgets stand apart, each takes a finger's width around it.
void fingerOnWidget(const UiInput& input) {
    if (!input.leftClick || input.fingerReach <= 0) return;
    int begin = 0, end = lastFrameWidgets();
    if (ui.modalEndLastFrame > ui.modalBeginLastFrame) {
        begin = ui.modalBeginLastFrame;
        end = std::min(ui.modalEndLastFrame, kMarkedWidgets);
    }
    float nearest = input.fingerReach;
    float toX = 0, toY = 0;
    bool found = false;
    for (int i = begin; i < end; ++i) {
        const WidgetMark& m = ui.widgets[static_cast<size_t>(i)];
        const float left = m.x - m.w / 2, top = m.y - m.h / 2;
        const float dx = std::max({left - ui.mouseX, ui.mouseX - (left + m.w), 0.0f});
        const float dy = std::max({top - ui.mouseY, ui.mouseY - (top + m.h), 0.0f});
        if (dx == 0 && dy == 0) return;  // on a widget: it takes the tap itself
        const float distance = std::hypot(dx, dy);
        if (distance > nearest) continue;
        nearest = distance;
        found = true;
        // Half a unit inside the edge, where the widget's own test of the pointer sees it.
        toX = std::clamp(ui.mouseX, left + std::min(0.5f, m.w / 2), left + m.w - std::min(0.5f, m.w / 2));
        toY = std::clamp(ui.mouseY, top + std::min(0.5f, m.h / 2), top + m.h - std::min(0.5f, m.h / 2));
    }
    if (!found) return;
    ui.mouseX = toX;
    ui.mouseY = toY;
}

void beginWidgetFrame(const UiInput& latched) {
    UiInput input = latched;
    const Action chosenKey = followKeysPage(input);
    applyPad(input);
    fingerOnWidget(input);
    ui.input = input;
    // A frame without a list forgets the rows, so the next list, even the same one, is new.
    if (!ui.rowPointer.listDrawn) ui.rowPointer.rows = 0;
    ui.rowPointer.listDrawn = false;
    ui.listWidgets = ListWidgets{};
    const int count = ui.widgetCountLastFrame;
    if (input.tab && count > 0 && !stepThroughList(input.shift ? -1 : 1)) {
        ui.focusSearch.pending = false;
        const int begin = ui.modalBeginLastFrame, end = ui.modalEndLastFrame;
        if (end > begin) {
            // An open dialog keeps the focus: Tab walks its own buttons, never the inert page behind it.
            const int inside = ui.focus >= begin && ui.focus < end ? ui.focus - begin : -1;
            ui.focus = begin + tabFocus(inside, end - begin, input.shift);
        } else {
            ui.focus = tabFocus(ui.focus, count, input.shift);
        }
    }
    const int arrow = input.down || input.right ? 1 : input.up || input.left ? -1 : 0;
    if (arrow != 0 && ui.arrowsMoveFocusLastFrame && ui.modalEndLastFrame <= ui.modalBeginLastFrame &&
        lastFrameWidgets() > 0) {
        ui.focusSearch.pending = false;
        const int n = lastFrameWidgets();
        if (ui.focus < 0 || ui.focus >= n) {
            // From nothing: the first widget in reading order, or with Up and Left the last.
            ui.focus = readingOrderFocus(-1, n, arrow);
        } else {
            ui.focus = focusTowards(wayOf(input.up, input.down, input.left), 0, n);
        }
    }
    if (input.mouseDX != 0 || input.mouseDY != 0) {
        ui.focus = -1;
        ui.focusSearch.pending = false;
    }
    ui.clicked = input.leftClick;
    ui.enterPressed = input.enter;
    ui.hoverAny = false;
    ui.widgetCounter = 0;
    ui.pendingAction = chosenKey;  // a new key the keys page took is this frame's action
    ui.modalBegin = ui.modalEnd = 0;
    ui.arrowsMoveFocus = false;
    ui.levelFocused = false;
    ui.narration.focusNoted = false;
}

void endWidgetFrame() {
    ui.widgetCountLastFrame = ui.widgetCounter;
    ui.modalBeginLastFrame = ui.modalBegin;
    ui.modalEndLastFrame = ui.modalEnd;
    ui.arrowsMoveFocusLastFrame = ui.arrowsMoveFocus;
    ui.levelFocusedLastFrame = ui.levelFocused;
    ui.listWidgetsLastFrame = ui.listWidgets;
    ui.focusSearch.pending = false;
    ui.focusRow = -1;
    narrateFrame();
}

int focusedListRow() {
    const ListWidgets& list = ui.listWidgetsLastFrame;
    if (ui.focus < list.first || ui.focus >= list.first + list.count) return -1;
    return list.row[static_cast<size_t>(ui.focus - list.first)];
}

FocusMemo focusBeforeAction() {
    FocusMemo memo;
    memo.focus = ui.focus;
    memo.dialog = ui.confirmMessage;
    if (ui.focus < 0 || ui.focus >= lastFrameWidgets()) return memo;
    memo.key = ui.widgets[static_cast<size_t>(ui.focus)].key;
    for (int i = 0; i < ui.focus; ++i)
        if (ui.widgets[static_cast<size_t>(i)].key == memo.key) ++memo.occurrence;
    return memo;
}

void focusAfterAction(const FocusMemo& memo) {
    // An action that opened a page or a dialog has set the focus itself; leave it alone then.
    if (memo.focus < 0 || ui.focus != memo.focus || ui.confirmMessage != memo.dialog) return;
    if (memo.focus >= kMarkedWidgets) {
        ui.focus = -1;
        return;
    }
    ui.focus = -1;
    ui.focusSearch = FocusSearch{true, memo.key, memo.occurrence, 0};
}

bool focusHeld() { return ui.focus >= 0 || ui.focusSearch.pending; }

namespace {

// Set while an action is only tried on a copy, or runs after the player answered every question about it:
// nothing it runs asks (a trial must never open a dialog).
bool quiet = false;
// Set while an action runs after the player accepted another question about it (the deadline): only the
// long-action question is not asked again on the way; the fatal ones still are.
bool longAnswered = false;

struct Raised {
    bool& flag;
    bool before;
    explicit Raised(bool& f) : flag(f), before(f) { flag = true; }
    ~Raised() { flag = before; }
};

ActionTrial quietTrial(const Action& action) {
    Raised trial(quiet);
    return tryAction(action);
}

Action answeredWith(bool& flag, Action action) {
    return [&flag, action = std::move(action)] {
        Raised answered(flag);
        if (action) action();
    };
}

constexpr int kLongActionMinutes = 180;

bool asksBeforeLong() { return settings.askBeforeLong && !quiet && !longAnswered; }

// The question before `trial`'s action: a fatal one, or, when the player asked for it in the settings, the
// one about a long or costly action; nullptr when it runs at once.
const char* questionBefore(const ActionTrial& trial, bool longToo) {
    const bool ends = trial.ending != game.ending && (trial.ending == kHungerEnding || trial.ending == kSanityEnding);
    if (ends && trial.ending == kHungerEnding) return N_("Голод и истощение закончат партию. Всё равно продолжить?");
    if (ends) return N_("Рассудок иссякнет, и партия закончится. Всё равно продолжить?");
    if (!longToo) return nullptr;
    if (trial.minutes >= kLongActionMinutes) return N_("Действие займёт три часа или больше. Продолжить?");
    if (trial.cashSpent > 0 && 2 * int64_t(trial.cashSpent) > int64_t(game.cash))
        return N_("Действие потратит больше половины денег. Продолжить?");
    return nullptr;
}

}  // namespace

void runAskingFirst(const Action& action) {
    if (!action) return;
    // Off, the rows run as they always did (a fatal wait still asks inside, through runUnlessFatal).
    const char* question = asksBeforeLong() ? questionBefore(quietTrial(action), true) : nullptr;
    if (question)
        confirmAction(question, answeredWith(quiet, action));
    else
        action();
}

void addTimedItem(Text label, Text subtitle, int minutes, Action action, int (*deadlineNow)(), std::string id) {
    subtitle = Text::joined("%s    /    %s", {subtitle, _("до %s", dateText(std::min(game.minute + minutes, kExamMinute)))});
    Action run = [minutes, deadlineNow, action = std::move(action)] {
        const int d = deadlineNow();
        if (game.minute >= d || d >= game.minute + minutes) {
            runAskingFirst(action);
        } else {
            confirmAction(N_("Действие закончится после срока. Продолжить?"), answeredWith(longAnswered, action));
        }
    };
    addItem(std::move(label), std::move(subtitle), std::move(run), kCream, std::move(id));
}

void runUnlessFatal(const Action& action) {
    if (!action) return;
    if (quiet) {  // a trial asks nothing: the outer one sees what the action itself does
        action();
        return;
    }
    const bool fatalOnly = !asksBeforeLong();
    const char* question = questionBefore(quietTrial(action), !fatalOnly);
    if (question == nullptr)
        action();
    else if (fatalOnly)
        confirmAction(question, action);
    else
        confirmAction(question, answeredWith(quiet, action));
}

bool energyLow(double energy) { return energy < kLowEnergy; }
bool fullLow(double full) { return full < kLowFull; }
bool moodLow(double mood) { return mood < kLowMood; }

Text lowNeedWarning(const NeedLevels& before, const NeedLevels& after) {
    struct Crossing {
        bool crossed;
        const char* alone;  // the whole toast when it is the only one
        const char* short_;  // its part when several crossed at once
    };
    const Crossing crossings[3] = {
        {!moodLow(before.mood) && moodLow(after.mood),
         N_("Рассудок ниже 25   /   пора отвлечься: прогулка, снег или игра"), N_("рассудок ниже 25")},
        {!fullLow(before.full) && fullLow(after.full),
         N_("Сытость ниже 20   /   всё отнимает в полтора раза больше сил. Пора поесть"), N_("сытость ниже 20")},
        {!energyLow(before.energy) && energyLow(after.energy),
         N_("Энергия ниже 20   /   ещё немного, и студент уснёт за столом. Пора поспать"), N_("энергия ниже 20")},
    };
    std::vector<Text> parts;
    const char* only = nullptr;
    for (const Crossing& c : crossings) {
        if (!c.crossed) continue;
        only = c.alone;
        parts.push_back(_(c.short_));
    }
    if (parts.empty()) return Text();
    if (parts.size() == 1) return _(only);
    return _("Осторожно   /   %s. Поешь, поспи, отдохни", joinTexts(parts, ", "));
}

Text effectNote(const NeedLevels& before, const NeedLevels& after) {
    // The meters show whole numbers of 0..100, so the changes are of those: "Знания +20", "Энергия −3" (the
    // game's minus sign); a need that did not change is left out.
    const auto shown = [](double level) { return int(std::clamp(level, 0.0, 100.0)); };
    std::vector<Text> changes;
    const auto change = [&changes](const char* need, int by) {
        if (by != 0) changes.push_back(_(need, (by > 0 ? "+" : "−") + std::to_string(by > 0 ? by : -by)));
    };
    change(N_("Знания %s"), after.knowledge - before.knowledge);
    change(N_("Сытость %s"), shown(after.full) - shown(before.full));
    change(N_("Энергия %s"), shown(after.energy) - shown(before.energy));
    change(N_("Рассудок %s"), shown(after.mood) - shown(before.mood));
    return joinTexts(changes, "   /   ", "   /   ");
}

NeedLevels withoutDrift(NeedLevels levels, const TimeDrift& drift) {
    levels.energy += drift.energy;
    levels.full += drift.full;
    levels.mood += drift.mood;
    levels.caffeine += drift.caffeine;
    return levels;
}
}  // namespace korvalis
