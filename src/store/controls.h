// Korvalis: the controls the player may put on keys and gamepad buttons of their own choice.
//
// Each control (choose, go back, the next and previous widget, the arrows, full screen and the narration's
// keys) has one key and, for the ones the gamepad walks the game with, one button. What the player chose
// is kept in settings.txt (store/settings.h), one key a line, only where it differs from the default:
//
//     key_select space
//     key_back backspace
//     key_previous shift+tab
//     pad_select b
//
// A key is written by its name in kKeyNames ("a", "f2", "enter", "page_down"), with "shift+" in front when
// Shift is held with it. The key codes are GLFW's, which raylib's KEY_ values repeat, so the rules can name
// keys without a window. Plain data, read by the settings file, the keys page and the input latch.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace korvalis {

enum class Control : int {
    Select,      // Enter: presses the focused widget
    Back,        // Esc
    Next,        // Tab: the focus to the next widget
    Previous,    // Shift+Tab
    Up,
    Down,
    Left,
    Right,
    FullScreen,  // F11
    Narration,   // F2: narration on and off
    Repeat,      // F4: the last spoken line again
    Status,      // F8: the needs, date, time and money aloud
    WholePage,   // F9: the whole page aloud
    Count
};
constexpr int kControlCount = static_cast<int>(Control::Count);

// A key, with or without Shift. key 0 is no key: in the settings, "the default".
struct KeyChord {
    int key = 0;
    bool shift = false;
    bool operator==(const KeyChord&) const = default;
};

// GLFW's codes of the keys the game names (raylib's KEY_ values are the same numbers).
constexpr int kKeySpace = 32, kKeyEscape = 256, kKeyEnter = 257, kKeyTab = 258, kKeyBackspace = 259;
constexpr int kKeyRight = 262, kKeyLeft = 263, kKeyDown = 264, kKeyUp = 265;
constexpr int kKeyF1 = 290, kKeyKeypadEnter = 335;
constexpr int kKeyLeftShift = 340, kKeyLastModifier = 348;  // Shift, Ctrl, Alt, Super and Menu: 340..348

// The gamepad's buttons a control may take, by place on the standard layout.
enum class PadButton : int { None, A, B, X, Y, LB, RB, Back, Start, Up, Down, Left, Right, Count };

// Whether the gamepad has a button for this control: choosing, going back and the four directions. The
// gamepad walks the focus by direction, so it has no next and previous; full screen and the narration are
// keys alone.
constexpr bool hasPadButton(Control control) {
    return control == Control::Select || control == Control::Back ||
           (control >= Control::Up && control <= Control::Right);
}

// One control's default key and button (PadButton::None where the gamepad has none).
struct ControlInfo {
    Control control;
    KeyChord key;
    PadButton button;
};
extern const std::array<ControlInfo, kControlCount> kControlInfo;

const ControlInfo& controlInfo(Control control);

// The name of a key in settings.txt ("space", "shift+tab"); empty for a key the game has no name for.
std::string keyChordName(const KeyChord& chord);
// The key a name gives, or nothing when it is no key's name.
std::optional<KeyChord> keyChordFromName(std::string_view name);
// The key's name as it is printed on the keyboard ("Enter", "Shift+Tab", "F2"); a few are Russian words,
// marked for the catalog ("Пробел"), which a text holding the name puts into the player's language when it
// is shown. Empty for a key without a name.
std::string keyCapName(const KeyChord& chord);
// Whether a key may be chosen for a control: it has a name and is no modifier by itself.
bool keyMayBeChosen(int key);

// A button's name in settings.txt ("a", "lb", "up") and on the screen ("A", "LB", "Крестовина вверх", Russian
// as keyCapName's words are).
std::string_view padButtonName(PadButton button);
std::optional<PadButton> padButtonFromName(std::string_view name);
std::string padButtonCapName(PadButton button);

}  // namespace korvalis
