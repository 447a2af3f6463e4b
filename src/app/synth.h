// Korvalis: the click and the five pieces of music, computed rather than read from files.
//
// Pure functions of nothing: every call returns the same 16-bit mono samples at 44 100 Hz, so the tests
// can check them and the audio module only hands them to raylib.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace korvalis {

constexpr int kSampleRate = 44100;
constexpr int kTrackCount = 5;  // 0 the room, 1 a pass, 2 a failed module, 3 recursion, 4 an early ending

std::vector<int16_t> synthClick();            // 15 000 samples: a decaying 880 Hz ping
std::vector<int16_t> synthTrack(int track);   // 0..4; empty for any other number

// All five tracks, computed side by side on their own threads (one after another where no thread can be
// started); element k equals synthTrack(k).
std::array<std::vector<int16_t>, kTrackCount> synthAllTracks();

}  // namespace korvalis
