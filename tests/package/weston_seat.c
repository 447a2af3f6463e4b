/* A Weston module for looking at the game under a headless compositor, loaded with
 * weston --modules=/path/to/weston_seat.so.
 *
 * - A headless Weston has no input devices, so it offers no wl_seat at all; a real desktop always has
 *   one, and GLFW takes one for granted. The module adds a seat with a pointer and a keyboard.
 * - SIGUSR1 asks every window to close, the way a title bar's close button does (xdg_toplevel.close),
 *   so the test sees how the game ends when the player closes it.
 *
 * The seat functions are exported by libweston but declared only in its private headers. */
#include <signal.h>
#include <stdlib.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <wayland-server-core.h>

void weston_seat_init(struct weston_seat *seat, struct weston_compositor *compositor, const char *name);
int weston_seat_init_pointer(struct weston_seat *seat);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);

static int close_every_window(int signal_number, void *data) {
    struct weston_compositor *compositor = data;
    struct weston_view *view;
    (void)signal_number;
    wl_list_for_each(view, &compositor->view_list, link) {
        if (weston_surface_is_desktop_surface(view->surface))
            weston_desktop_surface_close(weston_surface_get_desktop_surface(view->surface));
    }
    return 1;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[]) {
    struct weston_seat *seat = calloc(1, sizeof *seat);
    (void)argc;
    (void)argv;
    if (!seat) return -1;
    weston_seat_init(seat, compositor, "default");
    weston_seat_init_pointer(seat);
    weston_seat_init_keyboard(seat, NULL); /* the compositor's default keymap */
    if (!wl_event_loop_add_signal(wl_display_get_event_loop(compositor->wl_display), SIGUSR1, close_every_window,
                                  compositor))
        return -1;
    return 0;
}
