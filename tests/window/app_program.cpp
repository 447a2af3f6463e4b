// The program as a player starts it: a copy of the built program and its assets in a folder of its own,
// started, looked at and closed through the window manager's close message, like the title bar's close
// button would. Broken copies of the assets show their message windows and end with their exit codes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "app/assets.h"
#include "app/startup_message.h"
#include "mo_file.h"
#include "raylib.h"
#include "ui/toolkit.h"
#include "sim/state.h"
#include "window_probe.h"

extern char** environ;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A private copy of the program: ./korvalis and ./assets from the build folder (the test's working
// folder), with a data folder of its own.
struct Install {
    fs::path root;
    explicit Install(const std::string& name) {
        root = fs::temp_directory_path() / ("korvalis-program-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::copy_file("korvalis", root / "korvalis");
        fs::copy("assets", root / "assets", fs::copy_options::recursive);
        if (fs::exists("fonts")) fs::copy("fonts", root / "fonts", fs::copy_options::recursive);
    }
    ~Install() { fs::remove_all(root); }
    // The installed layout instead: the program in games/, its assets in share/korvalis/assets.
    void makeInstalled() {
        fs::create_directories(root / "games");
        fs::create_directories(root / "share" / "korvalis");
        fs::rename(root / "korvalis", root / "games" / "korvalis");
        fs::rename(root / "assets", root / "share" / "korvalis" / "assets");
    }
    fs::path program() const { return fs::exists(root / "games") ? root / "games" / "korvalis" : root / "korvalis"; }
};

// How a program is started besides its arguments.
struct Start {
    bool withDisplay = true;
    std::string output;              // where stdout goes; "" = stdout.txt beside the copy
    bool fromRemovedFolder = false;  // started in a folder that is removed before the program runs
};
Start withoutDisplay(std::string output = "") {
    Start start;
    start.withDisplay = false;
    start.output = std::move(output);
    return start;
}
Start fromRemovedFolder(Start start) {
    start.fromRemovedFolder = true;
    return start;
}

struct Program {
    pid_t pid = -1;
    fs::path errors;  // what the program writes on stderr
    fs::path output;  // and on stdout
    Program(const Install& install, std::vector<std::string> args, Start start = {})
        : errors(install.root / "stderr.txt"),
          output(start.output.empty() ? install.root / "stdout.txt" : fs::path(start.output)) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("LOCALAPPDATA=", 0) == 0 || (!start.withDisplay && entry.rfind("DISPLAY=", 0) == 0))
                continue;
            env.push_back(entry);
        }
        env.push_back("LOCALAPPDATA=" + (install.root / "data").string());
        // Started from another folder on purpose: the program finds its assets beside itself.
        std::string program = install.program().string();
        args.insert(args.begin(), program);
        if (start.fromRemovedFolder) {
            // A shell enters a fresh folder, removes it and then becomes the program, which so starts in
            // a working folder that no longer exists.
            const fs::path doomed = install.root / "removed";
            fs::create_directories(doomed);
            args.insert(args.begin(), {"/bin/sh", "-c", "cd \"$0\" && rmdir \"$0\" && exec \"$@\"", doomed.string()});
            program = "/bin/sh";
        }
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    std::string stdoutText() const {
        std::ifstream in(output);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string stderrText() const {
        std::ifstream in(errors);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The exit code, or nothing if the program is still running after `limit`.
    std::optional<int> wait(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }
    ~Program() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

using Screen = korvalis::WindowProbe;

constexpr auto kStartLimit = 30s;
constexpr auto kExitLimit = 30s;
constexpr Color kInk{18, 22, 44, 255};
constexpr Color kAmber{255, 192, 105, 255};  // the menu's "Новая игра"

bool near(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The bounding box of white pixels in a captured window.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box whiteBox(const std::vector<Color>& pixels, int width) {
    Box box;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (near(pixels[i], WHITE, 60)) {
            const int x = int(i % width), y = int(i / width);
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// A start-up message as the game lays it out: the message window's size, ink background, the lines of
// `text` in white from (24, 24) in the game's font (the Russian letters drawn from real glyphs, as wide as
// that font measures them), and the amber OK button in the lower right corner.
void expectMessage(const std::vector<Color>& pixels, Screen::Size size, const std::string& text) {
    using namespace korvalis;
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(size.width, kMessageWidth);
    EXPECT_EQ(size.height, kMessageHeight);
    EXPECT_TRUE(near(pixels[size_t(5) * size.width + 5], kInk, 2)) << "background";
    const std::vector<std::string> lines =
        messageLines(platform.fonts[Regular], text, kMessageTextSize, 0, float(kMessageWidth - 48));
    float widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, MeasureTextEx(platform.fonts[Regular], line.c_str(), kMessageTextSize, 0).x);
    const Box box = whiteBox(pixels, size.width);
    EXPECT_NEAR(box.left, 24, 4) << text;
    EXPECT_GE(box.top, 24) << text;
    EXPECT_LE(box.bottom, 24 + 32 * int(lines.size())) << text;
    EXPECT_GT(box.bottom, 24 + 32 * (int(lines.size()) - 1)) << text << ": all " << lines.size() << " lines";
    EXPECT_NEAR(box.right - box.left + 1, widest, 6) << text << " should be " << widest << " pixels wide";
    EXPECT_TRUE(near(pixels[size_t(kMessageHeight - 20 - 44 + 6) * size.width + (kMessageWidth - 24 - 120 + 8)],
                     kAmber, 8))
        << "the OK button";
    // With KORVALIS_SHOTS set to a folder, each message is saved there to be looked at.
    if (const char* shots = std::getenv("KORVALIS_SHOTS")) {
        static int count = 0;
        fs::create_directories(shots);
        Image image{const_cast<Color*>(pixels.data()), size.width, size.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
        ExportImage(image, (fs::path(shots) / ("message-" + std::to_string(++count) + ".png")).c_str());
    }
}

// The player's language for a start: a settings file in the copy's data folder that names it.
void chooseLanguage(const Install& install, const char* code) {
    fs::create_directories(install.root / "data" / "Korvalis");
    std::ofstream(install.root / "data" / "Korvalis" / "settings.txt", std::ios::trunc) << "language " << code << '\n';
}

class ProgramRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Only for MeasureText, which needs raylib's built-in font and therefore a window of our own.
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        SetTraceLogLevel(LOG_WARNING);
        InitWindow(64, 64, "measure");
        korvalis::loadFonts();  // the game's faces, to lay out its messages as it does
    }
    static void TearDownTestSuite() {
        korvalis::unloadFonts();
        CloseWindow();
    }
};

TEST_F(ProgramRun, OpensTheMenuOverTheRoomAndClosesWithZero) {
    Install install("menu");
    Screen screen;
    ASSERT_NE(screen.display, nullptr) << "needs an X server (run under xvfb-run)";
    // The program's folder is the player's copy of the game: nothing is made in it, not even for a moment
    // (which its time of change would show). The files the test's program writes its output to are made
    // first.
    std::ofstream(install.root / "stdout.txt");
    std::ofstream(install.root / "stderr.txt");
    std::this_thread::sleep_for(20ms);
    const fs::file_time_type untouched = fs::last_write_time(install.root);
    Program program(install, {});
    const Window window = screen.waitFor("Korvalis", kStartLimit);
    ASSERT_NE(window, 0u) << "no window titled Korvalis";
    const Screen::Size size = screen.size(window);
    EXPECT_EQ(size.width, 1280);
    EXPECT_EQ(size.height, 720);
    EXPECT_TRUE(screen.waitForPixel(window, 75, 300, kAmber, kStartLimit)) << "the menu is drawn";
    std::this_thread::sleep_for(300ms);  // a few frames
    const std::vector<Color> pixels = screen.capture(window, size);
    ASSERT_EQ(pixels.size(), size_t(1280 * 720));

    // The room picture fills the canvas: right of the menu's gradient the window shows the picture
    // (compared as the mean over a patch, so the falling snow does not matter).
    Image room = LoadImage((install.root / "assets/room.png").c_str());
    ImageResize(&room, 1280, 720);
    ImageFormat(&room, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    EXPECT_LE(korvalis::menuRoomDifference(pixels, static_cast<const Color*>(room.data)), 12)
        << "the room picture behind the menu";
    UnloadImage(room);
    // The menu: "Новая игра" is the first button on a first run, amber at (68, 286).
    EXPECT_TRUE(near(pixels[size_t(300) * 1280 + 75], Color{255, 192, 105, 255}, 8)) << "the new-game button";
    EXPECT_TRUE(near(pixels[size_t(370) * 1280 + 75], Color{32, 38, 66, 255}, 8)) << "the demo button";

    screen.close(window);
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(0));
    EXPECT_TRUE(fs::exists(install.root / "data" / "Korvalis")) << "the data folder was created";
    EXPECT_FALSE(fs::exists(install.root / "data" / "Korvalis" / "session.bin")) << "nothing was played";
    EXPECT_EQ(fs::last_write_time(install.root), untouched) << "something was made in the program's folder";
}

// Esc belongs to the game: on the menu it asks "Точно-точно?" instead of closing, and confirming the
// question with the keyboard ends the program at once with 0.
TEST_F(ProgramRun, EscapeOnTheMenuAsksBeforeQuitting) {
    // Enter and the keypad's Enter answer alike.
    for (const KeySym enter : {KeySym(XK_Return), KeySym(XK_KP_Enter)}) {
        Install install(enter == XK_Return ? "escape" : "escape-keypad");
        Screen screen;
        ASSERT_NE(screen.display, nullptr);
        Program program(install, {});
        const Window window = screen.waitFor("Korvalis", kStartLimit);
        ASSERT_NE(window, 0u);
        const Screen::Size size = screen.size(window);
        EXPECT_TRUE(screen.waitForPixel(window, 75, 300, kAmber, kStartLimit)) << "the menu is drawn";
        std::this_thread::sleep_for(300ms);
        auto dialogShown = [&] {
            const std::vector<Color> pixels = screen.capture(window, size);
            // The question's panel (275, 245, 730, 215) in navy, over the dimmed menu.
            return !pixels.empty() && near(pixels[size_t(255) * size.width + 900], Color{32, 38, 66, 255}, 6);
        };
        EXPECT_FALSE(dialogShown());
        screen.key(window, XK_Escape);
        bool shown = false;
        for (int k = 0; k < 100 && !(shown = dialogShown()); ++k) std::this_thread::sleep_for(100ms);
        EXPECT_EQ(program.wait(0ms), std::nullopt) << "Esc did not close the window";
        EXPECT_TRUE(shown) << "the quit question is open";
        screen.key(window, XK_Tab);  // the dialog's first button, "Подтвердить"
        screen.key(window, enter);
        EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(0)) << "key " << enter;
    }
}

// The missing room picture is told in the player's language (the system's here, Russian, then the one
// the settings file names), with what helps; OK or the window's close button ends the program with 3.
TEST_F(ProgramRun, MissingRoomPictureShowsItsMessageAndEndsWithThree) {
    using korvalis::Language;
    for (const Language language : {Language::Russian, Language::English}) {
        const bool english = language == Language::English;
        Install install(english ? "room-en" : "room");
        fs::remove(install.root / "assets" / "room.png");
        if (english) chooseLanguage(install, "en");
        Screen screen;
        ASSERT_NE(screen.display, nullptr);
        Program program(install, {});
        const Window window =
            screen.waitForSized("Korvalis", korvalis::kMessageWidth, korvalis::kMessageHeight, kStartLimit);
        ASSERT_NE(window, 0u);
        EXPECT_TRUE(screen.waitForPixel(window, 5, 5, kInk, kStartLimit)) << "the message is drawn";
        const Screen::Size size = screen.size(window);
        const std::vector<Color> shown = screen.waitForSteady(window, size, kStartLimit);
        EXPECT_EQ(program.wait(0ms), std::nullopt) << "the message stays until it is answered";
        expectMessage(shown, size, korvalis::startupText(korvalis::kMissingText, language, "assets/room.png"));
        if (english) screen.key(window, XK_Return);  // OK
        else screen.close(window);
        EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(3));
        EXPECT_NE(program.stderrText().find("missing " + (install.root / "assets" / "room.png").string()),
                  std::string::npos) << program.stderrText();
    }
}

TEST_F(ProgramRun, BrokenBadgesFileShowsItsPathAndEndsWithTwo) {
    Install install("badges");
    {
        std::ofstream badges(install.root / "assets" / "badges.txt", std::ios::trunc);
        for (int k = 0; k < korvalis::kBadgeCount - 1; ++k) badges << "описание " << k << '\n';  // one short
    }
    Screen screen;
    ASSERT_NE(screen.display, nullptr);
    Program program(install, {});
    const Window window = screen.waitFor("Korvalis", kStartLimit);
    ASSERT_NE(window, 0u);
    const Screen::Size size = screen.size(window);
    EXPECT_TRUE(screen.waitForPixel(window, 5, 5, kInk, kStartLimit)) << "the message is drawn";
    expectMessage(screen.waitForSteady(window, size, kStartLimit), size,
                  korvalis::startupText(korvalis::kUnreadableText, korvalis::Language::Russian, "assets/badges.txt"));
    screen.close(window);
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(2));
}

TEST_F(ProgramRun, SelfCheckWithBrokenContentNeedsNoDisplay) {
    Install install("selfcheck");
    std::ofstream(install.root / "assets" / "questions.txt", std::ios::trunc) << "broken|line\n";
    Program program(install, {"--test"}, withoutDisplay());
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(2));
    EXPECT_FALSE(fs::exists(install.root / "simulation.txt")) << "the suite did not run";
}

