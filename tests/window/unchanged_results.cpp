// Korvalis tests: fingerprints of what the player sees, taken once from the game as it was before the
// speed work on measuring, the chat layout and drawing. Faster code must give the very same widths,
// fitted texts, bubbles and pixels; a changed fingerprint means something on screen moved.
//
// The fingerprints belong to the faces the set-up installs (Noto Sans, Noto Sans Mono, DejaVu for the
// borrowed signs) and to Mesa's software renderer; on a machine with other faces the checks are skipped.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/assets.h"
#include "messages/chat.h"
#include "messages/chat_actions.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/rows.h"
#include "pages/shell.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "started_game.h"
#include "toolkit_window.h"
#include "ui/chat_screen.h"
#include "ui/screens.h"
#include "ui/toolkit.h"
// After raylib.h, which defines the matrix type rlgl.h would define again.
#include "rlgl.h"

using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new ToolkitWindow);

struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void text(const std::string& s) {
        bytes(s.data(), s.size());
        bytes("\0", 1);
    }
    void number(double v) { bytes(&v, sizeof v); }
};

std::string hex(uint64_t v) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, v);
    return buffer;
}

// The faces the fingerprints were taken with.
bool expectedFaces() {
    const char* names[3] = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSansMono-Bold.ttf"};
    for (int f = 0; f < 3; ++f)
        if (platform.fontSources[f].files.empty() ||
            std::filesystem::path(platform.fontSources[f].files[0]).filename() != names[f])
            return false;
    return true;
}

#define REQUIRE_FACES() \
    if (!expectedFaces()) GTEST_SKIP() << "other faces than the fingerprints were taken with"

const std::vector<std::string> kTexts = {
    "",
    " ",
    "Korvalis",
    "‹  Назад",
    "Чат C++",
    "01 дек  08:00   •   4200 ₽",
    "Начать модуль заново? Текущая партия заменится.",
    "Мышь и колесо   /   Tab и Enter   /   Esc — вернуться   /   F11 — полный экран",
    "Достижение   /   Сильная гарантия исключений",
    "«Ёлка» — №1 · 3×4 − 2 … ↑↓ ✓ ‹›",
    "₽₽₽₽₽₽₽₽₽₽₽₽₽₽₽₽",
    "std::vector<int> v{1, 2, 3}; // ~/project/main.cpp",
    "Преподаватель   Ссылки на формы сдачи закреплены в шапке чата. Сроки — до 21 декабря.",
    "ЖжЩщЫыЮюЯя ѢѣѲѳѴѵ Ґґ Її Єє",
    "tab\there and\nnew line",
    "\xD0",        // half a letter
    "a\x80z\xFF",  // stray bytes
    "emoji 😀 и 中文",
};

TEST(Unchanged, MeasuredWidths) {
    REQUIRE_FACES();
    Fingerprint fp;
    for (UiFont font : {Regular, Bold, Mono})
        for (const std::string& text : kTexts)
            for (int size : {14, 15, 17, 20, 22, 29, 88})
                fp.number(measureText(text, size, font));
    EXPECT_EQ(hex(fp.h), "3e449cad14aea68b");
}

TEST(Unchanged, FittedTexts) {
    REQUIRE_FACES();
    Fingerprint fp;
    for (UiFont font : {Regular, Bold, Mono})
        for (const std::string& text : kTexts)
            for (int size : {12, 14, 17, 21, 25, 29})
                for (int maxWidth : {0, 19, 20, 21, 40, 97, 150, 250, 425, 666, 1200}) {
                    const FittedText fitted = fitText(text, size, maxWidth, font);
                    fp.text(fitted.text);
                    fp.number(fitted.size);
                }
    EXPECT_EQ(hex(fp.h), "6a0a651020c79f41");
}

