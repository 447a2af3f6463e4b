// Korvalis: the room's objects and what their menus do.
#include "pages/room_table.h"

#include <algorithm>

#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/page_table.h"
#include "pages/shell.h"
#include "sim/calendar.h"
#include "sim/content.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/text.h"

namespace korvalis {

namespace {

Action goTo(Page page) {
    return [page] { navigate(page); };
}

// The computer's menu: the pages whose rows offer them there, in their places; each item's id is its page's.
std::vector<RoomMenuItem> computerMenu() {
    std::vector<RoomMenuItem> items;
    // Slots are taken in rising order, and the walk ends at the first slot no page claims, so the
    // slot numbers must run from 0 without a gap: pages at 0, 1 and 3 would give two items and
    // lose the third. Pages that share a slot follow each other in page order.
    for (int slot = 0;; ++slot) {
        const size_t before = items.size();
        for (int i = 0; i < kPageCount; ++i) {
            const PageRow& row = pageRow(Page(i));
            if (row.computerSlot == slot)
                items.push_back({computerItemId(row.page), row.computerLabel, goTo(row.page)});
        }
        if (items.size() == before) return items;
    }
}

std::string studyLabel() { return classToday() ? N_("Учёба • пара в 12:00") : N_("Учёба"); }

}  // namespace

const std::vector<RoomObject>& roomObjects() {
    // Built once and kept for the whole run, so a text that changes with the game cannot live in
    // `label`; the notes item passes studyLabel as its `labelNow` for that reason.
    static const std::vector<RoomObject> table = {
        {"computer", 171, 245, 197, 170, 276, 302, N_("Компьютер"), computerMenu()},
        {"shelf", 0, 90, 365, 152, 119, 189, N_("Книжная полка"), {{"achievements", N_("Достижения"), goTo(Page::Achievements)}}},
        {"mug", 369, 324, 88, 89, 416, 362, N_("Кружка"),
         {{"food", N_("Еда и напитки"), goTo(Page::Canteen)},
          // The drinks start at the food list's eighth row.
          {"drinks", N_("Кофе и чай"),
           [] {
               navigate(Page::Canteen);
               ui.scroll = 8;
           }}}},
        {"window", 478, 89, 445, 274, 661, 228, N_("Окно"),
         {{"snow", N_("Посмотреть на снег   10 мин"), watchSnow},
          {"walk", N_("Прогулка   45 мин"), walk},
          {"life", N_("Все дела"), goTo(Page::Life)}}},
        {"posters", 950, 96, 313, 252, 1105, 213, N_("Плакаты и календарь"),
         {{"day-plan", N_("План дня"), goTo(Page::DayPlan)}, {"journal", N_("Журнал"), goTo(Page::Journal)}}},
        {"bed", 761, 365, 490, 270, 946, 492, N_("Кровать"),
         {{"sleep", N_("Спать   8 ч"), [] { runUnlessFatal([] { sleep(480); }); }},
          {"nap", N_("Вздремнуть   1 ч"), [] { runUnlessFatal([] { sleep(60); }); }}}},
        {"notes", 0, 327, 165, 185, 69, 374, N_("Конспекты"), {{"study", N_("Учёба"), goTo(Page::Study), studyLabel}}},
    };
    return table;
}

// The number is the page's place in the enum, so page 3 gives "page:3"; reordering the pages
// changes these ids.
std::string computerItemId(Page page) { return "page:" + std::to_string(static_cast<int>(page)); }

int roomObjectIndex(std::string_view id) {
    const std::vector<RoomObject>& table = roomObjects();
    for (size_t i = 0; i < table.size(); ++i)
        if (id == table[i].id) return static_cast<int>(i);
    return -1;
}

std::string roomItemLabel(const RoomMenuItem& item) { return item.labelNow ? item.labelNow() : item.label; }

MenuCorner objectMenuCorner(float anchorX, float anchorY, int itemCount) {
    const int x = static_cast<int>(std::clamp(anchorX, 16.0f, 952.0f));
    int y = static_cast<int>(anchorY - 20);
    if (y < 92) y = 92;
    // The lower limit is applied last and so wins over the 92 above: 12 items allow y up to 100,
    // while 13 force it up to 55. With two items the limit is 550, and an anchor at 492 simply
    // gives 472.
    y = std::min(y, 640 - 45 * itemCount);
    return {x, y};
}

void openRoomObject(int index, float anchorX, float anchorY) {
    const std::vector<RoomObject>& table = roomObjects();
    // An index outside the table changes nothing: a menu already open stays open. The anchor must
    // already be in canvas units, while the table's markers are in picture units.
    if (index < 0 || index >= static_cast<int>(table.size())) return;
    ui.pages.roomSelection = index;
    ui.focus = -1;
    const MenuCorner corner = objectMenuCorner(anchorX, anchorY, static_cast<int>(table[index].items.size()));
    ui.pages.roomMenuX = corner.x;
    ui.pages.roomMenuY = corner.y;
}

MenuCorner roomMenuCorner() { return {ui.pages.roomMenuX, ui.pages.roomMenuY}; }

Action roomMenuChoice(int object, int item) {
    const std::vector<RoomObject>& table = roomObjects();
    if (object < 0 || object >= static_cast<int>(table.size())) return nullptr;
    if (item < 0 || item >= static_cast<int>(table[object].items.size())) return nullptr;
    return [action = table[object].items[item].action, object] {
        // Closed before the action runs, so an action that changes the page leaves no menu open
        // behind it.
        ui.pages.roomSelection = -1;
        if (action) action();
        // An empty message means the action asked nothing, and the choice is finished.
        if (ui.confirmMessage.empty()) {
            ui.focus = -1;
            return;
        }
        ui.pages.roomSelection = object;
        // The capture copies the question's own handler before the assignment replaces it, so the
        // wrapper calls that one and not itself. Only confirming runs it; until then the selection
        // restored above keeps the menu open.
        ui.confirmHandler = [handler = ui.confirmHandler] {
            ui.pages.roomSelection = -1;
            if (handler) handler();
        };
    };
}

}  // namespace korvalis