// Start-up faults a careful tester tries. Every one ends with its code and a line on stderr that names
// the file with its full path; none crashes, and none leaves a message window that nobody can close.
void writeBadges(const Install& install, int lines) {
    std::ofstream badges(install.root / "assets" / "badges.txt", std::ios::trunc);
    for (int k = 0; k < lines; ++k) badges << "описание " << k << '\n';
}

TEST_F(ProgramRun, NoDisplayEndsWithOneAndSaysSo) {
    Install install("nodisplay");
    Program program(install, {}, withoutDisplay());
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(1));
    const std::string said = program.stderrText();
    EXPECT_NE(said.find("Korvalis: cannot open a window"), std::string::npos) << said;
    // GLFW's and raylib's own lines about the failure are diagnostics too: stderr, never stdout.
    EXPECT_NE(said.find("WARNING: GLFW"), std::string::npos) << said;
    EXPECT_EQ(program.stdoutText(), "");
}

// The program alone, without its assets folder (Explorer runs a program from inside a zip that way): the
// message says what helps, unpacking the whole folder, and the program ends with 2.
TEST_F(ProgramRun, ProgramWithoutItsAssetsFolderSaysToUnpackTheWholeFolder) {
    Install install("alone");
    fs::remove_all(install.root / "assets");
    Program program(install, {}, withoutDisplay());
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(2));
    EXPECT_NE(program.stderrText().find("unpack the whole Korvalis folder first"), std::string::npos)
        << program.stderrText();

    // With a display, the window says the same to the player, in the game's font all the same.
    Screen screen;
    ASSERT_NE(screen.display, nullptr);
    Program shown(install, {});
    const Window window =
        screen.waitForSized("Korvalis", korvalis::kMessageWidth, korvalis::kMessageHeight, kStartLimit);
    ASSERT_NE(window, 0u) << shown.stderrText();
    EXPECT_TRUE(screen.waitForPixel(window, 5, 5, kInk, kStartLimit)) << "the message is drawn";
    const Screen::Size size = screen.size(window);
    expectMessage(screen.waitForSteady(window, size, kStartLimit), size,
                  korvalis::startupText(korvalis::kNoAssetsText, korvalis::Language::Russian, "assets/badges.txt"));
    screen.key(window, XK_space);  // OK
    EXPECT_EQ(shown.wait(kExitLimit), std::optional<int>(2));
}

