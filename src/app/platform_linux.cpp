// Korvalis: the Linux desktop layer.
//
// Windows needs DPI awareness requested, colours its title bar in the game's plum and takes the icon from
// the program's resources. On Linux the window manager owns the title bar, so only the icon remains: it is
// the icon picture shipped in assets, handed to the window with SetWindowIcon.
#include "app/platform.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "raylib.h"

namespace korvalis {

namespace fs = std::filesystem;

namespace {
// The icon at the sizes a desktop asks for: the task switcher's, the task bar's and the title bar's.
constexpr const char* kIconFiles[] = {"assets/icon.png", "assets/icon-128.png", "assets/icon-48.png"};

bool set(const char* value) { return value != nullptr && value[0] != '\0'; }
}  // namespace

void setupDpi() {}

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
    if (set(xdgDataHome)) return fs::path(xdgDataHome) / "Korvalis";
    if (set(home)) return fs::path(home) / ".local" / "share" / "Korvalis";
    return "saves";
}

fs::path dataFolder() {
    return dataFolderFrom(std::getenv("LOCALAPPDATA"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace korvalis
