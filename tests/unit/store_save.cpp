// The save file: what goes in comes back, damage falls back to the save before, and nothing a demo does
// or a full disk refuses ever replaces a good "session.bin".
#include <gtest/gtest.h>

#include <unistd.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "sim/clock.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/image_checksum.h"
#include "store/save.h"
#include "store/save_check.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void setU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (8 * k));
}

void reseal(std::vector<uint8_t>& b) { setU32(b, 4, fnv1a(b.data() + 8, b.size() - 8)); }

void setText(char (&slot)[kTextBytes], const std::string& text) {
    std::memset(slot, 0, kTextBytes);
    std::memcpy(slot, text.data(), std::min(text.size(), size_t(kTextBytes - 1)));
}

// A sound mid-game state (12 Dec, before the scholarship) in which the fields hold values that differ
// from each other and from a new game, so a field written at the wrong offset or with the wrong width
// cannot come back unnoticed, while every value stays inside the domain the loader accepts.
GameState sampleState() {
    newGame(12345, false);  // the seeded calendar and the greeting
    GameState g = game;
    g.minute = 60000;
    g.earned = 3000, g.spent = 1234, g.cash = 1500 + 3000 - 1234;
    g.energy = 81.25, g.mood = 42.5, g.full = 13.0625, g.caffeine = 7.75;
    for (int t = 0; t < kTopicCount; ++t) {
        g.knowledge[t] = 10 + 13 * t;
        g.studyReps[t][0] = t, g.studyReps[t][1] = t + 1;
    }
    for (int p = 0; p < kPantrySlots; ++p) g.pantry[p] = p;
    g.lastFood = 4, g.foodStreak = 2;
    g.drinkCount = 9, g.caffeineToday = 3, g.coffeeToday = 2, g.cupsOnDesk = 4, g.cupsCleared = 5;
    g.hobbyBonusDay = 41, g.theme = 3, g.prepMinutes = 60;
    g.chatCount = 245, g.chatSeen = 200, g.chatChecks = 17, g.refreshStreak = 2;
    g.remindersAsked = 2, g.lastReminderAt = 59000;
    g.hobbyMinutes = 240, g.sleepMinutes = 4800, g.snowDay = 35, g.sideJobWeek = 5;
    g.weeklyDone = 1, g.weeklyWeek = 5, g.assistantUsed = 2, g.assistantKinds = 5;
    g.sleepStreak = 3, g.sleepStreakDay = 40, g.dayMask = 5, g.askStreak = 1, g.askStreakDay = 41;
    g.sideIncome = 2, g.offlineUntil = 59990, g.ledgerCount = 300, g.actionCount = 77;
    g.depth = 2;
    for (int e = 0; e < kEventCount; ++e) g.eventDay[e] = e % 3 == 0 ? 0 : 31 + e;
    g.quietChat = true, g.snow = false, g.music = true, g.sounds = false, g.itemSold = true;
    g.specOpened = true, g.notifyFlag = false, g.randomEvents = true;
    g.seed = 0xCAFEBABE;
    g.badges = (uint64_t(1) << kBadgeCount) - 1;  // every badge, so nothing can be awarded on the way back
    for (int w = 0; w < kWorkCount; ++w) {
        WorkRecord& r = g.works[w];
        r.progress = 30.5 * (w + 1);
        r.stage = w;
        r.testRuns = w % 4;
        r.partial = w % 2 == 0, r.brokenBuild = w % 3 == 0, r.buildFixed = w == 1, r.flawed = w == 5;
    }
    for (int k = 0; k < kChatRing; ++k) {
        g.chat[k].minute = kNewGameMinute + 5 * k;
        setText(g.chat[k].text, "Студент " + std::to_string(k) + "   Привет");
    }
    for (int k = 0; k < kLedgerRing; ++k) {
        g.ledger[k].minute = kNewGameMinute + 10 * k;
        setText(g.ledger[k].text, "Покупка №" + std::to_string(k) + "   -40 ₽");
    }
    setText(g.chat[7].text, std::string(300, 'x'));  // a full slot: 255 bytes and the NUL
    setText(g.lastPosted, "Преподаватель   Архив с домашками выложен.");
    return g;
}

constexpr uint64_t kSampleEverBadges = 0x2ABCDEF012ull;  // inside the 38 badge bits

