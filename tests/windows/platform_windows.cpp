// The Windows desktop layer under Wine: DPI awareness asked for before the window, the icon taken from the
// program's resource 101, the program's folder in UTF-16, and fonts that draw every listed codepoint from
// a real glyph even where the system's Segoe UI and Consolas are missing (as under Wine), from the free
// faces shipped in "fonts" beside the program. Run from the build folder, where "fonts" is.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/assets.h"
#include "app/platform.h"
#include "raylib.h"
#include "ui/toolkit.h"
#include "win32_queries.h"

namespace {

using namespace korvalis;

TEST(WindowsPlatform, dpiIconsFoldersAndFonts) {
    setupDpi();
    // Windows 10 1703 and later take version 2; Wine 8 refuses it and takes version 1, the first fallback.
    EXPECT_TRUE(perMonitorAware());
    std::printf("per-monitor DPI awareness, version %d\n", perMonitorV2Aware() ? 2 : 1);

    EXPECT_TRUE(std::filesystem::exists(programFolder(nullptr) / "windows_platform.exe"));

    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(1280, 720, "Korvalis platform test");
    ASSERT_TRUE(IsWindowReady());
    styleWindow();
    for (bool big : {true, false}) {
        SCOPED_TRACE(big ? "big icon" : "small icon");
        ASSERT_NE(programIcon(big), nullptr) << "no icon resource 101 in the program";
        EXPECT_EQ(windowIcon(GetWindowHandle(), big), programIcon(big));
    }

    loadFonts();
    const char* names[3] = {"regular", "bold", "mono"};
    for (int font = 0; font < 3; ++font) {
        SCOPED_TRACE(names[font]);
        const FontSource& source = platform.fontSources[font];
        ASSERT_FALSE(source.files.empty());
        // Wine has no Segoe UI or Consolas: the shipped faces stand in.
        EXPECT_EQ(source.files[0].rfind("fonts/", 0), 0u) << source.files[0];
        EXPECT_EQ(platform.fonts[font].glyphCount, int(fontCodepoints().size()));
        for (size_t i = 0; i < source.sourceOf.size(); ++i)
            EXPECT_GE(source.sourceOf[i], 0) << "no face has U+" << std::hex << fontCodepoints()[i];
    }
    unloadFonts();
    CloseWindow();
}

}  // namespace

// The test's own main: once the results are written, the process ends at once. Under Wine with Mesa's
// software renderer, a worker thread of the GL driver was seen to fault while the process was being torn
// down after every check had passed (on a loaded two-core machine), and Wine's debugger then held the
// process until CTest's timeout. What the test checks is over by then, so nothing of that end is waited for.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::fflush(stdout);
    std::fflush(stderr);
    endProcessNow(result);
}
