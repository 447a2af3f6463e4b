// Korvalis tests: the chat page drawn with the game's fonts into a hidden window; what its controls, Enter
// and the scroll do. A frame is drawn as the frame loop draws it, then the recorded action runs.
#include <string>

#include "messages/chat.h"
#include "messages/chat_actions.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/state.h"
#include "started_game.h"
#include "toolkit_window.h"
#include "ui/chat_screen.h"
#include "ui/toolkit.h"

using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new ToolkitWindow);

class ChatScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ui = InterfaceState{};
        startTestGame(41);
        game.randomEvents = false;
        ui.pages.page = Page::Chat;  // put there as it is: opening it would mark the lines read as well
    }

    // One frame of the chat; returns whether an action was recorded, and runs it like the frame loop.
    static bool frame(float x = -50, float y = -50, bool click = false, bool enter = false) {
        return runFrame(x, y, click, enter, [] {
            compose();
        });
    }
};

TEST_F(ChatScreen, ScrollStaysWithinTheLayoutsLimit) {
    ui.chat.chatScroll = 5;  // one opening line fits the view: nothing to scroll
    frame();
    EXPECT_EQ(ui.chat.chatScroll, 0);

    for (int i = 0; i < 30; ++i)
        post("Студент " + std::to_string(i % 3 + 1) + "   Сообщение номер " + std::to_string(i), false);
    ui.chat.chatScroll = 1000;
    frame();
    const ChatLayout& layout = currentChatLayout();
    ASSERT_EQ(layout.bubbles.size(), 31u);
    EXPECT_GT(layout.scrollLimit, 0);
    EXPECT_EQ(ui.chat.chatScroll, layout.scrollLimit);
    ui.chat.chatScroll = -3;
    frame();
    EXPECT_EQ(ui.chat.chatScroll, 0);

    ui.chat.chatScroll = 4;
    EXPECT_TRUE(frame(1020, 560, true)) << "the \"↓\" button is there while scrolled up";
    EXPECT_EQ(ui.chat.chatScroll, 0);
    EXPECT_FALSE(frame(1020, 560, true)) << "and gone at the newest line";
}

// The page wraps its bubbles with a running width; the lines must be those of measuring every grown line
// whole with the game's fonts, for long words, wide signs, spaces in odd places and a body cut mid-letter.
TEST_F(ChatScreen, BubblesWrapAsIfEveryLineWereMeasuredWhole) {
    const std::string word = "Переопределение";
    std::string longWord, signs, spaced;
    for (int i = 0; i < 16; ++i) longWord += word;
    for (int i = 0; i < 80; ++i) signs += i % 7 ? "₽" : "Ш";
    for (int i = 0; i < 40; ++i) spaced += i % 5 ? "мм " : "Ш  ";
    const std::string bodies[] = {
        longWord,
        signs,
        spaced,
        "i " + longWord,
        " " + longWord,
        "когда будет следующая домашка по указателям и шаблонам, и что в ней нужно сдать до дедлайна, подскажите "
        "пожалуйста, а то непонятно совсем ничего — ни про итераторы, ни про исключения",
        std::string(300, 'x'),
    };
    for (const std::string& body : bodies) post("Студент 2   " + body, false);
    const ChatLayout& shown = currentChatLayout();
    const ChatLayout whole = buildChatLayout(game.minute, [](const std::string& text, int size, bool bold) {
        return measureText(text, size, bold ? Bold : Regular);
    });
    ASSERT_EQ(shown.bubbles.size(), whole.bubbles.size());
    int wrapped = 0;
    for (size_t i = 0; i < whole.bubbles.size(); ++i) {
        EXPECT_EQ(shown.bubbles[i].lines, whole.bubbles[i].lines) << whole.bubbles[i].body;
        EXPECT_EQ(shown.bubbles[i].width, whole.bubbles[i].width) << whole.bubbles[i].body;
        wrapped += whole.bubbles[i].lines.size() > 1;
    }
    EXPECT_GE(wrapped, 6) << "the bodies are long enough to wrap";
}