// --version and --help whose answer cannot be written (a full disk) fail with 1 and say so; the same
// answers written end with 0.
TEST_F(ProgramRun, InformationOptionsFailWhenTheirAnswerCannotBeWritten) {
    Install install("answers");
    for (const char* option : {"--version", "--help"}) {
        Program full(install, {option}, withoutDisplay("/dev/full"));
        EXPECT_EQ(full.wait(kExitLimit), std::optional<int>(1)) << option;
        EXPECT_NE(full.stderrText().find("could not be written"), std::string::npos) << option;
        Program fine(install, {option}, withoutDisplay());
        EXPECT_EQ(fine.wait(kExitLimit), std::optional<int>(0)) << option;
        EXPECT_NE(fine.stdoutText().find(option == std::string("--help") ? "Usage: korvalis" : "Korvalis "),
                  std::string::npos) << option;
    }
}

// A terminal still standing in a folder that was removed: the installed game plays all the same, and the
// reports, which would go to the starting folder, go into the data folder, as stderr says.
TEST_F(ProgramRun, StartedFromARemovedFolderPlaysAndReportsIntoTheDataFolder) {
    Install install("removed-start");
    install.makeInstalled();
    const fs::path data = install.root / "data" / "Korvalis";
    Program check(install, {"--test"}, fromRemovedFolder(withoutDisplay()));
    EXPECT_EQ(check.wait(120s), std::optional<int>(0)) << check.stderrText();
    EXPECT_TRUE(fs::exists(data / "simulation.txt"));
    EXPECT_NE(check.stderrText().find("no longer exists; reports go to " + data.string()), std::string::npos)
        << check.stderrText();

    Screen screen;
    ASSERT_NE(screen.display, nullptr);
    Program game(install, {}, fromRemovedFolder(Start{}));
    const Window window = screen.waitFor("Korvalis", kStartLimit);
    ASSERT_NE(window, 0u) << game.stderrText();
    EXPECT_TRUE(screen.waitForPixel(window, 75, 300, kAmber, kStartLimit)) << "the menu is drawn";
    screen.close(window);
    EXPECT_EQ(game.wait(kExitLimit), std::optional<int>(0));
}

