// Korvalis: the codepoints every font carries. Apart from the fonts, the browser build reads this list
// when it cuts its bundled faces down to what the game draws (web/font_codepoints.cpp), so there is one
// list, and it needs neither raylib nor a window.
#include "app/assets.h"

namespace korvalis {

const std::vector<int>& fontCodepoints() {
    static const std::vector<int> list = [] {
        std::vector<int> cps;
        for (int cp = 0x20; cp <= 0x7E; ++cp) cps.push_back(cp);
        for (int cp = 0x400; cp <= 0x4FF; ++cp) cps.push_back(cp);
        for (int cp : {0x00A0, 0x00B7, 0x00D7, 0x2013, 0x2014, 0x2022, 0x2026, 0x2039, 0x203A, 0x20BD, 0x2191,
                       0x2193, 0x2212, 0x2713, 0x00AB, 0x00BB, 0x2019, 0x201C, 0x201D})
            cps.push_back(cp);
        return cps;
    }();
    return list;
}

const std::vector<int>& pseudoFontCodepoints() {
    static const std::vector<int> list = [] {
        std::vector<int> cps = fontCodepoints();
        for (int cp = 0xC0; cp <= 0xFF; ++cp)
            if (cp != 0xD7 && cp != 0xF7) cps.push_back(cp);  // letters only: × is listed already, ÷ never drawn
        return cps;
    }();
    return list;
}

}  // namespace korvalis