class SaveFile : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-save-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        game = sampleState();
        everBadges = kSampleEverBadges;
        bestDepth = 3;
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(SaveFile, RoundTripRestoresEveryFieldAndTheRandomSequence) {
    const GameState before = game;
    const char* broken = brokenSaveRule(game, everBadges | game.badges, bestDepth);
    ASSERT_TRUE(broken == nullptr) << "the sample breaks the domain of " << broken;
    ASSERT_TRUE(save(folder));
    EXPECT_EQ(readBytes(folder / kSessionFile).size(), kSaveSize);
    EXPECT_FALSE(fs::exists(folder / kNewFile));
    int draws[5];
    for (int& d : draws) d = random(1000);

    std::memset(&game, 0, sizeof game);
    everBadges = 0;
    bestDepth = 1;
    ASSERT_TRUE(restore(folder));

    const auto* a = reinterpret_cast<const uint8_t*>(&before);
    const auto* b = reinterpret_cast<const uint8_t*>(&game);
    for (size_t i = 0; i < sizeof(GameState); ++i)
        ASSERT_EQ(a[i], b[i]) << "first difference at file offset " << i + 8;
    EXPECT_EQ(everBadges, kSampleEverBadges | before.badges);
    EXPECT_EQ(bestDepth, 3);
    for (int d : draws) EXPECT_EQ(random(1000), d);
}

// The image is checked against the file table itself, not against the reader, so a field put at the
// wrong place is caught even though writing and reading would agree with each other.
// The checksum skips over zeros eight at a time; it must stay FNV-1a itself, byte for byte, whatever
// the runs of zeros and wherever they start.
TEST(SaveChecksum, IsPlainFnv1a) {
    auto plain = [](const std::vector<uint8_t>& b) {
        uint32_t h = 2166136261u;
        for (uint8_t c : b) h = (h ^ c) * 16777619u;
        return h;
    };
    const std::string foobar = "foobar";
    EXPECT_EQ(fnv1a(nullptr, 0), 2166136261u);
    EXPECT_EQ(fnv1a(reinterpret_cast<const uint8_t*>("a"), 1), 0xe40c292cu);
    EXPECT_EQ(fnv1a(reinterpret_cast<const uint8_t*>(foobar.data()), foobar.size()), 0xbf9cf968u);
    uint32_t r = 99;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes;
        while (bytes.size() < size_t(round * 3)) {
            r = r * 1103515245u + 12345u;
            const size_t zeros = (r >> 8) % 40;
            bytes.insert(bytes.end(), zeros, 0);
            bytes.push_back(uint8_t(1 + (r >> 20) % 255));
        }
        EXPECT_EQ(fnv1a(bytes.data(), bytes.size()), plain(bytes)) << bytes.size() << " bytes";
    }
    const std::vector<uint8_t> image = buildSaveImage();
    EXPECT_EQ(fnv1a(image.data(), image.size()), plain(image)) << "a whole save image";
}

// The checksum kept from one image to the next is the plain FNV-1a of each image in turn, whatever
// changed since the last: the head, a line's first or last byte, the bytes past the lines, a line
// emptied, a line put back as it was, and images too short to hold the lines at all. The head is
// changed at every step, so the lines are entered with many different low bytes of the hash.
TEST(SaveChecksum, KeptFromImageToImageIsPlainFnv1a) {
    auto plain = [](const std::vector<uint8_t>& b) {
        uint32_t h = 2166136261u;
        for (uint8_t c : b) h = (h ^ c) * 16777619u;
        return h;
    };
    constexpr size_t kFrom = 37, kLine = 50, kLines = 9, kEnd = kFrom + kLine * kLines;
    std::vector<uint8_t> image(kEnd + 23, 0);
    uint32_t r = 7;
    auto next = [&r] { return r = r * 1103515245u + 12345u, r >> 16; };
    for (size_t i = 0; i < image.size(); ++i)
        if (next() % 3 == 0) image[i] = uint8_t(next());
    struct Change {
        const char* what;
        size_t at, size;  // the bytes given new values
    } changes[] = {
        {"nothing but the head", 0, 0},
        {"a line's first byte", kFrom + kLine * 2, 1},
        {"the one line of the last group", kFrom + kLine * 8 + 20, 3},
        {"a line's last byte", kFrom + kLine * 3 - 1, 1},
        {"the first line and the last", kFrom, 1},
        {"the bytes past the lines", kEnd, 23},
        {"a whole line", kFrom + kLine * 8, kLine},
    };
    ImageChecksum kept(kFrom, kLine, kLines, 4);  // groups of 4, 4 and 1 lines
    EXPECT_EQ(kept.of(image.data(), image.size()), plain(image)) << "the first image";
    for (int round = 0; round < 40; ++round)
        for (const Change& c : changes) {
            for (size_t i = 0; i < kFrom; ++i) image[i] = uint8_t(next());
            for (size_t i = c.at; i < c.at + c.size; ++i) image[i] = next() % 2 ? uint8_t(next()) : 0;
            if (c.at == kFrom) image[kEnd - 1] ^= uint8_t(1 + next() % 255);
            ASSERT_EQ(kept.of(image.data(), image.size()), plain(image)) << c.what << ", round " << round;
        }
    const std::vector<uint8_t> before = image;
    std::fill(image.begin() + kFrom + kLine, image.begin() + kFrom + kLine * 2, 0);
    EXPECT_EQ(kept.of(image.data(), image.size()), plain(image)) << "a line emptied";
    image = before;
    EXPECT_EQ(kept.of(image.data(), image.size()), plain(image)) << "the line put back";
    const std::vector<uint8_t> shorter(image.begin(), image.begin() + kFrom + kLine * 4);
    EXPECT_EQ(kept.of(shorter.data(), shorter.size()), plain(shorter)) << "an image that ends inside the lines";
    EXPECT_EQ(kept.of(image.data(), image.size()), plain(image)) << "the whole image after the short one";
}

