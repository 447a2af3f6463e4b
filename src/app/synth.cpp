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

// The shared envelope: an attack of 35 ms, a release over the last 160 ms of the voice.
double envelope(double u, double length) { return std::min((length - u) / 0.16, 1.0) * std::min(u / 0.035, 1.0); }

double partials(double w, double u) {
    return std::sin(w * u) + 0.24 * std::sin(2 * w * u) + 0.09 * std::sin(3 * w * u);
}

// A voice's k-th sample depends only on k and on what sounds (pad, lead or echo, and the note), never on
// when the voice starts. The same chord comes back every four bars and the same notes in the leads, so a
// track has far fewer different voices than voices: each different one is computed once, as its own
// sequence of values, and every voice adds the values of its shape, in the same order as ever.
enum class VoiceKind { Pad, Lead, Echo };

struct Shape {
    VoiceKind kind;
    int note;
    double length;  // seconds
    std::vector<double> values;
};

struct Voice {
    double start;
    size_t shape;
};

struct ResultPlan {
    const ResultTrack* track = nullptr;
    long size = 0;
    std::vector<Shape> shapes;
    std::vector<Voice> voices;  // in the order they are mixed
};

ResultPlan planOf(const ResultTrack& p) {
    constexpr int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    const double c = p.beat;
    ResultPlan plan;
    plan.track = &p;
    plan.size = resultLength(p);
    auto add = [&plan](double start, VoiceKind kind, int note, double length) {
        size_t shape = 0;
        while (shape < plan.shapes.size() && !(plan.shapes[shape].kind == kind && plan.shapes[shape].note == note))
            ++shape;
        if (shape == plan.shapes.size()) plan.shapes.push_back(Shape{kind, note, length, {}});
        plan.voices.push_back(Voice{start, shape});
    };
    for (int bar = 0; bar < 8; ++bar) {
        const double barStart = 4 * bar * c;
        const int* chord = p.chords[bar % 4];
        for (int k = 0; k < 3; ++k) add(barStart, VoiceKind::Pad, chord[k], 4.35 * c);
        for (int slot = 0; slot < p.leadNotes; ++slot) {
            const int note = chord[kPattern[(slot + bar) % 8]];
            const double leadStart = barStart + slot * (4.0 / p.leadNotes) * c;
            add(leadStart, VoiceKind::Lead, note, 2.1 * c);
            if (p.echo) add(leadStart + 0.5 * c, VoiceKind::Echo, note, 1.5 * c);
        }
    }
    for (Shape& shape : plan.shapes) shape.values.resize(size_t(long(shape.length * kSampleRate)));
    return plan;
}

// Values k = from..to-1 of a shape.
void shapeValues(const ResultTrack& p, Shape& shape, size_t from, size_t to) {
    constexpr double kAngular = 2764.6016;  // 2 pi x 440
    to = std::min(to, shape.values.size());
    const double length = shape.length;
    switch (shape.kind) {
        case VoiceKind::Pad: {
            const double w = kAngular * std::pow(2.0, (shape.note - 69) / 12.0);
            for (size_t k = from; k < to; ++k) {
                const double u = double(long(k)) / kSampleRate;
                shape.values[k] = 0.024 * std::exp(-0.9 * u) * envelope(u, length) * std::sin(w * u);
            }
            break;
        }
        case VoiceKind::Lead: {
            const double w = kAngular * std::pow(2.0, (shape.note - 57) / 12.0);
            for (size_t k = from; k < to; ++k) {
                const double u = double(long(k)) / kSampleRate;
                shape.values[k] = p.leadLevel * std::exp(-2.8 * u) * envelope(u, length) * partials(w, u);
            }
            break;
        }
        case VoiceKind::Echo: {
            const double we = kAngular * std::pow(2.0, (shape.note - 45) / 12.0);
            for (size_t k = from; k < to; ++k) {
                const double u = double(long(k)) / kSampleRate;
                shape.values[k] = 0.022 * std::exp(-2.8 * u) * envelope(u, length) * partials(we, u);
            }
            break;
        }
    }
}

