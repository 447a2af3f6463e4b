// Korvalis: what a restored game may hold.
//
// The checksum only tells a damaged file from a whole one; a file written by another program, edited by
// hand or made to look whole can still carry a clock past the exam, a drink counter that indexes outside
// its table or points that overflow the grade. Every field of the record has a domain, taken from the
// rules that write it: a range, one of a few values, an index into a content table, or a relation to other
// fields (a counter never ahead of the clock, a date inside the month, `chatSeen` never ahead of
// `chatCount`). A save outside any domain is refused exactly like a damaged one.
//
// The domains are also what keeps every sum on an accepted save inside 32 bits: money, counters and
// points are bounded, so the score, the journal and the work rows can never overflow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/state.h"

namespace korvalis {

// Upper bound of every money field (a whole December earns a few thousand rubles); transfer() stops there.
constexpr int kMoneyLimit = kCounterLimit;
// Upper bound of the counters that have no tighter limit (posts, bank lines, portions, depth), where
// countUp stops them.
constexpr int kCountLimit = kCounterLimit;

struct SaveRule {
    const char* field;                 // the field (or fields) whose domain this is
    bool (*holds)(const GameState& g);
};

// The domains, one row per field or relation, in the order of the record.
extern const SaveRule kSaveRules[];
extern const size_t kSaveRuleCount;

// The first rule that `g` breaks, with everBadges and bestDepth beside it; nullptr when the game is sound.
// The byte-level domains (flags 0 or 1, texts ending inside their slot) are checked by the reader itself.
const char* brokenSaveRule(const GameState& g, uint64_t savedEverBadges, int32_t savedBestDepth);

}  // namespace korvalis
