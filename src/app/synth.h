// Korvalis: the click and the five pieces of music, computed rather than read from files.
//
// Pure functions of nothing: every call returns the same 16-bit mono samples at 44 100 Hz, so the tests
// can check them and the audio module only hands them to raylib.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

constexpr int kSampleRate = 44100;
constexpr int kTrackCount = 5;  // 0 the room, 1 a pass, 2 a failed module, 3 recursion, 4 an early ending

std::vector<int16_t> synthClick();            // 15 000 samples: a decaying 880 Hz ping
std::vector<int16_t> synthTrack(int track);   // 0..4; empty for any other number

// One voice of a result track: a pad note, a lead note with its partials, or the lead's echo.
struct ResultVoice {
    double start, length, w, level, decay;  // seconds, seconds, angular frequency, level, exp(-decay u)
    bool pad;                               // a pure sine; otherwise the lead's three partials
};

// One track made a slice at a time (an eighth of a second of the room track, one voice of a result
// track, then the conversion of the mix), for a program without threads that spreads the work over frames. However the
// slices are spread, take() returns exactly synthTrack(track).
class TrackSynthesis {
public:
    explicit TrackSynthesis(int track);
    bool done() const { return next_ >= slices_; }
    int slices() const { return slices_; }  // 0 for a track number that does not exist
    void advance();                         // one more slice; nothing once done
    std::vector<int16_t> take();            // finishes what is left and hands the samples over

private:
    int track_;
    int slices_ = 0;
    int next_ = 0;
    std::vector<ResultVoice> voices_;
    std::vector<double> mix_;
    std::vector<int16_t> samples_;
};

// All five tracks, computed side by side on their own threads (one after another where no thread can be
// started); element k equals synthTrack(k).
std::array<std::vector<int16_t>, kTrackCount> synthAllTracks();
