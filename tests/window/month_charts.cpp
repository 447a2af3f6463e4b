// Korvalis tests: a whole month played into a slot leaves one history record a day, and the month's
// charts draw each record where it belongs; the slots page shows the three games. With KORVALIS_SHOTS set
// to a folder, the pages are saved there as pictures to be looked at.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pages/interface.h"
#include "pages/month_chart.h"
#include "pages/navigation.h"
#include "pages/saves.h"
#include "random_player.h"
#include "sim/state.h"
#include "started_game.h"
#include "toolkit_window.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace fs = std::filesystem;
using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

// Draws one page off screen and returns its pixels as an image in ordinary memory, which the
// caller must unload. The render target is made on the first call, so the window must already be
// open by then, and later calls reuse it after clearing it.
Image drawnPage(Page page) {
    static RenderTexture2D target = LoadRenderTexture(1280, 720);
    ui.pages.page = page;
    BeginTextureMode(target);
    ClearBackground(BLACK);
    drawBackdrop();
    if (page == Page::Menu) home();
    else screen();
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    // OpenGL keeps a render texture's rows bottom up; without the flip, a pixel looked up at a
    // chart point's y would come from the mirrored row.
    ImageFlipVertical(&image);
    return image;
}

// Does nothing unless the variable is set, so an ordinary run writes no pictures.
void keep(const Image& image, const char* name) {
    if (const char* shots = std::getenv("KORVALIS_SHOTS")) {
        fs::create_directories(shots);
        ExportImage(image, (fs::path(shots) / name).c_str());
    }
}

// Projects p onto the line through a and b and clamps the result to the segment. Here length is
// the squared length: for p (5, 3), a (0, 0), b (10, 0) it is 100, t is 0.5 and the distance 3.
// When a and b coincide, t stays 0 and the distance is that to a.
float distanceToSegment(PlotPoint p, PlotPoint a, PlotPoint b) {
    const float dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const float t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.f, 1.f) : 0.f;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The channel differences are summed and alpha is ignored: 10 off in each channel gives 30 and
// passes, 20 off in two gives 40 and fails.
bool near(Color a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40; }

class MonthCharts : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's saves.
        folder = fs::temp_directory_path() / ("korvalis-charts-" + std::to_string(getpid()));
        fs::remove_all(folder);
        installUiHooks();
        resetGame();
        // The interface is reset before the folder and seed are set, since the reset would wipe
        // them, and the slot is chosen last, once the folder is known.
        ui = InterfaceState{};
        ui.app.saveDir = folder;
        ui.app.calendarSeed = 41;
        useSlot(1);
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(MonthCharts, AWholeMonthIsDrawnRecordByRecord) {
    startGameInSlot(1);
    game.randomEvents = false;
    RandomPlayer player{17, true};
    for (int step = 0; step < 6000 && !playthroughOver() && game.minute < kExamMinute; ++step) player.move();
    const std::vector<DayRecord> history = readHistory(gameFolder());
    ASSERT_GE(history.size(), 20u) << "one record a day played";
    EXPECT_EQ(ui.slots.history, history) << "the page shows what the slot holds";

    ui.app.playthroughActive = true;
    ui.pages.openedFromMenu = true;
    ui.mouseX = ui.mouseY = -100;
    Image image = drawnPage(Page::Month);
    const std::vector<MonthChart> charts = monthCharts(history);
    const std::vector<PlotArea> areas = monthChartAreas(windowLeft(), windowRight(), charts.size());
    // Every point of every line that no other line of its chart passes near: its own ink.
    int checked = 0;
    for (size_t c = 0; c < charts.size(); ++c)
        for (const ChartLine& line : charts[c].lines)
            for (size_t k = 0; k < line.days.size(); ++k) {
                const PlotPoint p = plotPoint(areas[c], charts[c], line.days[k], line.values[k]);
                bool alone = true;
                // The address check skips the line's own segments. A line with a single point has
                // no segment and hides nothing.
                for (const ChartLine& other : charts[c].lines)
                    for (size_t j = 1; &other != &line && j < other.days.size(); ++j) {
                        const PlotPoint a = plotPoint(areas[c], charts[c], other.days[j - 1], other.values[j - 1]);
                        const PlotPoint b = plotPoint(areas[c], charts[c], other.days[j], other.values[j]);
                        if (distanceToSegment(p, a, b) < 9) alone = false;
                    }
                if (!alone) continue;
                const Color seen = GetImageColor(image, int(std::lround(p.x)), int(std::lround(p.y)));
                EXPECT_TRUE(near(seen, line.color)) << line.name << " on day " << line.days[k] << ": " << int(seen.r)
                                                    << " " << int(seen.g) << " " << int(seen.b);
                ++checked;
            }
    // Points near another line are skipped, so without this count the test could pass having
    // compared almost nothing.
    EXPECT_GT(checked, 30);
    keep(image, "month-charts.png");
    UnloadImage(image);

    // A day pointed at with the keys: the chart's caption tells its values.
    ui.input.left = true;
    // Left is held for this one drawing only. No day was pointed at before, and the first press is
    // expected to land on the last day.
    image = drawnPage(Page::Month);
    ui.input.left = false;
    EXPECT_EQ(ui.chartDay, kChartLastDay);
    keep(image, "month-charts-day.png");
    UnloadImage(image);
}

TEST_F(MonthCharts, TheSlotsPageShowsEachGame) {
    for (const int slot : {1, 3}) {
        startGameInSlot(slot);
        // Slot 1 moves on 1535 minutes, a day and 1:35, and slot 3 moves 4415, three days and
        // 1:35. From 08:00 on 1 December that gives the two dates expected below.
        runAction([slot] { game.minute += 1440 * slot + 95; });
    }
    openSavesPage();
    ui.pages.openedFromMenu = true;
    ui.app.playthroughActive = false;
    Image image = drawnPage(Page::Saves);
    ASSERT_GE(ui.items.size(), 6u);
    EXPECT_EQ(ui.items[0].label, "Слот 1   /   02 дек  09:35");
    // A slot with a game takes two items and an empty one takes a single item, so slot 2 stands at
    // index 2 and slot 3 at index 3.
    EXPECT_EQ(ui.items[2].label, "Слот 2   /   пусто");
    EXPECT_EQ(ui.items[3].label, "Слот 3   /   04 дек  09:35");
    keep(image, "saves.png");
    UnloadImage(image);

    image = drawnPage(Page::Menu);
    keep(image, "menu-with-slots.png");
    UnloadImage(image);

    chooseNewGameSlot();
    EXPECT_EQ(ui.pages.page, Page::Saves);
    image = drawnPage(Page::Saves);
    ASSERT_EQ(ui.items.size(), 3u);
    EXPECT_EQ(ui.items[0].label, "Слот 2   /   пусто") << "an empty slot first";
    keep(image, "new-game-slot.png");
    UnloadImage(image);
}

}  // namespace
