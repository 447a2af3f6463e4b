// Korvalis: the minute clock, the one random sequence and the two text forms of time.
//
// The clock moves in steps of at most five minutes so that hunger, caffeine and the calendar's events see
// every step: a sleep through 09:00 on 14 Dec pays the scholarship on the way, and a long wait that empties
// sanity ends the game at the step where it happened, not at the end of the wait.
#include "sim/clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "messages/chat.h"
#include "sim/calendar.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {


int random(int n) {
    game.seed = game.seed * 1664525u + 1013904223u;
    if (n <= 0) return 0;
    return static_cast<int>((game.seed >> 8) % static_cast<uint32_t>(n));
}

TimeDrift& timeDrift() {
    static TimeDrift drift;
    return drift;
}

namespace {
// Adds what the needs did between its making and its end to the drift, whichever way spendTime returns.
struct DriftMeter {
    double energy = game.energy, full = game.full, mood = game.mood, caffeine = game.caffeine;
    ~DriftMeter() {
        TimeDrift& drift = timeDrift();
        drift.energy += game.energy - energy;
        drift.full += game.full - full;
        drift.mood += game.mood - mood;
        drift.caffeine += game.caffeine - caffeine;
    }
};
}  // namespace

bool spendActionTime(int minutes, double energyCost, bool resting) {
    const bool endedBefore = endedEarly();
    spendTime(minutes, energyCost, resting);
    return endedBefore || !endedEarly();
}

void spendTime(int minutes, double energyCost, bool resting) {
    if (endedEarly()) return;
    if (minutes <= 0) return;
    const DriftMeter meter;
    const int target = static_cast<int>(std::min<long long>(static_cast<long long>(game.minute) + minutes,
                                                            kExamMinute));
    while (game.minute < target) {
        const int n = std::min(5, target - game.minute);
        game.full -= (resting ? 1 : 4) * n / 60.0;
        if (game.full <= 0) {
            game.mood -= n / 20.0;
            game.energy -= n / 12.0;
        }
        game.caffeine -= n / 12.0;
        // The divisor is the requested length, so an action the exam cuts short costs proportionally less.
        if (energyCost > 0) game.energy -= n * energyCost / minutes * (game.full < 20 ? 1.5 : 1.0);

        const int previous = game.minute;
        game.minute += n;
        settle();
        runEvents(previous);
        settle();

        if (game.mood <= 0) {
            endForEmptySanity();
            return;
        }
    }
}

void endForEmptySanity() {
    // Hunger wins: a student who starved into madness is taken away by the ambulance.
    const bool starved = game.full <= 0;
    game.ending = starved ? kHungerEnding : kSanityEnding;
    post(starved ? N_("Голод и истощение. Студента увезла скорая.") : N_("Рассудок исчерпан. Приехали мемные санитары."),
         true);
}

void settle() {
    auto clamp100 = [](double& v) { v = std::clamp(v, 0.0, 100.0); };
    clamp100(game.full);
    clamp100(game.energy);
    clamp100(game.mood);
    clamp100(game.caffeine);
    int best = 0;
    for (int& k : game.knowledge) {
        k = std::clamp(k, 0, 100);
        best = std::max(best, k);
    }
    if (game.minute < kKnowledgeBadgeUntil && best >= 70) award(kBadgeConstexpr);

    // Seven open duties at once: five assignments, the project and this week's work of another subject.
    if (game.archiveAt <= game.minute && game.minute < kDeadline && game.theme >= 0 &&
        game.works[kProjectWork].submittedAt < 0 && game.weeklyWeek != game.minute / 10080) {
        bool anySubmitted = false;
        for (int i = 0; i < kAssignmentCount; ++i) anySubmitted = anySubmitted || game.works[i].submittedAt >= 0;
        if (!anySubmitted) award(kBadgeStackOverflow);
    }
}

