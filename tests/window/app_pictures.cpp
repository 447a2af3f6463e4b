// Korvalis tests: every picture that is loaded is given back at exit; the room picture chosen by the
// output's size; the media prepared beside the window's making equal the media made in place.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/assets.h"
#include "raylib.h"
#include "scratch_folder.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

using namespace korvalis;

namespace {

std::vector<Texture2D> allPictures() {
    const Pictures& p = platform.pictures;
    return {p.room, p.endingSanitary, p.endingAmbulance, p.endingComplete, p.endingFailed, p.endingRecursion,
            p.dismissalLetter};
}

// One hidden window for every test: the pictures need its GL context.
class PictureWindow : public ::testing::Environment {
public:
    void SetUp() override {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(320, 180, "Korvalis pictures test");
    }
    void TearDown() override {
        if (IsWindowReady()) CloseWindow();
    }
};
::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

TEST(Pictures, EveryShippedPictureLoadsAndIsUnloadedAgain) {
    ASSERT_TRUE(IsWindowReady());
    loadPictures();
    for (const Texture2D& texture : allPictures()) EXPECT_NE(texture.id, 0u) << "the build ships all seven";
    unloadPictures();
    for (const Texture2D& texture : allPictures()) EXPECT_EQ(texture.id, 0u);
    unloadPictures();  // a second call finds nothing left to give back
}

// The room as the backdrop shows it, covering an output of `width` x `height` pixels, as RGBA bytes.
std::vector<unsigned char> roomDrawnAt(const Texture2D& room, int width, int height) {
    RenderTexture2D target = LoadRenderTexture(width, height);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    DrawTexturePro(room, Rectangle{0, 0, float(room.width), float(room.height)},
                   Rectangle{0, 0, float(width), float(height)}, Vector2{0, 0}, 0, WHITE);
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const auto* data = static_cast<const unsigned char*>(image.data);
    std::vector<unsigned char> bytes(data, data + size_t(width) * size_t(height) * 4);
    UnloadImage(image);
    UnloadRenderTexture(target);
    return bytes;
}

struct Difference {
    double mean = 0;      // per channel, 0..255
    double farShare = 0;  // the share of channels more than 24 apart
};
Difference differenceOf(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    Difference d;
    if (a.size() != b.size() || a.empty()) return Difference{255, 1};
    size_t far = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const int delta = std::abs(int(a[i]) - int(b[i]));
        d.mean += delta;
        far += delta > 24;
    }
    d.mean /= double(a.size());
    d.farShare = double(far) / double(a.size());
    return d;
}

Texture2D takeRoom() {
    const Texture2D room = platform.pictures.room;
    platform.pictures.room = Texture2D{};
    return room;
}

class RoomBySize : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(IsWindowReady()); }
    void TearDown() override { unloadPictures(); }
};

// A window of 1280 x 720 pixels or less gets the small picture: what it shows is the large picture's
// scene, scaled down by the build's renderer instead of the graphics card. Larger outputs keep the
// large one, pixel for pixel as before.
TEST_F(RoomBySize, TheSmallPictureShowsTheSameRoomAndALargerWindowGetsTheLargeOne) {
    ASSERT_TRUE(loadRoomPicture());  // without prepareMedia: the large picture, decoded in place
    EXPECT_FALSE(smallRoomShown());
    const Texture2D large = takeRoom();
    ASSERT_EQ(large.width, 2560);

    prepareMedia(true);
    ASSERT_TRUE(loadRoomPicture());
    ASSERT_TRUE(smallRoomShown());
    EXPECT_EQ(platform.pictures.room.width, 1280);
    EXPECT_EQ(platform.pictures.room.height, 720);
    // At the window's full 1280 x 720 the two differ by a sixth of a level on average (a few pixels on
    // thin lines more); at the smallest window the large one, scaled down by 8/3, is itself the rougher.
    struct Case {
        int width, height;
        double mean, farShare;
    };
    for (const Case& c : {Case{1280, 720, 0.5, 0.0001}, Case{960, 540, 1.5, 0.01}}) {
        const Difference d =
            differenceOf(roomDrawnAt(large, c.width, c.height), roomDrawnAt(platform.pictures.room, c.width, c.height));
        EXPECT_LT(d.mean, c.mean) << c.width << " x " << c.height;
        EXPECT_LT(d.farShare, c.farShare) << c.width << " x " << c.height;
    }

    keepRoomSharp(1280, 720);  // no larger than the small picture: it stays
    EXPECT_TRUE(smallRoomShown());
    for (int frame = 0; frame < 500 && smallRoomShown(); ++frame) {
        keepRoomSharp(1281, 720);  // a pixel wider: the large one is decoded beside the frames
        if (smallRoomShown()) WaitTime(0.01);
    }
    ASSERT_FALSE(smallRoomShown());
    EXPECT_EQ(platform.pictures.room.width, 2560);
    EXPECT_EQ(roomDrawnAt(large, 2560, 1440), roomDrawnAt(platform.pictures.room, 2560, 1440));
    UnloadTexture(large);
}

