// Korvalis tests: what a colour tells is told by a shape too. The badge collection tells an earned badge
// from one not yet earned by its dot (a filled dot with a check, or an empty ring); a switch shows its
// state by a bar or a ring beside the knob; a warning row has its sign. Measured by luminance contrast,
// which is what a grey-scale picture keeps. With KORVALIS_SHOTS set to a folder, the rows are saved there
// as pictures to be looked at.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pages/interface.h"
#include "pages/page_table.h"
#include "pages/rows.h"
#include "sim/state.h"
#include "started_game.h"
#include "contrast.h"
#include "toolkit_window.h"
#include "ui/toolkit.h"

namespace fs = std::filesystem;
using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

TEST(BadgeMarks, EarnedAndLockedBadgesDifferInShape) {
    installUiHooks();
    ui = InterfaceState{};
    startTestGame(41);
    everBadges = 0;
    game.badges = 1;  // "Hello, World!" earned, everything else not yet
    ui.items.clear();
    buildAchievementRows();
    ASSERT_GE(ui.items.size(), 3u);
    EXPECT_EQ(ui.items[0].earned, std::optional<bool>(true));
    EXPECT_EQ(ui.items[1].earned, std::optional<bool>(false));
    EXPECT_EQ(ui.items.back().earned, std::optional<bool>(false)) << "a secret badge is a ring too";

    // Two rows drawn the way the page draws them, at a place of our own.
    constexpr int left = 100, right = 1180, top = 200;
    static RenderTexture2D target = LoadRenderTexture(1280, 720);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    ui.rowY = top;
    drawRow(ui.items[0], pageRow(Page::Achievements).rows, left, right);
    drawRow(ui.items[1], pageRow(Page::Achievements).rows, left, right);
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);

    // Inside the dot, clear of the check's strokes: pixels that stand out from the card by 3:1 or more.
    // The earned dot is filled there; the ring leaves the card showing through.
    const auto filled = [&](int row) {
        const int cx = left + 57, cy = top + 62 * row + 28;
        const Color card = GetImageColor(image, left + 40, top + 62 * row + 50);
        int count = 0, all = 0;
        for (int dy = -6; dy <= -2; ++dy)
            for (int dx = -6; dx <= 6; ++dx, ++all)
                if (contrast(GetImageColor(image, cx + dx, cy + dy), card) >= 3.0) ++count;
        return double(count) / all;
    };
    EXPECT_GT(filled(0), 0.6) << "the earned badge's dot";
    EXPECT_LT(filled(1), 0.1) << "the locked badge's ring";
    if (const char* shots = std::getenv("KORVALIS_SHOTS")) {
        fs::create_directories(shots);
        ImageCrop(&image, Rectangle{float(left), float(top), float(right - left), 124});
        ExportImage(image, (fs::path(shots) / "badge-marks.png").c_str());
    }
    UnloadImage(image);
}

TEST(BadgeMarks, SwitchStatesAndWarningsHaveAShapeOfTheirOwn) {
    installUiHooks();
    ui = InterfaceState{};
    startTestGame(41);
    const Action act = [] {};
    ListItem on{"Музыка", "Включена", act, kCream}, off{"Музыка", "Отключена", act, kCream};
    on.switchOn = true;
    off.switchOn = false;
    ListItem warning{"Слишком голодно для работы", "Сначала поешь.", act, kCoral};
    warning.warning = true;
    ListItem plain{"Слишком голодно для работы", "Сначала поешь.", act, kCream};

    constexpr int left = 100, right = 1180, top = 200;
    static RenderTexture2D target = LoadRenderTexture(1280, 720);
    const auto draw = [&](const ListItem& a, const ListItem& b, Page page) {
        BeginTextureMode(target);
        ClearBackground(BLACK);
        ui.rowY = top;
        drawRow(a, pageRow(page).rows, left, right);
        drawRow(b, pageRow(page).rows, left, right);
        EndTextureMode();
        Image image = LoadImageFromTexture(target.texture);
        ImageFlipVertical(&image);
        return image;
    };
    // The share of pixels in a box that stand 3:1 or more from the colour at `ground`.
    const auto marked = [](const Image& image, int x0, int y0, int x1, int y1, Vector2 ground) {
        const Color base = GetImageColor(image, int(ground.x), int(ground.y));
        int count = 0, all = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x, ++all)
                if (contrast(GetImageColor(image, x, y), base) >= 3.0) ++count;
        return double(count) / all;
    };

    // The switch: the free side of the track carries a bar when on and a ring when off; the other side,
    // under no knob, stays plain track.
    Image switches = draw(on, off, Page::Settings);
    const int y0 = top, y1 = top + 62;
    EXPECT_GT(marked(switches, right - 95, y0 + 23, right - 93, y0 + 33, {float(right - 88), float(y0 + 18)}), 0.8)
        << "the bar of a switch that is on";
    EXPECT_GT(marked(switches, right - 69, y1 + 27, right - 68, y1 + 29, {float(right - 62), float(y1 + 28)}), 0.8)
        << "the ring of a switch that is off";
    EXPECT_LT(marked(switches, right - 63, y1 + 27, right - 61, y1 + 29, {float(right - 80), float(y1 + 18)}), 0.2)
        << "the ring is hollow";

    // The warning row: its sign stands out from the row where a plain row has its usual mark, on a card
    // page (the sign in place of the dot) and on a sheet (a solid triangle before the label).
    Image rows = draw(warning, plain, Page::Life);
    ASSERT_EQ(pageRow(Page::Life).rows.style, RowStyle::Card);
    const auto cardSign = [&](int rowTop) {
        return marked(rows, left + 54, rowTop + 26, left + 60, rowTop + 28, {float(left + 40), float(rowTop + 50)});
    };
    EXPECT_GT(cardSign(y0), 0.4) << "the warning's sign on a card";
    EXPECT_LT(cardSign(y1), 0.2) << "the moon of a plain card row leaves that place plain";
    ListItem unlabelled = plain;
    unlabelled.label.clear();
    Image sheet = draw(warning, unlabelled, Page::Canteen);
    ASSERT_EQ(pageRow(Page::Canteen).rows.style, RowStyle::Sheet);
    const int sx = pageRow(Page::Canteen).rows.notebook ? left + 72 : left + 30;
    const auto sheetSign = [&](int rowTop) {
        return marked(sheet, sx + 14, rowTop + 19, sx + 17, rowTop + 22, {float(sx + 5), float(rowTop + 50)});
    };
    EXPECT_GT(sheetSign(y0), 0.9) << "the warning's sign on a sheet";
    EXPECT_LT(sheetSign(y1), 0.05) << "a plain sheet row has none there";
    if (const char* shots = std::getenv("KORVALIS_SHOTS")) {
        fs::create_directories(shots);
        for (auto [image, name] : {std::pair{&switches, "switch-marks.png"}, std::pair{&rows, "warning-marks.png"},
                                   std::pair{&sheet, "warning-sheet-marks.png"}}) {
            ImageCrop(image, Rectangle{float(left), float(top), float(right - left), 124});
            ExportImage(*image, (fs::path(shots) / name).c_str());
        }
    }
    UnloadImage(switches);
    UnloadImage(rows);
    UnloadImage(sheet);
}

}  // namespace