Text dateText(int minute) {
    const int d = minute / 1440;
    const int hh = minute / 60 - 24 * d;
    const int mm = minute % 60;
    // One text a month: the catalog knows the month's name in its place.
    return d < 30 ? _("%02d ноя  %02d:%02d", d + 1, hh, mm) : _("%02d дек  %02d:%02d", d - 29, hh, mm);
}

std::string formatDate(int minute) { return dateText(minute).russian(); }

Text durationText(int minutes) {
    const int days = minutes / 1440;
    const int hours = minutes / 60 - 24 * days;
    const int rest = minutes % 60;
    // A text for each set of parts, so that a language may put them in its own order.
    if (days != 0) {
        if (hours != 0 && rest != 0) return _("%d д %d ч %d мин", days, hours, rest);
        if (hours != 0) return _("%d д %d ч", days, hours);
        return rest != 0 ? _("%d д %d мин", days, rest) : _("%d д", days);
    }
    if (hours != 0) return rest != 0 ? _("%d ч %d мин", hours, rest) : _("%d ч", hours);
    return rest != 0 ? _("%d мин", rest) : _("0 мин");
}

std::string formatDuration(int minutes) { return durationText(minutes).russian(); }

int weekEnd() { return std::min((game.minute / 10080 + 1) * 10080, kExamMinute); }

int nextEventAt() {
    const int now = game.minute;
    int t = (now < game.archiveAt && game.archiveAt < now + 360) ? game.archiveAt : now + 360;
    if (now < kStipendMinute && t > kStipendMinute) t = kStipendMinute;
    for (int moment : {game.specAt, game.specAt + 5, game.specAt + 15, game.projectFormAt})
        if (moment > now && moment < t) t = moment;
    if (now < kDayBeforeDeadline && t > kDayBeforeDeadline) t = kDayBeforeDeadline;
    if (now < kDeadline && t > kDeadline) t = kDeadline;
    return t;
}

bool nextEventOffered() { return nextEventAt() < game.minute + 360; }

void waitForNextEvent() {
    const int t = nextEventAt();
    if (t > game.minute) spendTime(t - game.minute, 0, false);
}

void waitMinutes(int minutes) { spendTime(minutes, 0, false); }

void skipToExam() {
    if (endedEarly()) return;
    game.minute = kExamMinute;
}

int reminderTime(int day) { return reminderTimeOf(game, day); }

int reminderTimeOf(const GameState& g, int day) {
    // 32-bit unsigned throughout: the same playthrough must give the same moments on every machine.
    uint32_t x = (static_cast<uint32_t>(g.examQuestions[0]) + 19u * static_cast<uint32_t>(day)) ^
                 (static_cast<uint32_t>(g.archiveAt) * 2654435769u) ^ static_cast<uint32_t>(g.specAt);
    x ^= x >> 16;
    x *= 2246822507u;
    x ^= x >> 13;
    return day * 1440 + 600 + 5 * static_cast<int>(x % 133u);
}

namespace {
// One exam question of topic t, any of its questions, ordinary or extra, drawn from the calendar's seed.
int drawExamQuestion(int t) { return topicQuestion(t, random(topicQuestionCount(t, true))); }
}  // namespace

void applyCalendarSeed(uint32_t s) {
    game.seed = s;
    const int c = random(5);
    game.archiveAt = 54360 + 1440 * c;
    const int u = random(3);
    const int b = random(2);
    const int k = random(73);
    game.specAt = 68280 + 5 * k + 1440 * b;
    game.projectFormAt = game.specAt + 30;
    const int f = random(6);
    game.examQuestions[0] = drawExamQuestion(f);
    game.examQuestions[1] = drawExamQuestion((f + 2) % 6);
    game.examQuestions[2] = drawExamQuestion((f + 4) % 6);
    // Last, because the daily moment hashes the first question and the requirements' date.
    game.requestsFrom = reminderTime(42 + u);
}

uint32_t chooseCalendarSeed() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(static_cast<uint64_t>(ns.count()));
}

}  // namespace korvalis
