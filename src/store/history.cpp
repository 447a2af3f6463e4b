// Korvalis: the month of one saved game as it went, day by day.
#include "store/history.h"

#include <algorithm>
#include <charconv>

#include "sim/state.h"
#include "store/file_system.h"
#include "store/read_file.h"
#include "store/slots.h"

namespace korvalis {

namespace {

// parseHistory wants these exact bytes first, newline included. With any other start the history
// reads as empty, and the next noteHistory writes a new file holding today's record alone.
constexpr std::string_view kHeader = "korvalis history 1\n";

// Rounds down: 5 of 7 gives 500 / 7 = 71. A whole of zero gives 0 instead of a division by zero.
int percent(int part, int whole) { return whole > 0 ? std::clamp(part * 100 / whole, 0, 100) : 0; }

// One whole number in [low, high] and the separator after it; false when the text is anything else.
bool takeNumber(std::string_view& text, char after, int32_t low, int32_t high, int32_t& out) {
    const char* end = text.data() + text.size();
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The end is tested before *ptr is read, so a number cut off without its separator is refused.
    // `out` may already be overwritten when this fails, but `text` has not moved.
    if (ec != std::errc{} || ptr == end || *ptr != after || out < low || out > high) return false;
    text.remove_prefix(size_t(ptr - text.data()) + 1);
    return true;
}

// Reads the fields in the order historyText writes them. A failure midway leaves `r` half filled
// and `text` partly consumed, so the caller has to stop there.
bool takeRecord(std::string_view& text, DayRecord& r) {
    return takeNumber(text, ' ', 1, 31, r.day) && takeNumber(text, ' ', 0, 100, r.energy) &&
           takeNumber(text, ' ', 0, 100, r.satiety) && takeNumber(text, ' ', 0, 100, r.sanity) &&
           takeNumber(text, ' ', -kCounterLimit, kCounterLimit, r.money) &&
           takeNumber(text, ' ', 0, 100, r.knowledge) && takeNumber(text, ' ', 0, 100, r.homework) &&
           takeNumber(text, '\n', 0, 100, r.project);
}

}  // namespace

DayRecord recordOfGame() {
    DayRecord r;
    // 1440 is the minutes in a day, so the day December starts on gives 1. The clamps here match
    // takeRecord's ranges; a value outside them would end the next read at that record.
    r.day = std::clamp(day() - kDecemberStart / 1440 + 1, 1, 31);
    r.energy = std::clamp(int(game.energy), 0, 100);
    r.satiety = std::clamp(int(game.full), 0, 100);
    r.sanity = std::clamp(int(game.mood), 0, 100);
    r.money = std::clamp(game.cash, -kCounterLimit, kCounterLimit);
    r.knowledge = std::clamp(topicLevel(kProjectWork), 0, 100);
    int stages = 0;
    for (int work = 0; work < kAssignmentCount; ++work) stages += std::clamp(int(game.works[work].stage), 0, 7);
    r.homework = percent(stages, kAssignmentCount * 7);
    r.project = percent(std::clamp(int(game.works[kProjectWork].stage), 0, 7), 7);
    return r;
}

std::string historyText(const std::vector<DayRecord>& records) {
    std::string text(kHeader);
    for (const DayRecord& r : records) {
        for (const int32_t v : {r.day, r.energy, r.satiety, r.sanity, r.money, r.knowledge, r.homework})
            text += std::to_string(v) + ' ';
        text += std::to_string(r.project) + '\n';
    }
    return text;
}

std::vector<DayRecord> parseHistory(std::string_view text) {
    std::vector<DayRecord> records;
    if (!text.starts_with(kHeader)) return records;
    text.remove_prefix(kHeader.size());
    DayRecord r;
    while (!text.empty() && int(records.size()) < kHistoryRecords && takeRecord(text, r)) {
        // Days must strictly rise, since noteHistory takes the last record for the latest. A
        // repeated or earlier day ends the reading, and the records before it are kept.
        if (!records.empty() && r.day <= records.back().day) break;
        records.push_back(r);
    }
    return records;
}

std::vector<DayRecord> readHistory(const std::filesystem::path& folder) {
    std::string text;
    bool whole = false;
    if (!readFileStart(folder / kHistoryFile, kHistoryBytes, text, whole)) return {};
    return parseHistory(text);
}

bool noteHistory(const std::filesystem::path& folder, bool final) {
    std::vector<DayRecord> records = readHistory(folder);
    const size_t read = records.size();
    const DayRecord now = recordOfGame();
    while (!records.empty() && records.back().day > now.day) records.pop_back();
    bool changed = records.size() != read;
    // With days 1 to 10 on file and the game back on day 7, days 8 to 10 are already dropped here.
    // Day 7 keeps its first record unless `final` is set, which overwrites it.
    if (records.empty() || records.back().day < now.day) {
        if (int(records.size()) == kHistoryRecords) records.erase(records.begin());
        records.push_back(now);
        changed = true;
    } else if (final && records.back() != now) {
        records.back() = now;
        changed = true;
    }
    // An unchanged history counts as success without touching the disk.
    return !changed || replaceFile(folder / kHistoryFile, historyText(records));
}

}  // namespace korvalis
