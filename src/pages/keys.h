// Korvalis: the keys and gamepad buttons the controls are on, and the keys page where the player changes them.
//
// A key that goes down is looked up among the controls' keys (`noteKey`): the control with exactly that
// key and Shift, else the one with the key alone, so Shift+Enter still chooses while Shift+Tab goes back a
// widget. A key no control has does nothing. The gamepad's buttons are put in their controls' places
// before the latch sees them (`boundPad`), so A and B swapped swap everything the two do.
//
// On the keys page a row is chosen, then the next key or gamepad button pressed is the control's new one
// (a mouse click instead leaves it as it was). A key another control has asks first whether the two
// should swap. Everything here is window-free: the tests hand in their own keys.
#pragma once

#include <string>

#include "pages/gamepad.h"
#include "pages/model.h"
#include "pages/press_latch.h"
#include "store/controls.h"

namespace korvalis {

// What the keys page keeps while it is open.
struct KeysView {
    int waiting = -1;  // the control whose new key or button is awaited, -1 none
    PadState padLast;  // the gamepad's buttons as the last frame found them, before they were put in place
};

// The control a key is on now, or Control::Count for none. The keypad's Enter is Enter.
Control controlOfKey(const KeyChord& pressed);
// A key went down: its control's latch counts a press, and the key is kept for the keys page.
void noteKey(WindowPresses& presses, const KeyChord& pressed);
// This frame's keys from the counted presses: Tab, Shift+Tab, Enter, Esc and the arrows as the frame's
// input knows them, whichever keys they are on, and the key the keys page may take.
void takeKeyPresses(WindowPresses& presses, UiInput& input);

// The gamepad as the game reads it: each control's button in the place of the button it has by default;
// a button no control has keeps its own use (X, Start, the bumpers).
PadState boundPad(const PadState& held);
// A button that went down since `before`, PadButton::None if none did.
PadButton newButton(const PadState& held, const PadState& before);

// What the keys page does with this frame's input before any widget: while it waits, the key or button
// pressed becomes the control's (or asks to swap), a click gives up waiting, and nothing else of the
// keyboard or gamepad acts. What it returns is the frame's action: the new key kept, or the question.
Action followKeysPage(UiInput& input);
// The control's key or button is this one now; another control that had it takes the old one.
void bindKey(Control control, const KeyChord& chord);
void bindButton(Control control, PadButton button);
// «Как было»: every control on its default key and button.
void restoreDefaultKeys();

// The control's key as the keyboard prints it ("Enter", "Пробел": a word in Russian, for a text to put into
// the player's language), and its gamepad button ("A", "—" for none).
std::string keyName(Control control);
std::string buttonName(Control control);
// The name of the gamepad button's glyph in the prompts ("A", "LB"; ui/toolkit.h draws it).
const char* buttonGlyph(Control control);
// The control's name on the keys page ("Выбрать").
const char* controlName(Control control);

// The keys page's rows.
void buildKeysRows();

}  // namespace korvalis
