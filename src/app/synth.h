// Korvalis: the click and the five pieces of music, computed rather than read from files.
//
// Pure functions of nothing: every call returns the same 16-bit mono samples at 44 100 Hz, so the tests
// can check them and the audio module only hands them to raylib. The music is never kept whole: a
// TrackSynth computes any stretch of its track on demand, so the audio layer computes only what is about
// to be heard, a few thousand samples at a time, and holds nothing of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvalis {

constexpr int kSampleRate = 44100;
constexpr int kTrackCount = 5;  // 0 the room, 1 a pass, 2 a failed module, 3 recursion, 4 an early ending

std::vector<int16_t> synthClick();  // 15 000 samples: a decaying 880 Hz ping
size_t trackLength(int track);      // in samples; 0 for any other number

// One track, any stretch of it. A sample of the room track depends on its index alone; a sample of a
// result track is the sum of the voices sounding over it, added in one fixed order. So a stretch comes out
// bit for bit as it would inside the whole track, however the track is cut. Computing allocates nothing,
// so it may run on the audio thread.
class TrackSynth {
public:
    TrackSynth() = default;         // a track of no samples
    explicit TrackSynth(int track);  // a track number that does not exist makes an empty track
    size_t length() const { return length_; }
    // Samples from .. from + count - 1 into `out`; the part past the end of the track is left alone.
    void render(size_t from, size_t count, int16_t* out) const;

private:
    struct Voice {
        int kind;       // pad, lead or echo
        double w;       // angular frequency
        double length;  // seconds
        long first;     // the sample it starts at
        long samples;   // how many it lasts
    };
    static constexpr int kMostVoices = 96;  // 8 bars of 3 pad notes, 4 leads and 4 echoes

    int track_ = -1;
    size_t length_ = 0;
    double leadLevel_ = 0;
    Voice voices_[kMostVoices]{};  // in the order they are mixed
    int voiceCount_ = 0;
};

// The whole track in one piece (the tests' and the benchmarks' view); empty for any other number.
std::vector<int16_t> synthTrack(int track);

// Every sample this process has synthesized so far, the click's included: a program without an audio
// device must never make one.
uint64_t synthesizedSamples();

}  // namespace korvalis
