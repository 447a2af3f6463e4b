// Korvalis tests: the player's phrases, thanks and refreshes, and what the course answers.
#include "messages/chat_actions.h"

#include <set>

#include "pages/chat_page.h"
#include "pages/interface.h"
#include "sim/clock.h"
#include "sim/endings.h"
#include "sim_fixture.h"

using namespace korvalis;

using ChatActions = FreshGame;

namespace {
// Compares text, not pointers, because `line` is a std::string. Several answers have more than one
// wording, so the tests accept whichever of the listed variants came; the match must be exact,
// speaker and spacing included.
bool oneOf(const std::string& line, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (line == o) return true;
    return false;
}
}  // namespace

// Walks one exchange from the start of a game, 43680 (1 Dec 08:00). Sending the question takes
// five minutes and so does the thanks, hence 43685 and 43690. The answer is what makes phrase 6
// available, and the reply to the thanks closes it again.
TEST_F(ChatActions, AskThenThankTheTeacher) {
    EXPECT_FALSE(phraseAvailable(6)) << "nothing to thank before asking";
    EXPECT_EQ(thanksTarget(), "");

    // The count before sending marks the place from which linesSince reads, so the check sees just
    // the player's line and its answer.
    const int before = game.chatCount;
    chatAction(1);
    const std::vector<std::string> lines = linesSince(before);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Вы   Когда будет ТЗ проекта?");
    EXPECT_TRUE(startsWith(lines[1], "Преподаватель   ")) << lines[1];
    EXPECT_EQ(game.minute, 43685);
    // The player is looking at the chat while sending, so the answer must count as read and leave
    // no notification behind.
    EXPECT_EQ(game.chatSeen, game.chatCount);
    EXPECT_FALSE(game.notifyFlag);

    EXPECT_TRUE(phraseAvailable(6));
    EXPECT_EQ(thanksTarget(), "Преподаватель");
    chatAction(6);
    EXPECT_EQ(newestLine(), "Преподаватель   Пожалуйста, удачи с работой.");
    EXPECT_EQ(game.minute, 43690);
    EXPECT_FALSE(phraseAvailable(6)) << "thanked once";

    const int count = game.chatCount;
    chatAction(6);
    EXPECT_EQ(game.chatCount, count);
    EXPECT_EQ(game.minute, 43690) << "thanks without an answer costs nothing";
}

// Who answers phrase 4 depends on the seed, so sixteen games are played and the speakers gathered.
// The set at the end must hold exactly the two expected names: a seed range in which just one of
// them ever answers fails as surely as a third speaker.
TEST(ChatThanks, TheReplyComesFromWhoeverAnswered) {
    std::set<std::string> speakers;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        // This test stands outside the FreshGame fixture, so each round clears the hooks and
        // starts its own game.
        uiHooks() = UiHooks{};
        newGame(seed, false);
        // newestLine() is taken for the answer below, so no random event may add a line of its
        // own.
        game.randomEvents = false;
        chatAction(4);  // answered by Student 2 or the teacher
        const std::string answer = newestLine();
        // Three spaces separate the speaker from the text. Searching for a single one would cut
        // "Студент 2" down to "Студент".
        const std::string speaker = answer.substr(0, answer.find("   "));
        speakers.insert(speaker);
        ASSERT_EQ(thanksTarget(), speaker) << answer;
        chatAction(6);
        EXPECT_EQ(newestLine(), speaker + (speaker == "Преподаватель" ? "   Пожалуйста, удачи с работой."
                                                                      : "   Пожалуйста!"));
    }
    EXPECT_EQ(speakers, (std::set<std::string>{"Студент 2", "Преподаватель"}));
}