TEST_F(ProgramRun, NoDisplayAndABrokenBadgesFileEndsWithTwoNamingTheFile) {
    Install install("nodisplay-badges");
    writeBadges(install, 37);
    Program program(install, {}, withoutDisplay());
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(2));
    const std::string said = program.stderrText();
    EXPECT_NE(said.find("Korvalis: cannot read " + (install.root / "assets" / "badges.txt").string()), std::string::npos)
        << said;
}

TEST_F(ProgramRun, UnattendedModesWithBrokenContentEndAtOnceWithTwo) {
    for (const char* mode : {"--playtest", "--preview", "--displaytest"}) {
        Install install(std::string("unattended") + (mode + 2));
        std::ofstream(install.root / "assets" / "questions.txt", std::ios::trunc) << "broken|line\n";
        Screen screen;
        ASSERT_NE(screen.display, nullptr);
        Program program(install, {mode});
        EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(2)) << mode;
        EXPECT_NE(program.stderrText().find((install.root / "assets" / "questions.txt").string()), std::string::npos)
            << mode << ": " << program.stderrText();
    }
}

// Catalogs no translator would make, planted in place of assets/en.mo: each leaves a game that comes up,
// plays its menu and closes with 0 (under the sanitizers too). A file refused whole is named on stderr and
// the game is Russian; the others are English without the entries that could not be used.
TEST_F(ProgramRun, HostileEnglishCatalogsLeaveAGameThatStartsAndEnds) {
    for (const korvalis::HostileCatalog& hostile : korvalis::hostileCatalogs()) {
        Install install("hostile-catalog");
        std::ofstream(install.root / "assets" / "en.mo", std::ios::binary | std::ios::trunc) << hostile.bytes;
        Screen screen;
        ASSERT_NE(screen.display, nullptr);
        Program program(install, {"--lang", "en"});
        const Window window = screen.waitFor("Korvalis", kStartLimit);
        ASSERT_NE(window, 0u) << hostile.name << ": " << program.stderrText();
        EXPECT_TRUE(screen.waitForPixel(window, 75, 300, kAmber, kStartLimit)) << hostile.name << ": the menu";
        screen.close(window);
        EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(0)) << hostile.name << ": " << program.stderrText();
        const bool named = program.stderrText().find("cannot use " + (install.root / "assets" / "en.mo").string()) !=
                           std::string::npos;
        EXPECT_EQ(named, hostile.refusedWhole) << hostile.name << ": " << program.stderrText();
    }
}

