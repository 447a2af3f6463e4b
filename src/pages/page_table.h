// Korvalis: every page of the game, one row each.
//
// A row says all that differs between pages: the name and title, the builder of its rows, where the
// computer screen's window stands and how it looks, how the way back treats the page, whether the room's
// computer offers it, and what the scripted player does there when its script has no rule of its own.
// Navigation, the computer screen, the room and the play-through read the row instead of asking which page
// they are on. Adding a page is its name in `Page` (sim/page.h), its row in page_table.cpp and its builder.
#pragma once

#include <string>

#include "pages/palette.h"
#include "sim/page.h"

namespace korvalis {

// How the toolkit draws the rows of a list.
enum class RowStyle { Toggle, Code, Card, Sheet };
struct RowLook {
    RowStyle style = RowStyle::Sheet;
    bool notebook = false;   // Sheet: hole and margin line
    bool dashed = false;     // Sheet: dashed separator
    bool monoLabel = false;  // Sheet: Mono labels (bank)
    bool moon = false;       // Card: moon mark instead of the amber dot
    Rgba ink = kSlate;       // Sheet page ink
};

// The small picture the computer screen puts on a page's window.
enum class Decoration { None, NotebookTabs, EditorLights, ChatWallpaper, Awning, BankHoles, Ruling };

// The window's left and right edges on the canvas.
struct PageEdges {
    int left, right;
};

// The ids of the widgets that are pages' main actions: the room's "План дня" and the chat's "Фразы".
inline constexpr const char* kDayPlanButtonId = "room:day-plan";
inline constexpr const char* kPhrasesButtonId = "chat:phrases";
inline constexpr const char* kSendButtonId = "chat:send";

struct PageRow {
    Page page;
    const char* label;            // the page's name, and its title unless `title` gives another
    const char* title = nullptr;
    std::string (*titleNow)() = nullptr;  // a title that follows the game, in place of `title`
    void (*buildRows)() = nullptr;        // the rows of the list; none on the pages that draw themselves

    // Where the window stands: its left edge (the right one mirrors it) and its footer's bottom; a page
    // whose window follows the game gives its edges itself.
    int left = 165;
    int footer = 680;
    PageEdges (*edgesNow)() = nullptr;

    // How it looks.
    Rgba bar{119, 49, 49, 255};
    Rgba body{255, 249, 230, 255};
    RowLook rows{RowStyle::Sheet, false, false, false, false, kSlate};
    Decoration decoration = Decoration::None;
    int titleX = 161;           // the title's distance from the window's left edge (past the back button)
    bool editor = false;        // a code editor: Mono title, amber scroll thumb
    bool amberThumb = false;    // the scroll bar's thumb amber instead of the bar's colour
    bool orangeBack = false;    // the back button orange instead of dark
    bool ownBody = false;       // draws its own body in place of the list (the chat)
    bool charts = false;        // the month's charts in place of the list
    bool answerOnly = false;    // no back button, no way out but an answer (practice, exam)
    bool rebuiltEveryFrame = false;  // the rows read more than the game (content texts, settings file)

    // The page's main action: the widget, by its id, that the gamepad's X presses wherever the focus is.
    const char* mainAction = nullptr;

    // The way back.
    bool remembered = true;      // the way back may lead here again
    bool clearsHistory = false;  // opening it starts the way back afresh
    bool fromMenu = false;       // opened from the main menu it stays "opened from the menu"

    // The computer in the room offers it in its menu, in this place (from 0), with this text.
    int computerSlot = -1;
    const char* computerLabel = nullptr;

    // The scripted player goes back to the room from it when its script has no rule for the page.
    bool playLeaves = false;
};

const PageRow& pageRow(Page page);
const PageRow& currentPageRow();  // the row of the page shown
std::string pageTitle(Page page);  // `titleNow`, else `title`, else `label`

}  // namespace korvalis
