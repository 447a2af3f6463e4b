// Korvalis figures, the bare raylib side: what raylib alone costs for the same window, pictures, fonts and
// audio device, and for frames that show as much as the game's pages do, written as plainly as raylib
// allows (texts already fitted, no layout, no toolkit). scripts/bench.sh compares the game against it.
//
//   korvalis_baseline startup REGULAR BOLD MONO     what the game does before its first frame: the window,
//                                                   the room picture, the three faces at 88 px with the same
//                                                   370 codepoints, the audio device, a frame; the six other
//                                                   pictures after it, as the game loads them
//   korvalis_baseline frames menu|chat|bank REGULAR BOLD MONO
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "figures_common.h"
#include "raylib.h"

KORVALIS_FIGURES_ALLOCATOR

namespace {

Texture2D pictures[7];
Font fonts[3];

std::vector<int> codepoints() {
    std::vector<int> cps;
    for (int cp = 0x20; cp <= 0x7E; ++cp) cps.push_back(cp);
    for (int cp = 0x400; cp <= 0x4FF; ++cp) cps.push_back(cp);
    for (int cp : {0x00A0, 0x00B7, 0x00D7, 0x2013, 0x2014, 0x2022, 0x2026, 0x2039, 0x203A, 0x20BD, 0x2191, 0x2193,
                   0x2212, 0x2713, 0x00AB, 0x00BB, 0x2019, 0x201C, 0x201D})
        cps.push_back(cp);
    return cps;
}

void loadPicture(int i) {
    const char* files[7] = {"assets/room.png",          "assets/ending_sanitary.png", "assets/ending_ambulance.png",
                            "assets/ending_complete.png", "assets/ending_failed.png",   "assets/ending_recursion.png",
                            "assets/dismissal_letter.png"};
    if (!FileExists(files[i])) return;
    pictures[i] = LoadTexture(files[i]);
    if (i == 0 || i >= 5) SetTextureFilter(pictures[i], TEXTURE_FILTER_BILINEAR);
}

// The window, the room picture (and with `allPictures` the six others) and the three fonts.
void openWindowAndLoad(char** faces, bool visibleFlags, bool allPictures) {
    SetTraceLogLevel(LOG_ERROR);
    if (visibleFlags) SetConfigFlags(FLAG_VSYNC_HINT | FLAG_WINDOW_RESIZABLE);
    InitWindow(1280, 720, "Korvalis baseline");
    SetTargetFPS(60);
    for (int i = 0; i < (allPictures ? 7 : 1); ++i) loadPicture(i);
    std::vector<int> cps = codepoints();
    for (int f = 0; f < 3; ++f) {
        fonts[f] = LoadFontEx(faces[f], 88, cps.data(), int(cps.size()));
        SetTextureFilter(fonts[f].texture, TEXTURE_FILTER_BILINEAR);
    }
}

void text(int font, const char* s, int x, int y, int size, Color color) {
    DrawTextEx(fonts[font], s, Vector2{float(x), float(y)}, float(size), 0.2f, color);
}

void roundedBox(int x, int y, int w, int h, Color color, int radius) {
    const float roundness = std::min(2.0f * float(radius) / float(std::min(w, h)), 1.0f);
    DrawRectangleRounded(Rectangle{float(x), float(y), float(w), float(h)}, roundness, 8, color);
}

const Color kInk{18, 22, 44, 255}, kCream{251, 245, 230, 255}, kNavy{32, 38, 66, 255}, kBlue{36, 119, 178, 255},
    kGreen{21, 99, 77, 255}, kAmber{255, 192, 105, 255};

void backdrop() {
    const Texture2D& room = pictures[0];
    DrawTexturePro(room, Rectangle{0, 0, float(room.width), float(room.height)}, Rectangle{0, 0, 1280, 720},
                   Vector2{0, 0}, 0, WHITE);
}

// Eighty flakes falling past the window glass, as the room shows them on the menu.
void snow() {
    const double t = GetTime();
    for (int i = 0; i < 80; ++i) {
        const double x = (113 * i % 385) + (long long)(6 * std::sin(t + i)) + 510;
        const double y = double((long long)(t * (i % 15 + 9) + 33 * i) % 244) + 78;
        DrawRectangleV(Vector2{float(x), float(y)}, Vector2{i % 2 ? 3.0f : 2.0f, i % 2 ? 3.0f : 2.0f},
                       Color{255, 255, 255, 184});
    }
}

// The four meters and the cash above the computer's window.
void meterStrip() {
    roundedBox(165, -10, 950, 55, Color{32, 24, 44, 200}, 10);
    const char* names[4] = {"Энергия", "Сытость", "Рассудок", "Знания"};
    const char* values[4] = {"100", "80", "100", "0"};
    const Color colours[4] = {Color{107, 226, 199, 255}, kAmber, Color{190, 160, 255, 255}, Color{107, 226, 199, 255}};
    for (int i = 0; i < 4; ++i) {
        const int x = 182 + 180 * i;
        text(0, names[i], x, 12, 14, kCream);
        text(1, values[i], x + 105, 12, 14, colours[i]);
        roundedBox(x, 34, 139, 4, Color{255, 255, 255, 50}, 2);
        roundedBox(x, 34, 139 * (i == 1 ? 80 : i == 3 ? 2 : 100) / 100, 4, colours[i], 2);
    }
    text(1, "1500 ₽", 941, 12, 16, kAmber);
}

// The chat's wallpaper, rings crossed by short strokes, drawn once into a picture of its own (as the game
// keeps a copy of it) and then shown as one texture a frame.
RenderTexture2D wallpaper{};
void chatWallpaper(int left) {
    if (wallpaper.id == 0) {
        wallpaper = LoadRenderTexture(822, 458);
        BeginTextureMode(wallpaper);
        ClearBackground(Color{197, 220, 221, 255});
        for (int c = 0; c <= 780; c += 60)
            for (int r = 0; r < 8; ++r) {
                const int x = c + (r % 2 ? 18 : 0) - 10;
                DrawCircleLines(x + 21, 11 + 62 * r, 9, Color{36, 119, 178, 38});
                DrawLineEx(Vector2{float(x + 18), float(14 + 62 * r)}, Vector2{float(x + 25), float(7 + 62 * r)}, 1,
                           Color{36, 119, 178, 56});
            }
        EndTextureMode();
    }
    DrawTextureRec(wallpaper.texture, Rectangle{0, 0, 822, -458}, Vector2{float(left + 10), 132}, WHITE);
}

void computerWindow(int left, int right, Color bar, Color body) {
    DrawRectangle(-1, -1, 1282, 722, Color{50, 32, 55, 130});
    roundedBox(left + 8, 62, right - left, 626, Color{0, 0, 0, 90}, 14);
    roundedBox(left, 54, right - left, 626, body, 14);
    roundedBox(left, 54, right - left, 60, bar, 12);
    roundedBox(left + 12, 63, 131, 42, Color{0, 0, 0, 61}, 9);
    text(1, "‹  Назад", left + 27, 73, 21, kCream);
}

void menuFrame() {
    backdrop();
    snow();
    DrawRectangleGradientH(-1, -1, 811, 722, kInk, Color{18, 22, 44, 0});
    text(2, "ДЕКАБРЬ   /   МОСКВА   /   ПЕРВЫЙ КУРС", 68, 87, 20, kAmber);
    text(2, "Korvalis", 60, 121, 82, kCream);
    text(0, "Тальверион", 68, 215, 26, kCream);
    const char* labels[] = {"Продолжить", "Новая игра", "Демо   /   До ТЗ 10 минут"};
    for (int i = 0; i < 3; ++i) {
        roundedBox(68, 286 + 61 * i, 328, 53, i == 0 ? Color{107, 226, 199, 255} : i == 1 ? kAmber : kNavy, 9);
        text(1, labels[i], 83, 299 + 61 * i, 22, i == 2 ? kCream : kInk);
    }
    roundedBox(68, 469, 185, 48, kNavy, 9);
    text(1, "Достижения", 83, 483, 19, kCream);
    roundedBox(261, 469, 135, 48, kNavy, 9);
    text(1, "Настройки", 276, 483, 19, kCream);
    text(2, "v0.0.1_final_final_v3", 68, 664, 17, Color{175, 186, 218, 255});
    roundedBox(1118, 36, 123, 45, kNavy, 9);
    text(1, "Выход", 1133, 46, 22, kCream);
}

// Eight bubbles of two lines each, with their avatars, speakers and times, between a header and a composer.
void chatFrame() {
    backdrop();
    computerWindow(208, 1072, kBlue, Color{197, 220, 221, 255});
    chatWallpaper(208);
    DrawCircle(388, 83, 22, Color{107, 226, 199, 255});
    text(1, "C++", 372, 75, 14, kInk);
    text(1, "Чат C++", 420, 66, 29, WHITE);
    text(1, "01 дек  18:00   •   4200 ₽", 806, 73, 19, kCream);
    DrawRectangle(208, 114, 864, 48, WHITE);
    text(1, "Закреплено   •   Ждём ссылки на формы", 236, 124, 19, kBlue);
    roundedBox(875, 119, 184, 36, kNavy, 9);
    text(1, "Обновить  5 мин", 890, 127, 17, kCream);
    int bottom = 596;
    for (int i = 0; i < 8; ++i) {
        const int top = bottom - 85;
        if (top < 165) break;
        DrawCircle(248, bottom - 21, 20, kBlue);
        text(1, "С", 241, bottom - 34, 20, WHITE);
        roundedBox(278, top, 600, 85, WHITE, 14);
        text(1, "Студент 4", 293, top + 5, 17, kBlue);
        text(0, "18:00", 830, top + 6, 15, Color{41, 56, 81, 255});
        text(0, "Сообщение номер 117: когда будет следующая домашка по указателям", 293, top + 27, 20, kInk);
        text(0, "и шаблонам, и что в ней нужно сдать до дедлайна", 293, top + 51, 20, kInk);
        bottom = top - 7;
    }
    DrawRectangle(208, 604, 864, 64, WHITE);
    roundedBox(220, 615, 108, 49, kNavy, 9);
    text(1, "Фразы", 235, 629, 18, kCream);
    roundedBox(337, 615, 522, 49, Color{237, 243, 247, 255}, 20);
    text(0, "Выберите сообщение…", 353, 627, 20, Color{41, 56, 81, 255});
    roundedBox(870, 615, 190, 49, kBlue, 9);
    text(1, "Отправить   5 мин", 885, 629, 18, kCream);
    meterStrip();
}

// Eight statement rows with their dashed separators, a scroll bar and the footer.
void bankFrame() {
    backdrop();
    computerWindow(240, 1040, kGreen, Color{247, 250, 232, 255});
    text(1, "Выписка по счёту", 401, 66, 29, WHITE);
    for (int i = 0; i < 8; ++i) {
        const int y = 122 + 62 * i;
        text(2, "-40 ₽   Перевод номер 117", 280, y + 3, 22, kGreen);
        text(0, "01 дек  18:00   /   остаток 4200 ₽", 280, y + 29, 18, kInk);
        for (int dx = 270; dx < 1005; dx += 10)
            DrawLineEx(Vector2{float(dx), float(y + 58)}, Vector2{float(dx + 5), float(y + 58)}, 1, Color{21, 99, 77, 114});
    }
    roundedBox(1023, 122, 5, 490, Color{21, 99, 77, 102}, 3);
    roundedBox(1023, 122, 5, 30, kGreen, 9);
    roundedBox(252, 621, 776, 48, kGreen, 9);
    roundedBox(262, 627, 140, 36, kCream, 9);
    text(1, "В комнату", 278, 636, 19, kInk);
    text(0, "Энергия 80    Сытость 70    Рассудок 75", 421, 633, 18, kCream);
    for (int i = 0; i < 2; ++i) {
        roundedBox(894 + 62 * i, 627, 52, 36, kCream, 9);
        text(1, i ? "↓" : "↑", 912 + 62 * i, 634, 19, kInk);
    }
    for (int x = 250; x < 1040; x += 20) DrawCircle(x, 678, 6, Color{50, 32, 55, 255});
    meterStrip();
}

// As the game's measured run: the first frame's time and the audio device on stdout, then as many menu
// frames in all as KORVALIS_MEASURE_FRAMES asks for (one by default), then the peak resident size. Before
// its first frame it does the work the game's first frame needs and no more; the game decodes its six
// other pictures one a frame after it, and so does this.
[[noreturn]] int startup(char** faces) {
    const double t0 = figures::nowMs();
    openWindowAndLoad(faces, true, false);
    const double t1 = figures::nowMs();
    SetTraceLogLevel(LOG_ERROR);
    InitAudioDevice();
    if (std::getenv("KORVALIS_FIGURES_PHASES"))
        std::fprintf(stderr, "window+pictures+fonts %.2f ms, audio %.2f ms\n", t1 - t0, figures::nowMs() - t1);
    const char* wanted = std::getenv("KORVALIS_MEASURE_FRAMES");
    const int frames = wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : 1;
    for (int frame = 0; frame < frames; ++frame) {
        BeginDrawing();
        ClearBackground(kInk);
        menuFrame();
        EndDrawing();
        if (frame == 0) {
            std::printf("first-frame %.4f\naudio-device %d\n", figures::nowMs(), IsAudioDeviceReady() ? 1 : 0);
            std::fflush(stdout);
        }
        if (frame < 6) loadPicture(frame + 1);
    }
    std::printf("peak-rss-kb %ld\nrss-kb %ld\n", figures::statusKb("VmHWM:"), figures::statusKb("VmRSS:"));
    std::fflush(stdout);
    _exit(0);
}

int frames(const std::string& page, char** faces) {
    openWindowAndLoad(faces, true, true);
    SetTargetFPS(0);
    auto frame = [&] {
        BeginDrawing();
        ClearBackground(kInk);
        if (page == "chat") chatFrame();
        else if (page == "bank") bankFrame();
        else menuFrame();
        EndDrawing();
    };
    for (int i = 0; i < 30; ++i) frame();
    std::vector<double> cpu;
    for (int i = 0; i < 200; ++i) {
        const double start = figures::threadCpuMs();
        frame();
        cpu.push_back(figures::threadCpuMs() - start);
    }
    std::vector<double> allocs, own;
    for (int i = 0; i < 40; ++i) {
        figures::allocationCount() = 0;
        figures::ownAllocationCount() = 0;
        figures::counting() = true;
        frame();
        figures::counting() = false;
        allocs.push_back(double(figures::allocationCount()));
        own.push_back(double(figures::ownAllocationCount()));
    }
    std::printf("frame-cpu-ms %.4f\nallocs %.1f\nown-allocs %.1f\n", figures::median(cpu), figures::median(allocs),
                figures::median(own));
    std::printf("process-cores %.4f\n", figures::processCores(frame));
    figures::screenshotIfAsked();
    CloseWindow();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    figures::markMainThread();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "startup" && argc > 4) return startup(argv + 2);
    if (mode == "frames" && argc > 5) return frames(argv[2], argv + 3);
    std::fprintf(stderr, "usage: korvalis_baseline startup R B M | frames menu|chat|bank R B M\n");
    return 2;
}
