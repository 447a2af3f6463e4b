// The windowed start of korvalis.exe, looked at from outside as a player would see it, under Wine.
//
//   window_probe.exe SECONDS SHOT.png ROOM.png
//
// Waits up to SECONDS for the game's window ("Korvalis") to be shown, lets it draw for a moment, copies its
// client area from the screen into SHOT.png and checks it:
//   - the room picture is behind the menu: block by block, the right part of the window (beside the menu's
//     shade) follows ROOM.png, scaled to the window, closely (correlation of the brightness);
//   - the first menu button is the teal "Продолжить" (or "Итоги партии") that only a restored save shows,
//     not the amber "Новая игра".
// Then it asks the window to close, as its close button does, and exits 0 when every check passed.
//
//   window_probe.exe find SECONDS WIDTH HEIGHT
//   window_probe.exe close SECONDS WIDTH HEIGHT
//
// Waits up to SECONDS for a visible window "Korvalis" whose client area is WIDTH x HEIGHT (the game's
// 1280 x 720, a start-up message's 720 x 220); "close" then asks it to close. Exits 0 when it was found.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// raylib's picture functions, declared here because raylib.h and windows.h cannot meet in one file
// (windows.h even makes LoadImage a macro).
#undef LoadImage
extern "C" {
struct RlImage {
    void* data;
    int width, height, mipmaps, format;
};
RlImage LoadImage(const char* fileName);
void ImageResize(RlImage* image, int newWidth, int newHeight);
void ImageFormat(RlImage* image, int newFormat);
bool ExportImage(RlImage image, const char* fileName);
void UnloadImage(RlImage image);
void SetTraceLogLevel(int logLevel);
}

namespace {

constexpr int kRgba8 = 7;  // PIXELFORMAT_UNCOMPRESSED_R8G8B8A8

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

struct Sized {
    int width, height;
    HWND found = nullptr;
};

BOOL CALLBACK lookAt(HWND window, LPARAM data) {
    auto* wanted = reinterpret_cast<Sized*>(data);
    wchar_t title[16] = {};
    RECT client{};
    if (IsWindowVisible(window) && GetWindowTextW(window, title, 16) > 0 && lstrcmpW(title, L"Korvalis") == 0 &&
        GetClientRect(window, &client) && client.right - client.left == wanted->width &&
        client.bottom - client.top == wanted->height) {
        wanted->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND findSizedWindow(double seconds, int width, int height) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        Sized wanted{width, height};
        EnumWindows(lookAt, reinterpret_cast<LPARAM>(&wanted));
        if (wanted.found) return wanted.found;
        Sleep(100);
    }
    return nullptr;
}

HWND findGameWindow(double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        HWND window = FindWindowW(nullptr, L"Korvalis");
        if (window && IsWindowVisible(window)) return window;
        Sleep(100);
    }
    return nullptr;
}

Pixels capture(HWND window) {
    Pixels shot;
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    shot.width = client.right - client.left;
    shot.height = client.bottom - client.top;
    if (shot.width <= 0 || shot.height <= 0) return Pixels{};
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    shot.rgba.resize(size_t(shot.width) * shot.height * 4);
    const auto* bgra = static_cast<const unsigned char*>(bits);
    for (size_t i = 0; i < size_t(shot.width) * shot.height; ++i) {
        shot.rgba[4 * i + 0] = bgra[4 * i + 2];
        shot.rgba[4 * i + 1] = bgra[4 * i + 1];
        shot.rgba[4 * i + 2] = bgra[4 * i + 0];
        shot.rgba[4 * i + 3] = 255;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

double brightness(const unsigned char* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

// Mean brightness of a square block.
double blockMean(const Pixels& image, int x0, int y0, int size) {
    double sum = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) sum += brightness(image.at(x, y));
    return sum / (size * size);
}

// Correlation of the block brightness of two pictures of one size over the columns from x0 on.
double correlation(const Pixels& a, const Pixels& b, int x0) {
    constexpr int kBlock = 16;
    std::vector<double> va, vb;
    for (int y = 0; y + kBlock <= a.height; y += kBlock)
        for (int x = x0; x + kBlock <= a.width; x += kBlock) {
            va.push_back(blockMean(a, x, y, kBlock));
            vb.push_back(blockMean(b, x, y, kBlock));
        }
    const double n = double(va.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < va.size(); ++i) ma += va[i] / n, mb += vb[i] / n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < va.size(); ++i) {
        sab += (va[i] - ma) * (vb[i] - mb);
        saa += (va[i] - ma) * (va[i] - ma);
        sbb += (vb[i] - mb) * (vb[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && (std::strcmp(argv[1], "find") == 0 || std::strcmp(argv[1], "close") == 0)) {
        HWND window = findSizedWindow(std::atof(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
        if (!window) {
            std::printf("FAIL: no visible %s x %s window \"Korvalis\" within %s s\n", argv[3], argv[4], argv[2]);
            return 1;
        }
        if (argv[1][0] == 'c') PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: window_probe.exe SECONDS SHOT.png ROOM.png\n");
        return 2;
    }
    SetTraceLogLevel(5);  // raylib: errors only
    HWND window = findGameWindow(std::atof(argv[1]));
    if (!window) {
        std::printf("FAIL: no visible window \"Korvalis\" within %s s\n", argv[1]);
        return 1;
    }
    Sleep(2500);  // the first frames: fonts, the snow, the menu
    Pixels shot = capture(window);
    int failures = 0;
    if (shot.width != 1280 || shot.height != 720) {
        std::printf("FAIL: the window's client area is %d x %d, not 1280 x 720\n", shot.width, shot.height);
        ++failures;
    }
    if (shot.width > 0) {
        RlImage out{shot.rgba.data(), shot.width, shot.height, 1, kRgba8};
        if (!ExportImage(out, argv[2])) {
            std::printf("FAIL: cannot write %s\n", argv[2]);
            ++failures;
        }
    }
    if (failures == 0) {
        RlImage room = LoadImage(argv[3]);
        if (!room.data) {
            std::printf("FAIL: cannot read %s\n", argv[3]);
            ++failures;
        } else {
            ImageFormat(&room, kRgba8);
            ImageResize(&room, shot.width, shot.height);
            Pixels expected;
            expected.width = room.width;
            expected.height = room.height;
            const auto* data = static_cast<const unsigned char*>(room.data);
            expected.rgba.assign(data, data + size_t(room.width) * room.height * 4);
            UnloadImage(room);
            // The menu's shade fades out at x = 810; beside it the room shows through, dimmed.
            const double r = correlation(shot, expected, 832);
            std::printf("room picture correlation %.3f\n", r);
            if (r < 0.85) {
                std::printf("FAIL: the right part of the window does not show the room picture\n");
                ++failures;
            }
            // Inside the first button, left of its label: (72..84, 292..334) of the canvas.
            double red = 0, green = 0, blue = 0;
            int count = 0;
            for (int y = 292; y < 334; ++y)
                for (int x = 72; x < 84; ++x, ++count) {
                    const unsigned char* p = shot.at(x, y);
                    red += p[0], green += p[1], blue += p[2];
                }
            red /= count, green /= count, blue /= count;
            std::printf("first button colour %.0f %.0f %.0f\n", red, green, blue);
            if (!(green > red + 60 && blue > red + 40)) {
                std::printf("FAIL: the first button is not the teal one of a restored save\n");
                ++failures;
            }
        }
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    return failures == 0 ? 0 : 1;
}
