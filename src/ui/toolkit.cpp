// Korvalis: drawing the toolkit's widgets with raylib.
//
// Every widget here draws itself and, at most, records ui.pendingAction; nothing acts while the frame is
// being drawn. The text fitting below is the one place where speed matters a little: every label of every
// frame goes through it, so it measures O(log n) times instead of once per pixel or per code point.
#include "ui/toolkit.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/state.h"
#include "ui/first_hint.h"
#include "ui/screens.h"

namespace korvalis {

Font uiFonts[3];

const Font& fontFor(UiFont font) {
    const Font& chosen = uiFonts[font >= Regular && font <= Mono ? font : Regular];
    if (chosen.texture.id != 0) return chosen;
    // raylib hands out its built-in font by value; keep one copy that stays valid.
    static Font builtIn{};
    builtIn = GetFontDefault();
    return builtIn;
}

Color toColor(Rgba c) { return Color{c.r, c.g, c.b, c.a}; }

Rgba withAlpha(Rgba c, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    return Rgba{c.r, c.g, c.b, static_cast<uint8_t>(255.0f * alpha)};
}

float measureText(const std::string& text, int size, UiFont font) {
    return MeasureTextEx(fontFor(font), text.c_str(), static_cast<float>(size), 0.2f).x;
}

// The byte lengths a text passes through when its last code point is removed again and again: every
// position of a byte that is not a UTF-8 continuation byte, plus 0 and the full length. Removing a code
// point drops the trailing continuation bytes and then one more byte, so these are exactly the stops.
static std::vector<size_t> codePointStops(const std::string& text) {
    std::vector<size_t> stops{0};
    for (size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) stops.push_back(i);
    if (!text.empty()) stops.push_back(text.size());
    return stops;
}

FittedText fitText(const std::string& text, int size, int maxWidth, UiFont font) {
    auto fits = [&](int s) { return measureText(text, s, font) <= static_cast<float>(maxWidth); };
    // Width grows with the size, so the largest size in 14..size that fits is found by bisection; it is
    // the size where shrinking one pixel at a time would stop (14 when even that is too wide).
    if (size > 14 && !fits(size)) {
        int lo = 14, hi = size - 1;  // answer in lo..hi; lo is the floor even when it does not fit
        while (lo < hi) {
            int mid = lo + (hi - lo + 1) / 2;
            if (fits(mid)) lo = mid; else hi = mid - 1;
        }
        size = lo;
    }
    if (fits(size)) return {text, size};

    // Still too wide: keep the longest code-point prefix that leaves 20 px for the ellipsis. Prefix widths
    // grow with the length, so bisection over the stops gives the same prefix as cutting one by one.
    const std::vector<size_t> stops = codePointStops(text);
    const float limit = static_cast<float>(maxWidth - 20);
    auto prefixFits = [&](size_t k) {
        return k == 0 || measureText(text.substr(0, stops[k]), size, font) <= limit;
    };
    size_t lo = 0, hi = stops.size() - 1;  // the full text is known not to fit
    while (lo < hi) {
        size_t mid = lo + (hi - lo + 1) / 2;
        if (prefixFits(mid)) lo = mid; else hi = mid - 1;
    }
    return {text.substr(0, stops[lo]) + "…", size};
}

void drawText(std::string text, int x, int y, int size, Rgba color, int maxWidth, UiFont font) {
    const FittedText fitted = fitText(text, size, maxWidth, font);
    DrawTextEx(fontFor(font), fitted.text.c_str(), Vector2{float(x), float(y)}, float(fitted.size), 0.2f,
               toColor(color));
}

static void roundedBox(float x, float y, float w, float h, float radius, Rgba color) {
    if (w <= 0 || h <= 0) return;
    const float roundness = std::min(2.0f * radius / std::min(w, h), 1.0f);
    DrawRectangleRounded(Rectangle{x, y, w, h}, roundness, 8, toColor(color));
}

void panel(int x, int y, int w, int h, Rgba color, int radius) {
    roundedBox(float(x), float(y), float(w), float(h), float(radius), color);
}

bool inRect(int x, int y, int w, int h) {
    return ui.mouseX >= x && ui.mouseX < x + w && ui.mouseY >= y && ui.mouseY < y + h;
}

// A widget that can take part in this frame: while a dialog is open only the dialog's own widgets do.
static bool interactiveNow() { return ui.inModal == !ui.confirmMessage.empty(); }

// The keyboard focus shows as a ring just inside the widget's edge: `ink` on light widgets and `amber` on
// dark ones, so it stands out from the widget's own colour whatever lies around it.
static void focusRing(float x, float y, float w, float h, float radius, bool lightSurface) {
    if (w <= 8 || h <= 8) return;
    const Rectangle inner{x + 3, y + 3, w - 6, h - 6};
    const float roundness = std::min(2.0f * std::max(radius - 3, 1.0f) / std::min(inner.width, inner.height), 1.0f);
    DrawRectangleRoundedLinesEx(inner, roundness, 8, 3.0f, toColor(lightSurface ? kInk : kAmber));
}

bool button(std::string label, int x, int y, int w, int h, Action action, Rgba color, int fontSize) {
    bool hot = false;
    bool focused = false;
    if (interactiveNow()) {
        const int index = takeWidget(label, float(x), float(y), float(w), float(h));
        const bool hovered = inRect(x, y, w, h);
        focused = index == ui.focus;
        hot = hovered || focused;
        if (hovered) {
            ui.hoverAny = true;
            if (ui.clicked && action) ui.pendingAction = action;
        }
        if (focused && ui.enterPressed && action) ui.pendingAction = action;
    }
    const bool light = color.r > 90;
    Rgba background = color;
    if (hot) background = light ? kCream : Rgba{70, 78, 112, 255};
    panel(x, y, w, h, background, 9);
    if (hot && !light) roundedBox(float(x), float(y + 8), 4, float(h - 16), 2, kAmber);
    if (focused) focusRing(float(x), float(y), float(w), float(h), 9, light);
    drawText(std::move(label), x + 15, y + (h - fontSize) / 2 - 1, fontSize, light ? kInk : kCream, w - 27,
             Bold);
    return hot;
}

void drawFocusRing(float x, float y, float w, float h, float radius, bool lightSurface) {
    focusRing(x, y, w, h, radius, lightSurface);
}

static void line(float x1, float y1, float x2, float y2, Rgba color) {
    DrawLineEx(Vector2{x1, y1}, Vector2{x2, y2}, 1.0f, toColor(color));
}

// The switch of a settings row shows the game's own byte, so it can never disagree with the subtitle.
static bool settingOn(int row) {
    switch (row) {
        case 0: return game.snow;
        case 1: return !game.quietChat;
        case 2: return game.music;
        case 3: return game.sounds;
        default: return false;
    }
}

void drawRow(const ListItem& item, const RowLook& look, int left, int right) {
    const int y = ui.rowY;
    ui.rowY += 62;
    if (y < 122 || y > 600) return;
    const int x0 = left + 30;
    const int W = right - left - 60;
    const int index = (y - 122) / 62 + ui.scroll;
    const bool active = static_cast<bool>(item.action);

    bool hot = false;
    bool focused = false;
    if (active) {
        const int widget = takeWidget(item.label, float(x0), float(y), float(W), 56);
        const bool hovered = inRect(x0, y, W, 56);
        focused = widget == ui.focus;
        hot = hovered || focused;
        if (ui.confirmMessage.empty()) {
            if (hovered) {
                ui.hoverAny = true;
                if (ui.clicked) ui.pendingAction = item.action;
            }
            if (widget == ui.focus && ui.enterPressed) ui.pendingAction = item.action;
        }
    }

    switch (look.style) {
        case RowStyle::Toggle: {
            panel(x0, y, W, 57, hot ? Rgba{113, 71, 56, 255} : Rgba{63, 36, 39, 255}, 6);
            drawText(item.label, left + 48, y + 3, 22, kPaper, W - 106, Bold);
            drawText(item.subtitle, left + 48, y + 30, 17, kOrange, active ? W - 106 : W - 36,
                     Regular);
            if (active && index <= 3) {
                const bool on = settingOn(index);
                panel(right - 114, y + 13, 68, 31, on ? kTeal : Rgba{151, 121, 112, 255}, 16);
                DrawCircle(on ? right - 62 : right - 98, y + 28, 12, Color{63, 36, 39, 255});
            }
            break;
        }
        case RowStyle::Code: {
            if (hot) roundedBox(float(x0), float(y), float(W), 57, 3, Rgba{44, 61, 71, 255});
            drawText(std::to_string(index + 1), left + 35, y + 11, 19, kMist, 42, Mono);
            drawText(active ? ">" : "#", left + 76, y + 6, 21, active ? kTeal : kMist, 25, Mono);
            drawText(item.label, left + 106, y + 4, 22, active ? kTeal : item.color, W - 99, Mono);
            drawText(item.subtitle, left + 106, y + 31, 18, hot ? kCream : kMist, W - 94, Regular);
            break;
        }
        case RowStyle::Card: {
            const Rgba plum{61, 46, 87, 255};
            panel(x0, y, W, 57, hot ? Rgba{101, 73, 125, 255} : plum, 17);
            if (look.moon) {
                DrawCircle(left + 57, y + 28, 11, toColor(kLavender));
                DrawCircle(left + 62, y + 24, 9, toColor(plum));
            } else {
                DrawCircle(left + 57, y + 28, 11, toColor(kAmber));
            }
            drawText(item.label, left + 83, y + 3, 22, item.color, W - 82, Bold);
            drawText(item.subtitle, left + 83, y + 30, 18, kCream, W - 82, Regular);
            if (active) drawText("›", right - 56, y + 7, 27, kAmber, 40, Regular);
            break;
        }
        case RowStyle::Sheet: {
            if (hot) panel(x0, y, W, 57, Rgba{255, 224, 153, 255}, 4);
            int sx = x0, sw = W;
            if (look.notebook) {
                DrawCircle(left + 36, y + 28, 7, Color{63, 36, 39, 255});
                line(float(left + 60), float(y - 3), float(left + 60), float(y + 59), Rgba{223, 144, 129, 255});
                sx = left + 72;
                sw = W - 42;
            }
            // Warning rows are recognised by the green channel of coral, whatever their exact colour.
            const Rgba labelInk = item.color.g == kCoral.g ? Rgba{165, 57, 48, 255} : look.ink;
            drawText(item.label, sx + 10, y + 3, 22, labelInk, sw - 50, look.monoLabel ? Mono : Bold);
            drawText(item.subtitle, sx + 10, y + 29, 18, kInk, sw - 35, Regular);
            if (look.dashed) {
                const Rgba dash = withAlpha(look.ink, 0.45f);
                for (int dx = sx; dx < sx + sw - 5; dx += 10)
                    line(float(dx), float(y + 58), float(dx + 5), float(y + 58), dash);
            } else {
                line(float(sx), float(y + 58), float(sx + sw), float(y + 58), withAlpha(look.ink, 0.27f));
            }
            if (active) drawText("›", sx + sw - 29, y + 7, 31, look.ink, 40, Regular);
            break;
        }
    }
    // Over the row's own marks, so the ring is never hidden; only paper rows are light.
    if (focused) {
        const float radius = look.style == RowStyle::Card ? 17.0f : look.style == RowStyle::Toggle ? 6.0f : 4.0f;
        focusRing(float(x0), float(y), float(W), 57, radius, look.style == RowStyle::Sheet);
    }
}

UiInput readFrameInput() {
    UiInput input;
    input.tab = IsKeyPressed(KEY_TAB);
    input.shift = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
    input.enter = IsKeyPressed(KEY_ENTER) || IsKeyPressed(KEY_KP_ENTER);
    input.escape = IsKeyPressed(KEY_ESCAPE);
    input.up = IsKeyPressed(KEY_UP);
    input.down = IsKeyPressed(KEY_DOWN);
    input.left = IsKeyPressed(KEY_LEFT);
    input.right = IsKeyPressed(KEY_RIGHT);
    input.leftClick = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
    input.rightClick = IsMouseButtonPressed(MOUSE_BUTTON_RIGHT);
    input.wheel = GetMouseWheelMove();
    const Vector2 moved = GetMouseDelta();
    input.mouseDX = moved.x;
    input.mouseDY = moved.y;
    return input;
}

void beginUiFrame() { beginWidgetFrame(readFrameInput()); }

void endUiFrame() {
    endWidgetFrame();
    SetMouseCursor(ui.hoverAny ? MOUSE_CURSOR_POINTING_HAND : MOUSE_CURSOR_DEFAULT);
}

void drawToast(bool inRoom) {
    if (!toastVisible() || pages.page == Page::Menu || pages.page == Page::Chat) return;
    const int y = inRoom ? 90 : 680;
    panel(305, y, 905, 46, kNavy, 9);
    drawText(ui.toastMessage, 325, y + 9, 21, kAmber, 866, Bold);
}

void drawDialogLayer() {
    if (ui.confirmMessage.empty()) return;
    // The overlay covers the letterbox margins too, so nothing of the page stays bright around it.
    // The first hint only shades the room lightly: it talks about the markers, which stay visible.
    const Rgba shade = app.hintShown && !app.letterShown ? withAlpha(kPlum, 0.45f) : withAlpha(kInk, 0.77f);
    DrawRectangle(int(-app.offsetX) - 1, int(-app.offsetY) - 1, int(1280 + 2 * app.offsetX) + 2,
                  int(720 + 2 * app.offsetY) + 2, toColor(shade));
    ui.inModal = true;
    ui.modalBegin = ui.widgetCounter;
    if (app.letterShown) {
        drawDismissal();
    } else if (app.hintShown) {
        drawFirstHint();
    } else {
        panel(275, 245, 730, 215, kNavy, 9);
        drawText(ui.confirmMessage, 310, 284, 25, kCream, 666, Bold);
        button("Подтвердить", 310, 364, 300, 55, confirmAccept, kAmber, 22);
        button("Отмена", 632, 364, 329, 55, confirmCancel, kInk, 22);
    }
    ui.modalEnd = ui.widgetCounter;
    ui.inModal = false;
}

}  // namespace korvalis
