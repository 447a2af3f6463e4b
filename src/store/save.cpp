// Korvalis: the save file, written and read field by field.
//
// The in-memory GameState happens to have the same layout as the image, but the file format must not
// depend on a compiler's padding or on the machine's byte order, so one table of fields (visitState below)
// names every field with its file offset, and the writer and the reader both walk that one table.
#include "store/save.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/calendar.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/file_system.h"
#include "store/image_checksum.h"
#include "store/read_file.h"
#include "store/save_check.h"

namespace korvalis {

namespace fs = std::filesystem;

namespace {

constexpr size_t kChecksumFrom = 8;
constexpr size_t kEverBadgesAt = 65392;
constexpr size_t kBestDepthAt = 65400;
constexpr size_t kWorksAt = 464;
constexpr size_t kWorkSize = 32;
constexpr size_t kChatAt = 656;
constexpr size_t kLedgerAt = 31856;
constexpr size_t kLogEntrySize = 260;
constexpr size_t kLastPostedAt = 65136;

// Little-endian access to the image.
void putU32(uint8_t* b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = uint8_t(v >> (8 * k));
}
uint32_t getU32(const uint8_t* b, size_t at) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(b[at + k]) << (8 * k);
    return v;
}
void putU64(uint8_t* b, size_t at, uint64_t v) {
    for (int k = 0; k < 8; ++k) b[at + k] = uint8_t(v >> (8 * k));
}
uint64_t getU64(const uint8_t* b, size_t at) {
    uint64_t v = 0;
    for (int k = 0; k < 8; ++k) v |= uint64_t(b[at + k]) << (8 * k);
    return v;
}

struct ImageWriter {
    uint8_t* b;
    void i32(size_t at, int32_t v) { putU32(b, at, uint32_t(v)); }
    void u32(size_t at, uint32_t v) { putU32(b, at, v); }
    void u64(size_t at, uint64_t v) { putU64(b, at, v); }
    void f64(size_t at, double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        putU64(b, at, bits);
    }
    void flag(size_t at, bool v) { b[at] = v ? 1 : 0; }
    void text(size_t at, const char (&t)[kTextBytes]) {
        // Only the text up to its NUL matters; the rest of the slot is written as zeros.
        size_t n = strnlen(t, kTextBytes - 1);
        std::memcpy(b + at, t, n);
    }
};

// Reads the image and notes the two domains that only the bytes show: a flag is 0 or 1, and a text
// ends with its NUL inside its 256 bytes.
struct ImageReader {
    const uint8_t* b;
    bool bytesSound = true;
    void i32(size_t at, int32_t& v) { v = int32_t(getU32(b, at)); }
    void u32(size_t at, uint32_t& v) { v = getU32(b, at); }
    void u64(size_t at, uint64_t& v) { v = getU64(b, at); }
    void f64(size_t at, double& v) {
        uint64_t bits = getU64(b, at);
        std::memcpy(&v, &bits, 8);
    }
    void flag(size_t at, bool& v) {
        if (b[at] > 1) bytesSound = false;
        v = b[at] != 0;
    }
    void text(size_t at, char (&t)[kTextBytes]) {
        if (std::memchr(b + at, 0, kTextBytes) == nullptr) bytesSound = false;
        std::memcpy(t, b + at, kTextBytes);
        t[kTextBytes - 1] = '\0';
    }
};

// Every field of GameState with its offset in the file. Reserved bytes are not listed: the writer leaves
// them zero and the reader ignores them.
template <class State, class Io>
void visitState(State& g, Io& io) {
    io.i32(8, g.minute);
    io.i32(12, g.cash);
    io.i32(16, g.spent);
    io.i32(20, g.earned);
    io.i32(24, g.stipendCount);
    io.i32(28, g.stipendAt);
    io.i32(32, g.spentAfterStipend);
    io.f64(40, g.energy);
    io.f64(48, g.mood);
    io.f64(56, g.full);
    io.f64(64, g.caffeine);
    for (int t = 0; t < kTopicCount; ++t) io.i32(72 + 4 * t, g.knowledge[t]);
    for (int t = 0; t < kTopicCount; ++t)
        for (int s = 0; s < kStudySlots; ++s) io.i32(96 + 4 * (t * kStudySlots + s), g.studyReps[t][s]);
    for (int p = 0; p < kPantrySlots; ++p) io.i32(168 + 4 * p, g.pantry[p]);
    io.i32(204, g.lastFood);
    io.i32(208, g.foodStreak);
    io.i32(212, g.caffeineToday);
    io.i32(216, g.coffeeToday);
    io.i32(220, g.cupsOnDesk);
    io.i32(224, g.cupsCleared);
    io.i32(228, g.archiveAt);
    io.i32(232, g.requestsFrom);
    io.i32(236, g.specAt);
    io.i32(240, g.projectFormAt);
    io.i32(244, g.hobbyBonusDay);
    io.i32(248, g.theme);
    io.i32(252, g.prepMinutes);
    io.i32(256, g.chatSeen);
    io.i32(260, g.refreshStreak);
    io.i32(264, g.remindersAsked);
    io.i32(268, g.lastReminderAt);
    io.i32(272, g.hobbyMinutes);
    io.i32(276, g.sleepMinutes);
    io.i32(280, g.snowDay);
    io.i32(284, g.sideJobWeek);
    io.i32(288, g.weeklyDone);
    io.i32(292, g.weeklyWeek);
    io.i32(296, g.assistantUsed);
    io.i32(300, g.assistantKinds);
    io.i32(304, g.sleepStreak);
    io.i32(308, g.sleepStreakDay);
    io.i32(312, g.dayMask);
    io.i32(320, g.askStreak);
    io.i32(324, g.askStreakDay);
    io.i32(328, g.sideIncome);
    io.i32(332, g.offlineUntil);
    io.i32(336, g.chatCount);
    io.i32(340, g.ledgerCount);
    io.i32(344, g.actionCount);
    io.i32(348, g.examPhase);
    io.i32(352, g.chatChecks);
    io.i32(356, g.drinkCount);
    for (int q = 0; q < 3; ++q) io.i32(360 + 4 * q, g.examQuestions[q]);
    io.i32(372, g.examStep);
    io.i32(376, g.examCorrect);
    io.i32(380, g.depth);
    for (int e = 0; e < kEventCount; ++e) io.i32(384 + 4 * e, g.eventDay[e]);
    io.i32(432, g.ending);
    io.flag(436, g.demo);
    io.flag(437, g.quietChat);
    io.flag(438, g.snow);
    io.flag(439, g.music);
    io.flag(440, g.sounds);
    io.flag(441, g.itemSold);
    io.flag(443, g.specOpened);
    io.flag(444, g.notifyFlag);
    io.flag(445, g.randomEvents);
    io.u32(448, g.seed);
    io.u64(456, g.badges);
    for (int w = 0; w < kWorkCount; ++w) {
        size_t at = kWorksAt + kWorkSize * w;
        io.f64(at + 0, g.works[w].progress);
        io.i32(at + 8, g.works[w].stage);
        io.i32(at + 12, g.works[w].testRuns);
        io.i32(at + 16, g.works[w].submittedAt);
        io.i32(at + 20, g.works[w].points);
        io.flag(at + 24, g.works[w].partial);
        io.flag(at + 25, g.works[w].brokenBuild);
        io.flag(at + 26, g.works[w].buildFixed);
        io.flag(at + 27, g.works[w].flawed);
    }
    for (int k = 0; k < kChatRing; ++k) {
        size_t at = kChatAt + kLogEntrySize * k;
        io.i32(at, g.chat[k].minute);
        io.text(at + 4, g.chat[k].text);
    }
    for (int k = 0; k < kLedgerRing; ++k) {
        size_t at = kLedgerAt + kLogEntrySize * k;
        io.i32(at, g.ledger[k].minute);
        io.text(at + 4, g.ledger[k].text);
    }
    io.text(kLastPostedAt, g.lastPosted);
}

}  // namespace

