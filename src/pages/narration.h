// Korvalis: what the game says aloud for a player who cannot see the screen.
//
// The toolkit tells the narration what the focused widget is as it draws it (noteFocusedButton,
// noteFocusedRow, noteFocusedObject); once a frame, after drawing, `narrateFrame` compares what is shown
// with the last frame and queues what has to be said: the page's title when a page opens, the dialog's
// question, the focused widget when the focus moves or its state changes, and a toast as it appears. A
// voice (speech-dispatcher, SAPI, the browser) takes the queue with `takeUtterances`; an utterance that
// interrupts cuts off whatever is still being said, so a fast Tab never queues a minute of speech, and one
// that follows (a toast) waits for the line before it. Utterances keep their texts as values and are put
// into the current language when they are spoken.
//
// With narration off nothing is noted or queued: the game is what it is without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pages/model.h"
#include "sim/page.h"
#include "store/text.h"

namespace korvalis {

enum class Language : std::uint8_t;

struct Utterance {
    std::vector<Text> parts;  // said one after another, a comma between them
    Text after;               // said after a short pause (a row's subtitle); empty: nothing
    bool interrupts = true;   // cuts off what is being said; false: follows it
    // The whole utterance in one language: "Музыка, включено, 3 из 12. Тихо в фоне".
    std::string in(Language language) const;
    std::string shown() const;  // in the current language
    bool empty() const { return parts.empty() && after.empty(); }
};

constexpr size_t kMostQueuedUtterances = 64;

// What the narration keeps from one frame to the next (in the interface's record).
struct NarrationView {
    bool on = false;
    // The focused widget as this frame drew it.
    bool focusNoted = false;
    uint32_t focusKey = 0;
    Utterance focus;
    // What was said of the last frame, to find what changed.
    bool known = false;  // the fields below describe a frame already seen
    Page page = Page::Menu;
    bool focusSaid = false;
    uint32_t saidKey = 0;
    std::string saidFocus;   // the focus's utterance in Russian
    std::string saidDialog;  // the dialog's question in Russian; empty: no dialog
    std::string saidToast;   // the toast line in Russian; empty: no toast
    int saidChartDay = -1;   // the month's charts: the day whose values were said
    int saidChatSeq = -1;    // the chat open: the log lines up to here were said or there before it opened
    // The texts of this frame that are neither widgets nor rows (the first-run card, the letter, an
    // ending), as they are drawn; those of the last frame, for F9; and what of them was said, in Russian.
    std::vector<Text> body, bodyLastFrame;
    std::string saidBody;
    std::vector<Utterance> queue;  // to be said, oldest first
    Utterance last;                // the last utterance queued, for "repeat"
    // The platform said a screen reader runs: narration is on until the player chooses otherwise.
    bool screenReader = false;
    // The list rows are said (focused, hovered, read from the top); false only to show what rests on them.
    bool rowsSaid = true;
};

// As the toolkit draws the focused widget. A button is said with its kind ("Новая игра, кнопка"); a list's
// row with its state or value and its place among the list's rows ("3 из 12"), then its subtitle; a room
// object by its title.
void noteFocusedButton(std::string_view label, std::string_view id = {});
void noteFocusedRow(const ListItem& item);
void noteFocusedObject(std::string_view title, std::string_view id);
// As a screen draws a text that is neither a widget nor a row (the first-run card's blocks, the letter, an
// ending): said, each after the other, after the page's title or the question when they first show.
void noteShownText(Text text);

// Once a frame, after drawing (endWidgetFrame calls it).
void narrateFrame();
// Starts afresh: the next frame says its page and focus as if it had just opened (what is queued stays).
void forgetNarration();
// Turns narration on or off; turned on, the page and the focus are said at the next frame.
void setNarration(bool on);
// The utterances queued since the last call, oldest first.
std::vector<Utterance> takeUtterances();
// Queues the last utterance again, interrupting.
void repeatLastUtterance();
// Queues a text of its own (a notice, what the player asked to hear), interrupting or following.
void sayNow(Utterance utterance);

// The player's choice (`settings.narration`, "on" or "off"); never chosen, on while a screen reader runs.
bool narrationWanted();
// Once a frame, before drawing: narration on or off as the choice wants it.
void followNarrationSetting();
// F2 and the settings row: the choice flipped and said ("Озвучивание включено" / "выключено").
void toggleNarration();
// F8: the needs, the date and time, and the money.
void sayStatus();
// F9: the page's title and every row from the top, one after another.
void sayWholePage();
// The narration's keys of one frame, each true when pressed: they work on every page from the first frame.
void narrationKeys(bool toggle, bool repeat, bool status, bool wholePage);
// The keys named for the player, as they are bound now (the settings row, the start-up line when a screen
// reader runs): "F2 — озвучивание   /   F4 — повторить   /   F8 — состояние   /   F9 — вся страница".
Text narrationKeysText();

// How a row is said, whatever the focus (the whole page read from the top uses it too).
Utterance rowUtterance(const ListItem& item, int place, int count);

}  // namespace korvalis
