// Korvalis: the toolkit's state and the parts of it that need no window.
#include "pages/model.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "pages/interface.h"
#include "sim/clock.h"
#include "sim/state.h"

namespace korvalis {

InterfaceState ui;

// Until the window replaces it, a steady clock from the first reading: the toast only compares two
// readings of the same clock, so any monotonic source will do.
std::function<double()> uiNow = [] {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
};

void addItem(std::string label, std::string subtitle, Action action, Rgba color) {
    ui.items.push_back(ListItem{std::move(label), std::move(subtitle), std::move(action), color});
}

void addSwitch(std::string label, std::string subtitle, bool on, Action action) {
    addItem(std::move(label), std::move(subtitle), std::move(action), kCream);
    ui.items.back().switchOn = on;
}

int clampScroll(int scroll, int delta, int count) {
    return std::max(0, std::min(scroll - delta, std::max(count - 8, 0)));
}

void confirmAction(std::string message, Action action) {
    ui.confirmMessage = std::move(message);
    ui.confirmHandler = std::move(action);
    ui.focus = -1;
}

void confirmAccept() {
    ui.confirmMessage.clear();
    // The stored action may open a new confirmation and so overwrite confirmHandler while it runs.
    Action handler = ui.confirmHandler;
    if (handler) handler();
    ui.focus = -1;
}

void confirmCancel() {
    ui.confirmMessage.clear();
    ui.focus = -1;
}

void showToast(std::string text) {
    ui.toastMessage = std::move(text);
    ui.toastUntil = uiNow() + 3.6;
}

bool toastVisible() { return uiNow() < ui.toastUntil; }

int tabFocus(int focus, int widgetCount, bool shift) {
    if (widgetCount <= 0) return focus;
    const int step = shift ? widgetCount - 1 : 1;
    return ((focus + step) % widgetCount + widgetCount) % widgetCount;
}

void addTimedItem(std::string label, std::string subtitle, int minutes, Action action, int (*deadlineNow)()) {
    subtitle += "    /    до " + formatDate(std::min(game.minute + minutes, kExamMinute));
    Action run = [minutes, deadlineNow, action = std::move(action)] {
        const int d = deadlineNow();
        if (game.minute >= d || d >= game.minute + minutes) {
            if (action) action();
        } else {
            confirmAction("Действие закончится после срока. Продолжить?", action);
        }
    };
    addItem(std::move(label), std::move(subtitle), std::move(run), kCream);
}

}  // namespace korvalis
