// Korvalis: pictures of the hidden modes' render target.
#pragma once

#include <filesystem>

#include "raylib.h"

namespace korvalis {

// The target as it looks on screen: read back, turned upright (the target is stored bottom-up) and made
// opaque. Translucent layers blended into the target lower its alpha, which the window never shows, so a
// picture saved with that alpha would look washed out in any viewer.
Image shownPicture(const RenderTexture2D& target);

// Saves a picture as PNG; a file that cannot be written is not reported (the run goes on without it).
void savePicture(const Image& picture, const std::filesystem::path& path);

}  // namespace korvalis