TEST_F(SaveFile, FieldsSitAtTheirFileOffsets) {
    game.minute = 50001;
    game.cash = -70;
    game.energy = 12.5;
    game.studyReps[1][2] = 77;
    game.dayMask = 5;
    game.ending = kSanityEnding;
    game.sounds = true;
    game.randomEvents = false;
    game.seed = 0xCAFEBABE;
    game.works[5].submittedAt = 72000;
    game.works[5].flawed = true;
    game.chat[119].minute = 4444;
    setText(game.ledger[127].text, "Стипендия");
    everBadges = 0x8000000000000001ull;
    bestDepth = 9;
    const std::vector<uint8_t> image = buildSaveImage();
    ASSERT_EQ(image.size(), kSaveSize);

    double energy;
    uint64_t bits = u32At(image, 40) | uint64_t(u32At(image, 44)) << 32;
    std::memcpy(&energy, &bits, 8);
    struct Case {
        const char* field;
        size_t offset;
        uint32_t expected;
    } cases[] = {
        {"tag", 0, 0x515A0005},
        {"checksum", 4, fnv1a(image.data() + 8, kSaveSize - 8)},
        {"minute", 8, 50001},
        {"cash", 12, uint32_t(-70)},
        {"studyReps[1][2]", 96 + 4 * 5, 77},
        {"dayMask", 312, 5},
        {"ending", 432, uint32_t(-3)},
        {"seed", 448, 0xCAFEBABE},
        {"works[5].submittedAt", 464 + 5 * 32 + 16, 72000},
        {"chat[119].minute", 656 + 119 * 260, 4444},
        {"bestDepth", 65400, 9},
        {"reserved tail", 65404, 0},
        {"everBadges low", 65392, 1},
        {"everBadges high", 65396, 0x80000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u32At(image, c.offset), c.expected) << c.field << " at " << c.offset;
    EXPECT_EQ(energy, 12.5);
    EXPECT_EQ(image[440], 1) << "sounds";
    EXPECT_EQ(image[445], 0) << "randomEvents";
    EXPECT_EQ(image[464 + 5 * 32 + 27], 1) << "works[5].flawed";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[31856 + 127 * 260 + 4])), "Стипендия");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[65136])),
              "Преподаватель   Архив с домашками выложен.");
    // Reserved bytes are zero however the record looks in memory.
    for (size_t at : {36, 200, 316, 442, 446, 447, 452, 464 + 28})
        EXPECT_EQ(image[at], 0) << "reserved byte " << at;
}

