// Korvalis: the save image's checksum, kept from one save to the next.
//
// Every action saves the whole image, and FNV-1a over its 65 400 bytes is a chain of one multiply per
// byte that nothing can run in parallel. Between two saves, though, only the head of the image (the
// clock, the money, the needs) and a line or two of the two logs change, and FNV-1a lets a stretch of
// bytes that has not changed be passed in one step. Its xor touches only the low byte of the hash, and
// the low byte of a product depends only on the low bytes of its factors; so folding n bytes into a
// hash h gives
//     h * p^n + tail[h & 0xFF]      (all of it modulo 2^32, p the FNV prime)
// where `tail` holds, for each of the 256 low bytes, the fold started from that byte alone less the
// byte times p^n. Each line of the logs is such a stretch, with a table of its own that is made again
// only when the line's bytes change. A few lines in a row make a group, whose table is made from its
// lines' tables: a save then looks up one table per group (the tables are cold by the time the next
// action saves, so every look-up is a wait for memory). The result is the plain FNV-1a of the bytes,
// whatever changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvalis {

// FNV-1a of `data` folded into the hash `h` (fnv1a itself starts from the offset basis).
uint32_t fnv1aFrom(uint32_t h, const uint8_t* data, size_t size);

class ImageChecksum {
public:
    // The stretches kept: `lineCount` lines of `lineSize` bytes each, from `linesFrom` on, in groups of
    // `groupSize` lines (the last group may be shorter).
    ImageChecksum(size_t linesFrom, size_t lineSize, size_t lineCount, size_t groupSize);
    // fnv1a(data, size). Bytes that do not reach the lines' end are folded plainly.
    uint32_t of(const uint8_t* data, size_t size);

private:
    size_t linesFrom_, lineSize_, lineCount_, groupSize_;
    uint32_t linePower_;                 // p^lineSize
    std::vector<uint8_t> lines_;         // each line's bytes its table was made from
    std::vector<uint32_t> lineTails_;    // 256 per line
    std::vector<uint32_t> groupTails_;   // 256 per group
    std::vector<uint32_t> groupPowers_;  // p^(the group's bytes)
    std::vector<bool> made_;             // whether a group's tables have been made at all
};

}  // namespace korvalis
