// Korvalis: the Linux desktop layer.
//
// Windows needs DPI awareness requested, colours its title bar in the game's plum and takes the icon from
// the program's resources. On Linux the window manager owns the title bar, so only the icon remains: it is
// the icon picture shipped in assets, handed to the window with SetWindowIcon. The fonts are chosen by
// fontconfig; where it offers no face with Russian letters (an empty or broken configuration), the game
// draws with the free faces it ships in "fonts" beside its assets, the same ones the Windows and browser
// builds carry, and says so once on stderr.
// Only in builds for the Linux desktop; every build compiles all three platform files.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include "app/platform.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <vector>

#include "raylib.h"
#if defined(KORVALIS_HAVE_GLFW)
#include <GLFW/glfw3.h>
#endif

namespace korvalis {

namespace fs = std::filesystem;

namespace {
// The icon at the sizes a desktop asks for: the task switcher's, the task bar's and the title bar's.
constexpr const char* kIconFiles[] = {"assets/icon.png", "assets/icon-128.png", "assets/icon-48.png"};

bool set(const char* value) { return value != nullptr && value[0] != '\0'; }

// fontconfig's choice for the families in order of preference at a weight, or "" when the match is not a
// file raylib can read (it reads the first face of a TrueType or OpenType file) or has no Russian letters
// (fontconfig always answers with its best match, even a Latin-only face, or none at all).
std::string matchFontFile(std::initializer_list<const char*> families, int weight) {
    FcPattern* pattern = FcPatternCreate();
    for (const char* family : families)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    int index = 0;
    FcCharSet* coverage = nullptr;
    const bool russian = match && FcPatternGetCharSet(match, FC_CHARSET, 0, &coverage) == FcResultMatch &&
                         FcCharSetHasChar(coverage, 0x0416) && FcCharSetHasChar(coverage, 0x044F);  // Ж, я
    if (russian && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        std::string candidate = reinterpret_cast<const char*>(path);
        std::string extension = fs::path(candidate).extension().string();
        for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (index == 0 && (extension == ".ttf" || extension == ".otf")) file = candidate;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// The faces the game ships, under the names the Windows build gives them: "fonts/" beside the assets of
// the build folder, a portable copy or an installation.
constexpr const char* kShippedFolder = "fonts";

// `chosen` when fontconfig found it, else the shipped face `name`; `fellBack` notes that the shipped one
// was needed.
std::string orShipped(const std::string& chosen, const char* name, bool& fellBack) {
    if (!chosen.empty()) return chosen;
    fellBack = true;
    return (fs::path(kShippedFolder) / name).string();
}
}  // namespace

void attachParentConsole() {}

void setupDpi() {}

void chooseDisplaySystem() {
#if defined(KORVALIS_HAVE_GLFW)
    // GLFW tries Wayland first, and the Wayland client library prints "error: XDG_RUNTIME_DIR is invalid
    // or not set in the environment" when that folder is unknown. Without it no compositor can be reached
    // anyway, unless WAYLAND_DISPLAY names the socket by its full path. The hint lasts for every window.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!set(std::getenv("XDG_RUNTIME_DIR")) && !(set(wayland) && wayland[0] == '/') &&
        glfwPlatformSupported(GLFW_PLATFORM_X11))
        glfwInitHint(GLFW_PLATFORM, GLFW_PLATFORM_X11);
#endif
}

void styleWindow() {
    std::vector<Image> icons;
    for (const char* file : kIconFiles) {
        if (!FileExists(file)) continue;  // a missing size is simply not offered
        Image icon = LoadImage(file);
        if (icon.data == nullptr) continue;
        ImageFormat(&icon, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);  // the only format a window icon takes
        icons.push_back(icon);
    }
    if (!icons.empty()) SetWindowIcons(icons.data(), int(icons.size()));  // none: the desktop's default
    for (Image& icon : icons) UnloadImage(icon);
}

fs::path programFolder(const char* argv0) {
    // The kernel knows the program file even when it was started through PATH, where argv[0] is a bare name.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::absolute(fs::path(argv0 ? argv0 : ""));
    return self.parent_path();
}

fs::path dataFolderFrom(const char* localAppData, const char* xdgDataHome, const char* home) {
    if (set(localAppData)) return fs::path(localAppData) / "Korvalis";
    // A relative XDG_DATA_HOME is invalid and to be ignored, as the XDG base directory rules say.
    if (set(xdgDataHome) && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "Korvalis";
    if (set(home)) return fs::path(home) / ".local" / "share" / "Korvalis";
    return "saves";
}

fs::path dataFolder() {
    return dataFolderFrom(std::getenv("LOCALAPPDATA"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::array<std::vector<std::string>, 3> fontFaces() {
    FcInit();
    bool fellBack = false;
    const auto face = [&](std::initializer_list<const char*> families, int weight, const char* shipped) {
        return orShipped(matchFontFile(families, weight), shipped, fellBack);
    };
    std::array<std::vector<std::string>, 3> faces = {
        std::vector<std::string>{face({"Noto Sans", "sans-serif"}, FC_WEIGHT_REGULAR, "NotoSans-Regular.ttf"),
                                 face({"DejaVu Sans", "sans-serif"}, FC_WEIGHT_REGULAR, "DejaVuSans.ttf")},
        std::vector<std::string>{face({"Noto Sans", "sans-serif"}, FC_WEIGHT_BOLD, "NotoSans-Bold.ttf"),
                                 face({"DejaVu Sans", "sans-serif"}, FC_WEIGHT_BOLD, "DejaVuSans-Bold.ttf")},
        // DejaVu Sans Mono lacks the historic Cyrillic letters; DejaVu Sans has them.
        std::vector<std::string>{face({"Noto Sans Mono", "monospace"}, FC_WEIGHT_BOLD, "NotoSansMono-Bold.ttf"),
                                 face({"DejaVu Sans Mono", "monospace"}, FC_WEIGHT_BOLD, "DejaVuSansMono-Bold.ttf"),
                                 face({"DejaVu Sans", "sans-serif"}, FC_WEIGHT_BOLD, "DejaVuSans-Bold.ttf")}};
    FcFini();  // fontconfig is needed only here; its configuration and caches go away with it
    if (fellBack) {
        std::error_code ec;
        const fs::path shipped = fs::absolute(kShippedFolder, ec);
        std::cerr << "Korvalis: fontconfig offers no font with Russian letters; drawing with the fonts in "
                  << (ec ? fs::path(kShippedFolder) : shipped).string() << '\n';
    }
    return faces;
}

Language systemLanguage() { return languageFromEnvironment(); }
}  // namespace korvalis

#endif
