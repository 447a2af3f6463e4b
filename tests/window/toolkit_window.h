// Korvalis tests: one hidden window with the game's fonts for the whole test program, so measuring and
// drawing calls work.
#pragma once

#include <gtest/gtest.h>

#include "app/assets.h"
#include "raylib.h"

class ToolkitWindow : public ::testing::Environment {
public:
    void SetUp() override {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "Korvalis toolkit test");
        ASSERT_TRUE(IsWindowReady());
        loadFonts();  // the game's own three faces, so widths are the ones players see
    }
    void TearDown() override {
        unloadFonts();
        CloseWindow();
    }
};
