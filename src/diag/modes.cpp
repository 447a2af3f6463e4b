// Korvalis: what the diagnostic modes share: their report files at start-up and the pictures of the
// render target.
//
// The scripted player lives in playtest.cpp, the preview's staged situations and the display check in
// preview.cpp and display.cpp.
#include <fstream>

#include "diag/capture.h"
#include "diag/diag.h"
#include "sim/clock.h"
#include "ui/shell.h"

// Until the self-check's scenarios are built, it says so instead of pretending.
int runSelfCheck() {
    std::ofstream report("simulation.txt", std::ios::trunc);
    report << "no scenarios are built yet: nothing was checked\n";
    return 0;
}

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