uint32_t fnv1a(const uint8_t* data, size_t size) { return fnv1aFrom(2166136261u, data, size); }

namespace {

// The two logs lie one after the other, a line every kLogEntrySize bytes: those are the stretches the
// checksum keeps from one save to the next, eight lines to a group (31 look-ups a save; a changed line
// costs its own table and its group's).
static_assert(kChatAt + kLogEntrySize * kChatRing == kLedgerAt && kLedgerAt + kLogEntrySize * kLedgerRing == kLastPostedAt);
ImageChecksum imageChecksum(kChatAt - kChecksumFrom, kLogEntrySize, kChatRing + kLedgerRing, 8);

void fillSaveImage(std::vector<uint8_t>& image) {
    image.assign(kSaveSize, 0);
    ImageWriter writer{image.data()};
    putU32(image.data(), 0, kSaveTag);
    visitState(static_cast<const GameState&>(game), writer);
    putU64(image.data(), kEverBadgesAt, everBadges);
    putU32(image.data(), kBestDepthAt, uint32_t(int32_t(bestDepth)));
    putU32(image.data(), 4, imageChecksum.of(image.data() + kChecksumFrom, kSaveSize - kChecksumFrom));
}

}  // namespace

std::vector<uint8_t> buildSaveImage() {
    std::vector<uint8_t> image;
    fillSaveImage(image);
    return image;
}

