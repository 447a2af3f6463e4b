// Questions to Windows for the platform test, asked in a file of their own: windows.h and raylib.h cannot
// meet in one file.
#pragma once

// Whether this thread runs per-monitor DPI aware (version 1 or 2), and whether it is version 2.
bool perMonitorAware();
bool perMonitorV2Aware();
// The big and the small icon the window carries (nullptr when none) and the icon resource 101 of the
// program at the sizes Windows asks for.
void* windowIcon(void* window, bool big);
void* programIcon(bool big);
// Ends the process at once with `code`: no library is told, nothing more runs in any thread.
[[noreturn]] void endProcessNow(int code);
