// Korvalis: the pictures.
#include "app/assets.h"

#include <initializer_list>

#include "app/platform.h"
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

// The six optional pictures in their order of loading. The room and the two pictures shown large and
// close (recursion, the letter) are smoothed; the four ending pictures keep raylib's default point filter.
struct OptionalPicture {
    const char* file;
    Texture2D Pictures::*slot;
    bool bilinear;
};
constexpr OptionalPicture kOptionalPictures[] = {
    {"assets/ending_sanitary.png", &Pictures::endingSanitary, false},
    {"assets/ending_ambulance.png", &Pictures::endingAmbulance, false},
    {"assets/ending_complete.png", &Pictures::endingComplete, false},
    {"assets/ending_failed.png", &Pictures::endingFailed, false},
    {"assets/ending_recursion.png", &Pictures::endingRecursion, true},
    {"assets/dismissal_letter.png", &Pictures::dismissalLetter, true},
};
constexpr size_t kOptionalCount = sizeof kOptionalPictures / sizeof kOptionalPictures[0];
size_t nextOptional = kOptionalCount;  // the next one loadNextPicture loads

}  // namespace

bool loadRoomPicture() {
    pictures.room = loadPicture(kRoomPicture, true, true);
    nextOptional = 0;
    return pictures.room.id != 0;
}

bool loadNextPicture() {
    if (nextOptional >= kOptionalCount) return false;
    const OptionalPicture& next = kOptionalPictures[nextOptional++];
    pictures.*next.slot = loadPicture(next.file, false, next.bilinear);
    // The last of the start-up's one-off work: what decoding and the fonts freed goes back to the system.
    if (nextOptional == kOptionalCount) returnFreedMemory();
    return true;
}

bool loadPictures() {
    const bool room = loadRoomPicture();
    while (loadNextPicture()) {
    }
    return room;
}

void unloadPictures() {
    for (Texture2D* texture : {&pictures.room, &pictures.endingSanitary, &pictures.endingAmbulance,
                               &pictures.endingComplete, &pictures.endingFailed, &pictures.endingRecursion,
                               &pictures.dismissalLetter, &pictures.roomWordsEnglish, &pictures.letterWordsEnglish}) {
        if (texture->id != 0) UnloadTexture(*texture);
        *texture = Texture2D{};
    }
    nextOptional = kOptionalCount;
    pictures.englishTried = false;
    unloadChatWallpaper();  // a copy of what the window once showed, made while drawing the chat
}

}  // namespace korvalis
