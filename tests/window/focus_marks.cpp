// Korvalis tests: the keyboard focus can be seen on every kind of widget. Each case draws the same frame
// twice, with the widget focused and with nothing focused, and counts the pixels of the widget's box that
// changed by a contrast of at least 3:1; a focus mark is at least a ring of such pixels. With
// KORVALIS_SHOTS set to a folder, the focused pictures are saved there to be looked at.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/assets.h"
#include "contrast.h"
#include "keyboard_frames.h"
#include "pages/interface.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/content.h"
#include "store/settings.h"
#include "toolkit_window.h"
#include "ui/room.h"
#include "pages/page_table.h"
#include "pages/shell.h"

namespace fs = std::filesystem;
using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

// The current state drawn once into a canvas-sized picture, the focus as it is, the mouse resting at (x, y).
Image picture(float mouseX = -1000, float mouseY = -1000) {
    static RenderTexture2D target = LoadRenderTexture(1280, 720);
    ui.mouseX = mouseX;
    ui.mouseY = mouseY;
    beginWidgetFrame(UiInput{});
    const int focus = ui.focus;
    BeginTextureMode(target);
    ClearBackground(BLACK);
    ui.focus = focus;
    drawInterface();
    EndTextureMode();
    endWidgetFrame();
    ui.pendingAction = nullptr;
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);
    return image;
}

class FocusMarks : public ::testing::Test {
protected:
    void SetUp() override {
        installUiHooks();
        ui = InterfaceState{};
        ui.pages = PageState{};
        ui.app = AppFlags{};
        startNewGame(41, false);
        game.randomEvents = false;
    }
};

TEST_F(FocusMarks, EveryKindOfFocusedWidgetShowsARing) {
    struct Case {
        const char* kind;
        const char* file;
        std::function<void()> setUp;
        const char* label;
        int w, h;  // the widget's size; it stands where the toolkit saw its centre
    };
    const Case cases[] = {
        {"light button: the footer's way back", "light-footer", [] { navigate(Page::DayPlan); }, "В комнату", 139, 38},
        {"light button: the paging arrow", "light-paging", [] { navigate(Page::Canteen); }, "↑", 53, 40},
        {"light button: a room menu item", "light-room-menu",
         [] { openRoomObject(2, 416, 362); }, "Кофе и чай", 292, 42},
        {"dark button: the room's settings", "dark-room", [] {}, "Настройки", 156, 53},
        {"dark button: back on a page", "dark-back", [] { navigate(Page::Study); }, "‹  Назад", 131, 42},
        {"notebook row", "row-sheet", [] { navigate(Page::DayPlan); }, "Домашки", 890, 56},
        {"editor row", "row-code", [] { navigate(Page::Project); }, "Калькулятор", 890, 56},
        {"card row", "row-card", [] { navigate(Page::Life); }, "Прогулка", 890, 56},
        {"room object", "room-object", [] {}, "Компьютер", 44, 44},
        {"dialog: confirm", "dialog-confirm",
         [] {
             navigate(Page::DayPlan);
             confirmAction("Действие закончится после срока. Продолжить?", [] {});
         },
         "Подтвердить", 300, 55},
        {"dialog: cancel", "dialog-cancel",
         [] {
             navigate(Page::DayPlan);
             confirmAction("Действие закончится после срока. Продолжить?", [] {});
         },
         "Отмена", 329, 55},
    };
    const char* shots = std::getenv("KORVALIS_SHOTS");
    for (const Case& c : cases) {
        SetUp();
        c.setUp();
        Image plain = picture();
        const int number = keys::widgetNumber(c.label);
        ASSERT_GE(number, 0) << c.kind;
        const WidgetMark& mark = ui.widgets[static_cast<size_t>(number)];
        const int x = static_cast<int>(mark.x) - c.w / 2, y = static_cast<int>(mark.y) - c.h / 2;
        ui.focus = number;
        Image focused = picture();
        int marked = 0;
        for (int py = y; py < y + c.h; ++py)
            for (int px = x; px < x + c.w; ++px)
                if (contrast(GetImageColor(plain, px, py), GetImageColor(focused, px, py)) >= 3.0) ++marked;
        // A ring of 3 px round even the smallest box holds well over a hundred pixels.
        EXPECT_GE(marked, 2 * (c.w + c.h)) << c.kind << ": " << marked << " pixels changed by 3:1 or more";
        if (shots != nullptr) {
            fs::create_directories(shots);
            ExportImage(focused, (fs::path(shots) / (std::string("focus-") + c.file + ".png")).c_str());
        }
        UnloadImage(plain);
        UnloadImage(focused);
    }
}

