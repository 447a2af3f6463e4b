// The two small text formats: "prefs.txt" and the content files in assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "sim/state.h"
#include "store/content.h"
#include "store/prefs.h"
#include "store/read_file.h"
#include "store/save.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

// The members stand in the order of the values in the text, so "0 1 1 0" reads as music off,
// sounds on, snow on, quietChat off. The defaulted comparison lets a whole set be checked with one
// EXPECT_EQ.
struct Settings {
    bool music, sounds, snow, quietChat;
    bool operator==(const Settings&) const = default;
};
// GoogleTest picks this up to print both sides of a failed comparison, in the same order as the
// text form.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << s.music << ' ' << s.sounds << ' ' << s.snow << ' ' << s.quietChat;
}
Settings current() { return {game.music, game.sounds, game.snow, game.quietChat}; }
// Writes straight into the global game record, which the readers under test change as well. Each
// check therefore sets its starting values first.
void setCurrent(Settings s) {
    game.music = s.music, game.sounds = s.sounds, game.snow = s.snow, game.quietChat = s.quietChat;
}
constexpr Settings kDefaults{true, true, true, false};

TEST(Prefs, ReadingStopsAtTheFirstMissingOrInvalidValue) {
    struct Case {
        const char* text;
        Settings expected;
    } cases[] = {
        {"1 1 1 0", kDefaults},
        {"0 1 1 0", {false, true, true, false}},
        {"0 0 0 1", {false, false, false, true}},
        {"1 1", {true, true, true, false}},        // only two values: the other two keep the defaults
        {"0 0", {false, false, true, false}},
        {"", kDefaults},
        {"0\n0\t0  1\n", {false, false, false, true}},  // any white space separates
        {"0 2 0 1", {false, true, true, false}},      // 2 is no boolean: reading stops there
        {"0 x 0 1", {false, true, true, false}},
        {"0 1x 0 1", {false, true, true, false}},
        {"0 -1 0 1", {false, true, true, false}},
        {"01 00 1 1", {true, false, true, true}},     // whole numbers, so a leading zero is fine
        {"0 0 0 1 0 0", {false, false, false, true}}, // anything after the fourth value is ignored
    };
    for (const Case& c : cases) {
        // applyPrefs leaves the settings it does not reach as they were, so values from the
        // previous case would show through. With "0 2 0 1" music turns off, the 2 ends the
        // reading, and sounds, snow and quietChat must still hold these defaults although a valid
        // 0 and 1 follow.
        setCurrent(kDefaults);
        applyPrefs(c.text);
        EXPECT_EQ(current(), c.expected) << "text \"" << c.text << "\"";
    }
}

TEST(Prefs, FileRoundTripAndMissingFile) {
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("korvalis-prefs-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    setCurrent(kDefaults);
    readPrefs(folder);  // no file: nothing changes
    EXPECT_EQ(current(), kDefaults);

    setCurrent({false, true, true, false});
    writePrefs(folder);
    {
        // Closed again before the folder goes: Windows refuses to remove an open file.
        std::ifstream in(folder / kPrefsFile, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration. The stream
        // buffer iterators skip no white space, so the comparison sees each byte of the file.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "0 1 1 0") << "seven characters, no line end";
    }

    // Back to the defaults, so that music being off afterwards can only have come from the file.
    setCurrent(kDefaults);
    readPrefs(folder);
    EXPECT_EQ(current(), (Settings{false, true, true, false}));

    // The subfolder was never created, so the file cannot be opened there. The call still has to
    // return normally, since an escaping exception would fail the test.
    writePrefs(folder / "missing");  // an unwritable place is not reported
    fs::remove_all(folder);
}

// Builds numbered lines counting from 0: lines(2, "b") is "b0\nb1\n", and with finalNewline false
// the last line feed is missing.
std::string lines(int count, const std::string& prefix, bool finalNewline = true) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        text += prefix + std::to_string(k);
        if (k + 1 < count || finalNewline) text += '\n';
    }
    return text;
}

TEST(ContentFiles, BadgesNeedALineForEveryBadge) {
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {lines(kBadgeCount - 1, "badge "), false},
        {lines(kBadgeCount, "badge "), true},
        {lines(kBadgeCount, "badge ", false), true},  // the last line may lack its line feed
        {lines(kBadgeCount + 2, "badge "), true},
        {"", false},
        {std::string(kBadgeCount, '\n'), true},       // empty descriptions are allowed
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::array<std::string, kBadgeCount> out;
        EXPECT_EQ(parseBadges(in, out), c.ok) << c.text.size() << " bytes";
    }
    // Two surplus lines and a bare Windows line end follow the needed ones. The last slot must
    // hold the line with index kBadgeCount - 1, which shows that the surplus neither shifts nor
    // overwrites anything.
    std::istringstream in(lines(kBadgeCount + 2, "badge ") + "\r\n");
    std::array<std::string, kBadgeCount> out;
    ASSERT_TRUE(parseBadges(in, out));
    EXPECT_EQ(out[0], "badge 0");
    EXPECT_EQ(out[kBadgeCount - 1], "badge " + std::to_string(kBadgeCount - 1)) << "the first lines are taken";

    // The hand-written first line and the kBadgeCount - 1 generated ones make exactly enough, so
    // the parse succeeds only if the marked line counts as a badge.
    std::istringstream windows("\xEF\xBB\xBF" "Первая\r\n" + lines(kBadgeCount - 1, "x"));
    ASSERT_TRUE(parseBadges(windows, out));
    EXPECT_EQ(out[0], "Первая") << "byte-order mark and carriage return are not part of the text";
}