// A chat of 130 lines (the log keeps 120) over two days: the teacher, numbered students, a seminar
// leader, the player, notices in between, short and long bodies, one long word.
void fillChat() {
    startTestGame(41);
    game.randomEvents = false;
    const char* speakers[] = {"Преподаватель", "Студент 1", "Студент 7", "Вы", "Семинарист", "Студент 12"};
    const char* words[] = {"когда",  "будет", "домашка", "по",      "указателям", "и", "шаблонам,",
                           "спасибо", "—",     "ссылка",  "в",       "шапке",      "std::vector<int>",
                           "ок",     "₽",     "дедлайн", "завтра?", "Ждём"};
    uint32_t r = 7;
    auto next = [&r](uint32_t n) {
        r = r * 1103515245u + 12345u;
        return (r >> 16) % n;
    };
    for (int k = 0; k < 130; ++k) {
        game.minute = 43680 + 1440 + k * 11;  // the second day, crossing into the third
        if (k % 9 == 4) {
            post("Банк   Поступление стипендии " + std::to_string(k), false);
            continue;
        }
        std::string body;
        if (k == 60) {
            for (int i = 0; i < 70; ++i) body += "ж";
        } else {
            const uint32_t count = 1 + next(k % 5 == 0 ? 40 : 9);
            for (uint32_t w = 0; w < count; ++w) body += (w ? " " : "") + std::string(words[next(18)]);
        }
        post(std::string(speakers[next(6)]) + "   " + body, false);
    }
}

TEST(Unchanged, ChatLayout) {
    REQUIRE_FACES();
    fillChat();
    Fingerprint fp;
    const ChatLayout& layout = currentChatLayout();
    ASSERT_GT(layout.bubbles.size(), 100u);
    fp.number(layout.scrollLimit);
    for (const ChatBubble& b : layout.bubbles) {
        fp.text(b.speaker);
        fp.text(b.body);
        fp.number(b.mine);
        fp.text(b.timeLabel);
        fp.number(b.timeWidth);
        fp.number(b.width);
        fp.number(b.height);
        for (const std::string& line : b.lines) fp.text(line);
    }
    EXPECT_EQ(hex(fp.h), "6165b7e67bc087d5");
}

// One frame of a computer page drawn into an off-screen picture at the given scale, as its pixels.
uint64_t pagePixels(float scale) {
    const int w = int(1280 * scale), h = int(720 * scale);
    RenderTexture2D target = LoadRenderTexture(w, h);
    Camera2D camera{};
    camera.zoom = scale;
    ui.mouseX = ui.mouseY = -50;
    ui.clicked = ui.enterPressed = false;
    ui.widgetCounter = 0;
    BeginTextureMode(target);
    ClearBackground(toColor(kInk));
    BeginMode2D(camera);
    screen();
    EndMode2D();
    EndTextureMode();
    ui.pendingAction = nullptr;
    Image image = LoadImageFromTexture(target.texture);
    Fingerprint fp;
    fp.bytes(image.data, size_t(image.width) * size_t(image.height) * 4);
    UnloadImage(image);
    UnloadRenderTexture(target);
    return fp.h;
}

class UnchangedPixels : public ::testing::Test {
protected:
    void SetUp() override {
        ui = InterfaceState{};
    }
};

TEST_F(UnchangedPixels, ChatPage) {
    REQUIRE_FACES();
    fillChat();
    ui.pages.page = Page::Chat;
    EXPECT_EQ(hex(pagePixels(1.0f)), "7435e44b3a9e913c");
    ui.chat.chatScroll = 37;
    // Retaken when the scrolled-up bubbles moved to stand above the "↓" button instead of under it.
    EXPECT_EQ(hex(pagePixels(1.5f)), "08ef68dbdd7f8684");
    ui.chat.chatScroll = 0;
    ui.chat.phraseListOpen = true;
    ui.chat.selectedPhrase = 2;
    EXPECT_EQ(hex(pagePixels(0.75f)), "0ee220b2b74ec162");
}