TEST_F(ProgramRun, PreferencesThatCannotBeReadLeaveTheDefaults) {
    Install install("prefs-folder");
    fs::create_directories(install.root / "data" / "Korvalis" / "prefs.txt" / "inside");
    Screen screen;
    ASSERT_NE(screen.display, nullptr);
    Program program(install, {});
    const Window window = screen.waitFor("Korvalis", kStartLimit);
    ASSERT_NE(window, 0u) << program.stderrText();
    EXPECT_TRUE(screen.waitForPixel(window, 75, 300, kAmber, kStartLimit)) << "the menu is drawn";
    EXPECT_EQ(program.wait(0ms), std::nullopt) << "the game runs";
    screen.close(window);
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(0));
    // Nor does a machine without a sound card hear about it: the audio back end keeps its complaints.
    EXPECT_EQ(program.stderrText().find("ALSA"), std::string::npos) << program.stderrText();
}

// The audio device opens beside the window's making. A card that is not there leaves a game that runs
// silent and says nothing, ALSA's complaints about the card included; a device that is there is had (its
// measured run reports it), with stderr as quiet.
TEST_F(ProgramRun, TheSoundDeviceIsHadOrTheGameIsSilentWithoutNoise) {
    struct Case {
        const char* what;
        const char* alsa;
        const char* device;
    } cases[] = {
        {"a card that is not there", "pcm.!default { type hw card 99 }\nctl.!default { type hw card 99 }\n",
         "audio-device 0"},
        {"ALSA's null device", "pcm.!default { type null }\n", "audio-device 1"},
    };
    for (const Case& c : cases) {
        Install install("sound-device");
        const fs::path config = install.root / "alsa.conf";
        std::ofstream(config) << c.alsa;
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
        setenv("PULSE_SERVER", "unix:/nonexistent/korvalis-test", 1);
        setenv("KORVALIS_MEASURE_FRAMES", "3", 1);
        Screen screen;
        ASSERT_NE(screen.display, nullptr);
        Program program(install, {});
        unsetenv("ALSA_CONFIG_PATH");
        unsetenv("PULSE_SERVER");
        unsetenv("KORVALIS_MEASURE_FRAMES");
        EXPECT_EQ(program.wait(kExitLimit + kStartLimit), std::optional<int>(0)) << c.what << ": "
                                                                                 << program.stderrText();
        EXPECT_NE(program.stdoutText().find(c.device), std::string::npos) << c.what << ": " << program.stdoutText();
        EXPECT_EQ(program.stderrText(), "") << c.what;
    }
}

