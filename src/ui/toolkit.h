// Korvalis: the drawing half of the immediate-mode toolkit.
//
// Widgets draw and, when clicked or activated with Enter, only record the frame's one pending action
// (ui.pendingAction in pages/interface.h); the frame loop runs it after the frame is shown. All coordinates
// are in the fixed 1280 x 720 canvas.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "pages/interface.h"
#include "pages/model.h"
#include "pages/page_table.h"
#include "raylib.h"
#include "ui/platform_state.h"

namespace korvalis {

enum UiFont : int { Regular = 0, Bold = 1, Mono = 2 };

// One of platform.fonts (ui/platform_state.h), or raylib's built-in font while that one is empty.
const Font& fontFor(UiFont font);

Color toColor(Rgba c);
Rgba withAlpha(Rgba c, float alpha);  // alpha 0..1

// The result of fitting a text into a width: the size it is drawn at and the text itself (possibly cut
// with "…"). drawText draws exactly this.
struct FittedText {
    std::string text;
    int size;
};
FittedText fitText(std::string_view text, int size, int maxWidth, UiFont font);
float measureText(std::string_view text, int size, UiFont font);  // spacing 0.2; exactly MeasureTextEx's width
// A text's width as it grows: always exactly measureText of everything added so far, while each piece costs
// only its own letters. A piece must end where a code point ends: the next piece never begins with a UTF-8
// continuation byte.
class TextMeter {
public:
    TextMeter(UiFont font, int size);
    void clear();
    void add(std::string_view piece);
    float width() const;

    // MeasureTextEx's running values: this line's width and letters, and the widest line's.
    struct Walk {
        float textWidth = 0, tempTextWidth = 0;
        int byteCounter = 0, tempByteCounter = 0;
        // The width of what was walked, for glyph widths scaled by `scale` and `spacing` between letters.
        float width(float scale, float spacing) const;
    };

private:
    UiFont font_;
    float size_;
    Walk walk_;
    bool visible_ = false, ended_ = false;  // whether anything was seen, and whether a NUL ended the text
};
// Texts are only read, never kept: a literal or a string the caller owns is passed without a copy.
void drawText(std::string_view text, int x, int y, int size, Rgba color, int maxWidth, UiFont font);
inline void drawText(const char* text, int x, int y, int size, Rgba color, int maxWidth, UiFont font) {
    drawText(std::string_view(text), x, y, size, color, maxWidth, font);
}
inline void drawText(const std::string& text, int x, int y, int size, Rgba color, int maxWidth, UiFont font) {
    drawText(std::string_view(text), x, y, size, color, maxWidth, font);
}
// A text value, put into the current language as it is drawn.
void drawText(const Text& text, int x, int y, int size, Rgba color, int maxWidth, UiFont font);
// A text (already in the language shown) broken into lines that each fit `maxWidth` at `size` (the 100 %
// size; measured at the player's text size), at spaces, or inside a word too long for a line of its own.
// At least one line; an empty text gives one empty line.
std::vector<std::string> wrapText(std::string_view shown, int size, int maxWidth, UiFont font);
// At 100 % a text drawn on one line as drawText does, shrinking to fit; at a larger text size the same
// text wrapped instead (wrapText), its lines `lineHeight` apart (grown with the size, textPx). Returns the
// lines drawn, so that what follows can stand below them.
int drawWrappedText(const Text& text, int x, int y, int size, int lineHeight, Rgba color, int maxWidth, UiFont font);
// platform.shownTextWatcher (ui/platform_state.h) sees every text drawText draws.

// The window around the canvas, in canvas units (the view of app/window.h keeps the numbers).
float coverScale();                    // enlargement of a picture around (640, 360) that covers the window
Vector2 mapPoint(double x, double y);  // a point of a 1280 x 720 picture on its covering enlargement
Rectangle wholeWindow();               // the canvas and the letterbox bands on every side
void shadeWholeWindow(Rgba color);     // the layer under a dialog: the whole window and a pixel more
// A widget may react only while no dialog is open (the dialog's own widgets draw with inModal set).
bool interactiveNow();

// A button showing `label`; `id` is what it is whatever it says (the focus and the gamepad's main action
// find it by that), empty: the label is the id.
bool button(std::string_view label, int x, int y, int w, int h, Action action, Rgba color, int fontSize,
            std::string_view id = {});
// The sign of a warning, so that it never rests on its colour alone: a triangle of `color`, `size` px
// high, with an exclamation mark of `mark` cut into it; (x, y) is its top left corner.
void warningSign(int x, int y, int size, Rgba color, Rgba mark);
void panel(int x, int y, int w, int h, Rgba color, int radius);
bool inRect(int x, int y, int w, int h);

// How a page draws its rows.
// A row in the look of its page (RowLook in pages/page_table.h).
// `index`: the row's place in the list (its line number on a code page); -1: worked out from its y, as
// at 100 % every row is 62 px from the next.
void drawRow(const ListItem& item, const RowLook& look, int left, int right, int index = -1);
// A row's height, and its height with the gap before the next: 57 and 62 at 100 %; at a larger text size
// grown by it, and taller by a line for each line more that its subtitle wraps into.
int listRowHeight(const ListItem& item, const RowLook& look, int left, int right);
int listRowSpan(const ListItem& item, const RowLook& look, int left, int right);
// A new window: the picture the statement's dashes are drawn from is made again when needed.
void forgetToolkitPictures();
// The same picture given back to the graphics card (at exit).
void unloadToolkitPictures();

// The frame's keys and mouse buttons from raylib (Enter and the keypad's Enter are one key).
UiInput readFrameInput();
// Whether the control's key (pages/keys.h) was pressed since the last look: full screen and the narration,
// which the frame takes before its input.
bool controlPressed(Control control);
PadState readGamepad();  // the first connected gamepad as it is held now; not connected when there is none
// The frame's input step for the toolkit: Tab focus, mouse movement, clicked/enter latched, counters reset.
// `fingerReach`: the canvas units around a press from a finger that still count (UiInput::fingerReach).
void beginUiFrame(float fingerReach = 0);
// A gamepad button as a small drawn shape with its name on it: a disc for the face buttons ("A", "B",
// "X"), a pill for "Start", a rounded tab for the bumpers ("LB", "RB"). Returns the width it took.
int drawPadGlyph(std::string_view button, int x, int y, int height, Rgba color);
// A line of prompts: each button's glyph (a gamepad's name, drawn as drawPadGlyph does) then its text;
// returns where the line ended.
struct PadPrompt {
    const char* buttons;  // one or more names separated by spaces: "B", "LB RB"
    const char* text;
};
// With a `maxWidth` the line is drawn smaller (down to 14 px) until it fits.
int drawPadPrompts(std::initializer_list<PadPrompt> prompts, int x, int y, int size, Rgba color, int maxWidth = 0);
// The keyboard focus mark of a widget drawn by a page itself (the room's objects).
void drawFocusRing(float x, float y, float w, float h, float radius);
// After drawing: widgetCountLastFrame and the cursor shape.
void endUiFrame();
// The toast (not on the menu or the chat), then the dialog layer (question panel or dismissal notice).
void drawToast(bool inRoom);
void drawDialogLayer();

}  // namespace korvalis
