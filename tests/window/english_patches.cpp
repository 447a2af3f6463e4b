// Korvalis tests: the English words of the room (the poster's "AD ASTRA", the calendar's "DECEMBER") are a
// patch drawn over the Russian picture. Around the words the patch must be the picture itself, so that no
// outline of it shows, at the canvas's own size and drawn large (2880 x 1920, as the preview renders). With
// KORVALIS_SHOTS set to a folder, the English room at both sizes is saved there to be looked at.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window.h"
#include "pages/interface.h"
#include "pages/shell.h"
#include "sim/state.h"
#include "store/language.h"
#include "toolkit_window.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace fs = std::filesystem;
using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

// The room's backdrop alone, drawn into a picture of the output's size.
Image backdrop(RenderTexture2D& target, Language language) {
    setLanguage(language);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    Camera2D camera{};
    camera.offset = Vector2{ui.view.marginX, ui.view.marginY};
    camera.zoom = ui.view.scale;
    BeginMode2D(camera);
    drawBackdrop();
    EndMode2D();
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);
    return image;
}

TEST(EnglishPatches, TheRoomsWordsLeaveNoOutlineOfTheirPatch) {
    ui = InterfaceState{};
    ui.pages = PageState{};
    ui.pages.page = Page::Menu;  // no cups, no night
    game.snow = false;
    // The patch's box in the room's own units, and the words inside it that do differ.
    constexpr float x0 = 960, y0 = 212, x1 = 1240, y1 = 262;
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{2880, 1920}}) {
        RenderTexture2D target = LoadRenderTexture(width, height);
        ui.view = viewFor(float(width), float(height), 0, 0);
        Image russian = backdrop(target, Language::Russian);
        Image english = backdrop(target, Language::English);
        // From the room's units to the output's pixels, as the backdrop places the picture.
        const auto pixel = [&](float x, float y) {
            const Vector2 at = mapPoint(x, y);
            return Vector2{ui.view.marginX + at.x * ui.view.scale, ui.view.marginY + at.y * ui.view.scale};
        };
        const Vector2 a = pixel(x0, y0), b = pixel(x1, y1);
        // Drawn large, the enlarged picture runs past the output's right edge there.
        const int right = std::min(int(b.x), width);
        // A band two units wide along the inside of the box's top, bottom and left edges, where the patch is
        // only the picture.
        const float band = 2 * (b.y - a.y) / (y1 - y0);
        int worst = 0, seen = 0, worstX = 0, worstY = 0;
        for (int y = int(a.y); y < int(b.y); ++y)
            for (int x = int(a.x); x < right; ++x) {
                const bool topOrBottom = y < a.y + band || y >= b.y - band;
                const bool side = x < a.x + band;  // "DECEMBER" reaches the right edge
                if (!topOrBottom && !side) continue;
                const Color r = GetImageColor(russian, x, y), e = GetImageColor(english, x, y);
                const int d = std::max({std::abs(r.r - e.r), std::abs(r.g - e.g), std::abs(r.b - e.b)});
                if (d > worst) worstX = x, worstY = y;
                worst = std::max(worst, d);
                ++seen;
            }
        EXPECT_GT(seen, 100);
        EXPECT_LE(worst, 6) << width << " x " << height << ": the patch's edge stands out from the picture by " << worst << " at ("
                         << worstX << ", " << worstY << ") in the box (" << a.x << ", " << a.y << ") to (" << b.x << ", "
                         << b.y << ")";
        // Inside, the words do differ: the patch is drawn at all.
        int changed = 0;
        for (int y = int(a.y + band); y < int(b.y - band); ++y)
            for (int x = int(a.x + band); x < std::min(int(b.x - band), width); ++x)
                changed += ColorToInt(GetImageColor(russian, x, y)) != ColorToInt(GetImageColor(english, x, y));
        EXPECT_GT(changed, 50) << width << " x " << height << ": the English words are drawn";
        if (const char* shots = std::getenv("KORVALIS_SHOTS")) {
            fs::create_directories(shots);
            const std::string name = "english-room-" + std::to_string(width) + ".png";
            ExportImage(english, (fs::path(shots) / name).c_str());
        }
        UnloadImage(russian);
        UnloadImage(english);
        UnloadRenderTexture(target);
    }
    setLanguage(Language::Russian);
}

}  // namespace