// The target depends on the two newest lines: the older must be the player's question and the
// newer an answer from the teacher, the seminar leader or a numbered student. The refused cases
// each break one condition: a thanks in place of a question, somebody else's question, a line from
// the bank, a name without text, a typing notice, and "Студентка", which merely begins like
// "Студент".
TEST_F(ChatActions, WhoCanBeThanked) {
    struct Case {
        const char* previous;
        const char* latest;
        const char* target;
    };
    const Case cases[] = {
        {"Вы   Когда будет ТЗ проекта?", "Преподаватель   Пока уточняю условия.", "Преподаватель"},
        {"Вы   Куда нужно сдавать работы?", "Семинарист   В форме.", "Семинарист"},
        {"Вы   Когда появятся домашние работы?", "Студент 3   Скоро.", "Студент 3"},
        {"Вы   Спасибо за ответ!", "Преподаватель   Пожалуйста.", ""},
        {"Студент 1   Кто знает?", "Преподаватель   Я.", ""},
        {"Вы   Когда будет ТЗ проекта?", "Банк   Средств не хватает.", ""},
        {"Вы   Когда будет ТЗ проекта?", "Преподаватель", ""},
        {"Вы   Когда будет ТЗ проекта?", "Преподаватель печатает…   •   ...", ""},
        {"Вы   Когда будет ТЗ проекта?", "Студентка   Да.", ""},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        post(c.previous, false);
        post(c.latest, false);
        EXPECT_EQ(thanksTarget(), c.target) << c.previous << " / " << c.latest;
        // Phrase 6 and thanksTarget must agree: the phrase is offered exactly when there is
        // somebody to thank.
        EXPECT_EQ(phraseAvailable(6), std::string(c.target) != "") << c.latest;
    }
    // A new game starts with one line in the chat, so there is no second newest line to look at,
    // and the lookup has to cope with that.
    newGame(41, false);
    EXPECT_EQ(thanksTarget(), "") << "a single line";
}

// Sent five minutes before the archive is due, so the clock reaches archiveAt while the answer is
// on its way. The teacher's announcement is posted first, and the answer is chosen from the state
// after the wait: it already says that the archive is there.
TEST_F(ChatActions, ALineThatArrivesMeanwhileLandsBeforeTheReply) {
    game.minute = game.archiveAt - 5;
    const int before = game.chatCount;
    chatAction(4);
    EXPECT_EQ(linesSince(before), (std::vector<std::string>{
                                      "Вы   Когда появятся домашние работы?",
                                      "Преподаватель   Выложил архив с пятью домашними работами.",
                                      "Студент 2   Да, в архиве пять персональных заданий.",
                                  }));
    EXPECT_FALSE(phraseAvailable(6)) << "the second newest line is no longer the player's";
    EXPECT_FALSE(phraseAvailable(4));
}

// Probes both sides of each limit. Phrases 1 and 4 end at the very minute the requirements or the
// archive appear, phrase 2 begins at that minute, and phrase 5 begins at 62640, which is 43 * 1440
// + 720, or 14 Dec 12:00.
TEST_F(ChatActions, WhenEachPhraseIsOffered) {
    struct Case {
        int minute;
        int phrase;
        bool offered;
    };
    // Both times are read from the game in play, so the limits are tested relative to them and not
    // at fixed minutes.
    const int a = game.archiveAt, s = game.specAt;
    const Case cases[] = {
        {s - 5, 1, true}, {s, 1, false},         {s - 5, 2, false}, {s, 2, true},
        {a - 5, 4, true}, {a, 4, false},         {62635, 5, false}, {62640, 5, true},
        {43680, 3, false}, {43680, 0, true},     {43680, 9, true},
    };
    for (const Case& c : cases) {
        game.minute = c.minute;
        EXPECT_EQ(phraseAvailable(c.phrase), c.offered) << "phrase " << c.phrase << " at " << formatDate(c.minute);
    }

    // The wording of phrase 2 changes 15 minutes after the requirements, the moment at which the
    // homework form is out.
    const std::pair<int, const char*> labels[] = {
        {s, "Куда нужно сдавать работы?"},
        {s + 10, "Куда нужно сдавать работы?"},
        {s + 15, "Ссылки на обе формы уже есть?"},
    };
    for (const auto& [minute, label] : labels) {
        game.minute = minute;
        EXPECT_EQ(phraseLabel(2), label) << formatDate(minute);
    }
    EXPECT_EQ(phraseLabel(3), "Ссылка — имя объекта; указатель хранит адрес.");
    EXPECT_EQ(phraseLabel(0), "");
}

