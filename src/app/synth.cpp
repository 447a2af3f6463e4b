// Korvalis: the music generators.
//
// Everything is computed in double precision and converted to 16 bits by truncation, with the exact
// constants the game has always used (5529.2028 for 2 pi x 880, 6.283185 for 2 pi, 2764.6016 for
// 2 pi x 440): changing one of them changes every sample.
#include "app/synth.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>

namespace korvalis {

namespace {

int16_t toSample(double value) { return static_cast<int16_t>(value); }  // truncation toward zero

// Track 0: sixteen notes one second apart, each ringing on under the next.
std::vector<int16_t> roomTrack() {
    constexpr int kLength = 705600;
    constexpr double kNotes[16] = {220,    329.63, 415.3,  493.88, 185,    277.18, 329.63, 415.3,
                                   146.83, 220,    277.18, 329.63, 164.81, 246.94, 293.66, 369.99};
    std::vector<int16_t> out(kLength);
    for (int i = 0; i < kLength; ++i) {
        const double t = double(i) / kSampleRate;
        const int last = std::min(int(std::floor(t)), 15);
        double sum = 0;
        for (int j = 0; j <= last; ++j) {
            const double u = t - j;
            sum += std::sin(6.283185 * kNotes[j] * u) * std::exp(-2 * u) * std::min(30 * u, 1.0);
        }
        out[i] = toSample(std::min(double(kLength - i) / 3000, 1.0) * 900 * sum);
    }
    return out;
}

struct ResultTrack {
    int chords[4][3];  // MIDI note triples
    double beat;       // seconds
    int leadNotes;     // per bar
    double leadLevel;
    bool echo;
};

constexpr ResultTrack kResultTracks[4] = {
    {{{50, 54, 57}, {45, 52, 57}, {47, 54, 59}, {43, 50, 55}}, 0.58, 4, 0.051, false},  // 1 a pass
    {{{45, 48, 52}, {41, 45, 48}, {48, 52, 55}, {43, 47, 50}}, 0.76, 2, 0.037, false},  // 2 failed module
    {{{50, 54, 57}, {45, 52, 57}, {47, 54, 59}, {43, 50, 55}}, 0.47, 4, 0.051, true},   // 3 recursion
    {{{45, 48, 52}, {45, 48, 52}, {41, 45, 48}, {45, 48, 52}}, 0.76, 2, 0.037, false},  // 4 early ending
};

// Adds one voice that starts at `start` seconds and lasts `length` seconds; `value` gives its sample at
// u seconds after its start. The part that would run past the end of the mix is cut off.
template <class Voice>
void addVoice(std::vector<double>& mix, double start, double length, Voice value) {
    const long first = long(start * kSampleRate);
    const long count = long(length * kSampleRate);
    for (long k = 0; k < count && first + k < long(mix.size()); ++k) mix[first + k] += value(double(k) / kSampleRate);
}

// The shared envelope: an attack of 35 ms, a release over the last 160 ms of the voice.
double envelope(double u, double length) { return std::min((length - u) / 0.16, 1.0) * std::min(u / 0.035, 1.0); }

double partials(double w, double u) {
    return std::sin(w * u) + 0.24 * std::sin(2 * w * u) + 0.09 * std::sin(3 * w * u);
}

std::vector<int16_t> resultTrack(const ResultTrack& p) {
    constexpr double kAngular = 2764.6016;  // 2 pi x 440
    constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    const double c = p.beat;
    const long length = long((32 * c + 0.75) * kSampleRate);
    std::vector<double> mix(size_t(length), 0.0);

    for (int bar = 0; bar < 8; ++bar) {
        const double barStart = 4 * bar * c;
        const int* chord = p.chords[bar % 4];
        for (int k = 0; k < 3; ++k) {
            const double w = kAngular * std::pow(2.0, (chord[k] - 69) / 12.0);
            const double padLength = 4.35 * c;
            addVoice(mix, barStart, padLength, [&](double u) {
                return 0.024 * std::exp(-0.9 * u) * envelope(u, padLength) * std::sin(w * u);
            });
        }
        for (int slot = 0; slot < p.leadNotes; ++slot) {
            const int note = chord[kPattern[(slot + bar) % 8]];
            const double leadStart = barStart + slot * (4.0 / p.leadNotes) * c;
            const double leadLength = 2.1 * c;
            const double w = kAngular * std::pow(2.0, (note - 57) / 12.0);
            addVoice(mix, leadStart, leadLength, [&](double u) {
                return p.leadLevel * std::exp(-2.8 * u) * envelope(u, leadLength) * partials(w, u);
            });
            if (p.echo) {
                const double echoLength = 1.5 * c;
                const double we = kAngular * std::pow(2.0, (note - 45) / 12.0);
                addVoice(mix, leadStart + 0.5 * c, echoLength, [&](double u) {
                    return 0.022 * std::exp(-2.8 * u) * envelope(u, echoLength) * partials(we, u);
                });
            }
        }
    }

    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = toSample(std::clamp(mix[i], -0.9, 0.9) * 32767);
    return out;
}

}  // namespace

std::vector<int16_t> synthClick() {
    constexpr int kLength = 15000;
    std::vector<int16_t> out(kLength);
    for (int i = 0; i < kLength; ++i) {
        const double t = double(i) / kSampleRate;
        out[i] = toSample(std::min(double(kLength - i) / 3000, 1.0) * 2600 * std::sin(5529.2028 * t) *
                          std::exp(-13 * t));
    }
    return out;
}

std::vector<int16_t> synthTrack(int track) {
    if (track == 0) return roomTrack();
    if (track >= 1 && track <= 4) return resultTrack(kResultTracks[track - 1]);
    return {};
}

std::array<std::vector<int16_t>, kTrackCount> synthAllTracks() {
    std::future<std::vector<int16_t>> pending[kTrackCount];
    for (int track = 0; track < kTrackCount; ++track) {
        try {
            pending[track] = std::async(std::launch::async, synthTrack, track);
        } catch (const std::system_error&) {
            pending[track] = std::async(std::launch::deferred, synthTrack, track);
        }
    }
    std::array<std::vector<int16_t>, kTrackCount> tracks;
    for (int track = 0; track < kTrackCount; ++track) tracks[track] = pending[track].get();
    return tracks;
}

}  // namespace korvalis