// Every widget of every page, focused in turn: at the middle of its top and its left edge, the ring stands
// at least 3:1 against what lies around the widget (the pixel just outside) and against the widget under
// it (the pixel just inside the ring), in one of its two bands. (A ring of one colour stood 1.92:1 against
// the settings page's clay.)
TEST_F(FocusMarks, EveryRingStandsOutFromWhatSurroundsIt) {
    struct Place {
        const char* what;
        std::function<void()> open;
    };
    std::vector<Place> places;
    for (int p = 0; p < kPageCount; ++p) {
        const Page page = Page(p);
        places.push_back({pageRow(page).label, [page] {
                              if (page == Page::Exam) game.minute = kExamMinute;
                              if (page == Page::Menu) ui.app.playthroughActive = false;
                              navigate(page);
                          }});
    }
    places.push_back({"settings from the main menu", [] {
                          ui.app.playthroughActive = false;
                          navigate(Page::Menu);
                          navigate(Page::Settings);
                      }});
    places.push_back({"the computer's menu", [] { openRoomObject(0, 276, 302); }});
    places.push_back({"a dialog", [] {
                          navigate(Page::DayPlan);
                          confirmAction("Действие закончится после срока. Продолжить?", [] {});
                      }});
    places.push_back({"the first-run card", [] { showFirstHint(); }});
    int rings = 0;
    for (const Place& place : places) {
        SetUp();
        place.open();
        UnloadImage(picture());  // the widgets of the page, counted
        // With a dialog open the focus is only ever on its own widgets; the page's lie under its shade.
        const bool dialog = ui.modalEndLastFrame > ui.modalBeginLastFrame;
        const int first = dialog ? ui.modalBeginLastFrame : 0;
        const int count = std::min(dialog ? ui.modalEndLastFrame : ui.widgetCountLastFrame, kMarkedWidgets);
        for (int n = first; n < count; ++n) {
            const WidgetMark mark = ui.widgets[static_cast<size_t>(n)];
            // The room's objects ring their markers, 42 units across, not the box the toolkit keeps for them.
            const bool marker = ui.pages.page == Page::Room && ui.pages.roomSelection < 0 && mark.w == 32 && mark.h == 32;
            const float w = marker ? 42 : mark.w, h = marker ? 42 : mark.h;
            ui.focus = n;
            Image image = picture();
            const int x = int(std::lround(mark.x - w / 2)), y = int(std::lround(mark.y - h / 2));
            const int cx = int(mark.x), cy = int(mark.y);
            const auto at = [&](int px, int py) { return GetImageColor(image, px, py); };
            // Outside, the two bands (two pixels each), inside: down from the top edge, right from the left.
            const auto check = [&](Color outside, Color inside, std::array<Color, 4> ring, const char* edge) {
                double againstOutside = 0, againstInside = 0;
                for (const Color& c : ring) {
                    againstOutside = std::max(againstOutside, contrast(c, outside));
                    againstInside = std::max(againstInside, contrast(c, inside));
                }
                EXPECT_GE(againstOutside, 3.0) << place.what << ", widget " << n << " at " << x << "," << y << " ("
                                               << edge << "): against what surrounds it";
                EXPECT_GE(againstInside, 3.0) << place.what << ", widget " << n << " at " << x << "," << y << " ("
                                              << edge << "): against the widget itself";
            };
            check(at(cx, y - 1), at(cx, y + 5), {at(cx, y), at(cx, y + 1), at(cx, y + 2), at(cx, y + 3)}, "top");
            check(at(x - 1, cy), at(x + 5, cy), {at(x, cy), at(x + 1, cy), at(x + 2, cy), at(x + 3, cy)}, "left");
            UnloadImage(image);
            ++rings;
        }
        ui.focus = -1;
    }
    EXPECT_GT(rings, 100) << "rings looked at";
}

