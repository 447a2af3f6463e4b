// Korvalis: the student's computer, a window over the dimmed room that shows one page at a time.
//
// Each page has its own look (title, colours, how its rows are drawn, a small decoration), kept in its
// row of the page table (pages/page_table.cpp) so the pages themselves only build rows. The window's edges move per page (the narrow
// settings window, the wide chat), and everything inside is placed from those edges.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pages/interface.h"
#include "pages/keys.h"
#include "pages/navigation.h"
#include "pages/page_table.h"
#include "pages/rows.h"
#include "pages/shell.h"
#include "raylib.h"
#include "raymath.h"
#include "rlgl.h"
#include "sim/clock.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/settings.h"
#include "store/text.h"
#include "ui/chat_screen.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace korvalis {

namespace {

constexpr Rgba kBlack{0, 0, 0, 255};

void rect(int x, int y, int w, int h, Rgba color) { DrawRectangle(x, y, w, h, toColor(color)); }

// The chat's wallpaper: 112 rings, each crossed by a short stroke. Drawn one after another, the rings
// (lines) and the strokes (triangles) would switch the batch 224 times a frame; no ring touches any stroke,
// so all rings go first and then all strokes, which blends every pixel exactly as before. The ring points
// are raylib's own (DrawCircleLinesV, every ten degrees), computed once.
void drawChatPattern(int left) {
    struct Turn {
        float cos, sin;
    };
    static const std::array<Turn, 37> turns = [] {
        std::array<Turn, 37> t{};
        for (int k = 0; k <= 36; ++k) t[size_t(k)] = {cosf(DEG2RAD * float(10 * k)), sinf(DEG2RAD * float(10 * k))};
        return t;
    }();
    const Color ring = toColor(withAlpha(kBlue, 0.15f));
    const Color stroke = toColor(withAlpha(kBlue, 0.22f));
    auto cellX = [left](int c, int r) { return left + c + (r % 2 == 1 ? 18 : 0); };
    for (int c = 0; c <= 780; c += 60) {
        for (int r = 0; r < 8; ++r) {
            const Vector2 center{float(cellX(c, r) + 21), float(143 + 62 * r)};
            const float radius = 9;
            rlBegin(RL_LINES);
            rlColor4ub(ring.r, ring.g, ring.b, ring.a);
            for (int k = 0; k < 36; ++k) {
                rlVertex2f(center.x + turns[size_t(k)].cos * radius, center.y + turns[size_t(k)].sin * radius);
                rlVertex2f(center.x + turns[size_t(k + 1)].cos * radius, center.y + turns[size_t(k + 1)].sin * radius);
            }
            rlEnd();
        }
    }
    for (int c = 0; c <= 780; c += 60)
        for (int r = 0; r < 8; ++r)
            DrawLineEx(Vector2{float(cellX(c, r) + 18), float(146 + 62 * r)},
                       Vector2{float(cellX(c, r) + 25), float(139 + 62 * r)}, 1.0f, stroke);
}

// Even batched, the wallpaper is eight thousand line vertices a frame, more than the rest of the chat
// together. When the canvas is the window itself at its own size (no scaling, no off-screen picture), the
// first chat frame draws the wallpaper as usual and then reads that part of the window back: it lies on
// the window's opaque body, so it holds the body's colour and the wallpaper and nothing else, exactly as
// the window rasterised them. Later frames copy those pixels back instead of drawing the rings again.
// (Drawing the rings into an off-screen picture would not do: lines there come out a pixel different at
// some ends.)
constexpr int kCanvasW = 1280, kCanvasH = 720;
// The part of the canvas the wallpaper covers, with a pixel to spare around the rings.
constexpr int kWallpaperTop = 132, kWallpaperBottom = 590;

}  // namespace

bool drawingStraightToTheWindow() {
    if (rlGetActiveFramebuffer() != 0) return false;
    if (GetRenderWidth() != kCanvasW || GetRenderHeight() != kCanvasH) return false;
    const Matrix m = rlGetMatrixModelview();
    const Matrix identity = MatrixIdentity();
    return std::memcmp(&m, &identity, sizeof m) == 0;
}

bool picturesOfThePixelsAllowed() { return platform.picturesOfThePixelsAllowed && drawingStraightToTheWindow(); }

