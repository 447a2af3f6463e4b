// Korvalis: the fonts made in two halves, the glyphs and atlases without a window (any thread), the upload
// on the GL context's thread. Apart from app/assets.h, which tools without raylib include as well.
#pragma once

#include <array>
#include <utility>

#include "app/assets.h"
#include "raylib.h"
#include "ui/platform_state.h"

namespace korvalis {

// loadFonts in its two halves. prepareFonts needs no window and may run on any thread: the glyphs of
// every face rendered and packed into one atlas picture per font. loadFonts(prepared) uploads the
// atlases (the GL context's thread).
struct PreparedFont {
    Font font{};   // glyphs and their places; no texture yet
    Image atlas{};
    FontSource source;

    PreparedFont() = default;
    PreparedFont(PreparedFont&& other) noexcept { *this = std::move(other); }
    PreparedFont& operator=(PreparedFont&& other) noexcept;
    PreparedFont(const PreparedFont&) = delete;
    PreparedFont& operator=(const PreparedFont&) = delete;
    ~PreparedFont();  // what was never uploaded is given back

private:
    void giveBack();
};
using PreparedFonts = std::array<PreparedFont, 3>;
PreparedFonts prepareFonts();
void loadFonts(PreparedFonts prepared);

}  // namespace korvalis
