// Korvalis tests: every picture that is loaded is given back at exit.
#include <gtest/gtest.h>

#include <vector>

#include "app/assets.h"
#include "raylib.h"
#include "ui/screens.h"

using namespace korvalis;

namespace {

std::vector<Texture2D> allPictures() {
    return {pictures.room,         pictures.endingSanitary,  pictures.endingAmbulance, pictures.endingComplete,
            pictures.endingFailed, pictures.endingRecursion, pictures.dismissalLetter};
}

TEST(Pictures, EveryShippedPictureLoadsAndIsUnloadedAgain) {
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(320, 180, "Korvalis pictures test");
    ASSERT_TRUE(IsWindowReady());
    loadPictures();
    for (const Texture2D& texture : allPictures()) EXPECT_NE(texture.id, 0u) << "the build ships all seven";
    unloadPictures();
    for (const Texture2D& texture : allPictures()) EXPECT_EQ(texture.id, 0u);
    unloadPictures();  // a second call finds nothing left to give back
    CloseWindow();
}

}  // namespace
