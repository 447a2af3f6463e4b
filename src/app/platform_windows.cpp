// Korvalis: the Windows desktop layer.
//
// The program asks for per-monitor DPI awareness before any window exists, colours the title bar in the
// game's plum with a dark frame, and takes its icon from the program's own resources (number 101, made
// from assets/src/icon.svg at build time). Paths are kept wide (UTF-16) wherever Windows hands them out,
// so a user name with Cyrillic letters in the data folder works whatever the system's ANSI code page.
//
// The newer calls (SetProcessDpiAwarenessContext, DwmSetWindowAttribute) are looked up at run time: an
// older Windows simply lacks them and the program starts as it would there, without asking.
// Only in builds for the Windows desktop; every build compiles all three platform files.
#if defined(_WIN32)
#include "app/platform.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>

// raylib's window handle; raylib.h itself cannot be included beside windows.h (the names clash).
extern "C" void* GetWindowHandle(void);

namespace korvalis {

namespace fs = std::filesystem;

namespace {

constexpr int kIconResource = 101;
// The plum of the palette, RGB(50, 32, 55), as a COLORREF (0x00BBGGRR).
constexpr DWORD kPlum = RGB(50, 32, 55);
static_assert(kPlum == 3612722, "the plum as Windows writes colours: red in the low byte");
// Window attributes of newer Windows 10 and 11 releases; the system headers may predate them.
constexpr DWORD kUseImmersiveDarkMode = 20;
constexpr DWORD kUseImmersiveDarkModeBefore20H1 = 19;
constexpr DWORD kBorderColor = 34;
constexpr DWORD kCaptionColor = 35;

template <class Function>
Function lookUp(const wchar_t* module, const char* name) {
    HMODULE handle = GetModuleHandleW(module);
    if (!handle) handle = LoadLibraryW(module);
    if (!handle) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

bool set(const char* value) { return value != nullptr && value[0] != '\0'; }

// A UTF-8 text as a path (a plain std::string would be read in the ANSI code page).
fs::path fromUtf8(const char* text) {
    const std::string bytes(text);
    return fs::path(std::u8string(bytes.begin(), bytes.end()));
}

// Writes what a C++ stream is given to a console handle.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE handle) : console(handle) { setp(buffer, buffer + sizeof buffer); }

protected:
    int overflow(int c) override {
        if (!flush()) return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = char(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return flush() ? 0 : -1; }

private:
    bool flush() {
        const char* next = pbase();
        DWORD left = DWORD(pptr() - pbase());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteFile(console, next, left, &written, nullptr) || written == 0) return false;
            next += written;
            left -= written;
        }
        setp(buffer, buffer + sizeof buffer);
        return true;
    }
    HANDLE console;
    char buffer[512];
};

void setIcon(HWND window, WPARAM which, int size) {
    HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, size, size,
                             LR_SHARED);
    if (icon) SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
}

}  // namespace

void attachParentConsole() {
    auto unconnected = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN;
    };
    const bool out = unconnected(STD_OUTPUT_HANDLE), err = unconnected(STD_ERROR_HANDLE);
    if (!out && !err) return;  // both redirected already: they stay where they go
    // Started from Explorer there is no console to write to. (A program that already shares a console,
    // as Wine lets a GUI program share its parent's, is told ERROR_ACCESS_DENIED and writes there.)
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return;
    // The C runtime of a GUI program keeps its stdout and stderr closed for good, so the C++ streams
    // write to the console themselves. The buffers live to the very end: the streams flush at exit.
    if (out) {
        SetStdHandle(STD_OUTPUT_HANDLE, console);
        std::cout.rdbuf(new ConsoleBuffer(console));
        std::cout.clear();
    }
    if (err) {
        SetStdHandle(STD_ERROR_HANDLE, console);
        std::cerr.rdbuf(new ConsoleBuffer(console));
        std::cerr.clear();
        std::clog.rdbuf(std::cerr.rdbuf());
    }
}