TEST_F(SaveFile, DamagedOrShortSessionFallsBackToPreviousSave) {
    game.actionCount = 111;
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> first = readBytes(folder / kSessionFile);
    game.actionCount = 222;
    ASSERT_TRUE(save(folder));
    EXPECT_EQ(readBytes(folder / kPreviousFile), first) << "saving twice keeps the first as previous.bin";
    const std::vector<uint8_t> second = readBytes(folder / kSessionFile);

    struct Case {
        const char* what;
        size_t offset;  // byte flipped, or the length the file is cut to
        bool cut;
    } cases[] = {
        {"flipped checksum", 4, false},      {"flipped minute", 8, false},
        {"flipped chat text", 30000, false}, {"flipped last byte", kSaveSize - 1, false},
        {"cut by one byte", kSaveSize - 1, true}, {"empty file", 0, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> broken = second;
        if (c.cut) broken.resize(c.offset);
        else broken[c.offset] ^= 0x40;
        writeBytes(folder / kSessionFile, broken);
        game.actionCount = 0;
        EXPECT_FALSE(loadSave(folder / kSessionFile)) << c.what;
        EXPECT_EQ(game.actionCount, 0) << c.what << ": a refused file changes nothing";
        ASSERT_TRUE(restore(folder)) << c.what;
        EXPECT_EQ(game.actionCount, 111) << c.what << ": the previous save is restored";
    }

    // With both files broken nothing is restored and the running game stays as it was.
    std::vector<uint8_t> broken = first;
    broken[100] ^= 1;
    writeBytes(folder / kPreviousFile, broken);
    game.actionCount = 5;
    EXPECT_FALSE(restore(folder));
    EXPECT_EQ(game.actionCount, 5);
}

TEST_F(SaveFile, RefusesOtherVersions) {
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> good = readBytes(folder / kSessionFile);
    for (uint32_t tag : {0x515A0004u, 0x515A0006u, 0x525A0005u}) {
        std::vector<uint8_t> other = good;
        setU32(other, 0, tag);
        reseal(other);
        writeBytes(folder / "other.bin", other);
        EXPECT_FALSE(loadSave(folder / "other.bin")) << std::hex << tag;
    }
    // A longer file is read up to the image and accepted.
    std::vector<uint8_t> longer = good;
    longer.resize(kSaveSize + 100, 0xEE);
    writeBytes(folder / "longer.bin", longer);
    EXPECT_TRUE(loadSave(folder / "longer.bin"));
}

// A whole file with a correct checksum whose fields hold what no playthrough can reach is refused like a
// damaged one: the running game stays as it was, and restore() falls back to previous.bin.
struct DomainCase {
    const char* what;
    void (*change)(GameState& g);
};

const DomainCase kImpossible[] = {
    {"caffeineToday negative", [](GameState& g) { g.caffeineToday = -100000000; }},
    {"minute past the exam", [](GameState& g) { g.minute = kExamMinute + 5; }},
    {"minute off the five-minute grid", [](GameState& g) { g.minute = 60001; }},
    {"minute in the night before the first day", [](GameState& g) { g.minute = kDecemberStart + 5; }},
    {"cash not earned minus spent", [](GameState& g) { g.cash += 1; }},
    {"cash negative", [](GameState& g) { g.spent = g.earned + 1600, g.cash = -100; }},
    {"earned near 2^31", [](GameState& g) { g.earned = 2147483000, g.spent = 2147482000, g.cash = 2500; }},
    {"stipendCount 5", [](GameState& g) { g.stipendCount = 5; }},
    {"stipend paid before its day", [](GameState& g) { g.stipendCount = 1, g.stipendAt = 50000; }},
    {"spentAfterStipend above spent", [](GameState& g) { g.spentAfterStipend = g.spent + 1; }},
    {"energy above 100", [](GameState& g) { g.energy = 100.5; }},
    {"satiety not a number", [](GameState& g) { g.full = std::nan(""); }},
    {"knowledge negative", [](GameState& g) { g.knowledge[3] = -1; }},
    {"studyReps slot 2 used", [](GameState& g) { g.studyReps[0][2] = 1; }},
    {"pantry negative", [](GameState& g) { g.pantry[2] = -3; }},
    {"lastFood a drink", [](GameState& g) { g.lastFood = 10; }},
    {"lastFood beyond the table", [](GameState& g) { g.lastFood = 14; }},
    {"foodStreak without a meal", [](GameState& g) { g.lastFood = -1, g.foodStreak = 2; }},
    {"coffeeToday above caffeineToday", [](GameState& g) { g.coffeeToday = g.caffeineToday + 1; }},
    {"cups not the drinks", [](GameState& g) { g.cupsOnDesk += 1; }},
    {"archive on a wrong hour", [](GameState& g) { g.archiveAt += 60; }},
    {"archive after 12 Dec", [](GameState& g) { g.archiveAt = 54360 + 5 * 1440; }},
    {"requirements after 16:00", [](GameState& g) { g.specAt = 68280 + 73 * 5, g.projectFormAt = g.specAt + 30; }},
    {"project form not 30 minutes later", [](GameState& g) { g.projectFormAt = g.specAt + 35; }},
    {"requests not on the seeded moment", [](GameState& g) { g.requestsFrom += 5; }},
    {"exam question 30", [](GameState& g) { g.examQuestions[1] = 30; }},
    {"exam questions of the wrong topics", [](GameState& g) { g.examQuestions[1] = g.examQuestions[0]; }},
    {"hobby bonus tomorrow", [](GameState& g) { g.hobbyBonusDay = g.minute / 1440 + 2; }},
    {"theme 7", [](GameState& g) { g.theme = 7; }},
    {"prepMinutes 30", [](GameState& g) { g.prepMinutes = 30; }},
    {"chatSeen above chatCount", [](GameState& g) { g.chatSeen = g.chatCount + 1; }},
    {"chatCount 0 (the greeting is missing)", [](GameState& g) { g.chatCount = 0, g.chatSeen = -1; }},
    {"refreshStreak above chatChecks", [](GameState& g) { g.refreshStreak = g.chatChecks + 1; }},
    {"reminder counted in the future", [](GameState& g) { g.lastReminderAt = g.minute + 5; }},
    {"snow watched tomorrow", [](GameState& g) { g.snowDay = g.minute / 1440 + 1; }},
    {"side job in a later week", [](GameState& g) { g.sideJobWeek = g.minute / 10080 + 1; }},
    {"weeklyDone 6", [](GameState& g) { g.weeklyDone = 6; }},
    {"weekly work done with no week", [](GameState& g) { g.weeklyWeek = -1; }},
    {"assistantUsed 6", [](GameState& g) { g.assistantUsed = 6; }},
    {"assistantKinds bit of the project", [](GameState& g) { g.assistantKinds = 1 << 5; }},
    {"sleepStreak longer than the days", [](GameState& g) { g.sleepStreak = 20; }},
    {"dayMask 8", [](GameState& g) { g.dayMask = 8; }},
    {"askStreak with no day", [](GameState& g) { g.askStreak = 2, g.askStreakDay = -2; }},
    {"offline for two hours", [](GameState& g) { g.offlineUntil = g.minute + 65; }},
    {"actionCount above the minutes lived", [](GameState& g) { g.actionCount = (g.minute - kNewGameMinute) / 5 + 1; }},
    {"examStep 4", [](GameState& g) { g.examStep = 4; }},
    {"exam answered before the exam", [](GameState& g) { g.examStep = 1; }},
    {"examCorrect above 3", [](GameState& g) { g.minute = kExamMinute, g.examStep = kExamOver, g.examCorrect = 4; }},
    {"examCorrect above the answers given", [](GameState& g) { g.minute = kExamMinute, g.examStep = 1, g.examCorrect = 2; }},
    {"depth 0", [](GameState& g) { g.depth = 0; }},
    {"event in the future", [](GameState& g) { g.eventDay[4] = g.minute / 1440 + 2; }},
    {"ending 2", [](GameState& g) { g.ending = 2; }},
    {"ending 0", [](GameState& g) { g.ending = 0; }},
    {"a demo", [](GameState& g) { g.demo = true; }},
    {"a badge bit past the last badge", [](GameState& g) { g.badges |= uint64_t(1) << kBadgeCount; }},
    {"progress above the need", [](GameState& g) { g.works[1].progress = 1e12; }},
    {"progress negative", [](GameState& g) { g.works[0].progress = -1; }},
    {"stage 8", [](GameState& g) { g.works[2].stage = 8; }},
    {"testRuns 4", [](GameState& g) { g.works[0].testRuns = 4; }},
    {"points without a submission", [](GameState& g) { g.works[0].points = 4; }},
    {"points near 2^31", [](GameState& g) {
         g.minute = kExamMinute, g.works[0].submittedAt = kDeadline, g.works[0].points = 2147483000; }},
    {"homework submitted for 0 points", [](GameState& g) {
         g.minute = kExamMinute, g.works[0].submittedAt = kDeadline, g.works[0].points = 0; }},
    {"project submitted for 4 points", [](GameState& g) {
         g.minute = kExamMinute, g.works[5].submittedAt = kDeadline, g.works[5].points = 4; }},
    {"submitted after the deadline", [](GameState& g) {
         g.minute = kExamMinute, g.works[0].submittedAt = kDeadline + 5, g.works[0].points = 4; }},
    {"submitted before the form opened", [](GameState& g) {
         g.minute = kExamMinute, g.works[0].submittedAt = g.specAt, g.works[0].points = 4; }},
    {"chat line from the future", [](GameState& g) { g.chat[3].minute = g.minute + 5; }},
    {"bank line from November", [](GameState& g) { g.ledger[0].minute = 100; }},
};

TEST_F(SaveFile, RefusesEveryValueNoPlaythroughReaches) {
    ASSERT_TRUE(save(folder));
    ASSERT_TRUE(save(folder));  // a sound previous.bin to fall back to
    const GameState good = game;
    for (const DomainCase& c : kImpossible) {
        game = good;
        c.change(game);
        const std::vector<uint8_t> image = buildSaveImage();  // a correct checksum over impossible fields
        writeBytes(folder / kSessionFile, image);
        game = good;
        game.actionCount = 1;
        EXPECT_FALSE(loadSave(folder / kSessionFile)) << c.what;
        EXPECT_EQ(game.actionCount, 1) << c.what << ": a refused file changes nothing";
        ASSERT_TRUE(restore(folder)) << c.what;
        EXPECT_EQ(game.actionCount, good.actionCount) << c.what << ": the save before it is restored";
    }
}

// The byte-level domains: a flag is 0 or 1, a text ends inside its slot; and the two values beside the
// record stay inside theirs.
TEST_F(SaveFile, RefusesBadFlagsTextsAndValuesBesideTheRecord) {
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> good = readBytes(folder / kSessionFile);
    struct Case {
        const char* what;
        void (*change)(std::vector<uint8_t>& b);
    } cases[] = {
        {"music flag 2", [](std::vector<uint8_t>& b) { b[439] = 2; }},
        {"flawed flag 255", [](std::vector<uint8_t>& b) { b[464 + 5 * 32 + 27] = 255; }},
        {"chat text without its NUL", [](std::vector<uint8_t>& b) { std::memset(&b[656 + 4], 'a', 256); }},
        {"lastPosted without its NUL", [](std::vector<uint8_t>& b) { std::memset(&b[65136], 'a', 256); }},
        {"bestDepth 0", [](std::vector<uint8_t>& b) { setU32(b, 65400, 0); }},
        {"bestDepth below depth", [](std::vector<uint8_t>& b) { setU32(b, 65400, 1); }},
        {"everBadges bit 40", [](std::vector<uint8_t>& b) { b[65392 + 5] |= 1; }},
        {"everBadges missing this game's badges", [](std::vector<uint8_t>& b) { setU32(b, 65392, 0), setU32(b, 65396, 0); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> other = good;
        c.change(other);
        reseal(other);
        writeBytes(folder / "other.bin", other);
        EXPECT_FALSE(loadSave(folder / "other.bin")) << c.what;
    }
}

// The edges of the domains are reachable and must load.
TEST_F(SaveFile, AcceptsTheEdgesOfEveryDomain) {
    const GameState good = game;
    const DomainCase cases[] = {
        {"the exam over with three right answers", [](GameState& g) { g.minute = kExamMinute, g.examStep = kExamOver, g.examCorrect = 3; }},
        {"exam answered right, before Дальше", [](GameState& g) { g.minute = kExamMinute, g.examStep = 2, g.examPhase = 1, g.examCorrect = 3; }},
        {"every chat line seen", [](GameState& g) { g.chatSeen = g.chatCount; }},
        {"the chat never opened", [](GameState& g) { g.chatSeen = -1; }},
        {"the last meal", [](GameState& g) { g.lastFood = 7; }},
        {"no meal yet", [](GameState& g) { g.lastFood = -1, g.foodStreak = 0; }},
        {"all five weekly works", [](GameState& g) { g.minute = kExamMinute, g.weeklyDone = 5, g.weeklyWeek = 8; }},
        {"the help offer open", [](GameState& g) { g.ending = kHelpOffered; }},
        {"the sanity ending", [](GameState& g) { g.ending = kSanityEnding, g.mood = 0; }},
        {"offline for the next hour", [](GameState& g) { g.offlineUntil = g.minute + 60; }},
        {"the scholarship paid", [](GameState& g) {
             g.minute = 70000, g.stipendCount = 1, g.stipendAt = kStipendMinute, g.earned += 2360,
             g.cash += 2360, g.spentAfterStipend = 500; }},
        {"both forms used at the last minute", [](GameState& g) {
             g.minute = kExamMinute;
             for (int w = 0; w < kWorkCount; ++w) g.works[w].submittedAt = kDeadline, g.works[w].stage = 7;
             for (int w = 0; w < kAssignmentCount; ++w) g.works[w].points = 2 + w % 3;
             g.works[5].points = 10; }},
        {"the project fully developed", [](GameState& g) { g.works[5].progress = 600; }},
        {"every counter at its limit", [](GameState& g) {
             g.pantry[0] = kCountLimit, g.chatCount = kCountLimit, g.ledgerCount = kCountLimit, g.depth = 5; }},
    };
    for (const DomainCase& c : cases) {
        game = good;
        c.change(game);
        ASSERT_TRUE(save(folder)) << c.what;
        const GameState saved = game;
        game = good;
        EXPECT_TRUE(loadSave(folder / kSessionFile)) << c.what << ": "
                                                      << brokenSaveRule(saved, everBadges, bestDepth);
    }
}

TEST_F(SaveFile, ClockBeforeDecemberIsMovedToTheStart) {
    newGame(7, false);
    game.minute = 100;
    ASSERT_TRUE(save(folder));
    game.minute = 0;
    ASSERT_TRUE(restore(folder));
    EXPECT_EQ(game.minute, kNewGameMinute);
}

TEST_F(SaveFile, DemoNeverWrites) {
    game.demo = true;
    game.depth = 7;
    EXPECT_TRUE(save(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(bestDepth, 3) << "a demo does not raise the best depth";
    EXPECT_EQ(everBadges, kSampleEverBadges);
}

// The image must be on the disk before the rename makes it "session.bin": a write that the disk refuses
// half-way (here the file-size limit, which fails a write as a full disk does) is a failed save, and the
// good save stays where it was.
TEST_F(SaveFile, FailedWriteLeavesTheSavesUntouched) {
#if defined(_WIN32)
    GTEST_SKIP() << "no file-size limit here";
#else
    game.actionCount = 1;
    ASSERT_TRUE(save(folder));
    game.actionCount = 2;
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> session = readBytes(folder / kSessionFile);
    const std::vector<uint8_t> previous = readBytes(folder / kPreviousFile);

    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    small.rlim_cur = kSaveSize / 2;
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the test
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    game.actionCount = 3;
    const bool saved = save(folder);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(folder / kSessionFile), session);
    EXPECT_EQ(readBytes(folder / kPreviousFile), previous);
    EXPECT_EQ(everBadges, kSampleEverBadges | game.badges) << "kept even when writing fails";
#endif
}

// A session.bin that would not restore never becomes previous.bin: the next save keeps it aside as
// session.bad and leaves the good previous.bin alone, whatever the damage.
TEST_F(SaveFile, DamagedSessionIsKeptAsideAndNeverReplacesThePreviousSave) {
    game.actionCount = 10;
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> good = readBytes(folder / kSessionFile);
    game.actionCount = 11;
    const std::vector<uint8_t> impossible = [] {
        GameState running = game;
        game.cash += 1;  // cash no longer earned minus spent: a correct checksum over a broken record
        std::vector<uint8_t> image = buildSaveImage();
        game = running;
        return image;
    }();
    std::vector<uint8_t> flipped = good;
    flipped[900] ^= 4;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;  // the damaged session.bin
    } cases[] = {
        {"a flipped byte", flipped},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 1000)},
        {"empty", {}},
        {"an impossible record", impossible},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeBytes(folder / kPreviousFile, good);
        writeBytes(folder / kSessionFile, c.bytes);
        game.actionCount = 0;
        ASSERT_TRUE(restore(folder)) << c.what;
        EXPECT_EQ(game.actionCount, 10) << c.what << ": previous.bin restores";

        game.actionCount = 12;
        ASSERT_TRUE(save(folder)) << c.what;
        EXPECT_EQ(readBytes(folder / kPreviousFile), good) << c.what << ": the good save stays previous.bin";
        EXPECT_EQ(readBytes(folder / kDamagedFile), c.bytes) << c.what << ": kept for the player";
        game.actionCount = 13;
        ASSERT_TRUE(save(folder)) << c.what;
        game.actionCount = 0;
        ASSERT_TRUE(loadSave(folder / kPreviousFile)) << c.what;
        EXPECT_EQ(game.actionCount, 12) << c.what << ": from then on the rotation is the usual one";
    }
}

// Right after a save, session.bin is rewritten in place, behind the game's back: the same file, the same
// size, quite possibly the same change time. The next save still reads and judges its bytes: damage is
// kept aside and never becomes previous.bin, another sound save does. Bytes the game wrote itself are
// spared only their checksum: a record of its own that would not restore is kept aside all the same.
TEST_F(SaveFile, SessionChangedBehindTheGamesBackIsCheckedOnTheNextSave) {
    game.actionCount = 30;
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> good = readBytes(folder / kSessionFile);
    game.actionCount = 31;
    const std::vector<uint8_t> other = buildSaveImage();  // sound, but not what the game saved last
    std::vector<uint8_t> flipped = good, resealed = good;
    flipped[40000] ^= 0x10;
    setU32(resealed, 12, u32At(resealed, 12) + 1);  // cash one ruble off what was earned and spent
    reseal(resealed);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;  // written over session.bin after the first save
        bool sound;
    } cases[] = {
        {"a flipped byte", flipped, false},
        {"an impossible record, checksum right", resealed, false},
        {"another sound save", other, true},
        {"the very bytes the game saved", good, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        game.actionCount = 29;
        ASSERT_TRUE(save(folder)) << c.what;
        const std::vector<uint8_t> before = readBytes(folder / kSessionFile);
        game.actionCount = 30;
        ASSERT_TRUE(save(folder)) << c.what;
        ASSERT_EQ(readBytes(folder / kSessionFile), good) << c.what;
        writeBytes(folder / kSessionFile, c.bytes);
        game.actionCount = 32;
        ASSERT_TRUE(save(folder)) << c.what;
        EXPECT_EQ(readBytes(folder / kPreviousFile), c.sound ? c.bytes : before) << c.what;
        EXPECT_EQ(fs::exists(folder / kDamagedFile), !c.sound) << c.what;
        if (!c.sound) {
            EXPECT_EQ(readBytes(folder / kDamagedFile), c.bytes) << c.what;
        }
    }

    // The game's own record that breaks a rule: written by save() itself, refused on the next.
    fs::remove_all(folder);
    fs::create_directories(folder);
    game.actionCount = 40;
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> sound = readBytes(folder / kSessionFile);
    const GameState running = game;
    game.cash += 1;
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> broken = readBytes(folder / kSessionFile);
    game = running;
    game.actionCount = 41;
    ASSERT_TRUE(save(folder));
    EXPECT_EQ(readBytes(folder / kPreviousFile), sound) << "the sound save stays previous.bin";
    EXPECT_EQ(readBytes(folder / kDamagedFile), broken) << "the game's own broken record is kept aside";
}

// A save stopped between its two renames over a session.bin that was already damaged (moved aside as
// session.bad) leaves no session.bin and the only whole copy in new.tmp: restore() finishes the rotation
// and it becomes session.bin. With a session.bin there that will not load either, new.tmp is kept as
// previous.bin instead, so the next save's new new.tmp cannot take its place. A torn new.tmp is refused
// like any torn save.
TEST_F(SaveFile, RestoreFindsAWholeNewTmpWhenBothSavesFail) {
    game.actionCount = 21;
    everBadges |= game.badges;  // as save() does before it builds the image
    const std::vector<uint8_t> image = buildSaveImage();
    std::vector<uint8_t> damaged = image;
    damaged[700] ^= 1;
    for (const bool damagedSession : {false, true}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeBytes(folder / kPreviousFile, damaged);
        if (damagedSession) writeBytes(folder / kSessionFile, damaged);
        writeBytes(folder / kNewFile, std::vector<uint8_t>(image.begin(), image.begin() + kSaveSize / 2));
        game.actionCount = 0;
        EXPECT_FALSE(restore(folder)) << "half a save is no save";
        EXPECT_EQ(game.actionCount, 0);

        writeBytes(folder / kNewFile, image);
        ASSERT_TRUE(restore(folder));
        EXPECT_EQ(game.actionCount, 21);
        EXPECT_FALSE(fs::exists(folder / kNewFile));
        EXPECT_EQ(readBytes(folder / (damagedSession ? kPreviousFile : kSessionFile)), image) << damagedSession;
        game.actionCount = 22;
        ASSERT_TRUE(save(folder));
        EXPECT_EQ(readBytes(folder / kPreviousFile), image) << damagedSession << ": the restored state is the save before";
    }
}

// Only a new.tmp not older than previous.bin finishes a rotation: one left from long before (put back by
// hand, say) is not taken over the save that followed it.
TEST_F(SaveFile, AnOlderNewTmpDoesNotReplaceTheSaveAfterIt) {
    game.actionCount = 21;
    everBadges |= game.badges;
    writeBytes(folder / kNewFile, buildSaveImage());
    game.actionCount = 22;
    const std::vector<uint8_t> later = buildSaveImage();
    writeBytes(folder / kPreviousFile, later);
    fs::last_write_time(folder / kNewFile, fs::last_write_time(folder / kPreviousFile) - std::chrono::seconds(60));
    game.actionCount = 0;
    ASSERT_TRUE(restore(folder));
    EXPECT_EQ(game.actionCount, 22);
    EXPECT_FALSE(fs::exists(folder / kSessionFile));
}

TEST_F(SaveFile, MissingFolderIsAFailedSave) {
    EXPECT_FALSE(save(folder / "no" / "such" / "folder"));
    EXPECT_FALSE(restore(folder / "no"));
}

// A mid-game save whose caffeinated-drink count is hugely negative used to index outside the table of
// caffeine effects at the next drink, and the actions before it wrote the value back into session.bin.
TEST_F(SaveFile, NegativeCaffeineCountIsRefusedAndCoffeeIsSafe) {
    game.caffeineToday = -100000000;
    writeBytes(folder / kSessionFile, buildSaveImage());  // the checksum is right, the count impossible
    game.caffeineToday = 0;
    EXPECT_FALSE(restore(folder));
    newGame(3, false);  // nothing restored: the player starts a new game
    for (int cup = 0; cup < 3; ++cup) consume(10);
    EXPECT_EQ(game.caffeineToday, 3);
    EXPECT_EQ(game.drinkCount, 3);
}

}  // namespace
