// Korvalis: the controls' keys and buttons, and the keys page.
#include "pages/keys.h"

#include <string>

#include "pages/interface.h"
#include "pages/model.h"
#include "pages/rows.h"
#include "store/settings.h"
#include "store/text.h"

namespace korvalis {

namespace {

// Index of a control in settings.keys, settings.padButtons and the waiting presses. Control::Count
// means "no control" here, so callers rule it out before indexing.
size_t at(Control control) { return static_cast<size_t>(control); }

// The controls as the keys page lists them, with their names.
struct ControlRow {
    Control control;
    const char* name;
};
// The order here is the order of the rows on the page. The assert below compares only the number
// of rows, so a new control needs its own row: without one it cannot be rebound here and
// controlName returns an empty string for it.
constexpr ControlRow kControlRows[] = {
    {Control::Select, N_("Выбрать")},
    {Control::Back, N_("Назад")},
    {Control::Next, N_("Следующий")},
    {Control::Previous, N_("Предыдущий")},
    {Control::Up, N_("Стрелка вверх")},
    {Control::Down, N_("Стрелка вниз")},
    {Control::Left, N_("Стрелка влево")},
    {Control::Right, N_("Стрелка вправо")},
    {Control::FullScreen, N_("Полный экран")},
    {Control::Narration, N_("Озвучивание")},
    {Control::Repeat, N_("Повторить сказанное")},
    {Control::Status, N_("Состояние вслух")},
    {Control::WholePage, N_("Вся страница вслух")},
};
static_assert(std::size(kControlRows) == size_t(kControlCount), "every control has its row");

// None and Count fall through to false, so a missing button never reads as pressed.
bool held(const PadState& pad, PadButton button) {
    switch (button) {
        case PadButton::A: return pad.a;
        case PadButton::B: return pad.b;
        case PadButton::X: return pad.x;
        case PadButton::Y: return pad.y;
        case PadButton::LB: return pad.lb;
        case PadButton::RB: return pad.rb;
        case PadButton::Back: return pad.back;
        case PadButton::Start: return pad.start;
        case PadButton::Up: return pad.up;
        case PadButton::Down: return pad.down;
        case PadButton::Left: return pad.left;
        case PadButton::Right: return pad.right;
        default: return false;
    }
}

// Whether some control has the button now (so it does not keep its own use).
bool buttonTaken(PadButton button) {
    for (int c = 0; c < kControlCount; ++c)
        if (hasPadButton(Control(c)) && boundButton(settings, Control(c)) == button) return true;
    return false;
}

// The player's choice is kept as "the default" when it is the default, so settings.txt keeps no line.
void setKey(Control control, const KeyChord& chord) {
    settings.keys[at(control)] = chord == controlInfo(control).key ? KeyChord{} : chord;
}
// None stands for "the default" in the stored settings, so it cannot also mean that a control has
// no button.
void setButton(Control control, PadButton button) {
    settings.padButtons[at(control)] = button == controlInfo(control).button ? PadButton::None : button;
}

// The control another control's key or button already is, Control::Count for none.
Control keyOwner(Control control, const KeyChord& chord) {
    // The control itself is skipped, so choosing the key it already has finds no owner and raises
    // no question.
    for (int c = 0; c < kControlCount; ++c)
        if (Control(c) != control && boundKey(settings, Control(c)) == chord) return Control(c);
    return Control::Count;
}
Control buttonOwner(Control control, PadButton button) {
    for (int c = 0; c < kControlCount; ++c)
        if (Control(c) != control && hasPadButton(Control(c)) && boundButton(settings, Control(c)) == button)
            return Control(c);
    return Control::Count;
}

}  // namespace

// Keypad Enter counts as Enter. The exact chord wins; only if nobody has it is Shift dropped. With
// Tab on Next and Shift+Tab on Previous, Shift+Tab finds Previous in the first pass; if no control
// had Shift+Tab, the second pass would give Next. A plain key never matches a binding that needs
// Shift.
Control controlOfKey(const KeyChord& pressed) {
    const KeyChord key{pressed.key == kKeyKeypadEnter ? kKeyEnter : pressed.key, pressed.shift};
    for (int c = 0; c < kControlCount; ++c)
        if (boundKey(settings, Control(c)) == key) return Control(c);
    if (key.shift)
        for (int c = 0; c < kControlCount; ++c)
            if (boundKey(settings, Control(c)) == KeyChord{key.key, false}) return Control(c);
    return Control::Count;
}

void noteKey(WindowPresses& presses, const KeyChord& pressed) {
    const Control control = controlOfKey(pressed);
    if (control != Control::Count) notePress(presses.controls[at(control)]);
    // Kept even when no control has the key, since the keys page must see keys that are still
    // free. A later press overwrites an earlier one not yet taken.
    presses.lastKey = pressed;
}

void takeKeyPresses(WindowPresses& presses, UiInput& input) {
    const auto take = [&presses](Control control) { return takePress(presses.controls[at(control)]); };
    // A Next and a Previous waiting together go one after the other, Next first.
    input.tab = take(Control::Next);
    // Previous reaches the widgets as Tab with Shift, so both flags are set together. It is taken
    // only when no Next was, and otherwise stays waiting for a later call.
    if (!input.tab) input.shift = input.tab = take(Control::Previous);
    input.enter = take(Control::Select);
    input.escape = take(Control::Back);
    input.up = take(Control::Up);
    input.down = take(Control::Down);
    input.left = take(Control::Left);
    input.right = take(Control::Right);
    input.newKey = presses.lastKey;
    presses.lastKey = KeyChord{};
}

// Every line reads the untouched `pad`, not `out`, which is what makes swaps work: with Select on
// B and Back on A, holding B gives out.a alone. The sticks, triggers and connection pass through
// the copy. Buttons from X on keep their own use only while no control has them: with Select on X,
// pressing X sets out.a and leaves out.x false.
PadState boundPad(const PadState& pad) {
    PadState out = pad;
    out.a = held(pad, boundButton(settings, Control::Select));
    out.b = held(pad, boundButton(settings, Control::Back));
    out.up = held(pad, boundButton(settings, Control::Up));
    out.down = held(pad, boundButton(settings, Control::Down));
    out.left = held(pad, boundButton(settings, Control::Left));
    out.right = held(pad, boundButton(settings, Control::Right));
    out.x = pad.x && !buttonTaken(PadButton::X);
    out.y = pad.y && !buttonTaken(PadButton::Y);
    out.lb = pad.lb && !buttonTaken(PadButton::LB);
    out.rb = pad.rb && !buttonTaken(PadButton::RB);
    out.back = pad.back && !buttonTaken(PadButton::Back);
    out.start = pad.start && !buttonTaken(PadButton::Start);
    return out;
}

// Both states must be connected, so buttons already held when a gamepad appears are not taken as a
// choice. If several go down at once, the lowest in the enum wins.
PadButton newButton(const PadState& pad, const PadState& before) {
    if (!pad.connected || !before.connected) return PadButton::None;
    for (int b = 1; b < int(PadButton::Count); ++b)
        if (held(pad, PadButton(b)) && !held(before, PadButton(b))) return PadButton(b);
    return PadButton::None;
}

void bindKey(Control control, const KeyChord& chord) {
    const Control owner = keyOwner(control, chord);
    // The owner receives this control's present key before that key is overwritten below; the
    // other order would hand it the new chord. With Up on W and Down on S, giving S to Up leaves
    // Down on W.
    if (owner != Control::Count) setKey(owner, boundKey(settings, control));
    setKey(control, chord);
}

void bindButton(Control control, PadButton button) {
    if (!hasPadButton(control)) return;
    const Control owner = buttonOwner(control, button);
    if (owner != Control::Count) setButton(owner, boundButton(settings, control));
    setButton(control, button);
}

void restoreDefaultKeys() {
    // Empty entries mean the defaults, so clearing both arrays is enough.
    settings.keys = {};
    settings.padButtons = {};
    ui.keys.waiting = -1;
}

Action followKeysPage(UiInput& input) {
    KeysView& view = ui.keys;
    const PadButton button = newButton(input.padHeld, view.padLast);
    // Updated even when nothing waits. The button that chose the row is then already known as held
    // in the next frame and is not mistaken for the new binding.
    view.padLast = input.padHeld;
    if (view.waiting < 0) return nullptr;
    if (ui.pages.page != Page::Keys || !ui.confirmMessage.empty()) {
        view.waiting = -1;
        return nullptr;
    }
    const Control control = Control(view.waiting);
    const bool key = input.newKey.key != 0 && keyMayBeChosen(input.newKey.key);
    const bool pad = button != PadButton::None && hasPadButton(control);
    const bool click = input.leftClick || input.rightClick;
    // While it waits, nothing else of the keys or the gamepad acts: Esc may be the new key itself.
    const UiInput pointer = input;
    // The input is emptied after `pointer` copied it, so the cancelling click does not also press
    // a row. Wheel, mouse movement and the gamepad's held state are put back.
    input = UiInput{};
    input.wheel = pointer.wheel;
    input.mouseDX = pointer.mouseDX;
    input.mouseDY = pointer.mouseDY;
    input.pad.connected = pointer.pad.connected;
    input.padHeld = pointer.padHeld;
    if (click) {
        view.waiting = -1;
        return nullptr;
    }
    // A key that may not be chosen, or a button for a control that takes none, leaves the page
    // waiting.
    if (!key && !pad) return nullptr;
    view.waiting = -1;
    const KeyChord chord = pointer.newKey;
    // A key wins over a button pressed in the same frame.
    const Control owner = key ? keyOwner(control, chord) : buttonOwner(control, button);
    const Action bind = key ? Action([control, chord] { bindKey(control, chord); })
                            : Action([control, button] { bindButton(control, button); });
    if (owner == Control::Count) return bind;
    const std::string taken = key ? keyCapName(chord) : padButtonCapName(button);
    // Nothing is bound yet: the returned action opens the question, and the swap is handed to it
    // as the action to confirm.
    return [bind, taken, owner] {
        confirmAction(_("«%s» уже у действия «%s». Поменять их местами?", taken, Text(controlName(owner))), bind);
    };
}

std::string keyName(Control control) { return keyCapName(boundKey(settings, control)); }

std::string buttonName(Control control) {
    return hasPadButton(control) ? padButtonCapName(boundButton(settings, control)) : "—";
}

const char* buttonGlyph(Control control) {
    constexpr const char* kGlyphs[] = {"", "A", "B", "X", "Y", "LB", "RB", "Back", "Start", "Up", "Down", "Left", "Right"};
    // The glyphs are indexed by the button's enum value, so their order must follow PadButton; the
    // assert catches only a wrong count.
    static_assert(std::size(kGlyphs) == size_t(PadButton::Count), "a glyph for every button");
    return kGlyphs[static_cast<size_t>(boundButton(settings, control))];
}

const char* controlName(Control control) {
    for (const ControlRow& row : kControlRows)
        if (row.control == control) return row.name;
    return "";
}

void buildKeysRows() {
    for (const ControlRow& row : kControlRows) {
        const int control = static_cast<int>(row.control);
        const Text subtitle =
            ui.keys.waiting == control
                ? (hasPadButton(row.control) ? _("Нажми новую клавишу или кнопку геймпада   /   щелчок — отмена")
                                             : _("Нажми новую клавишу   /   щелчок — отмена"))
                : hasPadButton(row.control) ? _("Клавиша %s   /   геймпад %s", keyName(row.control), buttonName(row.control))
                                            : _("Клавиша %s", keyName(row.control));
        // Choosing a row only marks its control as waiting; followKeysPage picks up the key or
        // button afterwards.
        addItem(row.name, subtitle, [control] { ui.keys.waiting = control; }, kCream);
    }
    addItem(N_("Как было"), N_("Все клавиши и кнопки по умолчанию"), restoreDefaultKeys, kCream);
}

}  // namespace korvalis