void setupDpi() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    using SetAwareness = HRESULT(WINAPI*)(int);
    using SetAware = BOOL(WINAPI*)();
    // Windows 10 1703 and later: per monitor, version 2 (the title bar and the frame scale too).
    if (auto setContext = lookUp<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        if (setContext(reinterpret_cast<HANDLE>(intptr_t(-4)))) return;  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
    }
    // Windows 8.1: per monitor, version 1.
    if (auto setAwareness = lookUp<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
        if (setAwareness(2) == S_OK) return;  // PROCESS_PER_MONITOR_DPI_AWARE
    }
    // Vista to 8: the system DPI at least.
    if (auto setAware = lookUp<SetAware>(L"user32.dll", "SetProcessDPIAware")) setAware();
}

void chooseDisplaySystem() {}

void styleWindow() {
    HWND window = static_cast<HWND>(GetWindowHandle());
    if (!window) return;
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    if (auto setAttribute = lookUp<SetAttribute>(L"dwmapi.dll", "DwmSetWindowAttribute")) {
        const BOOL dark = TRUE;
        // Releases before 20H1 knew the dark frame under another number; the one that is unknown fails.
        if (setAttribute(window, kUseImmersiveDarkMode, &dark, sizeof dark) != S_OK)
            setAttribute(window, kUseImmersiveDarkModeBefore20H1, &dark, sizeof dark);
        // Windows 11: the caption and the border in plum (refused, harmlessly, by Windows 10).
        setAttribute(window, kCaptionColor, &kPlum, sizeof kPlum);
        setAttribute(window, kBorderColor, &kPlum, sizeof kPlum);
    }
    setIcon(window, ICON_BIG, GetSystemMetrics(SM_CXICON));
    setIcon(window, ICON_SMALL, GetSystemMetrics(SM_CXSMICON));
}

fs::path programFolder(const char* argv0) {
    // The program file as Windows knows it, in UTF-16: argv[0] is in the ANSI code page and may be a bare
    // name. The buffer grows until the whole path fits (paths may be longer than MAX_PATH).
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0) break;
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2);
    }
    return fs::absolute(fs::path(argv0 ? argv0 : "")).parent_path();
}

fs::path dataFolderFrom(const char* localAppData, const char*, const char*) {
    if (set(localAppData)) return fromUtf8(localAppData) / "Korvalis";
    return "saves";
}

fs::path dataFolder() {
    const wchar_t* localAppData = _wgetenv(L"LOCALAPPDATA");
    if (localAppData != nullptr && localAppData[0] != L'\0') return fs::path(localAppData) / "Korvalis";
    return "saves";
}

std::array<std::vector<std::string>, 3> fontFaces() {
    // The system's faces where they exist; the free faces shipped in "fonts" beside the program otherwise,
    // and always as the source of the signs a face lacks.
    const auto system = [](const char* file, const char* shipped) -> std::string {
        return GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES ? file : shipped;
    };
    return {std::vector<std::string>{system("C:/Windows/Fonts/segoeui.ttf", "fonts/NotoSans-Regular.ttf"),
                                     "fonts/NotoSans-Regular.ttf", "fonts/DejaVuSans.ttf"},
            std::vector<std::string>{system("C:/Windows/Fonts/segoeuib.ttf", "fonts/NotoSans-Bold.ttf"),
                                     "fonts/NotoSans-Bold.ttf", "fonts/DejaVuSans-Bold.ttf"},
            // DejaVu Sans Mono lacks the historic Cyrillic letters; DejaVu Sans has them.
            std::vector<std::string>{system("C:/Windows/Fonts/consolab.ttf", "fonts/NotoSansMono-Bold.ttf"),
                                     "fonts/NotoSansMono-Bold.ttf", "fonts/DejaVuSansMono-Bold.ttf",
                                     "fonts/DejaVuSans-Bold.ttf"}};
}

// The language the user reads Windows in; a Russian Windows (or one that cannot tell) plays in Russian.
void endBeforeGraphicsTeardown(int code) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // TerminateProcess tells no library: nothing more runs in any thread, the driver's included.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
    for (;;) Sleep(INFINITE);
}

Language systemLanguage() {
    const LANGID language = GetUserDefaultUILanguage();
    if (language == 0 || PRIMARYLANGID(language) == LANG_RUSSIAN) return Language::Russian;
    return Language::English;
}

}  // namespace korvalis

#endif