namespace {

// Moves whatever stands at `file` out of the way, as "<name>.bad" ("session.bad" and so on).
bool moveAside(SaveFileSystem& files, const fs::path& file) { return korvalis::moveAside(files, file, asideName(file)); }

bool blockedBy(SaveNotes& notes, const char* name) {
    notes.obstacle = name;
    return false;
}

// The checks of loadSaveImage into `loaded`, leaving the running game alone. `checksumKnown`: the bytes
// are known to be ones whose checksum the game computed itself, so it need not be computed again.
bool decodeSave(const uint8_t* data, size_t size, GameState& loaded, uint64_t& savedEverBadges,
                int32_t& savedBestDepth, bool checksumKnown = false);

// What a look at a save file found. Only a file that was read to its end (or to the image's size) and
// failed the checks is damaged; one whose reading failed (an I/O error) may be sound, and is not judged.
enum class SaveCheck { Sound, Damaged, Unreadable };

// The image the last save of this run put into session.bin ("" before the first). The checksum is
// most of what checking a save costs; a session.bin that holds exactly these bytes has the checksum
// the game computed for them, so only that step is spared. Any other bytes, whoever wrote them and
// however little time ago, are checked in full: nothing about the file but its bytes is trusted.
std::vector<uint8_t> lastSaved;

SaveCheck checkSave(SaveFileSystem& files, const fs::path& file) {
    static std::string bytes;  // kept between saves, so that reading needs no new memory
    bool whole = false;
    if (!files.readFile(file, kSaveSize, bytes, whole)) return SaveCheck::Unreadable;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const bool ours = bytes.size() == kSaveSize && lastSaved.size() == kSaveSize &&
                      std::memcmp(data, lastSaved.data(), kSaveSize) == 0;
    static GameState loaded;  // a whole record: kept off the stack
    uint64_t badges = 0;
    int32_t depth = 0;
    const bool sound = decodeSave(data, bytes.size(), loaded, badges, depth, ours);
    return sound ? SaveCheck::Sound : SaveCheck::Damaged;
}

// A save stopped between its two renames (session.bin already previous.bin, new.tmp not yet session.bin)
// leaves no session.bin, the state before in previous.bin and the newest one, whole, in new.tmp. Left so,
// restore() would bring back the state before, and the next save would start by replacing new.tmp: the
// player would lose the last action for good. So the rotation is finished here, as the save would have
// finished it: new.tmp becomes session.bin, and the folder holds two whole copies again. Every save writes
// new.tmp last, so it is taken when it is not older than previous.bin (timestamps may be as coarse as a
// few milliseconds, or seconds, and two saves in a row can share one).
void completeRotation(SaveFileSystem& files, const fs::path& folder) {
    const fs::path fresh = folder / kNewFile, session = folder / kSessionFile, previous = folder / kPreviousFile;
    if (entryKind(session) != EntryKind::None || entryKind(fresh) != EntryKind::File) return;
    if (checkSave(files, fresh) != SaveCheck::Sound) return;
    std::error_code freshError, previousError;
    const auto freshTime = fs::last_write_time(fresh, freshError);
    const auto previousTime = fs::last_write_time(previous, previousError);
    if (entryKind(previous) == EntryKind::File && checkSave(files, previous) == SaveCheck::Sound &&
        (freshError || (!previousError && freshTime < previousTime)))
        return;
    if (files.rename(fresh, session) == FileResult::Done) files.flushFolder(folder);
}

}  // namespace

bool save(const fs::path& folder) {
    SaveNotes notes;
    return save(folder, notes);
}

