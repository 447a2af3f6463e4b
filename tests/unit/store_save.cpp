// The save file: what goes in comes back, damage falls back to the save before, and nothing a demo does
// or a full disk refuses ever replaces a good "session.bin".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sim/clock.h"
#include "sim/state.h"
#include "store/save.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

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

// A state in which nearly every byte differs from its neighbours, so a field written at the wrong offset
// or with the wrong width cannot come back unnoticed; the values the loader refuses or the restore step
// changes (needs, knowledge, flags, indices, the texts' tails) are put into their valid ranges.
GameState sampleState() {
    GameState g;
    auto* bytes = reinterpret_cast<uint8_t*>(&g);
    for (size_t i = 0; i < sizeof g; ++i) bytes[i] = uint8_t(i * 37 + 11);
    g.minute = 60000;  // after 1 Dec, before the scholarship
    g.stipendCount = 1;
    g.reserved0 = g.reserved1 = g.reserved2 = 0;
    g.energy = 81.25;
    g.mood = 42.5;
    g.full = 13.0625;
    g.caffeine = 7.75;
    for (int t = 0; t < kTopicCount; ++t) g.knowledge[t] = 10 + 13 * t;
    g.lastFood = 4;
    g.theme = 3;
    g.examQuestions[0] = 2, g.examQuestions[1] = 17, g.examQuestions[2] = 29;
    g.examStep = 1;
    g.examCorrect = 1;
    g.depth = 2;
    g.ending = -1;
    g.chatCount = 245;
    g.ledgerCount = 300;
    g.demo = false;
    g.quietChat = true, g.snow = false, g.music = true, g.sounds = false, g.itemSold = true;
    g.reserved3 = false;
    g.specOpened = true, g.notifyFlag = false, g.randomEvents = true;
    g.reserved4[0] = g.reserved4[1] = 0;
    g.reserved5 = 0;
    g.badges = (uint64_t(1) << kBadgeCount) - 1;  // every badge, so nothing can be awarded on the way back
    for (int w = 0; w < kWorkCount; ++w) {
        WorkRecord& r = g.works[w];
        r.progress = 30.5 * (w + 1);
        r.stage = w;
        r.testRuns = w % 4;
        r.partial = w % 2 == 0, r.brokenBuild = w % 3 == 0, r.buildFixed = w == 1, r.flawed = w == 5;
        r.reserved = 0;
    }
    for (int k = 0; k < kChatRing; ++k) setText(g.chat[k].text, "Студент " + std::to_string(k) + "   Привет");
    for (int k = 0; k < kLedgerRing; ++k) setText(g.ledger[k].text, "Покупка №" + std::to_string(k) + "   -40 ₽");
    setText(g.chat[7].text, std::string(300, 'x'));  // a full slot: 255 bytes and the NUL
    setText(g.lastPosted, "Преподаватель   Архив с домашками выложен.");
    return g;
}

class SaveFile : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-save-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        game = sampleState();
        everBadges = 0x123456789ABCDEFull;
        bestDepth = 3;
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(SaveFile, RoundTripRestoresEveryFieldAndTheRandomSequence) {
    const GameState before = game;
    ASSERT_TRUE(save(folder));
    EXPECT_EQ(readFile(folder / kSessionFile).size(), kSaveSize);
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
    EXPECT_EQ(everBadges, 0x123456789ABCDEFull | before.badges);
    EXPECT_EQ(bestDepth, 3);
    for (int d : draws) EXPECT_EQ(random(1000), d);
}

// The image is checked against the file table itself, not against the reader, so a field put at the
// wrong place is caught even though writing and reading would agree with each other.
TEST_F(SaveFile, FieldsSitAtTheirFileOffsets) {
    game.minute = 50001;
    game.cash = -70;
    game.energy = 12.5;
    game.studyReps[1][2] = 77;
    game.dayMask = 5;
    game.ending = -3;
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
    game.cash = 111;
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> first = readFile(folder / kSessionFile);
    game.cash = 222;
    ASSERT_TRUE(save(folder));
    EXPECT_EQ(readFile(folder / kPreviousFile), first) << "saving twice keeps the first as previous.bin";
    const std::vector<uint8_t> second = readFile(folder / kSessionFile);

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
        writeFile(folder / kSessionFile, broken);
        game.cash = 0;
        EXPECT_FALSE(loadSave(folder / kSessionFile)) << c.what;
        EXPECT_EQ(game.cash, 0) << c.what << ": a refused file changes nothing";
        ASSERT_TRUE(restore(folder)) << c.what;
        EXPECT_EQ(game.cash, 111) << c.what << ": the previous save is restored";
    }

    // With both files broken nothing is restored and the running game stays as it was.
    std::vector<uint8_t> broken = first;
    broken[100] ^= 1;
    writeFile(folder / kPreviousFile, broken);
    game.cash = 5;
    EXPECT_FALSE(restore(folder));
    EXPECT_EQ(game.cash, 5);
}

TEST_F(SaveFile, RefusesOtherVersionsAndImplausibleValues) {
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> good = readFile(folder / kSessionFile);
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    } cases[] = {
        {"version 4", 0, 0x515A0004},
        {"version 6", 0, 0x515A0006},
        {"another format mark", 0, 0x525A0005},
        {"theme 7", 248, 7},
        {"exam step 4", 372, 4},
        {"exam question 30", 364, 30},
        {"negative chat count", 336, uint32_t(-1)},
        {"stage 8", 464 + 32 + 8, 8},
        {"not-a-number energy", 44, 0x7FF80000},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> other = good;
        setU32(other, c.offset, c.value);
        reseal(other);  // a correct checksum: only the content is wrong
        writeFile(folder / "other.bin", other);
        game.cash = 9;
        EXPECT_FALSE(loadSave(folder / "other.bin")) << c.what;
        EXPECT_EQ(game.cash, 9) << c.what;
    }
    // A longer file is read up to the image and accepted.
    std::vector<uint8_t> longer = good;
    longer.resize(kSaveSize + 100, 0xEE);
    writeFile(folder / "longer.bin", longer);
    EXPECT_TRUE(loadSave(folder / "longer.bin"));
}

TEST_F(SaveFile, ClockBeforeDecemberIsMovedToTheStart) {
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
    EXPECT_EQ(everBadges, 0x123456789ABCDEFull);
}

// The image must be on the disk before the rename makes it "session.bin": a write whose flush fails (here
// a full disk) is a failed save, and the good save stays where it was.
TEST_F(SaveFile, FailedFlushLeavesTheSavesUntouched) {
    game.cash = 1;
    ASSERT_TRUE(save(folder));
    game.cash = 2;
    ASSERT_TRUE(save(folder));
    const std::vector<uint8_t> session = readFile(folder / kSessionFile);
    const std::vector<uint8_t> previous = readFile(folder / kPreviousFile);
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    fs::create_symlink("/dev/full", folder / kNewFile);

    game.cash = 3;
    EXPECT_FALSE(save(folder));
    EXPECT_EQ(readFile(folder / kSessionFile), session);
    EXPECT_EQ(readFile(folder / kPreviousFile), previous);
    EXPECT_EQ(everBadges, 0x123456789ABCDEFull | game.badges) << "kept even when writing fails";
}

TEST_F(SaveFile, MissingFolderIsAFailedSave) {
    EXPECT_FALSE(save(folder / "no" / "such" / "folder"));
    EXPECT_FALSE(restore(folder / "no"));
}

}  // namespace
