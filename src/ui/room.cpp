// Korvalis: the room, the home page of a playthrough.
//
// The room picture is drawn by the backdrop; this page puts the interface around it: the date card and
// the gauges on top, the seven objects with their markers, and the chat card and shortcut buttons in the
// lower band. Clicking an object opens its small menu, and while a menu is open nothing else of the room
// is live. Objects are placed in picture units and follow the picture when it is scaled to cover a window
// of another shape; everything else stays on the canvas.
#include <algorithm>
#include <cmath>
#include <string>

#include "messages/chat.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/page_table.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/calendar.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/text.h"
#include "ui/room.h"
#include "ui/screens.h"
#include "ui/toolkit.h"
#include "store/language.h"

namespace korvalis {

namespace {

constexpr Rgba kTan{242, 214, 170, 255};
constexpr Rgba kAlertRed{243, 65, 75, 255};

Action goTo(Page page) {
    return [page] { navigate(page); };
}

// A band over the whole window width, letterbox included, from canvas y `top` to `bottom`.
void windowWideGradient(float top, float bottom, Rgba upper, Rgba lower) {
    const int x = static_cast<int>(std::floor(-ui.view.offsetX));
    const int w = static_cast<int>(std::ceil(1280 + 2 * ui.view.offsetX)) + 1;
    const int y = static_cast<int>(std::floor(top));
    const int h = static_cast<int>(std::ceil(bottom)) - y;
    if (h > 0) DrawRectangleGradientV(x, y, w, h, toColor(upper), toColor(lower));
}

void rounded(float x, float y, float w, float h, float roundness, Rgba color) {
    DrawRectangleRounded(Rectangle{x, y, w, h}, roundness, 8, toColor(color));
}


void gauge(int x, int y, const char* label, int value, Rgba color) {
    drawText(label, x, y, 18, kMist, 110, Regular);
    drawText(std::to_string(value), x + 118, y, 18, color, 45, Mono);
    // A need below its danger line shows the warning's sign beside the figure, not only its colour.
    if (color == kCoral) warningSign(x + 97, y + 1, 16, kCoral, kPlum);
    rounded(float(x), float(y + 27), 149, 6, 1.0f, kNavy);
    if (value != 0) {
        int fill = value * 149 / 100;
        if (fill < 3) fill = 2;
        rounded(float(x), float(y + 27), float(fill), 6, 1.0f, color);
    }
}

void dateCard() {
    rounded(19, 15, 212, 69, 0.1449f, kUmber);
    rounded(23, 19, 204, 61, 0.0984f, kPaper);
    drawText(dateText(game.minute), 36, 21, 25, kUmber, 185, Bold);
    const int day = game.minute / 1440 - 29;
    const Text line = game.demo ? _("ДЕМО  •  День %d из 28", day) : _("День %d из 28", day);
    drawText(line, 36, 51, 17, kUmber, 185, Regular);
}

void gauges() {
    rounded(247, 17, 714, 63, 0.1905f, withAlpha(kPlum, 0.91f));
    // A need below its danger line turns coral.
    gauge(267, 29, N_("Энергия"), static_cast<int>(game.energy), energyLow(game.energy) ? kCoral : kTeal);
    gauge(442, 29, N_("Сытость"), static_cast<int>(game.full), fullLow(game.full) ? kCoral : kAmber);
    gauge(617, 29, N_("Рассудок"), static_cast<int>(game.mood), moodLow(game.mood) ? kCoral : kLavender);
    gauge(792, 29, N_("Знания"), topicLevel(5), kTeal);
}

// Tuesdays from week 3 on the class is online and starts in the room at 12:00 sharp.
bool onlineClassDay() {
    const int day = game.minute / 1440;
    const int week = game.minute / 10080;
    return day - 7 * week == 2 && week >= 3;
}

void objectMenu(bool rightClick) {
    const RoomObject& object = roomObjects()[ui.pages.roomSelection];
    const int n = static_cast<int>(object.items.size());
    const int h = 45 * n + 60;
    const int menuX = ui.pages.roomMenuX, menuY = ui.pages.roomMenuY;

    DrawRectangleRec(wholeWindow(), toColor(withAlpha(kPlum, 0.22f)));
    panel(menuX + 5, menuY + 6, 310, h, withAlpha(Rgba{0, 0, 0, 255}, 0.5f), 7);
    panel(menuX, menuY, 310, h, kUmber, 7);
    panel(menuX + 3, menuY + 3, 304, h - 6, kPaper, 5);
    drawText(object.title, menuX + 17, menuY + 10, 23, kUmber, 235, Bold);

    for (int k = 0; k < n; ++k)
        button(roomItemLabel(object.items[k]), menuX + 9, menuY + 49 + 45 * k, 292, 42,
               roomMenuChoice(ui.pages.roomSelection, k), kTan, 20, object.items[k].id);
    // The close button is numbered after the items, so the first Tab lands on the first item, not on "×"
    // (where Enter would only close the menu).
    button("×", menuX + 256, menuY + 6, 48, 38, goBack, kOrange, 24);

    if (!interactiveNow()) return;
    const bool outside = !(ui.mouseX >= menuX && ui.mouseX < menuX + 310 && ui.mouseY >= menuY &&
                           ui.mouseY < menuY + h);
    if (rightClick || (ui.clicked && outside)) ui.pendingAction = goBack;
}

// The room's own buttons, where they stand this frame.
struct Box {
    int x, y, w, h;
};
constexpr Box kCashButton{978, 22, 143, 50};
constexpr Box kMenuButton{1132, 22, 123, 50};
constexpr Box kChatCard{21, 610, 530, 89};
constexpr Box kClassButton{565, 635, 328, 53};
constexpr Box kSettingsButton{904, 635, 156, 53};
constexpr Box kDayPlanButton{1072, 635, 180, 53};

bool assignmentShown() {
    return game.minute < kExamMinute && !endedEarly() && game.minute / 10080 != game.weeklyWeek;
}
// Above the class button while there is one.
Box assignmentButton() { return Box{565, classToday() ? 574 : 635, 328, 53}; }

// The buttons overlap some objects' areas (the bed's reaches under the week's assignment), and a button
// is what the player points at there: no object lights up or opens under one.
bool pointerOnButton() {
    auto on = [](const Box& b) { return inRect(b.x, b.y, b.w, b.h); };
    if (on(kCashButton) || on(kMenuButton) || on(kChatCard) || on(kSettingsButton) || on(kDayPlanButton))
        return true;
    if (classToday() && on(kClassButton)) return true;
    return assignmentShown() && on(assignmentButton());
}

void drawMarker(Vector2 at, bool active) {
    DrawCircleV(at, active ? 15.0f : 11.0f, toColor(kUmber));
    DrawCircleV(at, active ? 12.0f : 8.0f, toColor(kOrange));
    DrawCircleV(at, 4.0f, toColor(kUmber));
}

void drawObjectTitle(const RoomObject& object, Vector2 marker) {
    const int mx = static_cast<int>(marker.x);
    const int my = static_cast<int>(marker.y);
    const int bx = std::clamp(mx - 100, 10, 1060);
    rounded(float(bx), float(my - 60), 200, 40, 0.25f, kPaper);
    drawText(object.title, bx + 14, my - 54, 22, kUmber, 176, Bold);
}

// The marker a finger's tap picks: the nearest whose circle (the 16 units around its centre) lies within
// the finger's reach of the tap; -1 for none, or when the press came from a mouse.
int fingerPick(const Vector2* markers, int count) {
    const float reach = ui.input.fingerReach;
    if (reach <= 0 || !ui.clicked) return -1;
    int picked = -1;
    float nearest = 16 + reach;
    for (int i = 0; i < count; ++i) {
        const float distance = std::hypot(ui.mouseX - markers[i].x, ui.mouseY - markers[i].y);
        if (distance <= nearest) {
            nearest = distance;
            picked = i;
        }
    }
    return picked;
}

void objects(bool rightClick) {
    const std::vector<RoomObject>& table = roomObjects();
    const float s = coverScale();
    const int count = std::min(static_cast<int>(table.size()), 7);
    Vector2 markers[7];
    bool active[7] = {};
    bool focusedObject[7] = {};
    const bool onButton = pointerOnButton();
    ui.litRoomObjects = 0;
    for (int i = 0; i < count; ++i) {
        const RoomObject& object = table[i];
        Vector2 marker = mapPoint(float(object.mx), float(object.my));
        marker.x = std::clamp(marker.x, 23.0f, 1256.0f);
        marker.y = std::clamp(marker.y, 111.0f, 583.0f);
        markers[i] = marker;
    }
    // A finger near a marker means that marker, whichever object's area the tap fell in.
    const int picked = onButton ? -1 : fingerPick(markers, count);
    for (int i = 0; i < count; ++i) {
        const RoomObject& object = table[i];
        const Vector2 marker = markers[i];

        if (interactiveNow()) {
            const int index = takeWidget(object.title, marker.x - 16, marker.y - 16, 32, 32, object.id);
            const Vector2 corner = mapPoint(float(object.x), float(object.y));
            const bool inside = ui.mouseX >= corner.x && ui.mouseX < corner.x + object.w * s &&
                                ui.mouseY >= corner.y && ui.mouseY < corner.y + object.h * s;
            const bool nearMarker =
                std::fabs(ui.mouseX - marker.x) <= 16 && std::fabs(ui.mouseY - marker.y) <= 16;
            const bool hot = picked >= 0 ? picked == i : !onButton && (inside || nearMarker);
            const bool focused = index == ui.focus;
            if (focused || (hot && ui.focus < 0)) noteFocusedObject(object.title, object.id);
            active[i] = hot || focused;
            // From the mouse the menu opens where the player pointed, from the keyboard at the marker.
            const Vector2 anchor = hot ? Vector2{ui.mouseX, ui.mouseY} : marker;
            Action open = [i, anchor] { openRoomObject(i, anchor.x, anchor.y); };
            if (hot) {
                ui.hoverAny = true;
                if (ui.clicked || rightClick) ui.pendingAction = open;
            }
            if (focused && ui.enterPressed) ui.pendingAction = open;
            focusedObject[i] = focused;
        }
        drawMarker(marker, active[i]);
        if (focusedObject[i]) drawFocusRing(marker.x - 21, marker.y - 21, 42, 42, 21);
        if (active[i]) ui.litRoomObjects |= 1u << i;
    }
    // Titles over every marker, so a neighbour's marker never covers a title.
    for (int i = 0; i < count; ++i)
        if (active[i]) drawObjectTitle(table[i], markers[i]);
}

void lowerBand() {
    button("", kChatCard.x, kChatCard.y, kChatCard.w, kChatCard.h, goTo(Page::Chat), kPlum, 19);
    drawText(chatCardTitle(unreadCount()), 43, 622, 19, kOrange, 470, Bold);
    drawText(chatPreview(), 43, 654, 21, kCream, 487, Regular);

    if (classToday())
        button(onlineClassDay() ? N_("Пара онлайн в 12:00") : N_("Пара в 12:00 • выйти до 11:15"), kClassButton.x,
               kClassButton.y, kClassButton.w, kClassButton.h, goTo(Page::Study), kUmber, 18);

    const int week = game.minute / 10080;
    if (assignmentShown()) {
        const Box b = assignmentButton();
        const int y0 = b.y;
        button("", b.x, b.y, b.w, b.h, goTo(Page::Life), kPlum, 20);
        drawText(kSubjectNames[week % 6], 581, y0 + 5, 20, kCream, 294, Bold);
        const int due = std::min((week + 1) * 10080, kExamMinute);
        drawText(_("Задание недели • до %s", dateText(due)), 581, y0 + 29, 16, kAmber, 294, Regular);
    }

    button(N_("Настройки"), kSettingsButton.x, kSettingsButton.y, kSettingsButton.w, kSettingsButton.h,
           goTo(Page::Settings), kUmber, 22);
    button(N_("План дня"), kDayPlanButton.x, kDayPlanButton.y, kDayPlanButton.w, kDayPlanButton.h,
           goTo(Page::DayPlan), kOrange, 22, kDayPlanButtonId);
}

}  // namespace

unsigned roomObjectsLit() { return ui.litRoomObjects; }

void roomScreen() {
    windowWideGradient(-ui.view.offsetY, 115, withAlpha(kPlum, 0.92f), withAlpha(kPlum, 0.0f));
    dateCard();
    gauges();
    if (unreadCount() > 0) DrawCircleV(mapPoint(339, 285), 7 * coverScale(), toColor(kAlertRed));

    // Esc in the same frame is the back key: the right button then does not count here as well.
    const bool rightClick = ui.input.rightClick && !ui.app.backPressed;
    // The room has no list to scroll: the arrows go from object to object and button in their direction
    // instead (directionalFocus), in an object's menu too.
    ui.arrowsMoveFocus = true;

    const int selected = ui.pages.roomSelection;
    if (selected >= 0 && selected < static_cast<int>(roomObjects().size())) {
        ui.litRoomObjects = 0;
        objectMenu(rightClick);
        return;
    }

    button(std::to_string(game.cash) + " ₽", kCashButton.x, kCashButton.y, kCashButton.w, kCashButton.h,
           goTo(Page::Bank), kOrange, 22);
    button(N_("Меню"), kMenuButton.x, kMenuButton.y, kMenuButton.w, kMenuButton.h, goTo(Page::Menu), kUmber, 22);

    objects(rightClick);

    windowWideGradient(570, 720 + ui.view.offsetY, withAlpha(kPlum, 0.0f), withAlpha(kPlum, 0.89f));
    lowerBand();
}

}  // namespace korvalis