// The rotation is made of renames only, so that at every point of it, and after any one call that fails,
// the folder holds two whole copies: the new state or the one before in session.bin, and beside it the
// state before in previous.bin or the new one in new.tmp (which restore() reads when the others fail):
//   1. new.tmp is written and forced to the disk (a failure leaves both saves as they were);
//   2. session.bin becomes previous.bin (a failure leaves both as they were);
//   3. new.tmp becomes session.bin (on failure the old session.bin is renamed back, and new.tmp stays);
//   4. the folder is forced to the disk, so the renames survive a power cut.
// A stop between 2 and 3 leaves no session.bin; restore() then finishes the rotation (completeRotation).
// Only a session.bin that would restore is rotated: a damaged one (or anything else in its place) is
// kept aside as session.bad in step 2, so it never replaces the good previous.bin; then nothing is
// renamed back in step 3, since previous.bin and new.tmp already are the two copies. A session.bin that
// could not be read at all (an I/O error) is no proof of damage: it is rotated as a sound one, and the
// notes name it.
bool save(const fs::path& folder, SaveNotes& notes) {
    notes = SaveNotes{};
    if (game.demo) return true;
    everBadges |= game.badges;
    if (game.depth > bestDepth) bestDepth = game.depth;

    SaveFileSystem& files = saveFileSystem();
    const fs::path fresh = folder / kNewFile;
    const fs::path session = folder / kSessionFile;
    const fs::path previous = folder / kPreviousFile;
    if (entryKind(fresh) == EntryKind::Folder && !moveAside(files, fresh)) return blockedBy(notes, kNewFile);
    static std::vector<uint8_t> image;  // kept between saves, as lastSaved is
    fillSaveImage(image);
    if (files.writeFile(fresh, image.data(), image.size()) != FileResult::Done) return false;

    // A session.bin that could not be read is not known to be damaged: it goes on through the rotation.
    const EntryKind sessionKind = entryKind(session);
    const SaveCheck sessionCheck = sessionKind == EntryKind::File ? checkSave(files, session) : SaveCheck::Damaged;
    if (sessionCheck == SaveCheck::Unreadable) notes.unreadFile = kSessionFile;
    FileResult kept = FileResult::Missing;  // whether session.bin became previous.bin
    if (sessionKind == EntryKind::None || sessionCheck != SaveCheck::Damaged) {
        if (sessionKind != EntryKind::None && entryKind(previous) == EntryKind::Folder && !moveAside(files, previous))
            return blockedBy(notes, kPreviousFile);
        kept = files.rename(session, previous);  // Missing: the first save of this folder
        if (kept == FileResult::Failed) return false;
    } else if (!moveAside(files, session)) {
        return entryKind(session) == EntryKind::Folder ? blockedBy(notes, kSessionFile) : false;
    }
    if (files.rename(fresh, session) != FileResult::Done) {
        if (kept == FileResult::Done) files.rename(previous, session);
        return false;
    }
    lastSaved.swap(image);
    // The new state is in session.bin, but until the folder is on the disk a power cut may still undo
    // the renames; a failure here is a failed save, and the next action tries again.
    return files.flushFolder(folder) == FileResult::Done;
}

bool loadSave(const fs::path& file) {
    // Bytes beyond the image are ignored; a file that cannot be read or is short is refused.
    std::string bytes;
    bool whole = false;
    if (!readFileStart(file, kSaveSize, bytes, whole)) return false;
    return loadSaveImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

namespace {

bool decodeSave(const uint8_t* data, size_t size, GameState& loaded, uint64_t& savedEverBadges,
                int32_t& savedBestDepth, bool checksumKnown) {
    if (size < kSaveSize) return false;
    const uint8_t* image = data;
    if (getU32(image, 0) != kSaveTag) return false;
    if (!checksumKnown && getU32(image, 4) != fnv1a(image + kChecksumFrom, kSaveSize - kChecksumFrom)) return false;

    // A clock from before December is moved to the start of the month, and only then are the domains
    // checked, since several of them are relative to the clock.
    loaded = GameState{};
    ImageReader reader{image};
    visitState(loaded, reader);
    if (!reader.bytesSound) return false;
    if (loaded.minute < kDecemberStart) loaded.minute = kNewGameMinute;
    savedEverBadges = getU64(image, kEverBadgesAt);
    savedBestDepth = int32_t(getU32(image, kBestDepthAt));
    return brokenSaveRule(loaded, savedEverBadges, savedBestDepth) == nullptr;
}

}  // namespace

bool loadSaveImage(const uint8_t* data, size_t size) {
    // Read into a record of its own first, so a refused file leaves the running game untouched.
    static GameState loaded;  // a whole record: kept off the stack
    uint64_t savedEverBadges = 0;
    int32_t savedBestDepth = 0;
    if (!decodeSave(data, size, loaded, savedEverBadges, savedBestDepth)) return false;
    game = loaded;
    payStipend();
    settle();
    everBadges = savedEverBadges;
    bestDepth = savedBestDepth;
    return true;
}

bool peekSave(const fs::path& file, GameState& into) {
    std::string bytes;
    bool whole = false;
    if (!readFileStart(file, kSaveSize, bytes, whole)) return false;
    return peekSaveImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), into);
}

bool peekSaveImage(const uint8_t* data, size_t size, GameState& into) {
    uint64_t badges = 0;
    int32_t depth = 0;
    return decodeSave(data, size, into, badges, depth);
}

void finishInterruptedSave(const fs::path& folder) { completeRotation(saveFileSystem(), folder); }

bool restore(const fs::path& folder) {
    completeRotation(saveFileSystem(), folder);
    if (loadSave(folder / kSessionFile) || loadSave(folder / kPreviousFile)) return true;
    // A save stopped between its renames, over a session.bin that was already damaged, leaves its whole
    // image only in new.tmp. That is the game now; it becomes previous.bin at once, since the next save
    // starts by writing a new new.tmp.
    const fs::path fresh = folder / kNewFile;
    if (!loadSave(fresh)) return false;
    SaveFileSystem& files = saveFileSystem();
    if (entryKind(folder / kPreviousFile) != EntryKind::Folder &&
        files.rename(fresh, folder / kPreviousFile) == FileResult::Done)
        files.flushFolder(folder);
    return true;
}

}  // namespace korvalis
