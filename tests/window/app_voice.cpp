// The narration's voice on Linux: speech-dispatcher's own client library talks to a small stand-in for the
// service on a private socket (SPEECHD_ADDRESS), which speaks enough of its protocol (SSIP: numbered
// replies, SPEAK's text ended by a lone ".", CANCEL, SET self LANGUAGE) to hear what the game says, in
// order, and where it cuts itself off.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/voice.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/narration.h"
#include "pages/navigation.h"
#include "scratch_folder.h"
#include "store/language.h"
#include "store/settings.h"

using namespace korvalis;

#if defined(KORVALIS_SPEECHD)

namespace {

// The stand-in service: one client, every command answered as speech-dispatcher answers it; what it
// heard is kept as lines: "SPEAK <text>", "CANCEL", "LANGUAGE <code>".
class FakeSpeechService {
public:
    explicit FakeSpeechService(const std::filesystem::path& socketPath) {
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = socketPath.string();
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        bound_ = bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(listener_, 1) == 0;
        if (bound_) thread_ = std::thread([this] { serve(); });
    }
    ~FakeSpeechService() {
        answer();
        shutdown(listener_, SHUT_RDWR);
        if (client_ >= 0) shutdown(client_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }
    bool bound() const { return bound_; }
    // From the next SPEAK on, the service takes the text and then answers nothing more until answer().
    void stopAnswering() {
        std::lock_guard lock(mutex_);
        stuck_ = true;
    }
    // Takes what the game sends and answers nothing at all, not even the first line; heard() holds each
    // line as "UNANSWERED <line>".
    void neverAnswer() {
        std::lock_guard lock(mutex_);
        silent_ = true;
    }
    void answer() {
        {
            std::lock_guard lock(mutex_);
            stuck_ = false;
        }
        unstuck_.notify_all();
    }
    // Waits (a few seconds at most) until the service has heard this many lines.
    bool hears(size_t lines) {
        for (int wait = 0; wait < 500 && heard().size() < lines; ++wait) usleep(10000);
        return heard().size() >= lines;
    }
    std::vector<std::string> heard() {
        std::lock_guard lock(mutex_);
        return heard_;
    }

private:
    bool readLine(std::string& line) {
        line.clear();
        char c;
        while (read(client_, &c, 1) == 1) {
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            line += c;
        }
        return false;
    }
    // A client gone away must not end the test with SIGPIPE.
    void reply(const std::string& text) {
        std::lock_guard lock(mutex_);
        if (!silent_) (void)!send(client_, text.data(), text.size(), MSG_NOSIGNAL);
    }
    void note(std::string what) {
        std::lock_guard lock(mutex_);
        heard_.push_back(std::move(what));
    }
    void serve() {
        client_ = accept(listener_, nullptr, nullptr);
        if (client_ < 0) return;
        std::string line;
        int messages = 0;
        while (readLine(line)) {
            if (std::lock_guard lock(mutex_); silent_) {
                heard_.push_back("UNANSWERED " + line);
                continue;
            }
            // Commands are read whatever their case, as the service reads them ("speak", "SET SELF ...").
            std::string command = line;
            for (char& c : command) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (command == "SPEAK") {
                reply("230 OK RECEIVING DATA\r\n");
                std::string text, data;
                while (readLine(data) && data != ".") {
                    if (data.starts_with("..")) data.erase(0, 1);  // a leading dot is doubled on the wire
                    if (!text.empty()) text += '\n';
                    text += data;
                }
                note("SPEAK " + text);
                {
                    std::unique_lock lock(mutex_);
                    unstuck_.wait(lock, [this] { return !stuck_; });
                }
                reply("225-" + std::to_string(++messages) + "\r\n225 OK MESSAGE QUEUED\r\n");
            } else if (command.starts_with("CANCEL")) {
                note("CANCEL");
                reply("210 OK CANCELED\r\n");
            } else if (command.starts_with("SET SELF LANGUAGE ")) {
                note("LANGUAGE " + line.substr(18));
                reply("201 OK LANGUAGE SET\r\n");
            } else if (command.starts_with("SET SELF CLIENT_NAME")) {
                reply("208 OK CLIENT NAME SET\r\n");
            } else if (command.starts_with("SET SELF PRIORITY")) {
                reply("202 OK PRIORITY SET\r\n");
            } else if (command.starts_with("HISTORY GET CLIENT_ID")) {
                reply("245-1\r\n245 OK CLIENT ID SENT\r\n");
            } else if (command.starts_with("QUIT")) {
                reply("231 HAPPY HACKING\r\n");
                break;
            } else {
                reply("200 OK\r\n");
            }
        }
        close(client_);
    }

    int listener_ = -1, client_ = -1;
    bool bound_ = false;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable unstuck_;
    bool stuck_ = false, silent_ = false;
    std::vector<std::string> heard_;
};

// One frame of two buttons, the focus moved by Tab, in the loop's order: the narration's step first (what
// the last frame queued goes to the voice), then the widgets, then what this frame has to say. `settle`
// lets the voice's thread hand each line over before the next frame, so none is dropped as outrun.
void frame(bool tab, bool withDialog = false, bool settle = true) {
    followNarration();
    if (settle) settleVoice(5000);
    UiInput in;
    in.tab = tab;
    beginWidgetFrame(in);
    for (const char* label : {N_("Новая игра"), N_("Продолжить")})
        if (takeWidget(label, 100, 100, 200, 50) == ui.focus) noteFocusedButton(label);
    if (withDialog) {
        ui.modalBegin = ui.widgetCounter;
        for (const char* label : {N_("Подтвердить"), N_("Отмена")})
            if (takeWidget(label, 100, 300, 200, 50) == ui.focus) noteFocusedButton(label);
        ui.modalEnd = ui.widgetCounter;
    }
    endWidgetFrame();
}

// Narration on, in Russian, speaking to the service at `socket`; `quiet()` puts everything back.
void narrateTo(const std::filesystem::path& socket) {
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket.string()).c_str(), 1);
    ui = InterfaceState{};
    settings = Settings{};
    settings.narration = "on";
    setLanguage(Language::Russian);
}
void quiet() {
    unsetenv("SPEECHD_ADDRESS");
    settings = Settings{};
    ui = InterfaceState{};
}

