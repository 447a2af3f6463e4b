// Korvalis: the one message log and the course's scripted timeline.
#pragma once

#include <string>
#include <string_view>

#include "sim/state.h"
#include "store/text.h"

namespace korvalis {

// Appends a line (splitting "A   •   Преподаватель   B" into two speakers), cut to 255 bytes.
void post(std::string_view text, bool notify);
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
