// Fuzzing the month's history file: any text gives records within their bounds, days strictly rising,
// and what the game writes of them reads back to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sim/state.h"
#include "store/history.h"

using namespace korvalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<DayRecord> records = parseHistory(std::string_view(reinterpret_cast<const char*>(data), size));
    if (records.size() > size_t(kHistoryRecords)) std::abort();
    int lastDay = 0;
    for (const DayRecord& r : records) {
        if (r.day <= lastDay || r.day > 31) std::abort();
        lastDay = r.day;
        for (const int32_t v : {r.energy, r.satiety, r.sanity, r.knowledge, r.homework, r.project})
            if (v < 0 || v > 100) std::abort();
        if (r.money < -kCounterLimit || r.money > kCounterLimit) std::abort();
    }
    const std::string written = historyText(records);
    if (written.size() > kHistoryBytes || parseHistory(written) != records) std::abort();
    return 0;
}