namespace {

// The wallpaper as the window shows it now, from the window's own pixels.
Texture2D readWallpaper(int x0, int x1) {
    rlDrawRenderBatchActive();
    unsigned char* screen = rlReadScreenPixels(kCanvasW, kCanvasH);  // top row first
    if (screen == nullptr) return Texture2D{};
    Image image = GenImageColor(x1 - x0, kWallpaperBottom - kWallpaperTop, BLANK);
    auto* out = static_cast<unsigned char*>(image.data);
    for (int y = kWallpaperTop; y < kWallpaperBottom; ++y)
        std::memcpy(out + size_t(y - kWallpaperTop) * size_t(image.width) * 4,
                    screen + (size_t(y) * kCanvasW + size_t(x0)) * 4, size_t(image.width) * 4);
    RL_FREE(screen);
    Texture2D picture = LoadTextureFromImage(image);
    UnloadImage(image);
    SetTextureFilter(picture, TEXTURE_FILTER_POINT);  // a copy, texel for pixel
    return picture;
}

void drawChatWallpaper(int left, Rgba body) {
    const int x0 = left + 10, x1 = left + 832;
    const bool fixedWindow = picturesOfThePixelsAllowed();
    const WallpaperCopy& copy = platform.wallpaper;
    if (!fixedWindow || copy.picture.id == 0 || copy.left != left || !(copy.body == body)) {
        drawChatPattern(left);
        if (!fixedWindow) return;
        if (platform.wallpaper.picture.id != 0) UnloadTexture(platform.wallpaper.picture);
        platform.wallpaper.picture = readWallpaper(x0, x1);
        platform.wallpaper.left = left;
        platform.wallpaper.body = body;
        return;
    }
    // NOTE: the window's pixels read back opaque (rlReadScreenPixels sets every alpha to 255), so the copy
    // blended as everything else is replaces what is beneath it, colour and alpha alike. Drawing it in
    // the ordinary blend mode keeps the frame in one batch: a mode switch would flush it twice.
    DrawTexture(platform.wallpaper.picture, x0, kWallpaperTop, WHITE);
}

// The bank's receipt edge: a row of opaque plum circles along the window's foot, 36 segments each, more
// vertices than the statement's text. Opaque, they leave plum wherever they cover and nothing elsewhere,
// so only which pixels they cover matters. Straight into the window at its own size (as for the chat's
// wallpaper) the first bank frame finds that out from the window itself: the circles are drawn in a
// colour the strip does not hold yet, read back, and then drawn in plum as always. Later frames draw one
// picture instead, plum where they covered and clear elsewhere, which blends to exactly the same pixels.
constexpr int kEdgeY = 678, kEdgeRadius = 6;
constexpr int kEdgeTop = kEdgeY - kEdgeRadius - 2, kEdgeBottom = kEdgeY + kEdgeRadius + 2;  // a pixel to spare

void drawEdgeCircles(int left, int right, Color color) {
    for (int x = left + 10; x < right; x += 20) DrawCircle(x, kEdgeY, kEdgeRadius, color);
}

// The window's pixels in the strip x0..x1 x kEdgeTop..kEdgeBottom, four bytes each, top row first.
std::vector<unsigned char> edgeStrip(int x0, int x1) {
    rlDrawRenderBatchActive();
    unsigned char* screen = rlReadScreenPixels(kCanvasW, kCanvasH);
    std::vector<unsigned char> strip;
    if (screen == nullptr) return strip;
    for (int y = kEdgeTop; y < kEdgeBottom; ++y)
        strip.insert(strip.end(), screen + (size_t(y) * kCanvasW + size_t(x0)) * 4,
                     screen + (size_t(y) * kCanvasW + size_t(x1)) * 4);
    RL_FREE(screen);
    return strip;
}

bool sameColour(const unsigned char* pixel, Color c) { return pixel[0] == c.r && pixel[1] == c.g && pixel[2] == c.b; }

void drawReceiptEdge(int left, int right) {
    const Color plum = toColor(kPlum);
    const int x0 = std::max(left + 10 - kEdgeRadius - 2, 0), x1 = std::min(right + kEdgeRadius + 2, kCanvasW);
    if (!picturesOfThePixelsAllowed()) {
        drawEdgeCircles(left, right, plum);
        return;
    }
    const ReceiptEdge& edge = platform.receiptEdge;
    if (edge.picture.id != 0 && edge.left == left && edge.right == right) {
        DrawTexture(platform.receiptEdge.picture, x0, kEdgeTop, WHITE);
        return;
    }
    const std::vector<unsigned char> before = edgeStrip(x0, x1);
    // A marker colour that no pixel of the strip has now: whatever shows it afterwards, a circle covered.
    Color marker{255, 0, 0, 255};
    for (int k = 0; k < 64; ++k) {
        marker = Color{static_cast<unsigned char>(255 - k), static_cast<unsigned char>(3 * k), 255, 255};
        bool used = false;
        for (size_t i = 0; i + 3 < before.size() && !used; i += 4) used = sameColour(&before[i], marker);
        if (!used) break;
    }
    drawEdgeCircles(left, right, marker);
    const std::vector<unsigned char> after = edgeStrip(x0, x1);
    drawEdgeCircles(left, right, plum);  // the frame as it always was
    if (after.size() != before.size() || after.empty()) return;
    Image image = GenImageColor(x1 - x0, kEdgeBottom - kEdgeTop, BLANK);
    auto* out = static_cast<unsigned char*>(image.data);
    for (size_t i = 0; i + 3 < after.size(); i += 4)
        if (sameColour(&after[i], marker) && !sameColour(&before[i], marker)) {
            out[i] = plum.r, out[i + 1] = plum.g, out[i + 2] = plum.b, out[i + 3] = 255;
        }
    if (platform.receiptEdge.picture.id != 0) UnloadTexture(platform.receiptEdge.picture);
    platform.receiptEdge.picture = LoadTextureFromImage(image);
    UnloadImage(image);
    SetTextureFilter(platform.receiptEdge.picture, TEXTURE_FILTER_POINT);
    platform.receiptEdge.left = left;
    platform.receiptEdge.right = right;
}

void drawDecoration(const PageRow& row, int left, int right) {
    switch (row.decoration) {
        case Decoration::NotebookTabs: {
            const Rgba tabs[3] = {kAmber, kTeal, kCoral};
            for (int i = 0; i < 3; ++i) panel(right - 224 + 65 * i, 46, 55, 8, tabs[i], 3);
            break;
        }
        case Decoration::EditorLights: {
            DrawLineEx(Vector2{float(left + 70), 122}, Vector2{float(left + 70), 608}, 1.0f, toColor(kNavy));
            const Rgba lights[3] = {kCoral, kAmber, kTeal};
            for (int i = 0; i < 3; ++i) DrawCircle(left + 165 + 20 * i, 84, 6, toColor(lights[i]));
            break;
        }
        case Decoration::ChatWallpaper: {
            drawChatWallpaper(left, row.body);
            DrawCircle(left + 180, 84, 22, toColor(kTeal));
            drawText("C++", left + 162, 73, 18, kInk, 39, Bold);
            break;
        }
        case Decoration::Awning: {
            bool barStripe = true;
            for (int x = left; x < right; x += 24, barStripe = !barStripe)
                rect(x, 110, std::min(24, right - x), 7, barStripe ? row.bar : kCream);
            break;
        }
        case Decoration::BankHoles:
            drawReceiptEdge(left, right);
            break;
        case Decoration::Ruling: {
            const Color ruling = toColor(withAlpha(kUmber, 0.12f));
            for (int k = 0; k < 20; ++k)
                DrawLineEx(Vector2{float(left + 4), float(124 + 18 * k)},
                           Vector2{float(right - 4), float(124 + 18 * k)}, 1.0f, ruling);
            break;
        }
        case Decoration::None:
            break;
    }
}

// The list: rows of the page, at most eight visible, with a scroll bar and two paging buttons when
// there are more.
// The rows of a page follow from the game, the few page fields below and the achievements ever won, and
// nothing else reads them between frames; while all of those are byte for byte as they were, the rows
// built last frame are those this frame would build, and are kept. (The achievements, the exam and the
// practice pages read the content texts too, and the settings page the settings outside the game, so they
// are built anew every frame.) The rows are kept only while ui.items still holds them: whoever builds
// rows elsewhere makes this frame build again. What was kept is part of the interface's record
// (ui.keptRows), so a fresh record builds anew.
void buildRowsUnlessKept(Page page) {
    KeptRows& k = ui.keptRows;
    if (k.valid && !pageRow(page).rebuiltEveryFrame && k.page == page && k.taskIndex == ui.pages.taskIndex &&
        k.topic == ui.pages.topic && k.lastOpenedTopic == ui.pages.lastOpenedTopic &&
        k.roomSelection == ui.pages.roomSelection && k.openedFromMenu == ui.pages.openedFromMenu &&
        k.playthroughActive == ui.app.playthroughActive && k.everBadges == everBadges && k.bestDepth == bestDepth &&
        k.items == ui.items.data() && k.count == ui.items.size() && k.game.size() == sizeof(GameState) &&
        std::memcmp(k.game.data(), &game, sizeof(GameState)) == 0)
        return;
    ui.items.clear();
    buildPageRows(page);
    k.game.resize(sizeof(GameState));
    std::memcpy(k.game.data(), &game, sizeof(GameState));
    k.valid = true;
    k.page = page;
    k.taskIndex = ui.pages.taskIndex;
    k.topic = ui.pages.topic;
    k.lastOpenedTopic = ui.pages.lastOpenedTopic;
    k.roomSelection = ui.pages.roomSelection;
    k.openedFromMenu = ui.pages.openedFromMenu;
    k.playthroughActive = ui.app.playthroughActive;
    k.everBadges = everBadges;
    k.bestDepth = bestDepth;
    k.items = ui.items.data();
    k.count = ui.items.size();
}

void drawListBody(const PageRow& row, int left, int right) {
    const Page page = row.page;
    buildRowsUnlessKept(page);
    noteListRows(ui.items);
    const int count = static_cast<int>(ui.items.size());
    const int scrollBefore = ui.scroll;
    // At a larger text size rows differ in height (a subtitle wraps): the rows in view are as many as fit
    // where eight stand at 100 %, and the list scrolls until its last row is in view.
    const bool grown = settings.textSize != 100;
    std::vector<int> spans;
    const int gap = listRowGap();
    const auto lastFitting = [&](int from) {  // the last row that fits in view with `from` the first
        int used = 0, last = from;
        for (int i = from; i < count; ++i) {
            used += spans[size_t(i)];
            if (used - gap > 8 * 62 && i > from) break;
            last = i;
        }
        return last;
    };
    const auto firstFitting = [&](int to) {  // the first row from which every row up to `to` fits
        int used = 0, first = to;
        for (int i = to; i >= 0; --i) {
            used += spans[size_t(i)];
            if (used - gap > 8 * 62 && i < to) break;
            first = i;
        }
        return first;
    };
    if (grown) {
        spans.reserve(size_t(count));
        for (const ListItem& item : ui.items) spans.push_back(listRowSpan(item, row.rows, left, right));
        ui.listScrollLimit = count > 0 ? firstFitting(count - 1) : 0;
    } else {
        ui.listScrollLimit = -1;
    }
    if (ui.confirmMessage.empty()) {
        int delta = 0;
        if (ui.input.up) delta = 1;
        else if (ui.input.down) delta = -1;
        else delta = static_cast<int>(ui.input.wheel) + ui.input.pad.scroll;
        // The bumpers page as the "↑" and "↓" buttons do.
        if (ui.input.pad.lb) delta += 6;
        if (ui.input.pad.rb) delta -= 6;
        ui.scroll = clampScroll(ui.scroll, delta, count);
    }
    int shown = grown ? (count > 0 ? lastFitting(ui.scroll) - ui.scroll + 1 : 0) : listRowsShown();
    // A new text size changes how many rows fit: the focused row stays in view and keeps the focus.
    if (ui.listTextSize != settings.textSize) {
        ui.listTextSize = settings.textSize;
        const int focused = ui.focusRow >= 0 ? ui.focusRow : focusedListRow();
        if (focused >= 0 && focused < count) {
            ui.focus = -1;
            ui.focusRow = focused;
        }
    }
    // The row the focus goes to next is brought into view, as the last row or the first.
    if (ui.focusRow >= 0 && ui.focusRow < count) {
        if (ui.focusRow < ui.scroll) ui.scroll = ui.focusRow;
        else if (ui.focusRow >= ui.scroll + shown) ui.scroll = grown ? firstFitting(ui.focusRow) : ui.focusRow - shown + 1;
        ui.scroll = clampScroll(ui.scroll, 0, count);
        shown = grown ? lastFitting(ui.scroll) - ui.scroll + 1 : listRowsShown();
    }
    const int last = std::min(ui.scroll + shown, count) - 1;
    // A focused row stays focused as the list scrolls, not the place on the screen where it stood: itself
    // while in view, else the action row in view nearest to it.
    const int focused = focusedListRow();
    if (focused >= 0 && ui.scroll != scrollBefore && ui.focusRow < 0) {
        int keep = -1;
        for (int i = ui.scroll; i <= last; ++i) {
            if (!ui.items[static_cast<size_t>(i)].action) continue;
            if (keep < 0 || std::abs(i - focused) < std::abs(keep - focused)) keep = i;
        }
        ui.focus = -1;
        ui.focusRow = keep;
    }
    // The action rows just out of view, where Tab and the D-pad go on to from the first or the last one in view.
    ListWidgets& widgets = ui.listWidgets;
    for (int i = ui.scroll - 1; i >= 0 && widgets.above < 0; --i)
        if (ui.items[static_cast<size_t>(i)].action) widgets.above = i;
    for (int i = last + 1; i < count && widgets.below < 0; ++i)
        if (ui.items[static_cast<size_t>(i)].action) widgets.below = i;
    ui.rowY = 122;
    for (int i = ui.scroll; i <= last; ++i) drawRow(ui.items[static_cast<size_t>(i)], row.rows, left, right, i);
    if (grown ? ui.listScrollLimit == 0 : count <= shown) return;

    const bool amberThumb = row.editor || row.amberThumb;
    panel(right - 17, 122, 5, 490, withAlpha(row.bar, 0.40f), 3);
    panel(right - 17, 122 + ui.scroll * 490 / count, 5, 490 * shown / count, amberThumb ? kAmber : row.bar, 9);
    // The paging buttons grow with their arrows, the plate under them with them.
    const int w = settings.textSize == 100 ? 53 : textPx(22) + 30, h = settings.textSize == 100 ? 40 : 44;
    const int y = footerY() - 55 - (h - 40) / 2;
    button("↑", right - 26 - 2 * w - 10, y, w, h, [] { ui.scroll = std::max(ui.scroll - 6, 0); }, kPaper, 22);
    button("↓", right - 26 - w, y, w, h, [count] { ui.scroll = clampScroll(ui.scroll, -6, count); }, kPaper, 22);
}

}  // namespace