// Prepared beside the window or made in place, the fonts and the large room are the same to the byte.
TEST_F(RoomBySize, PreparedMediaEqualMediaMadeInPlace) {
    loadFonts();
    ASSERT_TRUE(loadRoomPicture());
    std::vector<std::vector<unsigned char>> inPlace;
    std::vector<Font> fonts(std::begin(platform.fonts), std::end(platform.fonts));
    auto atlasBytes = [](const Font& font) {
        Image image = LoadImageFromTexture(font.texture);
        const auto* data = static_cast<const unsigned char*>(image.data);
        std::vector<unsigned char> bytes(data, data + size_t(GetPixelDataSize(image.width, image.height, image.format)));
        UnloadImage(image);
        return bytes;
    };
    for (const Font& font : fonts) inPlace.push_back(atlasBytes(font));
    const std::vector<unsigned char> roomInPlace = roomDrawnAt(platform.pictures.room, 1280, 720);
    const std::vector<int> sourcesInPlace = platform.fontSources[Regular].sourceOf;
    std::vector<Rectangle> recsInPlace(fonts[Bold].recs, fonts[Bold].recs + fonts[Bold].glyphCount);
    unloadPictures();
    // Keep the first fonts' glyph places for the comparison below; the second load replaces platform.fonts.
    std::vector<Font> kept = fonts;
    for (Font& font : platform.fonts) font = Font{};

    prepareMedia(false);
    ASSERT_TRUE(loadRoomPicture());
    EXPECT_FALSE(smallRoomShown());
    loadFonts();
    EXPECT_EQ(roomDrawnAt(platform.pictures.room, 1280, 720), roomInPlace);
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(platform.fonts[f].glyphCount, kept[f].glyphCount) << "font " << f;
        EXPECT_EQ(atlasBytes(platform.fonts[f]), inPlace[size_t(f)]) << "font " << f;
    }
    EXPECT_EQ(platform.fontSources[Regular].sourceOf, sourcesInPlace);
    for (int i = 0; i < platform.fonts[Bold].glyphCount; ++i) {
        EXPECT_EQ(platform.fonts[Bold].recs[i].x, recsInPlace[size_t(i)].x);
        EXPECT_EQ(platform.fonts[Bold].recs[i].y, recsInPlace[size_t(i)].y);
    }
    unloadFonts();
    for (Font& font : kept)
        if (font.texture.id != 0) UnloadFont(font);
}

// Without a usable small picture (none, or one that is not a picture) the large one is shown.
TEST_F(RoomBySize, ABrokenOrMissingSmallPictureFallsBackToTheLargeOne) {
    const std::filesystem::path here = std::filesystem::current_path();
    const ScratchFolder scratch("room");
    const std::filesystem::path& folder = scratch.path;
    std::filesystem::create_directories(folder / "assets");
    std::filesystem::copy_file(here / kRoomPicture, folder / kRoomPicture);
    std::filesystem::current_path(folder);
    for (const char* small : {"", "not a picture", "\x89PNG\r\n\x1a\n cut short"}) {
        std::filesystem::remove(folder / kSmallRoomPicture);
        if (*small) {
            FILE* file = std::fopen(kSmallRoomPicture, "wb");
            ASSERT_NE(file, nullptr);
            std::fputs(small, file);
            std::fclose(file);
        }
        prepareMedia(true);
        EXPECT_TRUE(loadRoomPicture()) << '"' << small << '"';
        EXPECT_FALSE(smallRoomShown()) << '"' << small << '"';
        EXPECT_EQ(platform.pictures.room.width, 2560) << '"' << small << '"';
        unloadPictures();
    }
    // A whole small picture does not stand in for a damaged large one: the game stops as it would
    // without the small picture.
    std::filesystem::copy_file(here / kSmallRoomPicture, folder / kSmallRoomPicture,
                               std::filesystem::copy_options::overwrite_existing);
    const auto size = std::filesystem::file_size(folder / kRoomPicture);
    std::filesystem::resize_file(folder / kRoomPicture, size / 2);
    prepareMedia(true);
    EXPECT_FALSE(loadRoomPicture()) << "the large picture cut in half";
    unloadPictures();
    std::filesystem::current_path(here);
}

}  // namespace
