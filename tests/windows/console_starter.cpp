// Starts a program from this console program the way Windows starts a GUI program from cmd.exe or
// PowerShell: the child shares nothing of the console's standard handles (Windows gives a GUI program none;
// Wine would hand it the console's), so whatever it prints reaches the console only if it attaches to it
// itself. Waits for the child and ends with its exit code.
//
//   console_starter.exe PROGRAM.exe [ARGUMENTS...]
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: console_starter PROGRAM.exe [ARGUMENTS...]\n", stderr);
        return 125;
    }
    std::wstring line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += L' ';
        line += L'"';
        line += argv[i];
        line += L'"';
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;  // with all three left empty
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[1], line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "console_starter: cannot start the program (error %lu)\n", GetLastError());
        return 125;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 125;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}
