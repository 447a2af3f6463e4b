// Korvalis: the pictures.
#include "app/assets.h"

#include "raylib.h"
#include "ui/screens.h"

namespace korvalis {

namespace {

Texture2D loadPicture(const char* file, bool required, bool bilinear) {
    if (!required && !FileExists(file)) return Texture2D{};
    Texture2D texture = LoadTexture(file);
    if (bilinear && texture.id != 0) SetTextureFilter(texture, TEXTURE_FILTER_BILINEAR);
    return texture;
}

}  // namespace

void loadPictures() {
    // The room and the two pictures shown large and close (recursion, the letter) are smoothed; the four
    // ending pictures keep raylib's default point filter.
    pictures.room = loadPicture(kRoomPicture, true, true);
    pictures.endingSanitary = loadPicture("assets/ending_sanitary.png", false, false);
    pictures.endingAmbulance = loadPicture("assets/ending_ambulance.png", false, false);
    pictures.endingComplete = loadPicture("assets/ending_complete.png", false, false);
    pictures.endingFailed = loadPicture("assets/ending_failed.png", false, false);
    pictures.endingRecursion = loadPicture("assets/ending_recursion.png", false, true);
    pictures.dismissalLetter = loadPicture("assets/dismissal_letter.png", false, true);
}

}  // namespace korvalis
