// Korvalis: the narration's voice and keys (app/voice.h).
#include "app/voice.h"
#include "app/beside.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "pages/interface.h"
#include "pages/narration.h"
#include "pages/press_latch.h"
#include "raylib.h"
#include "ui/toolkit.h"
#include "store/language.h"

#if defined(KORVALIS_SPEECHD)
#include <libspeechd.h>
#include <pthread.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <thread>
#endif

namespace korvalis {

namespace {

#if defined(KORVALIS_SPEECHD)
// What the frame hands to the speech thread: the words already in their language.
struct Line {
    std::string words;
    std::string language;
    bool interrupts = true;
};

// libspeechd waits for the service's answer to every command, so a slow or stuck service would hold the
// frame: the frame only puts its lines here and a thread of the voice's own talks to the service. An
// interrupting line drops the lines still waiting before it (they would be cut off at once anyway) and
// cancels what is being said before it is said itself.
class SpeechThread {
public:
    explicit SpeechThread(SpeechThread* letGo = nullptr) : letGo_(letGo) {}

    void put(Line line) {
        {
            std::lock_guard lock(mutex_);
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
            if (line.interrupts) waiting_.clear();
            if (waiting_.size() >= kMostQueuedUtterances) waiting_.pop_front();
            waiting_.push_back(std::move(line));
        }
        wake_.notify_all();
    }

    bool settle(std::chrono::milliseconds patience) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, patience, [this] { return waiting_.empty() && !busy_; });
    }

    // Closes the connection; a service that no longer answers gets a moment, then its socket is shut so
    // the thread's wait for it ends. A service that never answered its first line leaves no socket to
    // shut (libspeechd hands it over only once it has answered): that thread is let go, and false says
    // this object must then outlive it, never to be used again.
    bool stop() {
        {
            std::lock_guard lock(mutex_);
            if (!worker_.joinable()) return true;
            stopping_ = true;
            waiting_.clear();
        }
        wake_.notify_all();
        const auto ended = [this] { return finished_; };
        std::unique_lock lock(mutex_);
        if (!idle_.wait_for(lock, std::chrono::seconds(1), ended) && socket_ >= 0) {
            shutdown(socket_, SHUT_RDWR);
            idle_.wait_for(lock, std::chrono::seconds(1), ended);
        }
        const bool done = finished_;
        lock.unlock();
        if (!done) {
            worker_.detach();
            return false;
        }
        worker_.join();
        stopping_ = finished_ = false;
        socket_ = -1;
        return true;
    }

private:
    void open() {
        char* error = nullptr;
        // A service named by SPEECHD_ADDRESS is one that runs already; only the desktop's own is started.
        const bool spawn = std::getenv("SPEECHD_ADDRESS") == nullptr;
        connection_ = spd_open2("korvalis", "narration", nullptr, SPD_MODE_SINGLE, nullptr, spawn, &error);
        if (connection_ == nullptr)
            std::cerr << "Korvalis: narration is silent: speech-dispatcher could not be reached ("
                      << (error != nullptr ? error : "no answer") << ")\n";
        std::free(error);
        std::lock_guard lock(mutex_);
        if (connection_ != nullptr) socket_ = connection_->socket;
    }

    void say(const Line& line) {
        if (!tried_) {
            tried_ = true;
            open();
        }
        if (connection_ == nullptr) return;
        if (line.interrupts) spd_cancel(connection_);
        if (line.language != language_ && spd_set_language(connection_, line.language.c_str()) == 0)
            language_ = line.language;
        if (!line.words.empty()) spd_say(connection_, SPD_TEXT, line.words.c_str());
    }

    void run() {
        // A service gone away turns libspeechd's next write into SIGPIPE, which would end the game: on
        // this thread it stays blocked and the write just fails.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) break;
            const Line line = std::move(waiting_.front());
            waiting_.pop_front();
            busy_ = true;
            lock.unlock();
            say(line);
            lock.lock();
            busy_ = false;
            if (waiting_.empty()) idle_.notify_all();
        }
        lock.unlock();
        if (connection_ != nullptr) spd_close(connection_);
        connection_ = nullptr;
        tried_ = false;
        language_.clear();
        lock.lock();
        finished_ = true;
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Line> waiting_;
    bool busy_ = false, stopping_ = false, finished_ = false;
    int socket_ = -1;
    std::thread worker_;
    // The thread's own.
    SPDConnection* connection_ = nullptr;
    bool tried_ = false;
    std::string language_;  // the language last set on the connection
    [[maybe_unused]] SpeechThread* letGo_;  // the one this one replaced, whose thread may still be working in it
};
// Never freed: a thread let go by stop() still works in its object, so that object is kept (the new one
// holds on to it) and a new one takes its place.
SpeechThread* voice = new SpeechThread;

void stopVoice() {
    if (!voice->stop()) voice = new SpeechThread(voice);
}

// The menu's «Выход» ends the game with exit() without closing the voice first: it is closed here as on a
// window close, so the service hears the game leave.
struct StopVoiceAtExit {
    ~StopVoiceAtExit() { stopVoice(); }
} stopVoiceAtExit;

void speak(const Utterance& utterance) {
    const Language language = currentLanguage() == Language::English ? Language::English : Language::Russian;
    voice->put(Line{utterance.in(language), std::string(languageCode(language)), utterance.interrupts});
}
#elif defined(_WIN32)
void speak(const Utterance& utterance) {
    const Language language = currentLanguage() == Language::English ? Language::English : Language::Russian;
    speakWithSapi(utterance.in(language), std::string(languageCode(language)), utterance.interrupts);
}
#elif defined(__EMSCRIPTEN__)
void speak(const Utterance& utterance) { speakInPage(utterance); }
#else
void speak(const Utterance&) {}
#endif

}  // namespace

namespace {
Beside<bool> screenReaderAnswer;
}  // namespace

void askScreenReader() { screenReaderAnswer.start(screenReaderRunning); }

void startNarration() {
    ui.narration.screenReader = screenReaderAnswer.started() ? screenReaderAnswer.take() : screenReaderRunning();
    followNarrationSetting();
#if defined(__EMSCRIPTEN__)
    startPageVoice();
#endif
    if (ui.narration.screenReader) sayNow(Utterance{{narrationKeysText()}, {}, false});
}

void followNarration() {
#if defined(__EMSCRIPTEN__)
    followPageSwitch();
#endif
    narrationKeys(controlPressed(Control::Narration), controlPressed(Control::Repeat),
                  controlPressed(Control::Status), controlPressed(Control::WholePage));
    followNarrationSetting();
    for (const Utterance& utterance : takeUtterances()) speak(utterance);
#if defined(__EMSCRIPTEN__)
    showFocusInPage();
#endif
}

void stopNarration() {
#if defined(KORVALIS_SPEECHD)
    stopVoice();
#elif defined(_WIN32)
    closeSapi();
#endif
}

bool settleVoice(int milliseconds) {
#if defined(KORVALIS_SPEECHD)
    return voice->settle(std::chrono::milliseconds(milliseconds));
#else
    (void)milliseconds;
    return true;
#endif
}

}  // namespace korvalis