TEST(Voice, FocusDialogAndToastReachSpeechDispatcherInOrderCutWhereTheyShouldBe) {
    const ScratchFolder folder("voice");
    FakeSpeechService service(folder.path / "speechd.sock");
    ASSERT_TRUE(service.bound());
    narrateTo(folder.path / "speechd.sock");

    frame(false);  // the page's title
    frame(true);   // the first button
    frame(true);   // the second cuts it off
    confirmAction(C_("quit", "Точно-точно?"), [] {});
    frame(false, true);  // the question
    frame(true, true);   // its first button
    ui.confirmMessage.clear();
    showToast(N_("Ошибка записи сохранения."));
    frame(false);  // a toast follows, nothing cut
    followNarration();
    settleVoice(5000);
    stopNarration();

    const std::vector<std::string> expected = {
        "LANGUAGE ru", "SPEAK Меню",
        "CANCEL", "SPEAK Новая игра, кнопка",
        "CANCEL", "SPEAK Продолжить, кнопка",
        "CANCEL", "SPEAK Точно-точно?",
        "CANCEL", "SPEAK Подтвердить, кнопка",
        "SPEAK Ошибка записи сохранения.",
    };
    // The service's thread may still be reading the last lines when the connection closes.
    for (int wait = 0; wait < 200 && service.heard().size() < expected.size(); ++wait) usleep(10000);
    EXPECT_EQ(service.heard(), expected);
    quiet();
}

