// Korvalis: the picture layer under every page.
//
// The room picture (or, on the results, the picture of the ending) is scaled around the canvas centre so
// that it covers the whole window, letterbox included; the night shade, the snow in the window glass and
// the cups on the desk follow the picture's coordinates the same way.
#include <cmath>
#include <utility>

#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/language.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace korvalis {

namespace {

void drawCovering(const Texture2D& picture) {
    const float s = coverScale();
    const Rectangle source{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
    const Rectangle target{640 - 640 * s, 360 - 360 * s, 1280 * s, 720 * s};
    DrawTexturePro(picture, source, target, Vector2{0, 0}, 0, WHITE);
}

// The picture that tells the ending on the results page; an empty texture when it was not shipped.
const Texture2D& endingPicture() {
    if (game.ending == kHungerEnding) return platform.pictures.endingAmbulance;
    if (game.ending == kSanityEnding) return platform.pictures.endingSanitary;
    if (isRecursion() && platform.pictures.endingRecursion.id != 0) return platform.pictures.endingRecursion;
    if (game.examStep == kExamOver && !endedEarly() && score() < 40) return platform.pictures.endingFailed;
    return platform.pictures.endingComplete;
}

// Eighty flakes whose paths stay inside the window glass of the picture (x 504..900, y 78..321).
void snow() {
    const double t = GetTime();
    const Color flake = toColor(withAlpha(kWhite, 0.72f));
    for (int i = 0; i < 80; ++i) {
        const long long drift = static_cast<long long>(6 * std::sin(t + i));
        const double x = (113 * i % 385) + drift - 130 + 640;
        const long long fall = static_cast<long long>(t * (i % 15 + 9) + 33 * i);
        const double y = static_cast<double>(fall % 244) - 282 + 360;
        const float size = i % 2 == 1 ? 3.0f : 2.0f;
        DrawRectangleV(mapPoint(x, y), Vector2{size, size}, flake);
    }
}

// The empty cups the student leaves on the desk, six at most however many pile up.
void cups() {
    const int shown = game.cupsOnDesk < 6 ? game.cupsOnDesk : 6;
    for (int i = 0; i < shown; ++i) {
        const Vector2 at = mapPoint(57 + 16 * i, 379);
        DrawRectangleRounded(Rectangle{at.x, at.y, 11, 16}, 0.3636f, 8, toColor(i % 2 == 1 ? kTeal : kCoral));
        DrawRectangleV(at, Vector2{11, 3}, toColor(kCream));
    }
}

}  // namespace

namespace {

// The boxes of the English words (assets/assets.cmake), in the pictures' own units. Each patch holds its
// box and kPatchMargin units of the picture around it, which are not drawn.
constexpr Rectangle kRoomWords{960, 212, 280, 50};
constexpr Rectangle kLetterWords{90, 8, 120, 36};
constexpr float kPatchMargin = 16;
constexpr float kLetterWidth = 792, kLetterHeight = 528;

// Null unless the game is English and the picture was shipped.
const Texture2D* englishWords(Texture2D& texture) {
    if (currentLanguage() != Language::English) return nullptr;
    Pictures& p = platform.pictures;
    if (!p.englishTried) {
        p.englishTried = true;
        for (auto [picture, file] : {std::pair{&p.roomWordsEnglish, "assets/room_words.en.png"},
                                     std::pair{&p.letterWordsEnglish, "assets/dismissal_letter_words.en.png"}}) {
            if (!FileExists(file)) continue;
            *picture = LoadTexture(file);
            if (picture->id == 0) continue;
            SetTextureFilter(*picture, TEXTURE_FILTER_BILINEAR);
            // A patch is a cut-out of its picture: at its edges the filter must read its own border, not
            // the opposite edge a repeating texture wraps to, or its outline shows over the picture.
            SetTextureWrap(*picture, TEXTURE_WRAP_CLAMP);
        }
    }
    return texture.id != 0 ? &texture : nullptr;
}

// `box` of the patch (its margin left out) into `target`.
void drawPatch(const Texture2D& patch, const Rectangle& box, Rectangle target) {
    const float perUnit = float(patch.width) / (box.width + 2 * kPatchMargin);
    const Rectangle source{kPatchMargin * perUnit, kPatchMargin * perUnit, box.width * perUnit, box.height * perUnit};
    DrawTexturePro(patch, source, target, Vector2{0, 0}, 0, WHITE);
}

}  // namespace

void drawRoomWords() {
    const Texture2D* words = englishWords(platform.pictures.roomWordsEnglish);
    if (!words) return;
    const Vector2 at = mapPoint(kRoomWords.x, kRoomWords.y);
    const float s = coverScale();
    drawPatch(*words, kRoomWords, Rectangle{at.x, at.y, kRoomWords.width * s, kRoomWords.height * s});
}

void drawLetterWords(Rectangle letter) {
    const Texture2D* words = englishWords(platform.pictures.letterWordsEnglish);
    if (!words) return;
    const float sx = letter.width / kLetterWidth, sy = letter.height / kLetterHeight;
    drawPatch(*words, kLetterWords, Rectangle{letter.x + kLetterWords.x * sx, letter.y + kLetterWords.y * sy,
                                kLetterWords.width * sx, kLetterWords.height * sy});
}

void drawBackdrop() {
    if (ui.pages.page == Page::Results) {
        const Texture2D& picture = endingPicture();
        if (picture.id != 0) {
            drawCovering(picture);
            return;
        }
    }
    if (platform.pictures.room.id != 0) {
        drawCovering(platform.pictures.room);
        drawRoomWords();
    }

    const int timeOfDay = game.minute % 1440;
    if (ui.pages.page != Page::Menu && (timeOfDay < 360 || timeOfDay >= 1200))
        DrawRectangleRec(wholeWindow(), toColor(withAlpha(kInk, 0.3f)));

    if (game.snow) snow();
    if (ui.pages.page != Page::Menu) cups();
}

}  // namespace korvalis