// Phrase 3 is tied to an open question, not to a date: the question in the chat opens it,
// answering closes it, and the same question posted again opens it once more.
TEST_F(ChatActions, ThePointerAnswerFollowsEachQuestion) {
    EXPECT_FALSE(phraseAvailable(3));
    post("Студент 3   Не понимаю указатели. Кто может объяснить?", false);
    EXPECT_TRUE(phraseAvailable(3));
    chatAction(3);
    EXPECT_FALSE(phraseAvailable(3));
    EXPECT_TRUE(oneOf(newestLine(), {"Студент 3   Спасибо! Теперь понятнее, чем ссылка отличается от указателя.",
                                     "Студент 2   Спасибо. Пойду проверю пример в коде."}))
        << newestLine();
    post("Студент 3   Не понимаю указатели. Кто может объяснить?", false);
    EXPECT_TRUE(phraseAvailable(3)) << "asked again";
}

// An answer counts when at least 360 minutes have passed since the last counted one. With the
// first at morning + 5, sending at morning + 355 is five minutes short, while morning + 360 just
// makes it and starts the next six hours, so morning + 720 counts too.
TEST_F(ChatActions, CountedRequirementQuestions) {
    static const std::initializer_list<const char*> kCounted = {"Преподаватель   Пока уточняю условия.",
                                                                "Преподаватель   Собираю для вас требования по проекту",
                                                                "Преподаватель   Отправлю ТЗ, как только подготовлю."};
    // One wording is in both lists, so the text alone cannot tell a counted answer from a repeated
    // one; the counter checked in the loop does.
    static const std::initializer_list<const char*> kAgain = {
        "Преподаватель   Я видел вопрос. Напишу, когда появится информация.",
        "Преподаватель   Да, спасибо что напоминаете, я не забыл",
        "Преподаватель   Собираю для вас требования по проекту"};
    struct Case {
        int sendAt;      // the answer comes five minutes later
        bool counted;
        int badge;       // newly marked, -1 none
    };
    const int morning = 44640 + 480;  // 2 Dec 08:00
    const Case cases[] = {
        {morning, true, 26},
        {morning + 355, false, -1},   // answered 5 h 55 after the first counted answer
        {morning + 360, true, 27},    // answered 6 h after it
        {morning + 365, false, -1},
        {morning + 720, true, 28},
        {morning + 1440, true, -1},   // every later one is 28 again, already marked
    };
    int remindersAsked = 0;
    for (const Case& c : cases) {
        const uint64_t before = game.badges;
        game.minute = c.sendAt;
        chatAction(1);
        remindersAsked += c.counted;
        EXPECT_EQ(game.remindersAsked, remindersAsked) << formatDate(c.sendAt);
        EXPECT_TRUE(oneOf(newestLine(), c.counted ? kCounted : kAgain)) << newestLine();
        const uint64_t added = game.badges & ~before;
        // Bit 9 belongs to asking on consecutive days, which has its own test, so it is masked
        // out. The -1 is handled before the shift, since shifting by a negative count is
        // undefined.
        EXPECT_EQ(added & ~(uint64_t{1} << 9), c.badge < 0 ? 0 : uint64_t{1} << c.badge) << formatDate(c.sendAt);
        EXPECT_EQ(hasBadge(28), game.remindersAsked >= 3);
        if (c.counted) {
            // The time kept is that of the answer, not of the question, and the next six hours run
            // from it.
            EXPECT_EQ(game.lastReminderAt, c.sendAt + 5);
        }
    }
}

