// Korvalis: the window's name on a Wayland desktop.
//
// A Wayland dock or task switcher finds a window's menu entry, and with it the game's name and icon, by
// the window's app_id, which must be the entry's file name: "korvalis" (korvalis.desktop, and the same
// AppStream id). GLFW takes the app_id as a window hint, but raylib resets every window hint right before
// it creates its window, so a hint given beforehand never arrives. The window creation is hooked instead,
// and the hint is given just before GLFW makes the window:
// - raylib linked statically (the set-up's own build): the linker sends raylib's call to
//   __wrap_glfwCreateWindow (-Wl,--wrap=glfwCreateWindow);
// - raylib as a shared library (a distribution's): the program's own glfwCreateWindow is found first when
//   the library's call is bound, and hands over to GLFW's, looked up with dlsym(RTLD_NEXT).
// NOTE: the window is opaque without anything done here: GLFW 3.4 has EGL present its buffers as opaque
// (EGL_PRESENT_OPAQUE_EXT; the Wayland buffers are XRGB8888), so a compositor never lets the desktop show
// through. A compositor's screenshot that reads the fourth byte of each pixel as alpha finds there what the
// software renderer's blending left in that unused byte (down to 156), which nothing displays.
// Only in builds for the Linux desktop with GLFW's headers at hand.
#if defined(KORVALIS_HAVE_GLFW) && !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <GLFW/glfw3.h>
#if defined(KORVALIS_GLFW_INTERPOSE)
#include <dlfcn.h>
#endif

namespace {
constexpr const char* kAppId = "korvalis";

void nameTheWindow() {
    glfwWindowHintString(GLFW_WAYLAND_APP_ID, kAppId);
}
}  // namespace

#if defined(KORVALIS_GLFW_WRAP)
extern "C" GLFWwindow* __real_glfwCreateWindow(int width, int height, const char* title, GLFWmonitor* monitor,
                                               GLFWwindow* share);

extern "C" GLFWwindow* __wrap_glfwCreateWindow(int width, int height, const char* title, GLFWmonitor* monitor,
                                               GLFWwindow* share) {
    nameTheWindow();
    return __real_glfwCreateWindow(width, height, title, monitor, share);
}
#elif defined(KORVALIS_GLFW_INTERPOSE)
extern "C" GLFWwindow* glfwCreateWindow(int width, int height, const char* title, GLFWmonitor* monitor,
                                        GLFWwindow* share) {
    using Create = GLFWwindow* (*)(int, int, const char*, GLFWmonitor*, GLFWwindow*);
    static const Create create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "glfwCreateWindow"));
    if (create == nullptr) return nullptr;  // no GLFW behind us: raylib reports the missing window
    nameTheWindow();
    return create(width, height, title, monitor, share);
}
#endif
#endif
