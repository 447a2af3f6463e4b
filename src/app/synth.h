// Korvalis: the click and the five pieces of music, computed rather than read from files.
//
// Pure functions of nothing: every call returns the same 16-bit mono samples at 44 100 Hz, so the tests
// can check them and the audio module only hands them to raylib.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace korvalis {

constexpr int kSampleRate = 44100;
constexpr int kTrackCount = 5;  // 0 the room, 1 a pass, 2 a failed module, 3 recursion, 4 an early ending

std::vector<int16_t> synthClick();            // 15 000 samples: a decaying 880 Hz ping
std::vector<int16_t> synthTrack(int track);   // 0..4; empty for any other number
size_t trackLength(int track);                // in samples; 0 for any other number

// All five tracks, cut into pieces that every core of the machine shares (one thread alone where no
// other can be started). As soon as the last piece of a track is done, the thread that did it calls
// `finished` with the whole track, so a track can be prepared further while the others are still being
// computed; `finished` runs on several threads at once, once per track. Once `stop` (when given) is set,
// no further piece is begun and the tracks not yet finished are never handed on.
void synthTracksSideBySide(const std::function<void(int track, std::vector<int16_t>& samples)>& finished,
                           const std::atomic<bool>* stop = nullptr);
// The same, collected: element k equals synthTrack(k).
std::array<std::vector<int16_t>, kTrackCount> synthAllTracks();

// One track made a piece at a time, for a program with one thread that spreads the work over its frames
// (the browser build). However the pieces are sized, take() returns exactly synthTrack(track).
class TrackMaker {
public:
    explicit TrackMaker(int track);  // a track number that does not exist makes an empty track
    ~TrackMaker();
    TrackMaker(TrackMaker&&) noexcept;
    TrackMaker& operator=(TrackMaker&&) noexcept;
    bool done() const;
    void advance(size_t piece);  // about `piece` samples' worth of work; nothing once done
    std::vector<int16_t> take();  // finishes what is left and hands the samples over

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

}  // namespace korvalis