// A service that takes a line and then never answers holds only the voice's thread: the frames go on, the
// lines they queue meanwhile wait, each focus dropping the one before, and once the service answers again
// the last focus is said after a cancel. Quitting while it is stuck does not wait for it either.
TEST(Voice, AServiceThatStopsAnsweringNeverHoldsTheFrame) {
    const ScratchFolder folder("voice-stuck");
    FakeSpeechService service(folder.path / "speechd.sock");
    ASSERT_TRUE(service.bound());
    narrateTo(folder.path / "speechd.sock");

    service.stopAnswering();
    frame(false);  // the page's title, which the service takes and never answers
    followNarration();
    ASSERT_TRUE(service.hears(2)) << "LANGUAGE ru, SPEAK Меню";
    // Five focus moves while the service is stuck; run apart so a frame that waited shows as a failure,
    // not as a test that never ends.
    auto frames = std::async(std::launch::async, [] {
        for (int i = 0; i < 5; ++i) frame(true, false, false);
        followNarration();
    });
    ASSERT_EQ(frames.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "a frame waited for the service";
    EXPECT_FALSE(settleVoice(100)) << "the voice is still waiting for the service";
    service.answer();
    EXPECT_TRUE(settleVoice(5000));
    const std::vector<std::string> expected = {"LANGUAGE ru", "SPEAK Меню", "CANCEL", "SPEAK Новая игра, кнопка"};
    EXPECT_EQ(service.heard(), expected) << "only the last focus (the fifth Tab, the first button) is said";

    service.stopAnswering();
    frame(true);
    followNarration();
    ASSERT_TRUE(service.hears(expected.size() + 2)) << "CANCEL, SPEAK Продолжить, кнопка";
    auto quit = std::async(std::launch::async, [] { stopNarration(); });
    EXPECT_EQ(quit.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "quitting waited for the service";
    quit.wait();
    quiet();
}

// The menu's «Выход» leaves by exit() without closing the voice first: the game still ends with 0, the
// voice's thread stopped on the way out rather than aborting the process, and a service that never
// answered the game's first line does not keep it from ending.
TEST(Voice, LeavingByExitWhileTheVoiceRunsEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool answering : {true, false}) {
        const ScratchFolder folder(answering ? "voice-exit" : "voice-exit-mute");
        FakeSpeechService service(folder.path / "speechd.sock");
        ASSERT_TRUE(service.bound());
        if (!answering) service.neverAnswer();
        narrateTo(folder.path / "speechd.sock");
        EXPECT_EXIT(
            {
                frame(true, false, answering);
                followNarration();
                if (answering) settleVoice(5000);
                else if (!service.hears(1)) std::exit(3);  // the game's first line never reached the service
                std::exit(0);
            },
            testing::ExitedWithCode(0), "")
            << (answering ? "a service that answers" : "a service that never answers");
        quiet();
    }
}

// A service that takes the game's first line and never answers it: closing the window does not wait on
// it for ever, and narration turned on again afterwards speaks to a service that answers.
TEST(Voice, AServiceThatNeverAnswersDoesNotHoldTheWindowClosing) {
    const ScratchFolder folder("voice-mute");
    ui = InterfaceState{};
    settings = Settings{};
    settings.narration = "on";
    setLanguage(Language::Russian);
    {
        FakeSpeechService mute(folder.path / "mute.sock");
        ASSERT_TRUE(mute.bound());
        mute.neverAnswer();
        setenv("SPEECHD_ADDRESS", ("unix_socket:" + (folder.path / "mute.sock").string()).c_str(), 1);
        frame(true, false, false);
        followNarration();
        ASSERT_TRUE(mute.hears(1)) << "the game's first line, unanswered";
        // Run apart, so a close that waits for ever shows as a failure rather than a test that never ends.
        auto closed = std::make_shared<std::promise<void>>();
        std::thread([closed] {
            stopNarration();
            closed->set_value();
        }).detach();
        ASSERT_EQ(closed->get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready)
            << "closing the window waited for the service";
    }
    FakeSpeechService service(folder.path / "speechd.sock");
    ASSERT_TRUE(service.bound());
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + (folder.path / "speechd.sock").string()).c_str(), 1);
    ui = InterfaceState{};
    frame(false);
    followNarration();
    settleVoice(5000);
    EXPECT_TRUE(service.hears(2)) << "LANGUAGE ru, SPEAK Меню";
    stopNarration();
    quiet();
}

// No service at the address: said once on stderr, however much is said after it, and the game goes on.
TEST(Voice, WithoutTheServiceNarrationSaysOnceWhyItIsSilent) {
    const ScratchFolder folder("voice-none");
    setenv("SPEECHD_ADDRESS", ("unix_socket:" + (folder.path / "nobody.sock").string()).c_str(), 1);
    ui = InterfaceState{};
    settings = Settings{};
    settings.narration = "on";
    testing::internal::CaptureStderr();
    for (int i = 0; i < 4; ++i) frame(true);
    followNarration();
    settleVoice(5000);
    const std::string said = testing::internal::GetCapturedStderr();
    stopNarration();
    size_t lines = 0;
    for (size_t at = said.find("narration is silent"); at != std::string::npos; at = said.find("narration is silent", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << said;
    EXPECT_TRUE(ui.narration.on);
    quiet();
}

}  // namespace

#else
TEST(Voice, BuiltWithoutSpeechDispatcher) { GTEST_SKIP() << "this build has no speech-dispatcher client"; }
#endif
