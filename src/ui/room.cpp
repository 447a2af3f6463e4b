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
#include "store/settings.h"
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


// The room's own buttons and cards, where they stand this frame.
struct Box {
    int x, y, w, h;
};

// Where the top band's and the lower band's parts stand. At 100 % the fixed places; at a larger text size
// each part as wide as its texts need: the date card, the needs as two rows of two and the money and menu
// buttons along the top, and the chat card, then "Настройки" and "План дня" with the class and the week's
// assignment stacked above them along the foot.
struct RoomLayout {
    Box date, gauges, cash, menu;
    Box chat, classButton, settingsButton, dayPlan;
    int topBottom;  // the top band's lowest pixel
};

int textWidth(std::string_view text, int size, UiFont font) { return int(measureText(text, size, font)) + 1; }


RoomLayout roomLayout() {
    if (settings.textSize == 100)
        return RoomLayout{{19, 15, 212, 69},   {247, 17, 714, 63},   {978, 22, 143, 50},   {1132, 22, 123, 50},
                          {21, 610, 530, 89},  {565, 635, 328, 53},  {904, 635, 156, 53},  {1072, 635, 180, 53},
                          84};
    RoomLayout l{};
    const int day = game.minute / 1440 - 29;
    const std::string dayLine = (game.demo ? _("ДЕМО  •  День %d из 28", day) : _("День %d из 28", day)).shown();
    const int dateWidth = std::max(textWidth(dateText(game.minute).shown(), 25, Bold), textWidth(dayLine, 17, Regular));
    l.date = Box{19, 15, std::max(212, dateWidth + 34), textPx(29) + textPx(17) + 20};
    const int buttonHeight = std::min(textPx(50), 72);
    const int menuWidth = textWidth(N_("Меню"), 22, Bold) + 40;
    l.menu = Box{1255 - menuWidth, 15, menuWidth, buttonHeight};
    const int cashWidth = textWidth(std::to_string(game.cash) + " ₽", 22, Bold) + 40;
    l.cash = Box{l.menu.x - 11 - cashWidth, 15, cashWidth, buttonHeight};
    const int gaugesX = l.date.x + l.date.w + 14;
    l.gauges = Box{gaugesX, 15, l.cash.x - 14 - gaugesX, 2 * (textPx(18) + 16) + 8};
    l.topBottom = std::max({l.date.y + l.date.h, l.gauges.y + l.gauges.h, l.cash.y + l.cash.h});

    const int footHeight = std::min(textPx(53), 76);
    const int planWidth = textWidth(N_("План дня"), 22, Bold) + 40;
    l.dayPlan = Box{1252 - planWidth, 702 - footHeight, planWidth, footHeight};
    const int settingsWidth = textWidth(N_("Настройки"), 22, Bold) + 40;
    l.settingsButton = Box{l.dayPlan.x - 12 - settingsWidth, l.dayPlan.y, settingsWidth, footHeight};
    const int chatHeight = textPx(19) + textPx(21) + 30;
    l.chat = Box{21, 702 - chatHeight, l.settingsButton.x - 12 - 21, chatHeight};
    // The class and the week's assignment above the chat card, clear of the backpack's and the bed's markers.
    l.classButton = Box{21, l.chat.y - 8 - footHeight, std::min(l.chat.w, 450), footHeight};
    return l;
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

void dateCard(const Box& card) {
    rounded(float(card.x), float(card.y), float(card.w), float(card.h), 0.1449f * 69 / float(card.h), kUmber);
    rounded(float(card.x + 4), float(card.y + 4), float(card.w - 8), float(card.h - 8), 0.0984f * 61 / float(card.h - 8), kPaper);
    drawText(dateText(game.minute), 36, 21, 25, kUmber, card.w - 27, Bold);
    const int day = game.minute / 1440 - 29;
    const Text line = game.demo ? _("ДЕМО  •  День %d из 28", day) : _("День %d из 28", day);
    drawText(line, 36, 21 + textPx(30), 17, kUmber, card.w - 27, Regular);
}

// A need at a larger text size: its name and figure on one line, its bar below, in a cell of the grid.
void grownGauge(const Box& cell, const char* label, int value, Rgba color) {
    const std::string figure = std::to_string(value);
    const int figureWidth = textWidth(figure, 18, Mono);
    const int figureX = cell.x + cell.w - figureWidth;
    const int sign = color == kCoral ? textPx(16) + 6 : 0;
    drawText(label, cell.x, cell.y, 18, kMist, figureX - sign - 8 - cell.x, Regular);
    drawText(figure, figureX, cell.y, 18, color, figureWidth, Mono);
    if (sign) warningSign(figureX - sign, cell.y + 2, textPx(16), kCoral, kPlum);
    const int barY = cell.y + textPx(18) + 6;
    rounded(float(cell.x), float(barY), float(cell.w), 6, 1.0f, kNavy);
    if (value != 0) {
        int fill = value * cell.w / 100;
        if (fill < 3) fill = 2;
        rounded(float(cell.x), float(barY), float(fill), 6, 1.0f, color);
    }
}

void gauges(const Box& panelBox) {
    if (settings.textSize != 100) {
        rounded(float(panelBox.x), float(panelBox.y), float(panelBox.w), float(panelBox.h), 0.1905f * 63 / float(panelBox.h),
                withAlpha(kPlum, 0.91f));
        const int cellW = (panelBox.w - 20 - 24) / 2, rowH = textPx(18) + 16;
        const auto cell = [&](int column, int row) {
            return Box{panelBox.x + 10 + column * (cellW + 24), panelBox.y + 6 + row * rowH, cellW, rowH};
        };
        grownGauge(cell(0, 0), N_("Энергия"), static_cast<int>(game.energy), energyLow(game.energy) ? kCoral : kTeal);
        grownGauge(cell(1, 0), N_("Сытость"), static_cast<int>(game.full), fullLow(game.full) ? kCoral : kAmber);
        grownGauge(cell(0, 1), N_("Рассудок"), static_cast<int>(game.mood), moodLow(game.mood) ? kCoral : kLavender);
        grownGauge(cell(1, 1), N_("Знания"), topicLevel(5), kTeal);
        return;
    }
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
    // At a larger text size the items are taller and the menu as wide as its longest label, kept inside
    // the canvas.
    const int itemHeight = textPx(20) + 22, titleHeight = textPx(23) + 26;
    int w = 310;
    if (settings.textSize != 100)
        for (const auto& item : object.items)
            w = std::max(w, int(measureText(roomItemLabel(item), 20, Bold)) + 46);
    w = std::min(w, 1240);
    const int h = (itemHeight + 3) * n + titleHeight + 11;
    int menuX = ui.pages.roomMenuX, menuY = ui.pages.roomMenuY;
    if (settings.textSize != 100) {
        menuX = std::clamp(menuX, 10, 1270 - w);
        menuY = std::clamp(menuY, 10, std::max(10, 710 - h));
    }

    DrawRectangleRec(wholeWindow(), toColor(withAlpha(kPlum, 0.22f)));
    panel(menuX + 5, menuY + 6, w, h, withAlpha(Rgba{0, 0, 0, 255}, 0.5f), 7);
    panel(menuX, menuY, w, h, kUmber, 7);
    panel(menuX + 3, menuY + 3, w - 6, h - 6, kPaper, 5);
    drawText(object.title, menuX + 17, menuY + 10, 23, kUmber, w - 75, Bold);

    for (int k = 0; k < n; ++k)
        button(roomItemLabel(object.items[k]), menuX + 9, menuY + titleHeight + (itemHeight + 3) * k, w - 18, itemHeight,
               roomMenuChoice(ui.pages.roomSelection, k), kTan, 20, object.items[k].id);
    // The close button is numbered after the items, so the first Tab lands on the first item, not on "×"
    // (where Enter would only close the menu).
    button("×", menuX + w - 54, menuY + 6, 48, textPx(24) + 14, goBack, kOrange, 24);

    if (!interactiveNow()) return;
    const bool outside = !(ui.mouseX >= menuX && ui.mouseX < menuX + w && ui.mouseY >= menuY &&
                           ui.mouseY < menuY + h);
    if (rightClick || (ui.clicked && outside)) ui.pendingAction = goBack;
}


bool assignmentShown() {
    return game.minute < kExamMinute && !endedEarly() && game.minute / 10080 != game.weeklyWeek;
}
// Above the class button while there is one.
Box assignmentButton(const RoomLayout& l) {
    const Box& c = l.classButton;
    if (settings.textSize == 100) return Box{c.x, classToday() ? c.y - 61 : c.y, c.w, 53};
    // Its two lines make it taller than the class button: it ends where that one's place ends, or above it.
    const int height = textPx(20) + textPx(16) + 16;
    return Box{c.x, (classToday() ? c.y - 8 : c.y + c.h) - height, c.w, height};
}

// The buttons overlap some objects' areas (the bed's reaches under the week's assignment), and a button
// is what the player points at there: no object lights up or opens under one.
bool pointerOnButton(const RoomLayout& l) {
    auto on = [](const Box& b) { return inRect(b.x, b.y, b.w, b.h); };
    if (on(l.cash) || on(l.menu) || on(l.chat) || on(l.settingsButton) || on(l.dayPlan)) return true;
    if (classToday() && on(l.classButton)) return true;
    return assignmentShown() && on(assignmentButton(l));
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

void objects(bool rightClick, const RoomLayout& layout) {
    const std::vector<RoomObject>& table = roomObjects();
    const float s = coverScale();
    const int count = std::min(static_cast<int>(table.size()), 7);
    Vector2 markers[7];
    bool active[7] = {};
    bool focusedObject[7] = {};
    const bool onButton = pointerOnButton(layout);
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

void lowerBand(const RoomLayout& l) {
    const Box& chat = l.chat;
    button("", chat.x, chat.y, chat.w, chat.h, goTo(Page::Chat), kPlum, 19);
    drawText(chatCardTitle(unreadCount()), chat.x + 22, chat.y + 12, 19, kOrange, chat.w - 60, Bold);
    drawText(chatPreview(), chat.x + 22, chat.y + 12 + textPx(19) + textPx(13), 21, kCream, chat.w - 43, Regular);

    const Box& c = l.classButton;
    if (classToday())
        button(onlineClassDay() ? N_("Пара онлайн в 12:00") : N_("Пара в 12:00 • выйти до 11:15"), c.x, c.y, c.w, c.h,
               goTo(Page::Study), kUmber, 18);

    const int week = game.minute / 10080;
    if (assignmentShown()) {
        const Box b = assignmentButton(l);
        const int y0 = b.y;
        button("", b.x, b.y, b.w, b.h, goTo(Page::Life), kPlum, 20);
        drawText(kSubjectNames[week % 6], b.x + 16, y0 + 5, 20, kCream, b.w - 34, Bold);
        const int due = std::min((week + 1) * 10080, kExamMinute);
        drawText(_("Задание недели • до %s", dateText(due)), b.x + 16, y0 + 5 + textPx(24), 16, kAmber, b.w - 34,
                 Regular);
    }

    const Box& s = l.settingsButton;
    button(N_("Настройки"), s.x, s.y, s.w, s.h, goTo(Page::Settings), kUmber, 22);
    const Box& p = l.dayPlan;
    button(N_("План дня"), p.x, p.y, p.w, p.h, goTo(Page::DayPlan), kOrange, 22, kDayPlanButtonId);
}

}  // namespace

unsigned roomObjectsLit() { return ui.litRoomObjects; }

int roomToastY() { return settings.textSize == 100 ? 90 : roomLayout().topBottom + 8; }

void roomScreen() {
    const RoomLayout layout = roomLayout();
    windowWideGradient(-ui.view.offsetY, float(std::max(115, layout.topBottom + 31)), withAlpha(kPlum, 0.92f),
                       withAlpha(kPlum, 0.0f));
    dateCard(layout.date);
    gauges(layout.gauges);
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

    button(std::to_string(game.cash) + " ₽", layout.cash.x, layout.cash.y, layout.cash.w, layout.cash.h, goTo(Page::Bank),
           kOrange, 22);
    button(N_("Меню"), layout.menu.x, layout.menu.y, layout.menu.w, layout.menu.h, goTo(Page::Menu), kUmber, 22);

    objects(rightClick, layout);

    const int lowest = std::min(layout.chat.y, assignmentShown() ? assignmentButton(layout).y : layout.classButton.y);
    windowWideGradient(float(settings.textSize == 100 ? 570 : std::min(570, lowest - 40)), 720 + ui.view.offsetY, withAlpha(kPlum, 0.0f),
                       withAlpha(kPlum, 0.89f));
    lowerBand(layout);
}

}  // namespace korvalis