// Samples from..to-1 of a result track whose shapes are all computed: every voice added in its order,
// each cut off where the track ends.
void mixSamples(const ResultPlan& plan, long from, long to, int16_t* out) {
    std::vector<double> mix(size_t(to - from), 0.0);
    for (const Voice& voice : plan.voices) {
        const std::vector<double>& values = plan.shapes[voice.shape].values;
        const long first = long(voice.start * kSampleRate);
        const long begin = std::max(from, first);
        const long end = std::min({to, first + long(values.size()), plan.size});
        for (long i = begin; i < end; ++i) mix[size_t(i - from)] += values[size_t(i - first)];
    }
    for (long i = from; i < to; ++i) out[i - from] = toSample(std::clamp(mix[size_t(i - from)], -0.9, 0.9) * 32767);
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

std::vector<int16_t> synthTrack(int track) {
    std::vector<int16_t> out(trackLength(track));
    if (track == 0) {
        roomSamples(0, long(out.size()), out.data());
    } else if (!out.empty()) {
        ResultPlan plan = planOf(kResultTracks[track - 1]);
        for (Shape& shape : plan.shapes) shapeValues(*plan.track, shape, 0, shape.values.size());
        mixSamples(plan, 0, long(out.size()), out.data());
    }
    return out;
}

void synthTracksSideBySide(const std::function<void(int track, std::vector<int16_t>& samples)>& finished,
                           const std::atomic<bool>* stop) {
    // Pieces of about a fifth of a second: enough of them to keep every core busy to the end, few
    // enough that walking the voices once per piece costs nothing.
    constexpr size_t kPiece = 8192;
    // First the shapes of the four result tracks, then the room track, then the result tracks' samples,
    // which wait (only ever briefly) for the last shapes of their own track.
    enum class Step { Shape, Room, Mix };
    struct Piece {
        Step step;
        int track;
        size_t shape;
        size_t from;
    };
    std::array<std::vector<int16_t>, kTrackCount> tracks;
    std::array<ResultPlan, kTrackCount> plans;
    std::array<std::atomic<int>, kTrackCount> piecesLeft;
    std::array<std::atomic<int>, kTrackCount> shapePiecesLeft;
    std::vector<Piece> pieces;
    for (int track = 0; track < kTrackCount; ++track) {
        tracks[size_t(track)].resize(trackLength(track));
        piecesLeft[size_t(track)] = int((tracks[size_t(track)].size() + kPiece - 1) / kPiece);
        shapePiecesLeft[size_t(track)] = 0;
        if (track == 0) continue;
        plans[size_t(track)] = planOf(kResultTracks[track - 1]);
        const std::vector<Shape>& shapes = plans[size_t(track)].shapes;
        for (size_t shape = 0; shape < shapes.size(); ++shape)
            for (size_t from = 0; from < shapes[shape].values.size(); from += kPiece) {
                pieces.push_back(Piece{Step::Shape, track, shape, from});
                ++shapePiecesLeft[size_t(track)];
            }
    }
    for (size_t from = 0; from < tracks[0].size(); from += kPiece) pieces.push_back(Piece{Step::Room, 0, 0, from});
    for (int track = 1; track < kTrackCount; ++track)
        for (size_t from = 0; from < tracks[size_t(track)].size(); from += kPiece)
            pieces.push_back(Piece{Step::Mix, track, 0, from});

    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k = next++; k < pieces.size(); k = next++) {
            if (stop && *stop) return;
            const Piece& piece = pieces[k];
            const size_t t = size_t(piece.track);
            if (piece.step == Step::Shape) {
                shapeValues(*plans[t].track, plans[t].shapes[piece.shape], piece.from, piece.from + kPiece);
                --shapePiecesLeft[t];
                continue;
            }
            std::vector<int16_t>& samples = tracks[t];
            const size_t to = std::min(piece.from + kPiece, samples.size());
            if (piece.step == Step::Room) {
                roomSamples(long(piece.from), long(to), samples.data() + piece.from);
            } else {
                // Every shape piece was taken before this one; the threads holding them are finishing.
                while (shapePiecesLeft[t] > 0) {
                    if (stop && *stop) return;
                    std::this_thread::yield();
                }
                mixSamples(plans[t], long(piece.from), long(to), samples.data() + piece.from);
            }
            // The thread that computes a track's last piece hands the whole track on.
            if (--piecesLeft[t] == 0) {
                std::vector<Shape>().swap(plans[t].shapes);
                if (finished) finished(piece.track, samples);
            }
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

// One track, made a piece at a time by whoever calls: the same pieces as side by side, in the same
// order (the shapes of a result track before its mix), so the samples are those of synthTrack.
struct TrackMaker::Work {
    int track = -1;
    ResultPlan plan;
    size_t shape = 0, from = 0;  // the next piece: a piece of a shape while shapes remain, else of the track
    std::vector<int16_t> samples;
};

TrackMaker::TrackMaker(int track) : work_(std::make_unique<Work>()) {
    work_->track = track;
    work_->samples.resize(trackLength(track));
    if (track >= 1 && track <= 4) work_->plan = planOf(kResultTracks[track - 1]);
}

TrackMaker::~TrackMaker() = default;
TrackMaker::TrackMaker(TrackMaker&&) noexcept = default;
TrackMaker& TrackMaker::operator=(TrackMaker&&) noexcept = default;

bool TrackMaker::done() const { return work_->from >= work_->samples.size() && work_->shape >= work_->plan.shapes.size(); }

void TrackMaker::advance(size_t piece) {
    Work& w = *work_;
    piece = std::max<size_t>(piece, 1);
    if (w.shape < w.plan.shapes.size()) {
        Shape& shape = w.plan.shapes[w.shape];
        shapeValues(*w.plan.track, shape, w.from, w.from + piece);
        w.from += piece;
        if (w.from >= shape.values.size()) ++w.shape, w.from = 0;
        return;
    }
    if (w.from >= w.samples.size()) return;
    const size_t to = std::min(w.from + piece, w.samples.size());
    if (w.track == 0) roomSamples(long(w.from), long(to), w.samples.data() + w.from);
    else mixSamples(w.plan, long(w.from), long(to), w.samples.data() + w.from);
    w.from = to;
    if (w.from >= w.samples.size()) std::vector<Shape>().swap(w.plan.shapes);
}

std::vector<int16_t> TrackMaker::take() {
    while (!done()) advance(8192);
    return std::move(work_->samples);
}

std::array<std::vector<int16_t>, kTrackCount> synthAllTracks() {
    std::array<std::vector<int16_t>, kTrackCount> tracks;
    synthTracksSideBySide([&tracks](int track, std::vector<int16_t>& samples) { tracks[size_t(track)] = std::move(samples); });
    return tracks;
}

}  // namespace korvalis
