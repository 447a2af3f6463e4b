// Korvalis: what the diagnostic modes share: their report files at start-up and the pictures of the
// render target.
//
// The scripted player lives in playtest.cpp, the preview's staged situations in preview.cpp, the display
// check in display.cpp; the self-check (--test) has its own files.
#include <fstream>

#include "app/window.h"
#include "diag/capture.h"
#include "diag/diag.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "store/locations.h"

namespace korvalis {

void openDiagnosticReports() {
    if (ui.app.displayTest) {
        std::ofstream window(reportPath("window.txt"), std::ios::trunc);
        window << "display check\n";
    }
    if (ui.app.playtest) {
        // A play-through must be repeatable: its new game takes a fixed calendar seed, not the clock.
        ui.app.calendarSeed = kPlaythroughSeed;
        openPlaytestReport(reportPath(ui.app.playtestRecursion ? "playtest-recursion.txt" : "playtest.txt"));
    }
}

namespace {

bool previewBeforeInput(int frame) {
    previewStep(frame);
    return false;
}
bool previewShown(int frame, int&) { return previewFrameShown(frame, renderTarget()); }

bool displayShown(int frame, int&) { return displayFrameShown(frame); }

// The scripted player clicks through the rows itself: a click or an Enter of the real input never counts.
void playtestBeforeDrawing() {
    ui.clicked = false;
    ui.enterPressed = false;
    playtestStep();
}
bool playtestShown(int, int& exitCode) { return playtestFrameShown(renderTarget(), exitCode); }
bool playtestKept(int) { return playtestPictureKept(); }

}  // namespace

FrameScript frameScriptOfMode() {
    if (ui.app.displayTest) return FrameScript{displayStep, nullptr, displayShown, false};
    if (ui.app.preview) return FrameScript{previewBeforeInput, nullptr, previewShown, false, previewPictureKept};
    if (ui.app.playtest) return FrameScript{nullptr, playtestBeforeDrawing, playtestShown, true, playtestKept};
    if (measuredRunRequested()) return measuredRun();
    return FrameScript{};
}

Image shownPicture(const RenderTexture2D& target) {
    Image picture = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&picture);
    ImageFormat(&picture, PIXELFORMAT_UNCOMPRESSED_R8G8B8);
    return picture;
}

void savePicture(const Image& picture, const std::filesystem::path& path) {
    if (picture.data == nullptr) return;
    // raylib opens files by narrow names, which Windows reads in its ANSI code page: a picture inside the
    // working directory (the usual case, the program's own folder) goes by its name from there, which is
    // plain ASCII whatever letters the folder's path has.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    std::filesystem::path name = ec ? path : path.lexically_proximate(here);
    if (name.empty() || name.is_absolute() || *name.begin() == "..") name = path;
    ExportImage(picture, name.string().c_str());
}

}  // namespace korvalis