void screen() {
    const PageRow& row = currentPageRow();
    const int left = windowLeft();
    const int right = windowRight();
    const int W = right - left;
    const int footer = footerY();
    const bool inGame = ui.app.playthroughActive;

    shadeWholeWindow(withAlpha(kPlum, 0.51f));

    panel(left + 7, 61, W, footer - 50, withAlpha(kBlack, 0.48f), 15);
    panel(left, 54, W, footer - 54, row.body, 14);
    panel(left, 54, W, 60, row.bar, 12);
    rect(left, 86, W, 28, row.bar);

    drawDecoration(row, left, right);

    int titleX = left + 26;
    if (!row.answerOnly) {
        button(N_("‹  Назад"), left + 12, 63, 131, 42, goBack, row.orangeBack ? kOrange : withAlpha(kBlack, 0.24f), 21);
        titleX = left + row.titleX;
    }
    // A larger title rises to stay inside the bar; the date gives it the room it leaves (the money then
    // shows in the meter strip only).
    const bool grown = settings.textSize != 100;
    const bool dated = inGame && !ui.pages.openedFromMenu;
    const std::string date = grown ? formatDate(game.minute) : formatDate(game.minute) + "   •   " + std::to_string(game.cash) + " ₽";
    const int dateWidth = settings.textSize == 100 ? 250 : int(measureText(date, 19, Bold)) + 1;
    const int dateX = right - 16 - dateWidth;
    drawText(pageTitle(row.page), titleX, 66 - (textPx(29) - 29) / 2, 29, kWhite,
             settings.textSize == 100 ? right - titleX - 283 + (inGame ? 0 : 259)
                                      : (dated ? dateX - 16 : right - 24) - titleX,
             row.editor ? Mono : Bold);
    if (dated) drawText(date, dateX, 73 - (textPx(19) - 19) / 2, 19, kCream, dateWidth, Bold);

    if (row.ownBody) {  // the chat draws its own body and composer in place of the list
        compose();
        return;
    }

    // The footer's plate goes down first: the list's paging buttons sit on it.
    panel(left + 12, footer - 59, W - 24, 48, row.bar, 9);
    if (row.charts)
        drawMonthCharts(left, right);
    else
        drawListBody(row, left, right);

    // At a larger text size the footer's line stands in the middle of its plate, clear of the paging
    // buttons; the needs are not repeated there (the meter strip above shows them, as large).
    const int lineY = grown ? footer - 35 - textPx(19) / 2 - 1 : footer - 48;
    if (row.answerOnly || !inGame || ui.pages.openedFromMenu || game.examStep >= kExamOver) {
        // While the gamepad was used last, its buttons stand where the keys' names would; after a finger's
        // press, what a finger does.
        if (ui.touchPrompts && !row.answerOnly)
            drawText(int(ui.items.size()) > listRowsShown() ? N_("Листать — проведи пальцем   /   Назад — долгое нажатие")
                                         : N_("Назад — долгое нажатие или касание двумя пальцами"),
                     left + 33, lineY, 19, kCream, grown ? W - 33 - 2 * (textPx(22) + 30) - 60 : W - 190, Regular);
        else if (!ui.padPrompts)
            drawText(row.answerOnly ? Text(N_("Выбери ответ, чтобы продолжить")) : _("%s   /   Назад", keyName(Control::Back)), left + 33, lineY,
                     19, kCream, grown ? W - 33 - 2 * (textPx(22) + 30) - 60 : 1200, Regular);
        else if (grown)
            drawPadPrompts({{buttonGlyph(Control::Back), N_("Назад")}, {buttonGlyph(Control::Select), N_("Выбрать")}}, left + 33, lineY, 19, kCream);
        else if (row.answerOnly)
            drawPadPrompts({{buttonGlyph(Control::Select), N_("Выбери ответ, чтобы продолжить")}}, left + 33, footer - 48, 19, kCream);
        else if (int(ui.items.size()) > listRowsShown())
            drawPadPrompts({{buttonGlyph(Control::Back), N_("Назад")}, {buttonGlyph(Control::Select), N_("Выбрать")}, {"LB RB", N_("Листать")}}, left + 33, footer - 48, 19, kCream);
        else
            drawPadPrompts({{buttonGlyph(Control::Back), N_("Назад")}, {buttonGlyph(Control::Select), N_("Выбрать")}}, left + 33, footer - 48, 19, kCream);
    } else {
        if (grown) {
            button(N_("В комнату"), left + 19, footer - 57, int(measureText(N_("В комнату"), 19, Bold)) + 32, 44,
                   [] { navigate(Page::Room); }, kPaper, 19);
            return;
        }
        button(N_("В комнату"), left + 19, footer - 54, 139, 38, [] { navigate(Page::Room); }, kPaper, 19);
        // While the gamepad is in use its buttons stand where the needs are (the meters above show them).
        if (!ui.padPrompts)
            drawText(Text::joined("%s    %s    %s", {_("Энергия %d", int(game.energy)), _("Сытость %d", int(game.full)),
                                                    _("Рассудок %d", int(game.mood))}),
                     left + 181, footer - 47, 18, kCream, W - 340, Regular);
        else if (!row.charts && int(ui.items.size()) > listRowsShown())
            drawPadPrompts({{buttonGlyph(Control::Back), N_("Назад")}, {buttonGlyph(Control::Select), N_("Выбрать")}, {"LB RB", N_("Листать")}}, left + 181,
                           footer - 47, 18, kCream, W - 340);
        else
            drawPadPrompts({{buttonGlyph(Control::Back), N_("Назад")}, {buttonGlyph(Control::Select), N_("Выбрать")}}, left + 181, footer - 47, 18, kCream, W - 340);
    }
}