// A line is a text, three options and an answer, each ended by a bar, and then the explanation.
// The answer must be exactly one of the characters 0, 1 or 2, which is why "01" is refused
// although its value would be in range.
TEST(ContentFiles, QuestionLineFields) {
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"Что?|a|b|c|0|Потому что.", true},
        {"Что?|a|b|c|2|x", true},
        {"|||||x", false},  // the answer field is empty
        {"Что?|a|b|c|3|x", false},
        {"Что?|a|b|c|01|x", false},
        {"Что?|a|b|c||x", false},
        {"Что?|a|b|c|1|", false},  // no explanation
        {"Что?|a|b|c|1", false},
        {"", false},
        {"|||1|x", false},  // only four fields before the explanation
        {"||||1|x", true},  // empty texts and options are accepted
    };
    for (const Case& c : cases) {
        Question q;
        EXPECT_EQ(parseQuestionLine(c.line, q), c.ok) << "line \"" << c.line << "\"";
    }
    Question q;
    // Only the first five bars separate fields; later ones belong to the explanation and must come
    // through unchanged, spaces included.
    ASSERT_TRUE(parseQuestionLine("Вопрос|раз|два|три|1|Ответ | с чертой|и ещё", q));
    EXPECT_EQ(q.text, "Вопрос");
    EXPECT_EQ(q.options[0], "раз");
    EXPECT_EQ(q.options[2], "три");
    EXPECT_EQ(q.correct, 1);
    EXPECT_EQ(q.explanation, "Ответ | с чертой|и ещё");
}

TEST(ContentFiles, QuestionsNeedExactlyOneLineEach) {
    const int n = kQuestionCount;
    // The right answer runs 0, 1, 2, 0 and so on with the line number, so a question in the wrong
    // place can be told by its answer.
    auto file = [](int count, const std::string& tail) {
        std::string text;
        for (int k = 0; k < count; ++k) text += "Q" + std::to_string(k) + "|a|b|c|" + std::to_string(k % 3) + "|e\n";
        return text + tail;
    };
    struct Case {
        const char* what;
        std::string text;
        bool ok;
    } cases[] = {
        {"a line short", file(n - 1, ""), false},
        {"a line each", file(n, ""), true},
        {"the last without line feed", file(n - 1, "Q|a|b|c|0|e"), true},
        {"a line too many", file(n + 1, ""), false},
        {"an empty line after the last", file(n, "\n"), false},
        {"Windows line ends", "Q|a|b|c|0|e\r\n" + file(n - 1, ""), true},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::vector<Question> out;
        EXPECT_EQ(parseQuestions(in, out), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(out.size(), size_t(n)) << c.what;
        }
    }
    std::istringstream in("Q|a|b|c|0|e\r\n" + file(n - 1, ""));
    std::vector<Question> out;
    ASSERT_TRUE(parseQuestions(in, out));
    EXPECT_EQ(out[0].explanation, "e");
    // The extra first line moves each generated question down by one: generated line k lands at
    // index k + 1. Index n - 1 therefore holds line n - 2, whose answer is (n - 2) % 3.
    EXPECT_EQ(out[size_t(n - 1)].correct, (n - 2) % 3) << "file order is kept";
}