TEST_F(ChatActions, AskingOnThreeDaysInARow) {
    // Days are counted from zero and last 1440 minutes: day 31 at 480 is 2 Dec 08:00. The clock is
    // set directly, so nothing that lies between two questions is played through.
    auto askOn = [](int d) {
        game.minute = d * 1440 + 480;
        chatAction(1);
    };
    askOn(31);
    askOn(31);
    EXPECT_EQ(game.askStreak, 1) << "a second question on the same day changes nothing";
    askOn(32);
    EXPECT_FALSE(hasBadge(9));
    askOn(33);
    EXPECT_EQ(game.askStreak, 3);
    EXPECT_TRUE(hasBadge(9));
    // The questions on days 31, 32 and 33 are also three counted ones, so the badge for those
    // arrives together with the streak's.
    EXPECT_TRUE(hasBadge(28));

    // A skipped day starts over; midnight already clears a broken streak.
    newGame(41, false);
    game.randomEvents = false;
    askOn(31);
    // Setting the clock to 23:55 does not run the change of day; the ten minutes of spendTime
    // cross midnight and do.
    game.minute = 32 * 1440 + 1435;
    spendTime(10, 0, false);  // into day 33: day 31 is not yesterday any more
    EXPECT_EQ(game.askStreak, 0);
    askOn(33);
    askOn(34);
    // Days 33 and 34 make two: the question on day 31 adds nothing after the gap.
    EXPECT_EQ(game.askStreak, 2);
    EXPECT_FALSE(hasBadge(9));
}

// The answer falls on specAt itself, when the requirements are out. The reply is then about their
// content, and the question counts neither as a reminder nor towards the streak.
TEST_F(ChatActions, TheRequirementQuestionJustBeforeThePublication) {
    game.minute = game.specAt - 5;
    chatAction(1);
    EXPECT_TRUE(oneOf(newestLine(), {"Преподаватель   Тема свободная. Главное, чтобы программа собиралась.",
                                     "Преподаватель   Да, достаточно работающего приложения на C++."}))
        << newestLine();
    EXPECT_EQ(game.remindersAsked, 0);
    EXPECT_EQ(game.askStreak, 0);
    EXPECT_FALSE(hasBadge(26));
}

// The reply follows the minute of the answer, the badge the minute of sending. At offset 25 the
// answer comes at 30, with both forms out, yet the badge is given because one was still awaited
// when the question went; at offset 30 the same replies come without it. At -5 chatAction sends a
// phrase that phraseAvailable does not offer yet.
TEST_F(ChatActions, TheFormsQuestion) {
    struct Case {
        const char* name;
        int offset;  // from specAt, when sent
        bool badge;
        std::initializer_list<const char*> replies;
    };
    const Case cases[] = {
        {"before the requirements", -5, false,
         {"Студент 2   Ссылок пока нет. Тоже слежу за чатом.", "Преподаватель   Формы появятся в закреплённых сообщениях."}},
        {"at the requirements", 0, true,
         {"Студент 2   Ссылок пока нет. Тоже слежу за чатом.", "Преподаватель   Формы появятся в закреплённых сообщениях."}},
        {"the homework form arrives meanwhile", 10, true,
         {"Студент 2   Форма для ДЗ уже закреплена. Форму проекта ещё ждём."}},
        {"the project form arrives meanwhile", 25, true,
         {"Студент 2   Да, обе формы в закреплённых сообщениях.",
          "Преподаватель   Сдавайте ДЗ и проект через две отдельные формы."}},
        {"both forms out", 30, false,
         {"Студент 2   Да, обе формы в закреплённых сообщениях.",
          "Преподаватель   Сдавайте ДЗ и проект через две отдельные формы."}},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.randomEvents = false;
        game.minute = game.specAt + c.offset;
        chatAction(2);
        EXPECT_TRUE(oneOf(newestLine(), c.replies)) << c.name << ": " << newestLine();
        EXPECT_EQ(hasBadge(32), c.badge) << c.name;
    }
}

TEST_F(ChatActions, TheGradeQuestion) {
    // Answered at 11:55, five minutes before the final formula, so the reply can speak of the
    // provisional one only.
    game.minute = kWeightsFinal - 10;
    chatAction(5);
    EXPECT_EQ(newestLine(), "Студент 3   Формулу обещали уточнить. Сейчас в чате есть только предварительная.");

    // Sent at 11:55 on the 15th: the teacher's line lands first, then the final formula.
    game.minute = kWeightsFinal - 5;
    const int before = game.chatCount;
    chatAction(5);
    const std::vector<std::string> lines = linesSince(before);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Преподаватель   Уточнил. ДЗ 40%, проект 30%, экзамен 30%.");
    EXPECT_TRUE(oneOf(lines[2], {"Преподаватель   ДЗ дают 40%, проект 30%, экзамен 30%.",
                                 "Студент 2   Итоговая формула уже закреплена: 40%, 30%, 30%."}))
        << lines[2];
}