namespace {

struct Meter {
    int x;
    const char* name;
    Rgba color;
    double value;
};

// At a larger text size the strip takes the canvas's whole width and each meter as much of it as its
// name and figure need, the bar under both; the money stands at the right end.
void drawGrownMeterStrip(Meter (&meters)[4]) {
    const int top = 3, height = std::min(textPx(43), 50);
    panel(12, top, 1256, height, withAlpha(kPlum, 0.97f), 8);
    const int textY = top + 2, barY = top + height - 8;
    int x = 28;
    for (Meter& m : meters) {
        m.x = x;
        const std::string figure = std::to_string(int(m.value));
        const int name = int(measureText(m.name, 17, Regular)) + 1, number = int(measureText(figure, 18, Bold)) + 1;
        const int width = name + 8 + number;
        panel(x, barY, width, 4, withAlpha(kMist, 0.35f), 2);
        float fill = float(std::clamp(m.value, 0.0, 100.0) * width / 100.0);
        if (fill < 3) fill = 2;
        DrawRectangleRounded(Rectangle{float(x), float(barY), fill, 4}, 1.0f, 8, toColor(m.color));
        drawText(m.name, x, textY, 17, kCream, name, Regular);
        drawText(figure, x + name + 8, textY, 18, m.color, number, Bold);
        const int sign = textPx(16);
        if (m.color == kCoral) warningSign(x + width + 6, textY + 2, sign, kCoral, kPlum);
        x += width + sign + 22;
    }
    const std::string cash = std::to_string(game.cash) + " ₽";
    const int cashWidth = int(measureText(cash, 19, Bold)) + 1;
    drawText(cash, std::max(x, 1252 - cashWidth), textY, 19, kAmber, cashWidth, Bold);
}

}  // namespace