TEST_F(ProgramRun, RoomPictureThatIsNoPictureIsReportedLikeAMissingOne) {
    const std::string real = [] {
        std::ifstream in("assets/room.png", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", std::string(5000, '\x5A')},
        {"cut in half", real.substr(0, real.size() / 2)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        Install install(std::string("room-") + c.what[0]);
        std::ofstream(install.root / "assets" / "room.png", std::ios::binary | std::ios::trunc) << c.bytes;
        Screen screen;
        ASSERT_NE(screen.display, nullptr);
        Program program(install, {});
        const Window window =
            screen.waitForSized("Korvalis", korvalis::kMessageWidth, korvalis::kMessageHeight, kStartLimit);
        ASSERT_NE(window, 0u) << c.what;
        EXPECT_TRUE(screen.waitForPixel(window, 5, 5, kInk, kStartLimit)) << "the message is drawn";
        const Screen::Size size = screen.size(window);
        const std::vector<Color> shown = screen.waitForSteady(window, size, kStartLimit);
        EXPECT_EQ(program.wait(0ms), std::nullopt) << c.what << ": the message stays until the window is closed";
        expectMessage(shown, size,
                      korvalis::startupText(korvalis::kUnreadableText, korvalis::Language::Russian, "assets/room.png"));
        screen.close(window);
        EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(3)) << c.what;
        EXPECT_NE(program.stderrText().find("cannot read " + (install.root / "assets" / "room.png").string()),
                  std::string::npos) << c.what << ": " << program.stderrText();
    }
    // With nobody to close it, the display check only reports the code.
    Install install("room-unattended");
    std::ofstream(install.root / "assets" / "room.png", std::ios::trunc) << "not a picture";
    Screen screen;
    Program program(install, {"--displaytest"});
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(3));
}

