// Korvalis: what the diagnostic modes share: their report files at start-up and the pictures of the
// render target.
//
// The scripted player lives in playtest.cpp, the preview's staged situations in preview.cpp, the display
// check in display.cpp; the self-check (--test) has its own files.
#include <fstream>

#include "diag/capture.h"
#include "diag/diag.h"
#include "pages/shell.h"
#include "sim/clock.h"

namespace korvalis {

void openDiagnosticReports() {
    if (app.displayTest) {
        std::ofstream window("window.txt", std::ios::trunc);
        window << "display check\n";
    }
    if (app.playtest) {
        // A play-through must be repeatable: its new game takes the fixed calendar seed, not the clock.
        fixedCalendarSeed = true;
        openPlaytestReport(app.playtestRecursion ? "playtest-recursion.txt" : "playtest.txt");
    }
}

Image shownPicture(const RenderTexture2D& target) {
    Image picture = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&picture);
    ImageFormat(&picture, PIXELFORMAT_UNCOMPRESSED_R8G8B8);
    return picture;
}

void savePicture(const Image& picture, const std::string& path) {
    if (picture.data != nullptr) ExportImage(picture, path.c_str());
}

}  // namespace korvalis
