// Korvalis: the window-free half of the toolkit.
//
// A page is a function that appends rows; drawing them is a separate step (toolkit.h). Everything here
// works without a window, so the self-check and the play-through can build a page's rows and run a row's
// action exactly as a click would. The state these work on (focus, pending action, the confirmation, the
// toast, the rows) is part of the interface's record, pages/interface.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pages/palette.h"

namespace korvalis {

using Action = std::function<void()>;

struct ListItem {
    std::string label;
    std::string subtitle;
    Action action;  // empty: information only
    Rgba color;
    std::optional<bool> switchOn = std::nullopt;  // a settings switch: the state its knob shows
};

// Seconds of the toolkit's clock (raylib's GetTime once the window exists; tests may replace it).
extern std::function<double()> uiNow;

void addItem(std::string label, std::string subtitle, Action action, Rgba color);
// A row with a switch showing `on`; the action flips what it shows.
void addSwitch(std::string label, std::string subtitle, bool on, Action action);
int clampScroll(int scroll, int delta, int count);  // max(0, min(scroll - delta, max(count - 8, 0)))
void confirmAction(std::string message, Action action);
void showToast(std::string text);
bool toastVisible();
// Tab and Shift+Tab over the previous frame's widgets; no focus counts as -1.
int tabFocus(int focus, int widgetCount, bool shift);
// The dialog's two answers: "Подтвердить" runs a copy of the stored action; "Отмена" only closes.
void confirmAccept();
void confirmCancel();

// A row that takes time: the subtitle gains "    /    до " + the end time, and when the click comes, an
// action that would run past `deadlineNow()` asks "Действие закончится после срока. Продолжить?" first.
// The pages pass the coursework's deadline (timed in pages/rows.h).
void addTimedItem(std::string label, std::string subtitle, int minutes, Action action, int (*deadlineNow)());

}  // namespace korvalis
