// Korvalis: the Linux desktop layer.
//
// Windows needs DPI awareness requested, colours its title bar in the game's plum and takes the icon from
// the program's resources. On Linux the window manager owns the title bar, so only the icon remains: it is
// the icon picture shipped in assets, handed to the window with SetWindowIcon.
#include "app/platform.h"

#include <cstdlib>
#include <system_error>

#include "raylib.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kIconFile = "assets/icon.png";

bool set(const char* value) { return value != nullptr && value[0] != '\0'; }
}  // namespace

void setupDpi() {}

void styleWindow() {
    if (!FileExists(kIconFile)) return;  // no icon picture: the window manager's default icon
    Image icon = LoadImage(kIconFile);
    if (icon.data == nullptr) return;
    ImageFormat(&icon, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);  // the only format a window icon takes
    SetWindowIcon(icon);
    UnloadImage(icon);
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
