// Korvalis: the one message log and the course's scripted timeline.
#pragma once

#include <string>
#include <string_view>

#include "sim/state.h"
#include "store/text.h"

namespace korvalis {

// Appends a line (splitting "A   •   Преподаватель   B" into two speakers), cut to 255 bytes. The log and
// the save keep its Russian; the value itself is kept for the notification (`lastPostedText`).
void post(const Text& text, bool notify);
// The newest line as a value, to be shown in the player's language: the one posted last in this run, or,
// when the line came from a save, the line as the save holds it (looked up whole when shown).
Text lastPostedText();
bool isCourseLine(std::string_view text);
int unreadCount();
// The chat card's title in the room: "Чат C++     •     3 новых".
Text chatCardTitle(int unread);
std::string chatPreview();
void markChatSeen();
// The chat part of the event step; previousMinute is where the step began.
void runChatTimeline(int previousMinute);

// The chat page was opened, or an action ended on it: the lines are seen, and reading the chat while both
// forms are pinned and still open marks "Умный указатель".
void chatPageShown();

// Stores a log text, cut to its first 255 bytes (a plain byte cut) and NUL-terminated.
void copyLogText(char (&destination)[kTextBytes], std::string_view text);

// The log entry with sequence number `seq` (only the last 120 exist).
const LogEntry& chatEntry(int seq);
int oldestChatSeq();  // max(0, chatCount - 120)

}  // namespace korvalis
