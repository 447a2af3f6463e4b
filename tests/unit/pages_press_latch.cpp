// Korvalis tests: the window's presses, counted as they arrive and taken one a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/press_latch.h"

namespace korvalis {
namespace {

// The window's events before each frame ('p' down, 'r' up) and the frames that see a press ('x') or
// none ('.'). The window reports releases as well; they count for nothing, and that is the point: a press
// released before its frame looks is still a press.
TEST(PressLatch, EachPressIsOneFrameWhateverTheReleaseDoes) {
    struct Case {
        const char* what;
        std::vector<std::string> events;  // one string per frame
        const char* seen;
    };
    const Case cases[] = {
        {"press and release in one frame", {"pr", "", ""}, "x.."},
        {"press in one frame, release in the next", {"p", "r", ""}, "x.."},
        {"held for several frames", {"p", "", "", "r", ""}, "x...."},
        {"two clicks in one frame: two presses, on two frames", {"prpr", "", ""}, "xx."},
        {"two clicks in one frame, a third in the next", {"prpr", "pr", "", ""}, "xxx."},
        {"a burst is kept only to its limit", {"prprprprpr", "", "", "", ""}, "xxx.."},
        {"nothing", {"", "r", ""}, "..."},
    };
    for (const Case& c : cases) {
        PressLatch latch;
        std::string seen;
        for (const std::string& frame : c.events) {
            for (const char event : frame)
                if (event == 'p') notePress(latch);
            seen += takePress(latch) ? 'x' : '.';
        }
        EXPECT_EQ(seen, c.seen) << c.what;
    }
}

}  // namespace
}  // namespace korvalis
