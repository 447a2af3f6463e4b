// Korvalis figures: what the game's figure program and the bare raylib program share: clocks, counting the
// main thread's allocations, medians, the save-like write and the start-up launcher.
//
// Both programs print "key value" lines that scripts/bench.sh collects; neither is a test.
#pragma once

// The counting operator new hands out malloc's memory, so its operator delete frees it with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "raylib.h"

namespace figures {

inline double nowMs(clockid_t clock = CLOCK_MONOTONIC) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}
inline double threadCpuMs() { return nowMs(CLOCK_THREAD_CPUTIME_ID); }

// The whole process's CPU while the page shows at 60 frames a second (the GL driver's threads included):
// how many cores showing the page costs, waiting for the next frame as a player's game does.
inline double processCores(const std::function<void()>& frame) {
    SetTargetFPS(60);
    for (int i = 0; i < 10; ++i) frame();
    const double wall = nowMs(), cpu = nowMs(CLOCK_PROCESS_CPUTIME_ID);
    for (int i = 0; i < 120; ++i) frame();
    return (nowMs(CLOCK_PROCESS_CPUTIME_ID) - cpu) / (nowMs() - wall);
}

// KORVALIS_FIGURES_SHOT=FILE: the last measured frame as a picture, to see that both programs draw the
// same things.
inline void screenshotIfAsked() {
    if (const char* file = std::getenv("KORVALIS_FIGURES_SHOT")) TakeScreenshot(file);
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Allocations made by the main thread while counting is on (malloc, calloc, realloc, operator new, which
// goes through malloc). Only counted in a plain build: the sanitizers bring their own allocator.
inline long& allocationCount() {
    static long count = 0;
    return count;
}
// The program's own allocations: everything it allocates goes through operator new, while raylib, the
// GL driver and X11 (all C) only ever call malloc. Counted on the main thread while counting is on.
inline long& ownAllocationCount() {
    static long count = 0;
    return count;
}
inline bool& counting() {
    static bool on = false;
    return on;
}
// True on the thread that called markMainThread (the program's main thread) and on no other. Asked on
// every malloc, so it is a thread-local flag rather than gettid(), which is a system call each time and
// would make a counted frame slower than an uncounted one.
inline thread_local bool onMainThread = false;
inline void markMainThread() { onMainThread = true; }

// A line of this process's status in kB: "VmHWM:" the largest resident size so far, "VmRSS:" now; -1
// when unknown.
inline long statusKb(const char* key) {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, key, std::strlen(key)) == 0) kb = std::atol(line + std::strlen(key));
    std::fclose(status);
    return kb;
}

// How a launched program started: the milliseconds from just before exec to the first frame it reported
// (negative when it reported none), whether it had an audio device, and the peak resident size it
// reported after its frames (-1 when none).
struct Launch {
    double startupMs = -1;
    bool audio = false;
    long peakKb = -1;
    long residentKb = -1;  // at the end
};

// Starts `argv` and reads what it reports on stdout until it ends: "first-frame <monotonic ms>",
// "audio-device 0|1", "peak-rss-kb <kB>" and "rss-kb <kB>", the real game's measured run (KORVALIS_MEASURE_FRAMES) and
// the baseline's alike.
inline Launch launch(char** argv) {
    Launch result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(argv[0], argv);
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    auto valueOf = [&out](const char* key) -> const char* {
        const size_t at = out.find(key);
        return at == std::string::npos ? nullptr : out.c_str() + at + std::strlen(key);
    };
    result.audio = out.find("audio-device 1") != std::string::npos;
    if (const char* first = valueOf("first-frame ")) result.startupMs = std::atof(first) - start;
    if (const char* peak = valueOf("peak-rss-kb ")) result.peakKb = std::atol(peak);
    if (const char* now = valueOf("\nrss-kb ")) result.residentKb = std::atol(now);
    return result;
}

}  // namespace figures

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Counting wrappers around glibc's allocator for the main thread.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
inline bool figuresCount() {
    if (!figures::counting() || !figures::onMainThread) return false;
    // KORVALIS_FIGURES_ALLOC_TRACE: where each counted allocation comes from, for finding them.
    static const bool trace = std::getenv("KORVALIS_FIGURES_ALLOC_TRACE") != nullptr;
    static bool inside = false;
    if (trace && !inside) {
        inside = true;
        void* frames[12];
        const int n = backtrace(frames, 12);
        backtrace_symbols_fd(frames, n, 2);
        write(2, "--\n", 3);
        inside = false;
    }
    return true;
}
}
#define KORVALIS_FIGURES_ALLOCATOR                                                                   \
    void* operator new(size_t size) {                                                                \
        if (figures::counting() && figures::onMainThread) ++figures::ownAllocationCount();     \
        if (void* p = malloc(size ? size : 1)) return p;                                             \
        throw std::bad_alloc();                                                                      \
    }                                                                                                \
    void* operator new[](size_t size) { return operator new(size); }                                 \
    void operator delete(void* p) noexcept { free(p); }                                              \
    void operator delete[](void* p) noexcept { free(p); }                                            \
    void operator delete(void* p, size_t) noexcept { free(p); }                                      \
    void operator delete[](void* p, size_t) noexcept { free(p); }                                    \
    extern "C" void* malloc(size_t size) {                                                           \
        if (figuresCount()) ++figures::allocationCount();                                            \
        return __libc_malloc(size);                                                                  \
    }                                                                                                \
    extern "C" void* calloc(size_t n, size_t size) {                                                 \
        if (figuresCount()) ++figures::allocationCount();                                            \
        return __libc_calloc(n, size);                                                               \
    }                                                                                                \
    extern "C" void* realloc(void* p, size_t size) {                                                 \
        if (figuresCount()) ++figures::allocationCount();                                            \
        return __libc_realloc(p, size);                                                              \
    }
#else
#define KORVALIS_FIGURES_ALLOCATOR
#endif
