// Korvalis: the window-free half of the toolkit.
//
// A page is a function that appends rows; drawing them is a separate step (toolkit.h). Everything here
// works without a window, so the self-check and the play-through can build a page's rows and run a row's
// action exactly as a click would. The state these work on (focus, pending action, the confirmation, the
// toast, the rows) is part of the interface's record, pages/interface.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pages/gamepad.h"
#include "pages/palette.h"
#include "store/controls.h"
#include "store/text.h"

namespace korvalis {

using Action = std::function<void()>;

struct ListItem {
    std::string label;
    Text subtitle;  // put into the language as it is drawn
    Action action;  // empty: information only
    Rgba color;
    std::optional<bool> switchOn = std::nullopt;  // a settings switch: the state its knob shows
    // A badge of the collection: earned (a filled dot with a check) or not yet (an empty ring), so the
    // two differ by shape and not by the title's colour alone.
    std::optional<bool> earned = std::nullopt;
    bool warning = false;  // a risk or a guard (coral); a sheet draws its label in warning red
    // A level row (a volume): the bar shows `level`, 0..100 in steps of kLevelStep, and `setLevel` changes
    // it (Left/Right while the row has the focus, a click on the bar); the row's action steps it up.
    std::optional<int> level = std::nullopt;
    std::function<void(int)> setLevel = nullptr;
    // What the row is, whatever it says (ImGui's "##id"): the focus finds the row again by it after an
    // action changed the label; empty, the label is the id.
    std::string id = {};
    // The label as a value, put into the language as it is drawn (`rowLabel`); `label` is its Russian, what
    // the rules, the tests and the focus know the row by. Empty: `label` as it stands.
    Text shownLabel = {};
};

// What a row's label shows: its value, else its label looked up whole.
Text rowLabel(const ListItem& item);

constexpr int kLevelStep = 10;

// The keys, mouse buttons and gamepad of one frame, latched once before any widget (readFrameInput in
// toolkit.h reads them from raylib; tests hand in their own). Nothing else reads the keyboard or the
// gamepad for the pages.
struct UiInput {
    bool tab = false, shift = false;
    bool enter = false;  // Enter or the keypad's Enter
    bool escape = false;
    bool up = false, down = false, left = false, right = false;
    bool leftClick = false, rightClick = false;
    float wheel = 0;
    float mouseDX = 0, mouseDY = 0;
    bool anyKey = false;  // some key went down in this frame (the prompts show keys again)
    KeyChord newKey;      // the last key that went down, whatever control it is on (the keys page takes it)
    PadState padHeld;     // what the gamepad holds, each button where it is (the keys page takes a new one)
    // The frame's press came from a finger on a touch screen: how far around it, in canvas units, a widget
    // still takes it (the finger covers more than the point it lands on); 0 for a mouse.
    float fingerReach = 0;
    PadInput pad;         // latchPad's answer for this frame, the buttons in their controls' places
};

// What the toolkit remembers of one interactive widget of a frame: a key made from its id (so the focus
// and the gamepad's main action find the same widget again, whatever it says now), one made from what it
// shows (the tests and a listening player find it by that), its centre and its size (for the arrows).
struct WidgetMark {
    uint32_t key = 0;
    uint32_t labelKey = 0;
    float x = 0, y = 0;  // centre
    float w = 0, h = 0;
};

// A focusable widget's rectangle: top-left corner and size, canvas units.
struct WidgetBox {
    float x = 0, y = 0, w = 0, h = 0;
};
enum class Direction { Up, Down, Left, Right };
constexpr int kMarkedWidgets = 96;  // more widgets than this are still numbered, only not remembered

// The guard against a list that changes under a still pointer: a row that arrives under the pointer
// because the rows changed (one vanished, another page opened) while the pointer did not move takes no
// click, and does not light up, until the pointer moves. Scrolling is no change of the rows, and the
// keyboard is never held back.
struct RowPointer {
    uint64_t rows = 0, rowsLastFrame = 0;  // a fingerprint of the list's labels; 0 while no list is drawn
    bool listDrawn = false;                // a list was drawn this frame
    uint32_t under = 0, underLastFrame = 0;  // key of the action row under the pointer, 0 none
    float x = -1e9f, y = -1e9f;            // the pointer when the last list was drawn
    bool changed = false;                  // this frame's rows differ from the last frame's
    bool still = false;                    // the pointer has not moved since then
    bool held = false;                     // no click for rows until the pointer moves
};
// Called once a frame with the list's rows, before they are drawn.
void noteListRows(const std::vector<ListItem>& rows);
// For the action row with this label under the pointer: whether it may light up and take the click.
bool rowTakesPointer(std::string_view label);
// A pointer put on its target by a script (the play-through) has moved there, whatever the mouse did.
void pointerPlaced();

// The list's rows among this frame's widgets: the action rows in view took the widget numbers first ..
// first + count - 1, which are the rows row[0 .. count - 1] of the list; `above` and `below` are the nearest
// action rows out of view on either side (-1 none). The computer screen fills it as it draws the list.
struct ListWidgets {
    int first = 0, count = 0;
    std::array<int, 8> row{};
    int above = -1, below = -1;
};
// The list row the focus is on in the last frame, -1 when it is on no row.
int focusedListRow();

// After an action the focus looks for the widget it was on: the same id, the same how-many-th of that
// id. Until that widget is drawn in the next frame no widget has the focus; if it is not drawn at all
// the focus stays cleared.
struct FocusSearch {
    bool pending = false;
    uint32_t key = 0;
    int occurrence = 0;  // 0: the first widget with this id
    int seen = 0;        // widgets with this id drawn so far in this frame
};

// The rows of a list. `id` is what the row is whatever it says (ListItem::id): the builders give one to
// every row the player can press, so that the focus finds it again by that after an action; empty, the
// label stands for it.
void addItem(Text label, Text subtitle, Action action, Rgba color, std::string id = {});
// A warning row: a risky choice, or a guard that sends the player elsewhere first. Coral.
void addWarning(Text label, Text subtitle, Action action, std::string id = {});
// A row with a switch showing `on`; the action flips what it shows.
void addSwitch(Text label, Text subtitle, bool on, Action action, std::string id = {});
// A row with a bar for `level` (0..100): Enter or a click beside the bar steps it up by kLevelStep, and at
// 100 leaves it there (never round to 0); Left/Right and a click on the bar go through `setLevel`
// (levelInput, levelAtPoint).
void addLevel(Text label, Text subtitle, int level, std::function<void(int)> setLevel, std::string id = {});
// The action the arrows ask of a level row: one step down (Left) or up (Right), held within 0..100;
// empty when neither arrow was pressed or the level would not change.
Action levelInput(const ListItem& item, bool left, bool right);
// The level a click at canvas x picks on a bar from barX to barX + barWidth: the nearest step, 0..100.
int levelAtPoint(float x, int barX, int barWidth);
// The player's text size (settings.txt's text_size): a length of the 100 % layout, in pixels, at the chosen
// size, rounded to the nearest pixel. Texts, rows and the panels that hold them grow by it.
int textPx(int px);
// The smallest text there is: 14 px at 100 %; at a larger text size 17.5 px grown (35 px at 200 %, whose
// capitals stand 18 px tall), so that the smallest texts grow a little more than the others.
int smallestTextPx();
// A list at the chosen text size: its rows stand listRowPitch() apart from y 122, and as many are shown as
// fit where eight of 62 px do at 100 % (8, 6, 5 and 4 rows at 100, 125, 150 and 200 %).
int listRowPitch();
int listRowsShown();
int listRowGap();  // between one row and the next: listRowPitch() less a row's 57 px grown
// The text size a touch screen starts with: the smallest whose list rows (57 px at 100 %) are a finger's
// 44 CSS px tall where a canvas unit is `cssPerUnit` CSS px; the largest when none is.
int textSizeForFinger(double cssPerUnit);
// max(0, min(scroll - delta, max(count - listRowsShown(), 0))); at a larger text size the list drawn last
// tells how far its rows of their own heights scroll (ui.listScrollLimit).
int clampScroll(int scroll, int delta, int count);
void confirmAction(Text message, Action action);
// The toast: a new one replaces the current one at once, and any follow-up with it. It stays 3.6 s of the
// frame's clock (ui.now).
void showToast(Text text);
// A second toast for the same news, shown for 3.6 s once the current one's time is up.
void followToast(Text text);
void clearToast();  // no toast and no follow-up
bool toastVisible();  // the current toast (not its follow-up) is still shown
// What the toast line shows now: the toast, its follow-up, or nothing; put into the language as it is drawn.
const Text& toastShown();
// Tab and Shift+Tab over the previous frame's widgets: Tab from no focus goes to the first, Shift+Tab from
// no focus to the last.
int tabFocus(int focus, int widgetCount, bool shift);

// The key of a widget's id or label (FNV-1a); two widgets with the same id share it.
uint32_t widgetKey(std::string_view idOrLabel);
// Numbers the next interactive widget of this frame and remembers its id, its label and its centre (an
// empty id: the label is the id); a widget that is being searched for after an action takes the focus
// here. Returns the widget's number.
int takeWidget(std::string_view label, float x, float y, float w, float h, std::string_view id = {});
// A row's id: its own, else its label.
inline std::string_view rowId(const ListItem& item) { return item.id.empty() ? item.label : item.id; }
// The window-free half of the frame's input step: Tab and Shift+Tab (inside the dialog while one is open),
// the arrows on pages that ask for them, a moving mouse clearing the focus, clicks and Enter latched, the
// counters reset.
void beginWidgetFrame(const UiInput& input);
// The pointer of a finger's tap (`input`'s fingerReach above 0) that hits none of the last frame's widgets
// moved onto the nearest one within reach (the dialog's own while one is open); beginWidgetFrame does it.
void fingerOnWidget(const UiInput& input);
// After drawing: the widget count and the dialog's numbers for the next frame's Tab; a focus that was
// searched for and not found stays cleared.
void endWidgetFrame();
// Where an arrow key leads from widget `from` among `boxes` (the focusable widgets of a frame): to the
// nearest widget whose centre lies that way, a step across the arrow's axis counting twice a step along
// it. A widget lies that way when its centre is ahead along the axis and it is at most twice as far to the
// side; to the side is measured from one widget's centre to the other's edge, whichever is nearer, so a
// wide widget straight above is straight above. -1 when none lies that way (or `from` is no widget); ties
// go to the widget drawn first. Any page can call it with its widgets' rectangles.
int directionalFocus(std::span<const WidgetBox> boxes, int from, Direction direction);
// The focus is on the n-th widget of the previous frame in reading order (lines from the top, left to
// right in a line); `step` +1 is the next one, -1 the one before, from no focus the first or the last.
int readingOrderFocus(int focus, int widgetCount, int step);

// Around an action: where the focus was, and after it, the search for the same widget, unless the action
// moved the focus itself (a page change, a dialog opened or answered).
struct FocusMemo {
    int focus = -1;
    uint32_t key = 0;
    int occurrence = 0;
    Text dialog;
};
FocusMemo focusBeforeAction();
void focusAfterAction(const FocusMemo& memo);
// True while a widget has the focus or is being searched for (a page's own Enter must not act then).
bool focusHeld();
// The dialog's two answers: "Подтвердить" runs a copy of the stored action; "Отмена" (and Esc or the right
// button) only closes, and the focus goes back to the widget that had it when the dialog opened.
void confirmAccept();
void confirmCancel();

// A row that takes time: the subtitle gains "    /    до " + the end time, and when the click comes, an
// action that would run past `deadlineNow()` asks "Действие закончится после срока. Продолжить?" first.
// The pages pass the coursework's deadline (timed in pages/rows.h).
void addTimedItem(Text label, Text subtitle, int minutes, Action action, int (*deadlineNow)(), std::string id = {});

// A wait or a sleep that would end the playthrough by hunger or sanity asks first; so does one of three
// hours or more, or of more than half the cash, when the player asked for that in the settings
// (runAskingFirst); otherwise it runs.
void runUnlessFatal(const Action& action);
// An action that, with "ask before long actions" on, takes three hours or more or spends more than half the
// cash asks first with the same dialog as the fatal questions; otherwise (and always with the setting off)
// it runs at once. The timed rows go through it.
void runAskingFirst(const Action& action);

struct NeedLevels;
struct TimeDrift;
// The toast's warning when satiety or energy fell below 20 or sanity below 25 during an action (each need
// once per crossing); empty when none did.
Text lowNeedWarning(const NeedLevels& before, const NeedLevels& after);
// What an action did, for the end of the time toast: the change of the knowledge meter, satiety, energy
// and sanity ("   /   Знания +3   /   Рассудок −2"), each as its meter shows it; a figure that did not
// change is left out, and the note is empty when none changed. `before` is where the minutes alone would
// have left the needs (`withoutDrift`), so hunger and the like over the action's time are not its effect.
Text effectNote(const NeedLevels& before, const NeedLevels& after);
// The levels `before` an action moved on by what its minutes did by themselves.
NeedLevels withoutDrift(NeedLevels before, const TimeDrift& drift);
// A need is below its danger line (the meter shows it in coral).
bool energyLow(double energy);
bool fullLow(double full);
bool moodLow(double mood);

}  // namespace korvalis
