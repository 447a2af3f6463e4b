// Korvalis: the game's colours, the one list of them.
//
// The picture authoring scripts read the colours they share with the program from this file too
// (assets/authoring/palette.py), so keep one colour per line in this exact form.
#pragma once

#include <cstdint>

namespace korvalis {

struct Rgba {
    uint8_t r, g, b, a;
    constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba kInk{18, 22, 44, 255};
constexpr Rgba kNavy{32, 38, 66, 255};
constexpr Rgba kMist{175, 186, 218, 255};
constexpr Rgba kCream{251, 245, 230, 255};
constexpr Rgba kAmber{255, 192, 105, 255};
constexpr Rgba kTeal{107, 226, 199, 255};
constexpr Rgba kLavender{181, 166, 255, 255};
constexpr Rgba kCoral{255, 142, 146, 255};
constexpr Rgba kBrown{91, 48, 30, 255};
constexpr Rgba kBlue{36, 119, 178, 255};
constexpr Rgba kGreen{21, 99, 77, 255};
constexpr Rgba kSlate{41, 56, 81, 255};

// The room's own colours, which the computer screen, the letter and the chat reuse.
constexpr Rgba kPlum{50, 32, 55, 255};
constexpr Rgba kUmber{63, 36, 39, 255};
constexpr Rgba kPaper{255, 239, 201, 255};
constexpr Rgba kOrange{255, 191, 91, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

}  // namespace korvalis
