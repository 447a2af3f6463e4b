// Korvalis: the month of one saved game as it went, day by day ("history.txt" in the game's slot).
//
// The file is text, one record a line:
//   korvalis history 1
//   1 96 78 90 3000 0 0 0
//   2 ...
// The first line names the format. Each record is eight whole numbers separated by single spaces, the
// line ended by "\n": the day of December (1..31), energy, satiety and sanity (0..100), money in roubles
// (within the save's counter limit either way), the knowledge the room's gauge shows (0..100), the
// homework's progress and the project's progress in percent (0..100). Days never go back, a day appears
// at most once, and at most kHistoryRecords records are kept. A record is the game as it stood at its
// first save of that day, and the last record of a finished game is the game at its ending.
//
// The history is never needed to restore the game: a damaged file gives the records before the first line
// that breaks a rule, and the next record written replaces the file with those and the new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvalis {

constexpr int kHistoryRecords = 40;
constexpr size_t kHistoryBytes = 4096;  // more than kHistoryRecords records of the longest numbers

struct DayRecord {
    int32_t day = 1;
    int32_t energy = 0, satiety = 0, sanity = 0;
    int32_t money = 0;
    int32_t knowledge = 0;
    int32_t homework = 0, project = 0;
    bool operator==(const DayRecord&) const = default;
};

// The record of the game in memory now.
DayRecord recordOfGame();

std::string historyText(const std::vector<DayRecord>& records);
// The records of a history text up to the first line that is not a sound record (none without the first
// line).
std::vector<DayRecord> parseHistory(std::string_view text);
// parseHistory of the folder's history.txt; none when it is missing or unreadable.
std::vector<DayRecord> readHistory(const std::filesystem::path& folder);

// Adds the game's record to the folder's history when its day has none yet, or, with `final` (the game
// has ended), when the last record differs from the game as it ended; records of later days than the
// game's (a game restored from an older save) are dropped first. False when the file could not be written.
bool noteHistory(const std::filesystem::path& folder, bool final);

}  // namespace korvalis
