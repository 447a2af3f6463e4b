// Korvalis tests: one hidden window for the whole test program, so fonts and drawing calls work.
#pragma once

#include <gtest/gtest.h>

#include "raylib.h"

class ToolkitWindow : public ::testing::Environment {
public:
    void SetUp() override {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "Korvalis toolkit test");
        ASSERT_TRUE(IsWindowReady());
    }
    void TearDown() override { CloseWindow(); }
};
