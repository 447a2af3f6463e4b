// Korvalis: the window-free half of the toolkit.
//
// A page is a function that appends rows; drawing them is a separate step (toolkit.h). Everything here
// works without a window, so the self-check and the play-through can build a page's rows and run a row's
// action exactly as a click would. The interaction state (focus, pending action, the confirmation and the
// toast) lives here too, because rules open confirmations and toasts through the hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvalis {

struct Rgba {
    uint8_t r, g, b, a;
    constexpr bool operator==(const Rgba&) const = default;
};

// The palette.
constexpr Rgba kInk{18, 22, 44, 255};
constexpr Rgba kNavy{32, 38, 66, 255};
constexpr Rgba kMist{175, 186, 218, 255};
constexpr Rgba kCream{251, 245, 230, 255};
constexpr Rgba kAmber{255, 192, 105, 255};
constexpr Rgba kTeal{107, 226, 199, 255};
constexpr Rgba kLavender{181, 166, 255, 255};
constexpr Rgba kCoral{255, 142, 146, 255};
constexpr Rgba kBrown{91, 48, 30, 255};
constexpr Rgba kBlue{36, 119, 178, 255};
constexpr Rgba kGreen{21, 99, 77, 255};
constexpr Rgba kSlate{41, 56, 81, 255};

// The room's own colours, which the computer screen, the letter and the chat reuse.
constexpr Rgba kPlum{50, 32, 55, 255};
constexpr Rgba kUmber{63, 36, 39, 255};
constexpr Rgba kPaper{255, 239, 201, 255};
constexpr Rgba kOrange{255, 191, 91, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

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
