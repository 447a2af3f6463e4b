// The picture layer: which picture is behind each page, and what is drawn over it. Every picture is a
// flat colour here, so one pixel of the drawn frame tells which one was used.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "ui/screens.h"

using namespace korvalis;

namespace {

// The window must be open before this runs, because the upload needs its graphics context. The
// image is only a source for the upload, so it is freed here while the texture stays. With one
// colour throughout, it does not matter how the picture is scaled or cropped to the canvas.
Texture2D flat(Color color) {
    Image image = GenImageColor(16, 9, color);
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

// Any two of these differ in some channel by far more than the tolerance of `near`, so a match
// names one picture.
constexpr Color kRoom{200, 100, 50, 255};
constexpr Color kAmbulance{10, 200, 10, 255};
constexpr Color kSanitary{10, 10, 200, 255};
constexpr Color kComplete{200, 200, 10, 255};
constexpr Color kFailed{200, 10, 200, 255};
constexpr Color kRecursion{10, 200, 200, 255};

std::string show(Color c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", c.r, c.g, c.b);
    return text;
}

// Allows 2 steps per channel for rounding in blending: 200 against 202 matches, 203 does not.
// Alpha is not compared.
bool near(Color a, Color b) {
    auto close = [](int x, int y) { return x - y <= 2 && y - x <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class Backdrop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        // The hidden flag counts only if it is set before InitWindow, and the textures below can
        // be loaded only after it.
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "Korvalis backdrop test");
        target = LoadRenderTexture(1280, 720);
        all.room = flat(kRoom);
        all.endingAmbulance = flat(kAmbulance);
        all.endingSanitary = flat(kSanitary);
        all.endingComplete = flat(kComplete);
        all.endingFailed = flat(kFailed);
        all.endingRecursion = flat(kRecursion);
    }
    static void TearDownTestSuite() {
        UnloadRenderTexture(target);
        CloseWindow();
    }

    // Also called by hand between table rows, so it must undo whatever a case changes. newGame
    // comes before the field changes, which adjust the game it starts.
    void SetUp() override {
        uiHooks() = UiHooks{};
        newGame(99, false);
        game.snow = false;
        game.minute = kNewGameMinute + 4 * 60;  // noon: no night shade
        game.cupsOnDesk = 0;
        ui.app = AppFlags{};
        ui.pages = PageState{};
        // A copy of the handles: a test can blank one picture here and `all` still has it for the
        // next.
        platform.pictures = all;
    }

    // Draws only the picture layer and reads the canvas pixel at (x, y).
    static Color pixelAt(int x, int y) {
        BeginTextureMode(target);
        ClearBackground(BLACK);
        drawBackdrop();
        EndTextureMode();
        Image image = LoadImageFromTexture(target.texture);
        const Color c = GetImageColor(image, x, 719 - y);  // render targets are stored upside down
        UnloadImage(image);
        return c;
    }

    // Spreads the homework points over the works from the first, at most 4 each: 19 becomes 4, 4,
    // 4, 4, 3. The sum must fit in the assignments, as the loop does not check the index. Only the
    // recursion theme gets a project, worth 10 and handed in a day before the deadline; otherwise
    // submittedAt is -1, not submitted.
    static void finishExam(int homeworkPoints, int theme) {
        for (int w = 0; w < kAssignmentCount; ++w) game.works[w].points = 0;
        for (int w = 0; homeworkPoints > 0; ++w, homeworkPoints -= 4)
            game.works[w].points = homeworkPoints >= 4 ? 4 : homeworkPoints;
        game.theme = theme;
        game.works[kProjectWork].points = theme == kRecursionTheme ? 10 : 0;
        game.works[kProjectWork].submittedAt = theme == kRecursionTheme ? kDeadline - 1440 : -1;
        game.examStep = kExamOver;
        game.minute = kExamMinute;
    }

    static inline RenderTexture2D target{};
    static inline Pictures all{};
};

// 20 and 19 homework points without a project stand on either side of the pass mark. The last row
// passes with 12 + 10 but has no recursion picture, so the ordinary pass picture is expected.
TEST_F(Backdrop, EachEndingShowsItsPictureOnTheResults) {
    struct Case {
        const char* name;
        int ending, homework, theme;
        bool recursionShipped;
        Color expected;
    };
    const Case cases[] = {
        {"hunger", -2, 0, 0, true, kAmbulance},
        {"sanity", -3, 0, 0, true, kSanitary},
        {"passed", -1, 20, 0, true, kComplete},
        {"failed", -1, 19, 0, true, kFailed},
        {"recursion", -1, 12, kRecursionTheme, true, kRecursion},
        {"recursion without its picture", -1, 12, kRecursionTheme, false, kComplete},
    };
    for (const Case& c : cases) {
        // Without a fresh start, the points and the blanked picture of one row would carry over
        // into the next.
        SetUp();
        ui.pages.page = Page::Results;
        if (c.ending == kNoEnding) finishExam(c.homework, c.theme);
        game.ending = c.ending;
        if (!c.recursionShipped) platform.pictures.endingRecursion = Texture2D{};
        const Color got = pixelAt(1000, 500);
        EXPECT_TRUE(near(got, c.expected)) << c.name << ": expected " << show(c.expected) << ", got " << show(got);
    }
}

TEST_F(Backdrop, MissingEndingPictureFallsBackToTheRoomWithItsLayers) {
    ui.pages.page = Page::Results;
    game.ending = kHungerEnding;
    platform.pictures.endingAmbulance = Texture2D{};
    game.cupsOnDesk = 1;
    EXPECT_TRUE(near(pixelAt(1000, 500), kRoom)) << show(pixelAt(1000, 500));
    // This point is inside the first cup's body, while (1000, 500) is clear of the desk's cups.
    EXPECT_TRUE(near(pixelAt(62, 388), Color{255, 142, 146, 255})) << "the cup: " << show(pixelAt(62, 388));

    // An ending picture is drawn alone: no cups on top of it.
    platform.pictures.endingAmbulance = all.endingAmbulance;
    EXPECT_TRUE(near(pixelAt(62, 388), kAmbulance)) << show(pixelAt(62, 388));
}

TEST_F(Backdrop, NightDimsEveryPageButTheMenu) {
    // The night shade mixes 70% of the room with 30% of (18, 22, 44). Adding 0.5 rounds to
    // nearest: red is 140 + 5.4, so 145, and the whole colour is (145, 77, 48).
    const Color dimmed{static_cast<unsigned char>(200 * 0.7 + 18 * 0.3 + 0.5),
                       static_cast<unsigned char>(100 * 0.7 + 22 * 0.3 + 0.5),
                       static_cast<unsigned char>(50 * 0.7 + 44 * 0.3 + 0.5), 255};
    struct Case {
        Page page;
        int timeOfDay;
        bool dim;
    };
    // Both edges of the night are tried to the minute: 19:59 is clear and 20:00 dim, 05:59 dim and
    // 06:00 clear.
    const Case cases[] = {
        {Page::Room, 19 * 60 + 59, false}, {Page::Room, 20 * 60, true},   {Page::Bank, 5 * 60 + 59, true},
        {Page::Room, 6 * 60, false},       {Page::Menu, 23 * 60, false},
    };
    for (const Case& c : cases) {
        ui.pages.page = c.page;
        game.minute = kDecemberStart + 3 * 1440 + c.timeOfDay;
        const Color got = pixelAt(1000, 500);
        const Color expected = c.dim ? dimmed : kRoom;
        EXPECT_TRUE(near(got, expected)) << "page " << static_cast<int>(c.page) << " at minute of day "
                                         << c.timeOfDay << ": expected " << show(expected) << ", got "
                                         << show(got);
    }
}

TEST_F(Backdrop, AtMostSixCupsStandOnTheDeskAndNoneOnTheMenu) {
    ui.pages.page = Page::Room;
    game.cupsOnDesk = 9;
    const Color teal{107, 226, 199, 255}, coral{255, 142, 146, 255}, cream{251, 245, 230, 255};
    for (int i = 0; i < 6; ++i) {
        // Cups stand 16 apart from x 57, and the sample is 5 right and 9 down from a cup's corner:
        // cup 0 is read at (62, 388), cup 5 at (142, 388). Even cups are coral, odd ones teal.
        const Color body = pixelAt(57 + 16 * i + 5, 379 + 9);
        EXPECT_TRUE(near(body, i % 2 == 1 ? teal : coral)) << "cup " << i << ": " << show(body);
        EXPECT_TRUE(near(pixelAt(57 + 16 * i + 5, 380), cream)) << "rim of cup " << i;
    }
    // Nine cups are set, so without the limit one would cover x 158.
    EXPECT_TRUE(near(pixelAt(57 + 16 * 6 + 5, 379 + 9), kRoom)) << "a seventh cup was drawn";

    ui.pages.page = Page::Menu;
    EXPECT_TRUE(near(pixelAt(62, 388), kRoom)) << "cups on the main menu";
}

}  // namespace
