// Korvalis tests: how far two colours stand apart, as the contrast ratio of the web's accessibility
// guidelines measures it (1:1 for the same colour, 21:1 for black on white).
#pragma once

#include <cmath>

#include "raylib.h"

namespace korvalis {

inline double relativeLuminance(Color c) {
    auto channel = [](unsigned char v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double contrast(Color a, Color b) {
    const double la = relativeLuminance(a) + 0.05, lb = relativeLuminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

}  // namespace korvalis
