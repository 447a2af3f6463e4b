// Korvalis: the pictures.
#include "app/assets.h"

#include <initializer_list>

#include "raylib.h"
#include "ui/screens.h"

namespace korvalis {

namespace {

// A file that is not a picture (random bytes, cut short, empty) loads as no texture: an optional
// picture is then simply absent, and the room is reported by the caller.
Texture2D loadPicture(const char* file, bool required, bool bilinear) {
    if (!required && !FileExists(file)) return Texture2D{};
    Texture2D texture = LoadTexture(file);
    if (texture.id == 0 || texture.width < 1 || texture.height < 1) {
        if (texture.id != 0) UnloadTexture(texture);
        return Texture2D{};
    }
    if (bilinear) SetTextureFilter(texture, TEXTURE_FILTER_BILINEAR);
    return texture;
}

}  // namespace

bool loadPictures() {
    // The room and the two pictures shown large and close (recursion, the letter) are smoothed; the four
    // ending pictures keep raylib's default point filter.
    pictures.room = loadPicture(kRoomPicture, true, true);
    pictures.endingSanitary = loadPicture("assets/ending_sanitary.png", false, false);
    pictures.endingAmbulance = loadPicture("assets/ending_ambulance.png", false, false);
    pictures.endingComplete = loadPicture("assets/ending_complete.png", false, false);
    pictures.endingFailed = loadPicture("assets/ending_failed.png", false, false);
    pictures.endingRecursion = loadPicture("assets/ending_recursion.png", false, true);
    pictures.dismissalLetter = loadPicture("assets/dismissal_letter.png", false, true);
    return pictures.room.id != 0;
}

void unloadPictures() {
    for (Texture2D* texture : {&pictures.room, &pictures.endingSanitary, &pictures.endingAmbulance,
                               &pictures.endingComplete, &pictures.endingFailed, &pictures.endingRecursion,
                               &pictures.dismissalLetter, &pictures.roomWordsEnglish, &pictures.letterWordsEnglish}) {
        if (texture->id != 0) UnloadTexture(*texture);
        *texture = Texture2D{};
    }
    pictures.englishTried = false;
    unloadChatWallpaper();  // a copy of what the window once showed, made while drawing the chat
}

}  // namespace korvalis
