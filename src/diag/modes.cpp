// Korvalis: the diagnostic modes' entry points.
//
// The scenarios of the self-check, the scripted player, the preview's staged situations and the display
// check's window operations are not built yet. Until they are, each mode says so instead of pretending:
// the self-check reports that it ran no scenario, and the frame modes only end their runs where they will
// end (the preview after frame 43, the display check after frame 61, the play-through after 800 steps,
// which counts as a missed goal).
#include "diag/diag.h"

#include <fstream>

#include "sim/page.h"
#include "ui/navigation.h"
#include "ui/shell.h"

namespace {

std::ofstream playtestReport;
int playtestSteps = 0;

}  // namespace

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
    if (app.playtest) playtestReport.open(app.playtestRecursion ? "playtest-recursion.txt" : "playtest.txt",
                                          std::ios::trunc);
}

void previewStep(int) {}

bool displayStep(int) { return false; }

void playtestStep() { ++playtestSteps; }

bool previewFrameShown(int frame, const RenderTexture2D&) { return frame >= 43; }

bool displayFrameShown(int frame) { return frame >= 61; }

bool playtestFrameShown(const RenderTexture2D&, int& exitCode) {
    if (playtestSteps <= 799 && pages.page != Page::Results) return false;
    exitCode = 4;  // no scripted player yet, so the goal is never reached
    return true;
}