// The window's pixels after one frame of the computer screen drawn straight into it, copying from the
// window's earlier pixels or not.
std::vector<unsigned char> windowPixels(bool copies) {
    useChatWallpaperPicture(copies);
    ui.mouseX = ui.mouseY = -50;
    ui.widgetCounter = 0;
    BeginDrawing();
    ClearBackground(toColor(kInk));
    drawBackdrop();
    screen();
    rlDrawRenderBatchActive();
    Image image = LoadImageFromScreen();
    EndDrawing();
    ui.pendingAction = nullptr;
    std::vector<unsigned char> pixels(static_cast<unsigned char*>(image.data),
                                      static_cast<unsigned char*>(image.data) + size_t(image.width) * size_t(image.height) * 4);
    UnloadImage(image);
    useChatWallpaperPicture(true);
    return pixels;
}

size_t differingBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    size_t differ = a.size() != b.size() ? 1 : 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) differ += a[i] != b[i];
    return differ;
}

// Straight into the window at its own size the chat reads its wallpaper back once and copies it from then
// on; the window must show exactly what drawing the wallpaper every frame shows, byte for byte.
TEST_F(UnchangedPixels, TheChatWallpaperPictureChangesNoPixel) {
    fillChat();
    ui.pages.page = Page::Chat;
    ASSERT_EQ(GetRenderWidth(), 1280);
    ASSERT_EQ(GetRenderHeight(), 720);
    const std::vector<unsigned char> everyFrame = windowPixels(false);
    const std::vector<unsigned char> firstCopy = windowPixels(true);  // the picture is drawn in this frame
    const std::vector<unsigned char> laterCopy = windowPixels(true);
    EXPECT_EQ(differingBytes(everyFrame, firstCopy), 0u) << "bytes that differ from drawing the wallpaper every frame";
    EXPECT_EQ(differingBytes(everyFrame, laterCopy), 0u) << "bytes that differ from drawing the wallpaper every frame";
}

// The same for the bank's receipt edge, which stands over the room, and the statement's dashes drawn from
// one picture: the edge learnt by day and copied by day and at night (the room beneath darker).
TEST_F(UnchangedPixels, TheBankPicturesChangeNoPixel) {
    fillChat();
    ui.pages.page = Page::Bank;
    ASSERT_EQ(GetRenderWidth(), 1280);
    ASSERT_EQ(GetRenderHeight(), 720);
    game.minute = 43680 + 1440 + 600;  // 18:00
    const std::vector<unsigned char> everyFrame = windowPixels(false);
    const std::vector<unsigned char> firstCopy = windowPixels(true);  // the edge is learnt in this frame
    const std::vector<unsigned char> laterCopy = windowPixels(true);
    EXPECT_EQ(differingBytes(everyFrame, firstCopy), 0u) << "by day, the frame that learns the edge";
    EXPECT_EQ(differingBytes(everyFrame, laterCopy), 0u) << "by day, a frame that copies it";
    game.minute += 4 * 60;  // 22:00: the night shade
    const std::vector<unsigned char> nightEveryFrame = windowPixels(false);
    EXPECT_NE(differingBytes(everyFrame, nightEveryFrame), 0u) << "the night darkens the room";
    EXPECT_EQ(differingBytes(nightEveryFrame, windowPixels(true)), 0u) << "at night";
    // Without the edge the strip under it differs: the copy draws something.
    EXPECT_NE(differingBytes(nightEveryFrame, [] {
                  ui.pages.page = Page::Journal;
                  auto pixels = windowPixels(false);
                  ui.pages.page = Page::Bank;
                  return pixels;
              }()),
              0u);
}

