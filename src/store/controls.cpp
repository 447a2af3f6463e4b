// Korvalis: the controls' names, defaults and the names of keys and buttons.
#include "store/controls.h"

#include "store/text.h"

namespace korvalis {

// Converts key chords and gamepad buttons between codes, settings names and the captions shown for
// them, and holds the default binding of each control. The settings names go both ways: plainName
// and plainKey translate a bare key, and the chord functions add or strip the Shift prefix around
// them. Captions go one way, from code to text. Unknown input gives an empty string, a dash or
// nullopt rather than an error. Rows here must stay in the order of the Control values, because
// controlInfo uses the value as an index.
const std::array<ControlInfo, kControlCount> kControlInfo = {{
    {Control::Select, {kKeyEnter}, PadButton::A},
    {Control::Back, {kKeyEscape}, PadButton::B},
    {Control::Next, {kKeyTab}, PadButton::None},
    {Control::Previous, {kKeyTab, true}, PadButton::None},
    {Control::Up, {kKeyUp}, PadButton::Up},
    {Control::Down, {kKeyDown}, PadButton::Down},
    {Control::Left, {kKeyLeft}, PadButton::Left},
    {Control::Right, {kKeyRight}, PadButton::Right},
    {Control::FullScreen, {kKeyF1 + 10}, PadButton::None},
    {Control::Narration, {kKeyF1 + 1}, PadButton::None},
    {Control::Repeat, {kKeyF1 + 3}, PadButton::None},
    {Control::Status, {kKeyF1 + 7}, PadButton::None},
    {Control::WholePage, {kKeyF1 + 8}, PadButton::None},
}};

namespace {

// One row serves both directions, so a name must be unique in the table: plainKey returns the
// first row that matches.
struct KeyName {
    int key;
    const char* name;     // in settings.txt
    const char* capName;  // as the keyboard prints it; nullptr: the name in capitals
};

// The keys outside the letters, digits and F-keys.
constexpr KeyName kKeyNames[] = {
    {kKeySpace, "space", N_("Пробел")},
    {39, "apostrophe", "'"},
    {44, "comma", ","},
    {45, "minus", "-"},
    {46, "period", "."},
    {47, "slash", "/"},
    {59, "semicolon", ";"},
    {61, "equal", "="},
    {91, "left_bracket", "["},
    {92, "backslash", "\\"},
    {93, "right_bracket", "]"},
    {96, "grave", "`"},
    {kKeyEscape, "escape", "Esc"},
    {kKeyEnter, "enter", "Enter"},
    {kKeyTab, "tab", "Tab"},
    {kKeyBackspace, "backspace", "Backspace"},
    {260, "insert", "Insert"},
    {261, "delete", "Delete"},
    {kKeyRight, "right", N_("Вправо")},
    {kKeyLeft, "left", N_("Влево")},
    {kKeyDown, "down", N_("Вниз")},
    {kKeyUp, "up", N_("Вверх")},
    {266, "page_up", "Page Up"},
    {267, "page_down", "Page Down"},
    {268, "home", "Home"},
    {269, "end", "End"},
    {284, "pause", "Pause"},
    {330, "keypad_decimal", "Num ."},
    {331, "keypad_divide", "Num /"},
    {332, "keypad_multiply", "Num *"},
    {333, "keypad_subtract", "Num -"},
    {334, "keypad_add", "Num +"},
    {336, "keypad_equal", "Num ="},
};

// Each range is contiguous, so a name comes from the distance to its first key: kKeyF1 + 10 gives
// 10 + 1, "f11".
constexpr int kKeyA = 65, kKeyZ = 90, kKey0 = 48, kKey9 = 57, kKeyF12 = kKeyF1 + 11, kKeypad0 = 320, kKeypad9 = 329;

// The name of the key alone, without Shift: "a", "7", "f11", "keypad_3", "space".
std::string plainName(int key) {
    if (key >= kKeyA && key <= kKeyZ) return std::string(1, char('a' + (key - kKeyA)));
    if (key >= kKey0 && key <= kKey9) return std::string(1, char('0' + (key - kKey0)));
    if (key >= kKeyF1 && key <= kKeyF12) return "f" + std::to_string(key - kKeyF1 + 1);
    if (key >= kKeypad0 && key <= kKeypad9) return "keypad_" + std::to_string(key - kKeypad0);
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    // Empty means the key has no name; keyChordName and keyMayBeChosen both test for it.
    return "";
}

// The reverse of plainName, exact and case-sensitive: "a" gives 65, while "A" and "f01" give
// nullopt.
std::optional<int> plainKey(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return kKeyA + (name[0] - 'a');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return kKey0 + (name[0] - '0');
    // Comparing with plainName's own output keeps the two directions in step and leaves no digits
    // to parse or range-check.
    for (int key = kKeyF1; key <= kKeyF12; ++key)
        if (name == plainName(key)) return key;
    for (int key = kKeypad0; key <= kKeypad9; ++key)
        if (name == plainName(key)) return key;
    for (const KeyName& k : kKeyNames)
        if (name == k.name) return k.key;
    return std::nullopt;
}

struct ButtonName {
    PadButton button;
    const char* name;
    const char* capName;
};
// PadButton::None has no row, so each lookup below reaches its fallback for it.
constexpr ButtonName kButtonNames[] = {
    {PadButton::A, "a", "A"},          {PadButton::B, "b", "B"},
    {PadButton::X, "x", "X"},          {PadButton::Y, "y", "Y"},
    {PadButton::LB, "lb", "LB"},       {PadButton::RB, "rb", "RB"},
    {PadButton::Back, "back", "Back"}, {PadButton::Start, "start", "Start"},
    {PadButton::Up, "up", N_("Крестовина вверх")},     {PadButton::Down, "down", N_("Крестовина вниз")},
    {PadButton::Left, "left", N_("Крестовина влево")}, {PadButton::Right, "right", N_("Крестовина вправо")},
};

constexpr std::string_view kShift = "shift+";

}  // namespace

// A value outside the table gets row 0, Select, so the returned reference is valid for any
// argument.
const ControlInfo& controlInfo(Control control) {
    const int index = static_cast<int>(control);
    return kControlInfo[static_cast<size_t>(index >= 0 && index < kControlCount ? index : 0)];
}

// A nameless key gives an empty string even with Shift held, never a bare "shift+".
std::string keyChordName(const KeyChord& chord) {
    const std::string name = plainName(chord.key);
    if (name.empty()) return "";
    return chord.shift ? std::string(kShift) + name : name;
}

std::optional<KeyChord> keyChordFromName(std::string_view name) {
    KeyChord chord;
    // The prefix is removed once: "shift+tab" leaves "tab", while "shift+" alone or
    // "shift+shift+a" leaves something plainKey does not know, and the result is nullopt.
    if (name.substr(0, kShift.size()) == kShift) {
        chord.shift = true;
        name.remove_prefix(kShift.size());
    }
    const std::optional<int> key = plainKey(name);
    if (!key) return std::nullopt;
    chord.key = *key;
    return chord;
}

// Follows the same ranges as plainName, so a new range must be added to both. Key 67 with Shift
// gives "Shift+C"; table captions come back as stored, without translation here.
std::string keyCapName(const KeyChord& chord) {
    std::string cap;
    const int key = chord.key;
    if (key >= kKeyA && key <= kKeyZ) cap = std::string(1, char('A' + (key - kKeyA)));
    else if (key >= kKey0 && key <= kKey9) cap = std::string(1, char('0' + (key - kKey0)));
    else if (key >= kKeyF1 && key <= kKeyF12) cap = "F" + std::to_string(key - kKeyF1 + 1);
    else if (key >= kKeypad0 && key <= kKeypad9) cap = "Num " + std::to_string(key - kKeypad0);
    else
        for (const KeyName& k : kKeyNames)
            if (k.key == key) cap = k.capName;
    if (cap.empty()) return "";
    return chord.shift ? "Shift+" + cap : cap;
}

// A key must have a settings name, or a binding to it could not be written by name and read back.
// The modifier range is refused separately, since Shift is held as a flag of the chord.
bool keyMayBeChosen(int key) { return !(key >= kKeyLeftShift && key <= kKeyLastModifier) && !plainName(key).empty(); }

// The view points at a string literal, so it stays valid after the call.
std::string_view padButtonName(PadButton button) {
    for (const ButtonName& b : kButtonNames)
        if (b.button == button) return b.name;
    return "";
}

// An empty name gives nullopt, not PadButton::None, so padButtonName's result for None does not
// convert back.
std::optional<PadButton> padButtonFromName(std::string_view name) {
    for (const ButtonName& b : kButtonNames)
        if (name == b.name) return b.button;
    return std::nullopt;
}

std::string padButtonCapName(PadButton button) {
    for (const ButtonName& b : kButtonNames)
        if (b.button == button) return b.capName;
    // An unbound control still shows a visible mark, unlike the empty settings name.
    return "—";
}

}  // namespace korvalis
