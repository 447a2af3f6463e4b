// Korvalis: the one record of the interface, beside `game`, the one record of the playthrough.
//
// Everything the interface keeps from one frame to the next and never saves lives here: the widgets'
// input and focus, the rows of the page being drawn, the dialog and the toast, which page is shown and the
// way back, the program's mode flags, the frame's clock and view, what the chat and exam pages keep while
// they are open, and the rows the computer screen kept from the last frame. The rules never see it; they
// reach the interface through their hooks (sim/ui_hooks.h). Resetting it (`ui = InterfaceState{}`) starts
// the interface afresh: the next frame writes the clock and the view again and builds its rows anew.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pages/chat_layout.h"
#include "pages/chat_page.h"
#include "pages/exam_page.h"
#include "pages/keys.h"
#include "pages/model.h"
#include "pages/narration.h"
#include "pages/navigation.h"
#include "pages/saves.h"
#include "pages/shell.h"
#include "store/text.h"

namespace korvalis {

// The rows the computer screen built last frame and what they were built from (ui/screen.cpp keeps and
// compares them): the page, its fields, the achievements ever won and a byte copy of the game. `items` and
// `count` say which list of ui.items they are, so rows built anywhere else make the screen build again.
struct KeptRows {
    bool valid = false;
    Page page = Page::Menu;
    int taskIndex = 0, topic = 0, lastOpenedTopic = 0, roomSelection = 0;
    bool openedFromMenu = false, playthroughActive = false;
    uint64_t everBadges = 0;
    int bestDepth = 0;
    std::vector<std::byte> game;  // the game's bytes (GameState is the save image); empty until first kept
    const ListItem* items = nullptr;
    size_t count = 0;
};

struct InterfaceState {
    // The widgets of this frame and the last one, the dialog, the toast and the rows of the page.
    float mouseX = 0, mouseY = 0;  // canvas units
    bool clicked = false;
    bool enterPressed = false;
    bool hoverAny = false;
    int widgetCounter = 0;
    int widgetCountLastFrame = 0;
    int focus = -1;
    Action pendingAction;
    bool inModal = false;
    Text confirmMessage;
    Action confirmHandler;
    // The frame's clock in seconds: raylib's GetTime, written once at the start of every frame (stepFrame)
    // before anything can show a toast; the toast's times are readings of it. Tests set it themselves.
    double now = 0;
    Text toastMessage;
    double toastUntil = 0;
    Text toastNext;  // shown for as long again once toastMessage's time is up; empty: nothing
    std::vector<ListItem> items;
    int scroll = 0;
    int rowY = 122;
    int listTextSize = 100;  // the text size the list was last drawn at: a new one keeps the focused row in view
    int listScrollLimit = -1;  // at a larger text size the list's rows differ in height: how far it scrolls; -1: by count

    // The keyboard: this frame's keys, what the focus knows of the widgets, the dialog's widget numbers.
    UiInput input;
    std::array<WidgetMark, kMarkedWidgets> widgets{};  // this frame's widgets; after it, the last frame's
    FocusSearch focusSearch;
    FocusSearch dialogOpener;  // the widget that had the focus when the dialog opened; cancel returns to it
    RowPointer rowPointer;     // rows that moved under a still pointer wait for it to move
    int modalBegin = 0, modalEnd = 0;  // widget numbers of the dialog layer this frame
    int modalBeginLastFrame = 0, modalEndLastFrame = 0;
    bool arrowsMoveFocus = false;  // the page asks for arrow keys to walk its widgets
    bool arrowsMoveFocusLastFrame = false;
    ListWidgets listWidgets, listWidgetsLastFrame;  // the list's rows among the widgets
    int focusRow = -1;  // the list row that takes the focus as this frame draws it (after a scroll), -1 none
    unsigned litRoomObjects = 0;   // the room's objects lit up in this frame, one bit each
    bool levelFocused = false;  // the focused widget is a level row: the gamepad's Left/Right are its own
    bool levelFocusedLastFrame = false;

    // The gamepad: what its latch keeps, whether the prompts show its buttons (the last input came from it)
    // and whether the mouse's hover yields to its focus (the mouse has not moved since). The prompts show
    // what a finger does instead while the last press came from a touch screen (touchPrompts).
    PadMemory padMemory;
    bool padPrompts = false;
    bool touchPrompts = false;
    bool padHolds = false;

    PageState pages;  // which page is shown and how the player came there
    AppFlags app;     // the mode the program runs in and the frame's own flags
    View view;        // this frame's output: scale, letterbox, cover factor, mouse (computeView writes it)
    ChatView chat;    // the chat page's scroll and composer
    ExamView exam;    // the practice and exam pages' answer and hint
    KeptRows keptRows;  // the computer screen's rows of the last frame, kept while nothing they show changed
    ChatLayoutCache chatLayout;  // the chat's laid-out lines, kept while the log, the day and the language stay
    SlotsView slots;    // the three saved games as the slots page shows them, and the month's history
    int chartDay = -1;  // the day the month's charts point at (hover, or Left/Right); -1 none
    NarrationView narration;  // what is said aloud and what was said of the last frame
    KeysView keys;            // the keys page: which control waits for its new key
};
extern InterfaceState ui;

}  // namespace korvalis
