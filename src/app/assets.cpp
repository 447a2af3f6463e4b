// Korvalis: the pictures.
#include "app/assets.h"
#include "app/beside.h"
#include "app/prepared_fonts.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "app/platform.h"
#include "raylib.h"
#include "ui/screens.h"

namespace korvalis {

namespace {

// A decoded room picture and whether it is the small one; what is never uploaded is given back.
struct RoomImage {
    Image image{};
    bool small = false;

    RoomImage(Image decoded, bool isSmall) : image(decoded), small(isSmall) {}
    RoomImage(RoomImage&& other) noexcept : image(std::exchange(other.image, Image{})), small(other.small) {}
    RoomImage& operator=(RoomImage&& other) noexcept {
        std::swap(image, other.image);
        small = other.small;
        return *this;
    }
    RoomImage(const RoomImage&) = delete;
    RoomImage& operator=(const RoomImage&) = delete;
    ~RoomImage() { UnloadImage(image); }
    bool usable() const { return image.data != nullptr && image.width >= 1 && image.height >= 1; }
    Image release() { return std::exchange(image, Image{}); }
};

// Whether a PNG file is whole: its signature, then chunks whose lengths fit and whose checksums hold, from
// the header to the end chunk. Damage to a file (cut short, bytes changed) shows here without decoding
// its pixels.
bool wholePng(const char* file) {
    int size = 0;
    unsigned char* data = LoadFileData(file, &size);
    if (data == nullptr) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto u32 = [data](size_t at) {
        return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
    };
    bool whole = size >= 8 && std::memcmp(data, kSignature, 8) == 0;
    bool header = false, end = false;
    for (size_t at = 8; whole && !end;) {
        if (size_t(size) - at < 12) {
            whole = false;
            break;
        }
        const uint32_t length = u32(at);
        if (length > size_t(size) - at - 12) {
            whole = false;
            break;
        }
        const bool isHeader = std::memcmp(data + at + 4, "IHDR", 4) == 0;
        end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        whole = (isHeader == (at == 8)) &&
                ComputeCRC32(data + at + 4, int(length + 4)) == u32(at + 8 + length);
        header = header || isHeader;
        at += 12 + length;
    }
    UnloadFileData(data);
    return whole && header && end;
}

// The room picture, small or large. The large one is the game's required picture: standing in for it,
// the small one is only shown while the large file is whole, so that a damaged installation is told of
// at once, as it is without the small picture.
RoomImage decodeRoom(bool small) {
    if (small && FileExists(kSmallRoomPicture)) {
        if (!wholePng(kRoomPicture)) return RoomImage{Image{}, false};
        RoomImage room{LoadImage(kSmallRoomPicture), true};
        if (room.usable()) return room;
        // a small picture that does not read: the large one instead
    }
    return RoomImage{LoadImage(kRoomPicture), false};
}

// What prepareMedia started, until loadRoomPicture and loadFonts take it; then the large room picture
// that keepRoomSharp decodes when the output grows.
struct MediaWork {
    Beside<RoomImage> room;
    Beside<PreparedFonts> fonts;
    Beside<RoomImage> largeRoom;
    bool smallShown = false;
};
MediaWork media;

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

// A decoded picture to the graphics card, bilinear; an empty texture when it was not a picture.
Texture2D uploadPicture(Image image) {
    Texture2D texture{};
    if (image.data != nullptr && image.width >= 1 && image.height >= 1) texture = LoadTextureFromImage(image);
    UnloadImage(image);
    if (texture.id == 0) return Texture2D{};
    SetTextureFilter(texture, TEXTURE_FILTER_BILINEAR);
    return texture;
}

}  // namespace

void dropPreparedMedia() {
    if (media.room.started()) media.room.take();
    if (media.fonts.started()) media.fonts.take();
    if (media.largeRoom.started()) media.largeRoom.take();
}

void prepareMedia(bool smallRoom) {
    media.room.start([smallRoom] { return decodeRoom(smallRoom); });
    media.fonts.start(prepareFonts);
}

bool loadRoomPicture() {
    nextOptional = 0;
    if (media.room.started()) {
        RoomImage room = media.room.take();
        media.smallShown = room.small;
        platform.pictures.room = uploadPicture(room.release());
        // A small picture that the card refused: the large one after all.
        if (platform.pictures.room.id == 0 && room.small) {
            media.smallShown = false;
            platform.pictures.room = uploadPicture(decodeRoom(false).release());
        }
    } else {
        media.smallShown = false;
        platform.pictures.room = loadPicture(kRoomPicture, true, true);
    }
    return platform.pictures.room.id != 0;
}

void loadFonts() {
    if (media.fonts.started()) {
        loadFonts(media.fonts.take());
        return;
    }
    // Faces that lack a few of the codepoints are expected (that is what the fallbacks are for), so
    // raylib's warning about each of them is kept quiet.
    SetTraceLogLevel(LOG_ERROR);
    loadFonts(prepareFonts());
    SetTraceLogLevel(LOG_WARNING);
}

bool smallRoomShown() { return media.smallShown && platform.pictures.room.id != 0; }

void keepRoomSharp(int outputWidth, int outputHeight) {
    if (!smallRoomShown()) return;
    const bool larger = outputWidth > 1280 || outputHeight > 720;
    if (larger && !media.largeRoom.started()) media.largeRoom.start([] { return decodeRoom(false); });
    if (!media.largeRoom.ready()) return;
    const Texture2D large = uploadPicture(media.largeRoom.take().release());
    if (large.id == 0) return;  // the small picture stays: better soft than none
    UnloadTexture(platform.pictures.room);
    platform.pictures.room = large;
    media.smallShown = false;
}

bool loadNextPicture() {
    if (nextOptional >= kOptionalCount) return false;
    const OptionalPicture& next = kOptionalPictures[nextOptional++];
    platform.pictures.*next.slot = loadPicture(next.file, false, next.bilinear);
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
    Pictures& p = platform.pictures;
    for (Texture2D* texture : {&p.room, &p.endingSanitary, &p.endingAmbulance, &p.endingComplete, &p.endingFailed,
                               &p.endingRecursion, &p.dismissalLetter, &p.roomWordsEnglish, &p.letterWordsEnglish}) {
        if (texture->id != 0) UnloadTexture(*texture);
        *texture = Texture2D{};
    }
    nextOptional = kOptionalCount;
    dropPreparedMedia();
    media.smallShown = false;
    platform.pictures.englishTried = false;
    unloadChatWallpaper();  // a copy of what the window once showed, made while drawing the chat
}

}  // namespace korvalis