TEST_F(ProgramRun, OptionalPictureThatIsNoPictureCountsAsAbsent) {
    Install install("ending-garbled");
    for (const char* name : {"ending_failed.png", "dismissal_letter.png"})
        std::ofstream(install.root / "assets" / name, std::ios::binary | std::ios::trunc) << "\x89PNG garbage";
    Screen screen;
    ASSERT_NE(screen.display, nullptr);
    Program program(install, {});
    const Window window = screen.waitFor("Korvalis", kStartLimit);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(screen.waitForPixel(window, 75, 300, kAmber, kStartLimit)) << "the menu is drawn";
    EXPECT_EQ(program.wait(0ms), std::nullopt) << "the game runs without them";
    screen.close(window);
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(0));
}

// One game per data folder. A second copy started while the first plays says "Корвалис уже запущен." in
// a message window drawn with the game's font, or "Korvalis is already running." once the player chose
// English, and ends with 5 when its OK button is tapped or its window closed; it touches none of the first
// one's files;
// the diagnostic modes run beside it as always. After the first copy is killed with SIGKILL (no chance to
// let go of anything) the next start plays normally: the lock died with its process. A folder found at
// the lock file's name is no way around the lock: the first copy keeps it aside, whole.
TEST_F(ProgramRun, ASecondCopyOnOneDataFolderSaysSoAndEndsWithFive) {
    Install install("second-copy");
    Screen screen;
    ASSERT_NE(screen.display, nullptr);
    const fs::path data = install.root / "data" / "Korvalis";
    fs::create_directories(data / "korvalis.lock");
    std::ofstream(data / "korvalis.lock" / "inside.txt") << "kept";
    std::optional<Program> first(std::in_place, install, std::vector<std::string>{});
    const Window window = screen.waitFor("Korvalis", kStartLimit);
    ASSERT_NE(window, 0u) << first->stderrText();
    EXPECT_TRUE(screen.waitForPixel(window, 75, 300, kAmber, kStartLimit)) << "the first copy shows its menu";
    std::ofstream(data / "prefs.txt", std::ios::trunc) << "0 1 1 0";

    using korvalis::Language;
    for (const Language language : {Language::Russian, Language::English}) {
        const bool english = language == Language::English;
        // The player switched to English in the running copy, which keeps it in its settings file.
        if (english) chooseLanguage(install, "en");
        Program second(install, {});
        const Window message =
            screen.waitForSized("Korvalis", korvalis::kMessageWidth, korvalis::kMessageHeight, kStartLimit);
        ASSERT_NE(message, 0u) << second.stderrText();
        EXPECT_TRUE(screen.waitForPixel(message, 5, 5, kInk, kStartLimit)) << "the message is drawn";
        const Screen::Size size{korvalis::kMessageWidth, korvalis::kMessageHeight};
        const std::vector<Color> pixels = screen.waitForSteady(message, size, kStartLimit);
        EXPECT_EQ(second.wait(0ms), std::nullopt) << "the message stays until it is answered";
        if (const char* shot = std::getenv(english ? "KORVALIS_SECOND_COPY_SHOT_EN" : "KORVALIS_SECOND_COPY_SHOT")) {
            Image image{const_cast<Color*>(pixels.data()), size.width, size.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
            ExportImage(image, shot);
        }
        expectMessage(pixels, size, korvalis::startupText(korvalis::kAlreadyRunningText, language));
        // A tap on OK, its press and release within one frame; the Russian one is closed by its window.
        if (english) screen.tap(message, korvalis::kMessageWidth - 24 - 60, korvalis::kMessageHeight - 20 - 22);
        else screen.close(message);
        EXPECT_EQ(second.wait(kExitLimit), std::optional<int>(5));
        EXPECT_NE(second.stderrText().find("another copy of the game is running on " + data.string()),
                  std::string::npos) << second.stderrText();
    }
    EXPECT_TRUE(fs::is_regular_file(data / "korvalis.lock"));
    std::ifstream kept(data / "korvalis.lock.bad" / "inside.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "kept");
    {
        Program check(install, {"--displaytest"});
        EXPECT_EQ(check.wait(kExitLimit), std::optional<int>(0)) << "a diagnostic mode runs beside the game";
    }
    std::ifstream prefs(data / "prefs.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(prefs), std::istreambuf_iterator<char>()), "0 1 1 0")
        << "the second copy wrote nothing";

    kill(first->pid, SIGKILL);
    EXPECT_EQ(first->wait(kExitLimit), std::optional<int>(128 + SIGKILL));
    first.reset();
    Program next(install, {});
    const Window again = screen.waitFor("Korvalis", kStartLimit);
    ASSERT_NE(again, 0u) << next.stderrText();
    EXPECT_TRUE(screen.waitForPixel(again, 75, 300, kAmber, kStartLimit)) << "the next start shows the menu";
    EXPECT_EQ(screen.size(again).width, 1280);
    screen.close(again);
    EXPECT_EQ(next.wait(kExitLimit), std::optional<int>(0));
}

// Pipes in place of every file the game reads at start-up: opening one for reading would wait forever for
// a writer. Each is taken for a file that cannot be read, the menu comes up, and the window closes.
TEST_F(ProgramRun, PipesInPlaceOfTheFilesItReadsDoNotStopTheStart) {
    Install install("pipes");
    const fs::path data = install.root / "data" / "Korvalis";
    fs::create_directories(data);
    for (const char* name : {"session.bin", "previous.bin", "new.tmp", "prefs.txt", "hint-seen.txt", "settings.txt",
                             "korvalis.lock"})
        ASSERT_EQ(mkfifo((data / name).c_str(), 0644), 0) << name;
    Screen screen;
    ASSERT_NE(screen.display, nullptr);
    Program program(install, {});
    const Window window = screen.waitFor("Korvalis", kStartLimit);
    ASSERT_NE(window, 0u) << program.stderrText();
    EXPECT_TRUE(screen.waitForPixel(window, 75, 300, kAmber, kStartLimit)) << "the menu is drawn";
    screen.close(window);
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(0)) << program.stderrText();
}

// A desktop whose fontconfig knows no fonts: the game draws with the faces it ships beside its assets and
// says so once on stderr; without them every Russian letter would be a question mark.
TEST_F(ProgramRun, WithoutFontsFromFontconfigItDrawsWithItsOwnAndSaysSo) {
    Install install("no-fonts");
    ASSERT_TRUE(fs::exists(install.root / "fonts" / "NotoSans-Regular.ttf")) << "the build ships the faces";
    const fs::path config = install.root / "no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    Screen screen;
    ASSERT_NE(screen.display, nullptr);
    Program program(install, {});
    unsetenv("FONTCONFIG_FILE");
    const Window window = screen.waitFor("Korvalis", kStartLimit);
    ASSERT_NE(window, 0u) << program.stderrText();
    EXPECT_TRUE(screen.waitForPixel(window, 75, 300, kAmber, kStartLimit)) << "the menu is drawn";
    screen.close(window);
    EXPECT_EQ(program.wait(kExitLimit), std::optional<int>(0));
    const std::string said = program.stderrText();
    const std::string line = "Korvalis: fontconfig offers no font with Russian letters; drawing with the fonts in " +
                             (install.root / "fonts").string() + "\n";
    const size_t first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(line, first + 1), std::string::npos) << "said once: " << said;
}

}  // namespace