TEST_F(ChatScreen, EnterGoesToTheFocusedButtonAndOtherwiseSends) {
    game.minute = game.specAt + 15;  // the "ДЗ" button is the first control now
    ui.chat.selectedPhrase = 2;
    const int lines = game.chatCount;
    ui.focus = 0;
    ASSERT_TRUE(frame(-50, -50, false, true));
    EXPECT_EQ(ui.pages.page, Page::HomeworkList);
    EXPECT_EQ(game.chatCount, lines) << "nothing was sent";
    EXPECT_EQ(ui.chat.selectedPhrase, 2);

    ui.pages.page = Page::Chat;
    ui.focus = -1;
    ASSERT_TRUE(frame(-50, -50, false, true));
    EXPECT_EQ(std::string(chatEntry(lines).text), "Вы   Ссылки на обе формы уже есть?");
    EXPECT_EQ(ui.chat.selectedPhrase, 0);

    // Under a confirmation the page is inert, Enter included.
    ui.chat.selectedPhrase = 5;
    ui.confirmMessage = "Точно-точно?";
    const int minute = game.minute;
    EXPECT_FALSE(frame(-50, -50, false, true));
    EXPECT_EQ(game.minute, minute);
}

TEST_F(ChatScreen, APhraseNoLongerOfferedIsClearedAndEnterSendsNothing) {
    ui.chat.selectedPhrase = 4;  // "Когда появятся домашние работы?" until the archive is out
    frame();
    EXPECT_EQ(ui.chat.selectedPhrase, 4);

    game.minute = game.archiveAt;
    const int lines = game.chatCount;
    frame(-50, -50, false, true);
    EXPECT_EQ(ui.chat.selectedPhrase, 0);
    EXPECT_EQ(game.chatCount, lines);
    EXPECT_EQ(game.minute, game.archiveAt);
}

TEST_F(ChatScreen, PhraseListOpensFromTheFieldAndClosesOnAPressBeside) {
    ASSERT_TRUE(frame(600, 640, true));  // the field
    EXPECT_TRUE(ui.chat.phraseListOpen);

    // Open list: Enter does not send, and the first offered phrase (the requirements question) is on top.
    const int m = 2;  // on 1 December: the requirements and the homework questions
    const int lines = game.chatCount;
    frame(-50, -50, false, true);
    EXPECT_EQ(game.chatCount, lines);
    ASSERT_TRUE(frame(300, float(600 - 47 * m + 20), true));
    EXPECT_EQ(ui.chat.selectedPhrase, 1);
    EXPECT_FALSE(ui.chat.phraseListOpen);
    EXPECT_EQ(ui.focus, -1);

    ASSERT_TRUE(frame(250, 640, true));  // "Фразы" toggles
    EXPECT_TRUE(ui.chat.phraseListOpen);
    EXPECT_FALSE(frame(800, 300, true));  // a press among the bubbles only dismisses
    EXPECT_FALSE(ui.chat.phraseListOpen);
    EXPECT_EQ(ui.chat.selectedPhrase, 1);
}

TEST_F(ChatScreen, OfflineThereIsNoSendAndNoRefresh) {
    ui.chat.selectedPhrase = 1;
    EXPECT_TRUE(frame(950, 640, true)) << "send";
    EXPECT_TRUE(frame(950, 135, true)) << "refresh";

    game.offlineUntil = game.minute + 60;
    ui.chat.selectedPhrase = 1;
    const int minute = game.minute;
    EXPECT_FALSE(frame(950, 640, true)) << "send";
    EXPECT_FALSE(frame(950, 135, true)) << "refresh";
    EXPECT_TRUE(frame(250, 640, true)) << "the phrase can still be chosen";
    EXPECT_EQ(game.minute, minute);
}

}  // namespace