// loadContent names the failing file in its error and leaves the tables alone.
TEST(ContentFiles, LoadContentReportsTheFailingFile) {
    const fs::path root = fs::temp_directory_path() / ("korvalis-content-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    // loadContent takes no folder and looks for "assets/..." relative to the working directory, so
    // the test moves the whole process there and has to move it back.
    const fs::path before = fs::current_path();
    fs::current_path(root);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next load reads it.
    auto write = [](const char* file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
    // Turns a load into a string: the error's text, or "" when nothing was thrown. Exceptions of
    // other types pass through and fail the test.
    auto failure = []() -> std::string {
        try {
            loadContent();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    };
    std::string questionsText;
    for (int k = 0; k < kQuestionCount; ++k) questionsText += "Вопрос " + std::to_string(k) + "|a|b|c|1|e\n";

    EXPECT_EQ(failure(), "assets/badges.txt") << "both files missing";
    write("assets/badges.txt", lines(kBadgeCount - 1, "b"));
    write("assets/questions.txt", questionsText);
    EXPECT_EQ(failure(), "assets/badges.txt");
    write("assets/badges.txt", lines(kBadgeCount, "описание "));
    // The badges are in order by now, so the one surplus question is the only thing left to refuse
    // and the reported name moves on to the second file.
    write("assets/questions.txt", questionsText + "лишний|a|b|c|1|e\n");
    EXPECT_EQ(failure(), "assets/questions.txt");
    write("assets/questions.txt", questionsText);
    EXPECT_EQ(failure(), "");
    EXPECT_EQ(badgeDescriptions[5], "описание 5");
    ASSERT_EQ(questions.size(), size_t(kQuestionCount));
    EXPECT_EQ(questions[12].text, "Вопрос 12");

    // The load above filled the tables; this one fails at the questions, and their number must not
    // change.
    write("assets/questions.txt", "broken");
    EXPECT_EQ(failure(), "assets/questions.txt");
    EXPECT_EQ(questions.size(), size_t(kQuestionCount)) << "a failed load keeps the tables";

    // Leave the folder before deleting it, as some systems refuse to remove a current directory.
    fs::current_path(before);
    fs::remove_all(root);
}

// A file that is a folder, or one whose reading fails half-way (/proc/self/mem answers every read at
// offset 0 with EIO), is a file that cannot be read: every reader says so and none lets a stream
// exception out.
// A file is read up to the limit and no further, and `whole` tells whether its end came within it:
// around the limit, around the size the reading starts with, empty, and far larger than a first read.
TEST(ReadFile, StopsAtTheLimitAndTellsWhetherTheEndCame) {
    const fs::path file = fs::temp_directory_path() / ("korvalis-read-" + std::to_string(getpid()));
    struct Case {
        size_t size, limit;
    } cases[] = {
        {0, 100},       {1, 100},       {99, 100},         {100, 100},
        {101, 100},     {65408, 65408}, {65409, 65408},    {70000, 65408},
        {16384, 1 << 20}, {300000, 1 << 20}, {300000, 5},  {5, 0},
    };
    for (const Case& c : cases) {
        std::string bytes(c.size, '\0');
        // Neighbouring bytes differ, and the i / 251 term shifts the 26-letter cycle every 251
        // bytes, so a block read twice or left out is likely to show. Byte 251 is 'q' where the
        // plain cycle would give 'p'.
        for (size_t i = 0; i < c.size; ++i) bytes[i] = char('a' + (i * 7 + i / 251) % 26);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        // Old content is put in on purpose: a reader that appends to the string or leaves it alone
        // fails the comparison.
        std::string read = "left from before";
        bool whole = false;
        ASSERT_TRUE(readFileStart(file, c.limit, read, whole)) << c.size << " bytes, limit " << c.limit;
        // substr cuts at the shorter of size and limit: 1 byte under limit 100 comes back as it
        // is, 101 bytes lose the last one, and limit 0 gives an empty string while the call still
        // succeeds.
        EXPECT_EQ(read, bytes.substr(0, c.limit)) << c.size << " bytes, limit " << c.limit;
        // A file of exactly the limit is whole: 100 of 100 is true, 101 of 100 is false. Filling
        // the limit is thus not enough to decide; the reader has to find out whether another byte
        // follows.
        EXPECT_EQ(whole, c.size <= c.limit) << c.size << " bytes, limit " << c.limit;
    }
    fs::remove(file);
    std::string read = "left from before";
    // Starts as true, so that the false expected below must have been set by the failing call.
    bool whole = true;
    EXPECT_FALSE(readFileStart(file, 100, read, whole)) << "a missing file";
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(whole);
}

TEST(UnreadableFiles, EveryReaderRefusesThemQuietly) {
    const fs::path root = fs::temp_directory_path() / ("korvalis-unreadable-" + std::to_string(getpid()));
    fs::remove_all(root);
    struct Case {
        const char* what;
        // Puts something unreadable at the given path. The lambdas capture nothing, so they
        // convert to this plain function pointer.
        void (*make)(const fs::path& file);
    } cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
#if !defined(_WIN32)  // Linux's memory file fails every read; Windows has nothing like it to link to
        {"an I/O error", [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); }},
#endif
    };
    for (const Case& c : cases) {
        // The cases use the same file names for different kinds of entry, and a link cannot be
        // created where something already exists.
        fs::remove_all(root);
        fs::create_directories(root / "assets");

        // All four values are the opposite of the defaults, so a reader that falls back to the
        // defaults on failure is noticed as well.
        setCurrent({false, false, false, true});
        c.make(root / kPrefsFile);
        EXPECT_NO_THROW(readPrefs(root)) << c.what;
        EXPECT_EQ(current(), (Settings{false, false, false, true})) << c.what << ": the settings stay";

        c.make(root / "session.bin");
        // Two checks in one: the load must report failure by its return value, and nothing may be
        // thrown on the way.
        EXPECT_NO_THROW(EXPECT_FALSE(loadSave(root / "session.bin")) << c.what) << c.what;

        const fs::path before = fs::current_path();
        fs::current_path(root);
        c.make("assets/badges.txt");
        std::string failure;
        try {
            loadContent();
        } catch (const std::runtime_error& e) {
            // A stream's own exception is a runtime_error too and would land here. Its text is not
            // the file name, so the comparison below still tells it from the intended error.
            failure = e.what();
        } catch (...) {
            failure = "another exception";
        }
        fs::current_path(before);
        EXPECT_EQ(failure, "assets/badges.txt") << c.what;
    }
    fs::remove_all(root);
}

}  // namespace
