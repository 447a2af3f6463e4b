// Korvalis: what the player is looking at.
//
// The page enumeration is shared by the rules and the interface: a few rules open a page (the room after a
// new game, the requirements when they are published, the results after the exam), so they name pages, but
// they open them only through the interface hooks of ui_hooks.h. The play-through's report writes a page as
// its number, so the numbers stay.
#pragma once

namespace korvalis {

enum class Page : int {
    Menu = 0,
    Room = 1,
    DayPlan = 2,
    Study = 3,
    HomeworkList = 4,
    Project = 5,
    Chat = 6,
    Canteen = 7,
    Life = 8,
    Bank = 9,
    Journal = 10,
    Achievements = 11,
    Settings = 12,
    Materials = 13,
    Work = 14,
    Practice = 15,
    Exam = 16,
    Assistant = 17,
    ProjectSpec = 18,
    Results = 19,
    Saves = 20,
    Month = 21,
    Keys = 22,
    // A new page goes here, above the end. Everything else about a page is its row in pages/page_table.cpp.
    End
};
constexpr int kPageCount = static_cast<int>(Page::End);

}  // namespace korvalis
