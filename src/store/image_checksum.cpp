// Korvalis: the save image's checksum, kept from one save to the next (see image_checksum.h).
#include "store/image_checksum.h"

#include <algorithm>
#include <cstring>

namespace korvalis {

namespace {

constexpr uint32_t kPrime = 16777619u;

// The 256 lanes of a table run four times as fast in the wider vector registers, where the processor
// has them (chosen when the program starts; elsewhere the plain build).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define KORVALIS_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define KORVALIS_WIDE_VECTORS
#endif

uint32_t primePower(size_t n) {
    uint32_t result = 1, square = kPrime;
    for (; n > 0; n >>= 1, square *= square)
        if (n & 1) result *= square;
    return result;
}

// One line's table: the line folded into each of the 256 hashes 0..255 side by side (each lane its
// own chain, so the compiler can run them in vector registers), less each start times p^n. A run of
// zeros only multiplies, by p to the run's length.
KORVALIS_WIDE_VECTORS void makeTail(const uint8_t* line, size_t size, uint32_t power, uint32_t* tail) {
    uint32_t h[256];
    for (uint32_t j = 0; j < 256; ++j) h[j] = j;
    for (size_t i = 0; i < size;) {
        size_t zeros = i;
        while (zeros < size && line[zeros] == 0) ++zeros;
        if (zeros > i) {
            const uint32_t times = primePower(zeros - i);
            for (uint32_t& lane : h) lane *= times;
            i = zeros;
            continue;
        }
        const uint32_t byte = line[i++];
        for (uint32_t& lane : h) lane = (lane ^ byte) * kPrime;
    }
    for (uint32_t j = 0; j < 256; ++j) tail[j] = h[j] - j * power;
}

}  // namespace

uint32_t fnv1aFrom(uint32_t h, const uint8_t* data, size_t size) {
    // A zero byte leaves the xor step unchanged, so eight zero bytes only multiply by the prime eight
    // times, that is by prime^8: the same checksum, without a step per byte for the image's many zeros
    // (the unused ends of its texts).
    constexpr uint32_t kPrimeToTheEighth = [] {
        uint32_t p = 1;
        for (int k = 0; k < 8; ++k) p *= kPrime;
        return p;
    }();
    size_t i = 0;
    while (i < size) {
        if (size - i >= 8) {
            uint64_t word;
            std::memcpy(&word, data + i, 8);
            if (word == 0) {
                h *= kPrimeToTheEighth;
                i += 8;
                continue;
            }
        }
        h ^= data[i];
        h *= kPrime;
        ++i;
    }
    return h;
}

ImageChecksum::ImageChecksum(size_t linesFrom, size_t lineSize, size_t lineCount, size_t groupSize)
    : linesFrom_(linesFrom),
      lineSize_(lineSize),
      lineCount_(lineCount),
      groupSize_(groupSize > 0 ? groupSize : 1),
      linePower_(primePower(lineSize)),
      lines_(lineSize * lineCount),
      lineTails_(256 * lineCount),
      groupTails_(256 * ((lineCount + groupSize_ - 1) / groupSize_)),
      made_((lineCount + groupSize_ - 1) / groupSize_, false) {
    for (size_t first = 0; first < lineCount_; first += groupSize_)
        groupPowers_.push_back(primePower(lineSize_ * std::min(groupSize_, lineCount_ - first)));
}

uint32_t ImageChecksum::of(const uint8_t* data, size_t size) {
    const size_t linesEnd = linesFrom_ + lineSize_ * lineCount_;
    uint32_t h = 2166136261u;
    if (size < linesEnd || lineSize_ == 0) return fnv1aFrom(h, data, size);
    h = fnv1aFrom(h, data, linesFrom_);
    for (size_t group = 0, first = 0; first < lineCount_; ++group, first += groupSize_) {
        const size_t end = std::min(first + groupSize_, lineCount_);
        bool changed = !made_[group];
        for (size_t k = first; k < end; ++k) {
            const uint8_t* line = data + linesFrom_ + lineSize_ * k;
            uint8_t* kept = lines_.data() + lineSize_ * k;
            if (made_[group] && std::memcmp(line, kept, lineSize_) == 0) continue;
            makeTail(line, lineSize_, linePower_, lineTails_.data() + 256 * k);
            std::memcpy(kept, line, lineSize_);
            changed = true;
        }
        uint32_t* groupTail = groupTails_.data() + 256 * group;
        if (changed) {
            // The group's lines one after another, from each of the 256 starts.
            for (uint32_t j = 0; j < 256; ++j) {
                uint32_t lane = j;
                for (size_t k = first; k < end; ++k) lane = lane * linePower_ + lineTails_[256 * k + (lane & 0xFF)];
                groupTail[j] = lane - j * groupPowers_[group];
            }
            made_[group] = true;
        }
        h = h * groupPowers_[group] + groupTail[h & 0xFF];
    }
    return fnv1aFrom(h, data + linesEnd, size - linesEnd);
}

}  // namespace korvalis
