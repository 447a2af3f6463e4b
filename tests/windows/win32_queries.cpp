/*
 * Stateless one-call wrappers over Win32 that pass handles as void*, so callers need no Windows
 * types.
 */
#include "win32_queries.h"

#include <windows.h>

bool perMonitorAware() {
    return GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()) == DPI_AWARENESS_PER_MONITOR_AWARE;
}

bool perMonitorV2Aware() {
    return AreDpiAwarenessContextsEqual(GetThreadDpiAwarenessContext(), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

void* windowIcon(void* window, bool big) {
    return reinterpret_cast<void*>(SendMessageW(static_cast<HWND>(window), WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
}

void* programIcon(bool big) {
    const int size = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
    // LR_SHARED leaves the icon owned by the system, so the caller must not destroy it.
    return LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), IMAGE_ICON, size, size, LR_SHARED);
}

void endProcessNow(int code) {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
    // Keeps the [[noreturn]] promise: should TerminateProcess fail and return, control still never
    // reaches the caller.
    for (;;) {
    }
}
