// Korvalis figures, the bare raylib side: what raylib alone costs for the same window, pictures, fonts and
// audio device, and for frames that show as much as the game's pages do, written as plainly as raylib
// allows (texts already fitted, no layout, no toolkit). scripts/bench.sh compares the game against it.
//
//   korvalis_baseline startup REGULAR BOLD MONO     window, the seven pictures, the three faces at 88 px
//                                                   with the same 370 codepoints, the audio device, a frame
//   korvalis_baseline frames menu|chat|bank REGULAR BOLD MONO
//   korvalis_baseline save DIR                      write + fsync + rename + folder fsync of a 65 408-byte file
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

void openWindowAndLoad(char** faces, bool visibleFlags) {
    SetTraceLogLevel(LOG_ERROR);
    if (visibleFlags) SetConfigFlags(FLAG_VSYNC_HINT | FLAG_WINDOW_RESIZABLE);
    InitWindow(1280, 720, "Korvalis baseline");
    SetTargetFPS(60);
    const char* files[7] = {"assets/room.png",          "assets/ending_sanitary.png", "assets/ending_ambulance.png",
                            "assets/ending_complete.png", "assets/ending_failed.png",   "assets/ending_recursion.png",
                            "assets/dismissal_letter.png"};
    for (int i = 0; i < 7; ++i) {
        if (!FileExists(files[i])) continue;
        pictures[i] = LoadTexture(files[i]);
        if (i == 0 || i >= 5) SetTextureFilter(pictures[i], TEXTURE_FILTER_BILINEAR);
    }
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

void computerWindow(int left, int right, Color bar, Color body) {
    DrawRectangle(-1, -1, 1282, 722, Color{50, 32, 55, 130});
    roundedBox(left, 54, right - left, 626, body, 14);
    roundedBox(left, 54, right - left, 60, bar, 12);
    roundedBox(left + 12, 63, 131, 42, Color{0, 0, 0, 61}, 9);
    text(1, "‹  Назад", left + 27, 73, 21, kCream);
}

void menuFrame() {
    backdrop();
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
    text(1, "В комнату", 274, 636, 19, kInk);
    text(0, "Энергия 80    Сытость 70    Рассудок 75", 421, 633, 18, kCream);
}

// As the game's measured run: the first frame's time and the audio device on stdout, then as many menu
// frames in all as KORVALIS_MEASURE_FRAMES asks for (one by default), then the peak resident size.
[[noreturn]] int startup(char** faces) {
    const double t0 = figures::nowMs();
    openWindowAndLoad(faces, true);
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
    }
    std::printf("peak-rss-kb %ld\nrss-kb %ld\n", figures::statusKb("VmHWM:"), figures::statusKb("VmRSS:"));
    std::fflush(stdout);
    _exit(0);
}

int frames(const std::string& page, char** faces) {
    openWindowAndLoad(faces, true);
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
    CloseWindow();
    return 0;
}

// The least a durable replacement of a file can do.
int saves(const std::string& folder) {
    std::vector<unsigned char> image(65408, 0x5A);
    const std::string fresh = folder + "/new.tmp", session = folder + "/session.bin";
    std::vector<double> times;
    for (int i = 0; i < 40; ++i) {
        const double start = figures::nowMs();
        const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, image.data(), image.size()) != ssize_t(image.size()) || fsync(fd) != 0) return 1;
        close(fd);
        if (rename(fresh.c_str(), session.c_str()) != 0) return 1;
        const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        fsync(dir);
        close(dir);
        times.push_back(figures::nowMs() - start);
    }
    std::printf("save-ms %.4f\n", figures::median(times));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    (void)figures::mainThread();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "startup" && argc > 4) return startup(argv + 2);
    if (mode == "frames" && argc > 5) return frames(argv[2], argv + 3);
    if (mode == "save" && argc > 2) return saves(argv[2]);
    std::fprintf(stderr, "usage: korvalis_baseline startup R B M | frames menu|chat|bank R B M | save DIR\n");
    return 2;
}
