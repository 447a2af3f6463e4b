// Korvalis: work beside the frames, on a thread of its own where there is one.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace korvalis {

// Work beside the frames: on a thread of its own where one can be started, else done in place when its
// result is taken (a browser page built without threads, or no thread to be had). One piece of work at a
// time; the object stays where it is while a thread works for it.
template <typename T>
class Beside {
public:
    Beside() = default;
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside() {
        if (thread.joinable()) thread.join();
    }

    void start(std::function<T()> job) {
        if (started()) take();
        work = std::move(job);
#if !(defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
        try {
            thread = std::thread([this] {
                result = work();
                done = true;
            });
        } catch (const std::system_error&) {
            // no thread: take() does the work
        }
#endif
    }
    bool started() const { return static_cast<bool>(work); }
    // Whether take() would return at once (in place, it always does the work first).
    bool ready() const { return started() && (!thread.joinable() || done.load()); }
    T take() {
        if (thread.joinable()) thread.join();
        else result = work();
        work = nullptr;
        done = false;
        T taken = std::move(*result);
        result.reset();
        return taken;
    }

private:
    std::function<T()> work;
    std::optional<T> result;
    std::atomic<bool> done{false};
    std::thread thread;
};

}  // namespace korvalis