// A message and a refresh each leave a notice in place of their effect, so the count of 3 is the
// opening line and two notices. The refused refresh is not added to chatChecks either.
TEST_F(ChatActions, OfflineNothingIsSentAndNoTimePasses) {
    game.offlineUntil = game.minute + 60;
    chatAction(1);
    EXPECT_EQ(newestLine(), "Нет связи до 01 дек  09:00. Сообщение не отправлено.");
    chatAction(0);
    EXPECT_EQ(newestLine(), "Нет связи до 01 дек  09:00. Чат не обновлён.");
    EXPECT_EQ(game.minute, 43680);
    EXPECT_EQ(game.chatCount, 3);
    EXPECT_EQ(game.chatChecks, 0);
    chatAction(6);
    EXPECT_EQ(game.chatCount, 3) << "nothing to thank: not even the notice";

    game.minute = game.offlineUntil;
    chatAction(0);
    EXPECT_EQ(game.minute, 43745) << "online again at the minute it returns";
}

// Each refresh takes five minutes, so nine make 45. The badge looks at refreshStreak, the unbroken
// run, while chatChecks counts the refreshes of the game.
TEST_F(ChatActions, RefreshingTheChat) {
    for (int i = 1; i <= 9; ++i) chatAction(0);
    EXPECT_FALSE(hasBadge(5));
    EXPECT_EQ(game.minute, 43680 + 45);
    EXPECT_EQ(game.chatSeen, game.chatCount);
    chatAction(0);
    EXPECT_TRUE(hasBadge(5)) << "the tenth refresh in a row";
    EXPECT_EQ(game.chatChecks, 10);
    EXPECT_EQ(game.refreshStreak, 10);

    // The frame loop breaks the streak after any other timed action.
    newGame(41, false);
    for (int i = 0; i < 9; ++i) chatAction(0);
    // chatAction is called directly here, without the frame loop, so the test breaks the streak by
    // hand. The next refresh is the tenth of the game but the first of its run, and earns nothing.
    game.refreshStreak = 0;
    chatAction(0);
    EXPECT_FALSE(hasBadge(5));
}

// sendSelected is tried four times and refused three times: with nothing selected, with a phrase
// not offered, and offline. A refusal must cost no time and keep the selection, so the player can
// send it later.
TEST_F(ChatActions, SendSelected) {
    int focusCleared = 0;
    uiHooks().clearFocus = [&] { ++focusCleared; };

    ui.chat = ChatView{};
    sendSelected();
    EXPECT_EQ(game.minute, 43680) << "nothing selected";

    ui.chat.selectedPhrase = 2;  // not offered before the requirements
    sendSelected();
    EXPECT_EQ(game.minute, 43680);
    EXPECT_EQ(ui.chat.selectedPhrase, 2);

    ui.chat.selectedPhrase = 4;
    // chatAction would post a notice when offline, as the test above shows; sendSelected has to
    // stop before reaching it.
    game.offlineUntil = 43740;
    const int count = game.chatCount;
    sendSelected();
    EXPECT_EQ(game.chatCount, count) << "offline: not even the notice";
    EXPECT_EQ(ui.chat.selectedPhrase, 4) << "the phrase stays selected";

    game.offlineUntil = 0;
    // Set away from their defaults so that the reset after a successful send can be seen.
    ui.chat.chatScroll = 7;
    ui.chat.phraseListOpen = true;
    sendSelected();
    EXPECT_EQ(game.minute, 43685);
    EXPECT_EQ(linesSince(count).front(), "Вы   Когда появятся домашние работы?");
    EXPECT_EQ(ui.chat.selectedPhrase, 0);
    EXPECT_EQ(ui.chat.chatScroll, 0);
    EXPECT_FALSE(ui.chat.phraseListOpen);
    EXPECT_EQ(game.chatSeen, game.chatCount);
    // One call in all, so the three refused attempts left the focus alone.
    EXPECT_EQ(focusCleared, 1);
    // `ui` is shared by the whole test program, so the view is put back for whatever runs next.
    ui.chat = ChatView{};
}