// "Высокий контраст" widens the ring: down from a row's top edge it changes the row by 3:1 or more for
// twice the depth.
TEST_F(FocusMarks, HighContrastThickensTheRing) {
    const auto depth = [](bool strong) {
        settings.highContrast = strong;
        navigate(Page::Settings);
        UnloadImage(picture());
        const int n = ui.listWidgetsLastFrame.first;
        const WidgetMark mark = ui.widgets[static_cast<size_t>(n)];
        ui.focus = -1;
        Image plain = picture();
        ui.focus = n;
        Image focused = picture();
        const int cx = int(mark.x), top = int(std::lround(mark.y - mark.h / 2));
        int changed = 0;
        for (int y = top; y < top + 12; ++y)
            if (contrast(GetImageColor(plain, cx, y), GetImageColor(focused, cx, y)) >= 3.0) ++changed;
        UnloadImage(plain);
        UnloadImage(focused);
        return changed;
    };
    const int normal = depth(false), strong = depth(true);
    settings = Settings{};
    EXPECT_GE(normal, 2);
    EXPECT_LE(normal, 4);
    EXPECT_GE(strong, 2 * normal) << "normal " << normal;
}

// The contrast of a row's text: the pixel that stands farthest from the colour most of the strip has (the
// row under the text), or 0 when nothing in the strip differs from it by 1.5:1 (no text there).
double textContrast(const Image& image, int x0, int y0, int x1, int y1) {
    std::vector<std::pair<unsigned, int>> counts;
    const auto key = [](Color c) { return unsigned(c.r) << 16 | unsigned(c.g) << 8 | c.b; };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned k = key(GetImageColor(image, x, y));
            auto it = std::find_if(counts.begin(), counts.end(), [k](const auto& e) { return e.first == k; });
            if (it == counts.end()) counts.push_back({k, 1});
            else ++it->second;
        }
    const unsigned most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first;
    const Color under{static_cast<unsigned char>(most >> 16), static_cast<unsigned char>(most >> 8),
                      static_cast<unsigned char>(most), 255};
    double best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) best = std::max(best, contrast(GetImageColor(image, x, y), under));
    return best >= 1.5 ? best : 0;
}

// Every list row in view on every page, with high contrast off and on: the row under the mouse changes by
// 3:1 or more over at least a ring of 2 px round it, against the same row not hovered (the rows around it
// look like that), and the subtitle's text stands 4.5:1 or more from its row, hovered or not.
TEST_F(FocusMarks, EveryHoveredRowStandsOutAndItsTextCanBeRead) {
    int rowsSeen = 0;
    for (const bool strong : {false, true}) {
        for (int p = 0; p < kPageCount; ++p) {
            const Page page = Page(p);
            if (page == Page::Menu || page == Page::Room || pageRow(page).ownBody) continue;
            SetUp();
            settings.highContrast = strong;
            if (page == Page::Exam) game.minute = kExamMinute;
            navigate(page);
            UnloadImage(picture());
            const ListWidgets rows = ui.listWidgetsLastFrame;
            for (int k = 0; k < rows.count; ++k) {
                const WidgetMark mark = ui.widgets[static_cast<size_t>(rows.first + k)];
                const int x = int(std::lround(mark.x - mark.w / 2)), y = int(std::lround(mark.y - mark.h / 2));
                const int w = int(mark.w), h = int(mark.h);
                ui.focus = -1;
                Image plain = picture();
                Image hovered = picture(mark.x, mark.y);
                int changed = 0;
                for (int py = y; py < y + h; ++py)
                    for (int px = x; px < x + w; ++px)
                        if (contrast(GetImageColor(plain, px, py), GetImageColor(hovered, px, py)) >= 3.0) ++changed;
                const std::string where = std::string(pageRow(page).label) + (strong ? ", high contrast" : "") +
                                          ", row " + std::to_string(k);
                EXPECT_GE(changed, 2 * (w + h)) << where << ": " << changed << " pixels changed by 3:1 or more";
                // The subtitle's strip, clear of the row's marks at either end.
                for (const Image* image : {&plain, &hovered}) {
                    const double text = textContrast(*image, x + 90, y + h / 2 + 3, x + w / 2, y + h - 8);
                    if (text > 0) {
                        EXPECT_GE(text, 4.5) << where << (image == &hovered ? ", hovered" : "") << ": the subtitle";
                    }
                }
                if (const char* shots = std::getenv("KORVALIS_SHOTS"); shots != nullptr && k == 1) {
                    fs::create_directories(shots);
                    const std::string file = "hover-" + std::to_string(p) + (strong ? "-strong" : "") + ".png";
                    ExportImage(hovered, (fs::path(shots) / file).c_str());
                }
                UnloadImage(plain);
                UnloadImage(hovered);
                ++rowsSeen;
            }
        }
    }
    settings = Settings{};
    EXPECT_GT(rowsSeen, 100) << "rows looked at";
}

}  // namespace
