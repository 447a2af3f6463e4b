// Korvalis: the music generators.
//
// Everything is computed in double precision and converted to 16 bits by truncation, with the exact
// constants the game has always used (5529.2028 for 2 pi x 880, 6.283185 for 2 pi, 2764.6016 for
// 2 pi x 440): changing one of them changes every sample.
#include "app/synth.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <functional>
#include <thread>
#include <system_error>

namespace korvalis {

namespace {

int16_t toSample(double value) { return static_cast<int16_t>(value); }  // truncation toward zero

// Every sound is computed in pieces of consecutive samples: a sample of track 0 depends on its index
// alone, and a sample of a result track is the sum of the voices over it, added in a fixed voice order
// whatever piece it falls in. So the pieces can be computed on any thread in any order and the samples
// come out bit for bit as if the whole track had been computed in one loop.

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

// The part of the mix from sample `from` to `to` (its slot 0 is sample `from`).
struct MixPiece {
    long from, to, size;  // size: the length of the whole track, where every voice is cut off
    std::vector<double> values;
};

// Adds one voice that starts at `start` seconds and lasts `length` seconds; `value` gives its sample at
// u seconds after its start. The part that would run past the end of the mix is cut off.
template <class Voice>
void addVoice(MixPiece& mix, double start, double length, Voice value) {
    const long first = long(start * kSampleRate);
    const long count = long(length * kSampleRate);
    const long begin = std::max(mix.from, first);
    const long end = std::min({mix.to, first + count, mix.size});
    for (long i = begin; i < end; ++i) mix.values[size_t(i - mix.from)] += value(double(i - first) / kSampleRate);
}

// The shared envelope: an attack of 35 ms, a release over the last 160 ms of the voice.
double envelope(double u, double length) { return std::min((length - u) / 0.16, 1.0) * std::min(u / 0.035, 1.0); }

double partials(double w, double u) {
    return std::sin(w * u) + 0.24 * std::sin(2 * w * u) + 0.09 * std::sin(3 * w * u);
}

void resultSamples(const ResultTrack& p, long from, long to, int16_t* out) {
    constexpr double kAngular = 2764.6016;  // 2 pi x 440
    constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    const double c = p.beat;
    MixPiece mix{from, to, resultLength(p), std::vector<double>(size_t(to - from), 0.0)};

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
    for (long i = from; i < to; ++i)
        out[i - from] = toSample(std::clamp(mix.values[size_t(i - from)], -0.9, 0.9) * 32767);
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

size_t trackLength(int track) {
    if (track == 0) return size_t(kRoomLength);
    if (track >= 1 && track <= 4) return size_t(resultLength(kResultTracks[track - 1]));
    return 0;
}

void synthTrackPiece(int track, size_t from, size_t to, int16_t* out) {
    to = std::min(to, trackLength(track));
    if (from >= to) return;
    if (track == 0) roomSamples(long(from), long(to), out);
    else resultSamples(kResultTracks[track - 1], long(from), long(to), out);
}

std::vector<int16_t> synthTrack(int track) {
    std::vector<int16_t> out(trackLength(track));
    synthTrackPiece(track, 0, out.size(), out.data());
    return out;
}

void synthTracksSideBySide(const std::function<void(int track, std::vector<int16_t>& samples)>& finished,
                           const std::atomic<bool>* stop) {
    // Pieces of about a tenth of a second: enough of them to keep every core busy to the end, few
    // enough that walking the voices once per piece costs nothing.
    constexpr size_t kPiece = 8192;
    struct Piece {
        int track;
        size_t from;
    };
    std::array<std::vector<int16_t>, kTrackCount> tracks;
    std::array<std::atomic<int>, kTrackCount> piecesLeft;
    std::vector<Piece> pieces;
    for (int track = 0; track < kTrackCount; ++track) {
        tracks[size_t(track)].resize(trackLength(track));
        const size_t count = (tracks[size_t(track)].size() + kPiece - 1) / kPiece;
        piecesLeft[size_t(track)] = int(count);
        for (size_t k = 0; k < count; ++k) pieces.push_back(Piece{track, k * kPiece});
    }
    // The costliest samples first: track 0 sums up to sixteen ringing notes for every sample.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return (a.track == 0) > (b.track == 0);
    });

    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k = next++; k < pieces.size(); k = next++) {
            if (stop && *stop) return;
            const Piece& piece = pieces[k];
            std::vector<int16_t>& samples = tracks[size_t(piece.track)];
            synthTrackPiece(piece.track, piece.from, piece.from + kPiece, samples.data() + piece.from);
            // The thread that computes a track's last piece hands the whole track on.
            if (--piecesLeft[size_t(piece.track)] == 0 && finished) finished(piece.track, samples);
        }
    };
    const unsigned helpers = std::max(1u, std::thread::hardware_concurrency()) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer threads: the others and this one share the pieces
        }
    }
    work();
    for (std::thread& thread : threads) thread.join();
}

std::array<std::vector<int16_t>, kTrackCount> synthAllTracks() {
    std::array<std::vector<int16_t>, kTrackCount> tracks;
    synthTracksSideBySide([&tracks](int track, std::vector<int16_t>& samples) { tracks[size_t(track)] = std::move(samples); });
    return tracks;
}

}  // namespace korvalis
