// Korvalis tests: the badge collection tells an earned badge from one not yet earned by the shape of its
// dot, not by the title's colour alone: a filled dot with a check, or an empty ring. With KORVALIS_SHOTS
// set to a folder, the two rows are saved there as a picture to be looked at.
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

}  // namespace