void drawMeterStrip() {
    Meter meters[4] = {
        {182, N_("Энергия"), energyLow(game.energy) ? kCoral : kTeal, game.energy},
        {362, N_("Сытость"), fullLow(game.full) ? kCoral : kAmber, game.full},
        {542, N_("Рассудок"), moodLow(game.mood) ? kCoral : kLavender, game.mood},
        {722, N_("Знания"), kTeal, double(topicLevel(5))},
    };
    if (settings.textSize != 100) {
        drawGrownMeterStrip(meters);
        return;
    }
    panel(165, 3, 950, 43, withAlpha(kPlum, 0.97f), 8);
    // The bars first, then the regular names, then the bold figures: no two of them overlap, so each
    // pixel blends as when drawn meter by meter, and the graphics switch textures three times, not twelve.
    for (const Meter& m : meters) {
        panel(m.x, 35, 139, 4, withAlpha(kMist, 0.35f), 2);
        float fill = float(std::clamp(m.value, 0.0, 100.0) * 139.0 / 100.0);
        if (fill < 3) fill = 2;
        DrawRectangleRounded(Rectangle{float(m.x), 35, fill, 4}, 1.0f, 8, toColor(m.color));
    }
    for (const Meter& m : meters) drawText(m.name, m.x, 11, 17, kCream, 97, Regular);
    for (const Meter& m : meters) drawText(std::to_string(int(m.value)), m.x + 103, 11, 18, m.color, 39, Bold);
    // A need below its danger line: the warning's sign beside the figure, not only its colour.
    for (const Meter& m : meters)
        if (m.color == kCoral) warningSign(m.x + 146, 13, 16, kCoral, kPlum);
    drawText(std::to_string(game.cash) + " ₽", 941, 12, 19, kAmber, 153, Bold);
}

void useChatWallpaperPicture(bool allowed) { platform.picturesOfThePixelsAllowed = allowed; }

void unloadChatWallpaper() {
    if (platform.wallpaper.picture.id != 0) UnloadTexture(platform.wallpaper.picture);
    platform.wallpaper = WallpaperCopy{};
    if (platform.receiptEdge.picture.id != 0) UnloadTexture(platform.receiptEdge.picture);
    platform.receiptEdge = ReceiptEdge{};
    unloadToolkitPictures();
}

void forgetWindowPictures() {
    platform.wallpaper = WallpaperCopy{};
    platform.receiptEdge = ReceiptEdge{};
    forgetToolkitPictures();
}

}  // namespace korvalis
