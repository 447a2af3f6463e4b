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

namespace {

int16_t toSample(double value) { return static_cast<int16_t>(value); }  // truncation toward zero

constexpr int kRoomLength = 705600;
constexpr double kRoomNotes[16] = {220,    329.63, 415.3,  493.88, 185,    277.18, 329.63, 415.3,
                                   146.83, 220,    277.18, 329.63, 164.81, 246.94, 293.66, 369.99};
constexpr int kRoomSlice = kSampleRate / 8;  // the room track is made an eighth of a second at a time

// Track 0, samples [from, to): sixteen notes one second apart, each ringing on under the next.
void roomSamples(std::vector<int16_t>& out, int from, int to) {
    for (int i = from; i < to; ++i) {
        const double t = double(i) / kSampleRate;
        const int last = std::min(int(std::floor(t)), 15);
        double sum = 0;
        for (int j = 0; j <= last; ++j) {
            const double u = t - j;
            sum += std::sin(6.283185 * kRoomNotes[j] * u) * std::exp(-2 * u) * std::min(30 * u, 1.0);
        }
        out[i] = toSample(std::min(double(kRoomLength - i) / 3000, 1.0) * 900 * sum);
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
constexpr int kBars = 8;

long resultLength(const ResultTrack& p) { return long((32 * p.beat + 0.75) * kSampleRate); }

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

// Every voice of a result track in the order they are mixed: bar by bar, the pad chord, then each lead
// note followed by its echo. The sums come out the same however the voices are spread over calls.
std::vector<ResultVoice> resultVoices(const ResultTrack& p) {
    constexpr double kAngular = 2764.6016;  // 2 pi x 440
    constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    const double c = p.beat;
    std::vector<ResultVoice> voices;
    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = 4 * bar * c;
        const int* chord = p.chords[bar % 4];
        for (int k = 0; k < 3; ++k)
            voices.push_back({barStart, 4.35 * c, kAngular * std::pow(2.0, (chord[k] - 69) / 12.0), 0.024, 0.9, true});
        for (int slot = 0; slot < p.leadNotes; ++slot) {
            const int note = chord[kPattern[(slot + bar) % 8]];
            const double leadStart = barStart + slot * (4.0 / p.leadNotes) * c;
            voices.push_back(
                {leadStart, 2.1 * c, kAngular * std::pow(2.0, (note - 57) / 12.0), p.leadLevel, 2.8, false});
            if (p.echo)
                voices.push_back(
                    {leadStart + 0.5 * c, 1.5 * c, kAngular * std::pow(2.0, (note - 45) / 12.0), 0.022, 2.8, false});
        }
    }
    return voices;
}

void addResultVoice(std::vector<double>& mix, const ResultVoice& v) {
    if (v.pad)
        addVoice(mix, v.start, v.length, [&](double u) {
            return v.level * std::exp(-v.decay * u) * envelope(u, v.length) * std::sin(v.w * u);
        });
    else
        addVoice(mix, v.start, v.length, [&](double u) {
            return v.level * std::exp(-v.decay * u) * envelope(u, v.length) * partials(v.w, u);
        });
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

TrackSynthesis::TrackSynthesis(int track) : track_(track) {
    if (track == 0) {
        samples_.resize(kRoomLength);
        slices_ = (kRoomLength + kRoomSlice - 1) / kRoomSlice;
    } else if (track >= 1 && track <= 4) {
        mix_.assign(size_t(resultLength(kResultTracks[track - 1])), 0.0);
        voices_ = resultVoices(kResultTracks[track - 1]);
        slices_ = int(voices_.size()) + 1;  // every voice, then the conversion to 16 bits
    }
}

void TrackSynthesis::advance() {
    if (done()) return;
    if (track_ == 0) {
        const int from = next_ * kRoomSlice;
        roomSamples(samples_, from, std::min(from + kRoomSlice, kRoomLength));
    } else if (next_ < int(voices_.size())) {
        addResultVoice(mix_, voices_[size_t(next_)]);
    } else {
        samples_.resize(mix_.size());
        for (size_t i = 0; i < mix_.size(); ++i) samples_[i] = toSample(std::clamp(mix_[i], -0.9, 0.9) * 32767);
        std::vector<double>().swap(mix_);  // the double-precision mix is not kept
    }
    ++next_;
}

std::vector<int16_t> TrackSynthesis::take() {
    while (!done()) advance();
    return std::move(samples_);
}

std::vector<int16_t> synthTrack(int track) { return TrackSynthesis(track).take(); }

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
