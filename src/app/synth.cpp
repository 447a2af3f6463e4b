// Korvalis: the music generators.
//
// Everything is computed in double precision and converted to 16 bits by truncation, with the exact
// constants the game has always used (5529.2028 for 2 pi x 880, 6.283185 for 2 pi, 2764.6016 for
// 2 pi x 440): changing one of them changes every sample.
#include "app/synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace korvalis {

namespace {

std::atomic<uint64_t> samplesMade{0};

int16_t toSample(double value) { return static_cast<int16_t>(value); }  // truncation toward zero

constexpr long kRoomLength = 705600;

// Track 0: sixteen notes one second apart, each ringing on under the next.
void roomSamples(long from, long to, int16_t* out) {
    constexpr double kNotes[16] = {220,    329.63, 415.3,  493.88, 185,    277.18, 329.63, 415.3,
                                   146.83, 220,    277.18, 329.63, 164.81, 246.94, 293.66, 369.99};
    for (long i = from; i < to; ++i) {
        const double t = double(i) / kSampleRate;
        const int last = std::min(int(std::floor(t)), 15);
        double sum = 0;
        for (int j = 0; j <= last; ++j) {
            const double u = t - j;
            sum += std::sin(6.283185 * kNotes[j] * u) * std::exp(-2 * u) * std::min(30 * u, 1.0);
        }
        out[i - from] = toSample(std::min(double(kRoomLength - i) / 3000, 1.0) * 900 * sum);
    }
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

long resultLength(const ResultTrack& p) { return long((32 * p.beat + 0.75) * kSampleRate); }

// The shared envelope: an attack of 35 ms, a release over the last 160 ms of the voice.
double envelope(double u, double length) { return std::min((length - u) / 0.16, 1.0) * std::min(u / 0.035, 1.0); }

double partials(double w, double u) {
    return std::sin(w * u) + 0.24 * std::sin(2 * w * u) + 0.09 * std::sin(3 * w * u);
}

enum VoiceKind { kPad, kLead, kEcho };
constexpr double kAngular = 2764.6016;  // 2 pi x 440

// How much a mix adds up at a time: the doubles of one piece live on the stack.
constexpr size_t kMixPiece = 1024;

}  // namespace

std::vector<int16_t> synthClick() {
    constexpr int kLength = 15000;
    std::vector<int16_t> out(kLength);
    for (int i = 0; i < kLength; ++i) {
        const double t = double(i) / kSampleRate;
        out[i] = toSample(std::min(double(kLength - i) / 3000, 1.0) * 2600 * std::sin(5529.2028 * t) *
                          std::exp(-13 * t));
    }
    samplesMade += kLength;
    return out;
}

size_t trackLength(int track) {
    if (track == 0) return size_t(kRoomLength);
    if (track >= 1 && track <= 4) return size_t(resultLength(kResultTracks[track - 1]));
    return 0;
}

TrackSynth::TrackSynth(int track) : length_(trackLength(track)) {
    if (length_ == 0) return;
    track_ = track;
    if (track == 0) return;
    const ResultTrack& p = kResultTracks[track - 1];
    constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    const double c = p.beat;
    leadLevel_ = p.leadLevel;
    auto add = [this](double start, int kind, double w, double length) {
        voices_[voiceCount_++] = Voice{kind, w, length, long(start * kSampleRate), long(length * kSampleRate)};
    };
    for (int bar = 0; bar < 8; ++bar) {
        const double barStart = 4 * bar * c;
        const int* chord = p.chords[bar % 4];
        for (int k = 0; k < 3; ++k) add(barStart, kPad, kAngular * std::pow(2.0, (chord[k] - 69) / 12.0), 4.35 * c);
        for (int slot = 0; slot < p.leadNotes; ++slot) {
            const int note = chord[kPattern[(slot + bar) % 8]];
            const double leadStart = barStart + slot * (4.0 / p.leadNotes) * c;
            add(leadStart, kLead, kAngular * std::pow(2.0, (note - 57) / 12.0), 2.1 * c);
            if (p.echo) add(leadStart + 0.5 * c, kEcho, kAngular * std::pow(2.0, (note - 45) / 12.0), 1.5 * c);
        }
    }
}

void TrackSynth::render(size_t from, size_t count, int16_t* out) const {
    if (from >= length_) return;
    const long end = long(from + std::min(count, length_ - from));
    samplesMade += uint64_t(end - long(from));
    if (track_ == 0) {
        roomSamples(long(from), end, out);
        return;
    }
    // Every voice adds its values in the order of the voices, each cut off where the track ends.
    double mix[kMixPiece];
    for (long pieceFrom = long(from); pieceFrom < end; pieceFrom += long(kMixPiece)) {
        const long pieceTo = std::min(end, pieceFrom + long(kMixPiece));
        std::fill(mix, mix + (pieceTo - pieceFrom), 0.0);
        for (int v = 0; v < voiceCount_; ++v) {
            const Voice& voice = voices_[v];
            const long begin = std::max(pieceFrom, voice.first);
            const long stop = std::min(pieceTo, voice.first + voice.samples);
            for (long i = begin; i < stop; ++i) {
                const double u = double(i - voice.first) / kSampleRate;
                double value;
                switch (voice.kind) {
                    case kPad: value = 0.024 * std::exp(-0.9 * u) * envelope(u, voice.length) * std::sin(voice.w * u); break;
                    case kLead: value = leadLevel_ * std::exp(-2.8 * u) * envelope(u, voice.length) * partials(voice.w, u); break;
                    default: value = 0.022 * std::exp(-2.8 * u) * envelope(u, voice.length) * partials(voice.w, u); break;
                }
                mix[i - pieceFrom] += value;
            }
        }
        for (long i = pieceFrom; i < pieceTo; ++i)
            out[i - long(from)] = toSample(std::clamp(mix[i - pieceFrom], -0.9, 0.9) * 32767);
    }
}

std::vector<int16_t> synthTrack(int track) {
    const TrackSynth synth(track);
    std::vector<int16_t> out(synth.length());
    synth.render(0, out.size(), out.data());
    return out;
}

uint64_t synthesizedSamples() { return samplesMade.load(std::memory_order_relaxed); }

}  // namespace korvalis