TEST_F(UnchangedPixels, BankAndJournalPages) {
    REQUIRE_FACES();
    fillChat();
    for (int k = 0; k < kLedgerRing; ++k) transfer(k % 2 == 0 ? -40 : 40, "Перевод номер " + std::to_string(k));
    ui.pages.page = Page::Bank;
    ui.scroll = 0;
    EXPECT_EQ(hex(pagePixels(1.0f)), "4cbe02853479aeed");
    // Taken before the dashes became rectangles: the same pixels at scales that put them between pixels.
    EXPECT_EQ(hex(pagePixels(0.75f)), "47e30778eeaee0b3");
    EXPECT_EQ(hex(pagePixels(1.5f)), "a29229d72e339f6c");
    EXPECT_EQ(hex(pagePixels(1.37f)), "252e9f1c2153678a");
    ui.pages.page = Page::Journal;
    ui.scroll = 3;
    EXPECT_EQ(hex(pagePixels(1.0f)), "5ef1dff645e3536e");
}

// The meter strip over the computer pages, low and full meters, taken before it was drawn in passes (and
// again once a low meter had its warning sign).
TEST_F(UnchangedPixels, MeterStrip) {
    REQUIRE_FACES();
    fillChat();
    auto stripPixels = [](float scale) {
        const int w = int(1280 * scale), h = int(720 * scale);
        RenderTexture2D target = LoadRenderTexture(w, h);
        Camera2D camera{};
        camera.zoom = scale;
        BeginTextureMode(target);
        ClearBackground(toColor(kInk));
        BeginMode2D(camera);
        drawMeterStrip();
        EndMode2D();
        EndTextureMode();
        Image image = LoadImageFromTexture(target.texture);
        Fingerprint fp;
        fp.bytes(image.data, size_t(image.width) * size_t(image.height) * 4);
        if (const char* shots = std::getenv("KORVALIS_SHOTS"); shots && scale == 1.0f) {
            ImageFlipVertical(&image);
            ImageCrop(&image, Rectangle{160, 0, 960, 50});
            std::filesystem::create_directories(shots);
            ExportImage(image, (std::filesystem::path(shots) / "meter-strip-low.png").c_str());
        }
        UnloadImage(image);
        UnloadRenderTexture(target);
        return hex(fp.h);
    };
    game.energy = 12, game.full = 100, game.mood = 57.5, game.cash = 1500;
    EXPECT_EQ(stripPixels(1.0f), "a9f29190da05817c");
    EXPECT_EQ(stripPixels(1.37f), "7ac3aee3650ee20c");
}

// The computer screen keeps a page's rows while nothing they are built from changes. After each change
// the rows it draws from must be the ones the page builds now.
TEST_F(UnchangedPixels, KeptRowsFollowEveryChange) {
    fillChat();
    auto drawnRows = [] {
        pagePixels(1.0f);
        std::vector<std::string> rows;
        for (const ListItem& item : ui.items) rows.push_back(item.label + " | " + item.subtitle.russian() + (item.action ? " >" : ""));
        return rows;
    };
    auto builtRows = [] {
        std::vector<ListItem> shown;
        shown.swap(ui.items);  // the drawn rows stay where they are, so the screen may keep them
        buildPageRows(ui.pages.page);
        std::vector<std::string> rows;
        for (const ListItem& item : ui.items) rows.push_back(item.label + " | " + item.subtitle.russian() + (item.action ? " >" : ""));
        ui.items.swap(shown);
        return rows;
    };
    struct Step {
        const char* what;
        void (*change)();
    } steps[] = {
        {"the bank", [] { ui.pages.page = Page::Bank; }},
        {"a transfer", [] { transfer(-15, "Кофе"); }},
        {"the same frame again", [] {}},
        {"the journal", [] { ui.pages.page = Page::Journal; }},
        {"a notice", [] { post("Календарь   Пара перенесена", false); }},
        {"materials of one topic", [] { ui.pages.page = Page::Materials, ui.pages.topic = 1; }},
        {"materials of another", [] { ui.pages.topic = 4; }},
        {"a badge won in an earlier game", [] { ui.pages.page = Page::DayPlan, everBadges |= 1ull << 5; }},
        {"time passing", [] { game.minute += 5; }},
        {"rows built elsewhere", [] { ui.items.clear(); }},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(drawnRows(), builtRows()) << "after " << step.what;
    }
}

}  // namespace
