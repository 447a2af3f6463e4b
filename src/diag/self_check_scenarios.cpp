// Korvalis self-check: the numbered scenarios, from starving to the way back through the pages.
//
// Each group starts a new December from a fixed calendar seed and then sets the few fields its situation
// needs; what follows are the same rule calls and row clicks the player's actions make. The groups run in
// a fixed order because several continue the game the previous one left behind.
#include <string>

#include "course/exam.h"
#include "course/homework.h"
#include "diag/self_check.h"
#include "messages/chat.h"
#include "messages/chat_actions.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/calendar.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/text.h"
#include "ui/room.h"

namespace korvalis {

namespace {

// Each situation gets its own freshGame, because the one before it has run into an ending or a
// faint. Refused actions are recognised by the clock: game.minute must still equal start.
void hungerAndEndings() {
    freshGame(41);
    int start = game.minute;
    game.full = 0;
    // The mood is almost gone too, yet the check further down still expects the hunger ending.
    game.mood = 2;
    writeCode(0, 60);
    check(game.minute == start && game.works[0].progress == 0, "cannot code while starving");

    study(0, 0);
    check(game.minute == start && game.knowledge[0] == 0, "cannot study while starving");

    // The refused actions took no time, so these 120 minutes alone bring the starving game to its
    // ending.
    spendTime(120, 0, false);
    check(game.ending == kHungerEnding && titleIs(N_("Скорая помощь")), "starvation ending");

    openPage(Page::Results);
    clickRow(N_("Главное меню"));
    check(ui.pages.page == Page::Menu && !ui.app.playthroughActive, "return to menu after ending");

    freshGame(41);
    start = game.minute;
    game.energy = 0;
    game.mood = 80;
    writeCode(0, 60);
    faintCheck();
    // Both figures cover writeCode and faintCheck together: 125 minutes in all, and 25 points of
    // mood, from 80 to 55.
    check(game.minute - start == 125 && game.energy > 0 && game.mood == 55 && game.ending == kNoEnding,
          "work while exhausted causes faint and mental cost");

    freshGame(42);
    // Setting the field ends nothing by itself; the ending is looked for after a five-minute step
    // of time.
    game.mood = 0;
    spendTime(5, 0, false);
    check(game.ending == kSanityEnding && titleIs(N_("Игра окончена")), "mental health ending");
}

void chatLines() {
    freshGame(41);
    const int before = game.chatCount;
    // One post carries two speakers joined by a bullet. It has to arrive as two chat lines with
    // the bullet and its padding gone.
    post(N_("Студент 2   Можно запись?   •   Преподаватель   Сегодня."), false);
    const std::vector<std::string> lines = linesSince(before);
    check(lines.size() == 2 && lines[0] == N_("Студент 2   Можно запись?") && lines[1] == N_("Преподаватель   Сегодня."),
          "separate course speakers");

    check(isCourseLine(N_("Преподаватель   ТЗ отправлено")) && isCourseLine(N_("Студент 2   А куда сдавать?")) &&
              isCourseLine(N_("Вы   Спасибо!")) && !isCourseLine(N_("Банк   Стипендия")) &&
              !isCourseLine(N_("Календарь   Важная дата")) && !isCourseLine(N_("Сборка   Ошибка")),
          "course chat excludes notifications");
}

// A negative step moves down the list and a positive one up. From 9 every step down stays at 9,
// from 0 every step up stays at 0, and a list of 3 rows, which fits whole, pulls a stale scroll of
// 9 back to 0.
void scrollBounds() {
    // A list of 17 rows shows 8 at a time, so its largest scroll is 9.
    for (int n = 0; n < 30; ++n)
        check(clampScroll(9, -n, 17) == 9 && clampScroll(0, n, 17) == 0 && clampScroll(9, 0, 3) == 0,
              "scroll bounds " + std::to_string(n));
}

// The selection has to be set first: sendSelected takes no argument and is run through act, like a
// click.
void sendPhrase(int phrase) {
    ui.chat.selectedPhrase = phrase;
    act(sendSelected);
}

void chatConversation() {
    freshGame(41);
    check(unreadCount() == 1 && classToday(), "opening room shows unread chat and today class");

    openPage(Page::Chat);
    check(unreadCount() == 0, "opening chat clears unread indicator");

    // 43925 is 30 * 1440 + 725, so 12:05 on day 30 counted from zero. The 43680 set next is 08:00
    // of the same day, which puts the clock back before the class.
    game.minute = 43925;
    check(!classToday(), "class indicator expires after start");

    game.minute = 43680;
    check(!phraseAvailable(6), "cannot thank without a reply");

    int before = game.chatCount;
    // The question costs five minutes, 43680 to 43685, and its answer arrives within the same
    // call.
    sendPhrase(1);
    std::vector<std::string> lines = linesSince(before);
    check(lines.size() >= 2 && lines[0] == N_("Вы   Когда будет ТЗ проекта?") &&
              startsWith(lines[1], N_("Преподаватель   ")) && game.minute == 43685,
          "chat response");

    check(phraseAvailable(6) && thanksTarget() == N_("Преподаватель"), "thank follows teacher reply");

    sendPhrase(6);
    check(!phraseAvailable(6) && startsWith(newestLine(), N_("Преподаватель   Пожалуйста")),
          "thank once with matching speaker");

    before = game.chatCount;
    sendPhrase(0);
    // Phrase 0 stands for nothing selected. It adds no line, and the clock reads ten minutes past
    // the 43680 set above.
    check(game.minute == 43690 && game.chatCount == before, "empty selection");

    // Phrase 3 depends on the conversation: this question makes it available, and sending the
    // answer uses it up until somebody asks again.
    post(N_("Студент 3   Не понимаю указатели. Кто может объяснить?"), false);
    check(phraseAvailable(3), "pointer answer appears after question");

    sendPhrase(3);
    check(!phraseAvailable(3), "pointer answer cannot be repeated without question");

    // Dividing by 1440 turns the publication minute into its day. The clock stops five minutes
    // short of the reminder two days earlier, so the next step lands exactly on it.
    game.minute = reminderTime(game.archiveAt / 1440 - 2) - 5;
    spendTime(5, 0, false);
    // Only the newest two lines are taken, so anything else the jump of the clock brings in does
    // not disturb the check.
    lines = linesSince(game.chatCount - 2);
    check(lines.size() == 2 && lines[0] == N_("Студент 1   Подскажите, сколько домашних заданий будет?") &&
              lines[1] == N_("Преподаватель   Пять домашних заданий."),
          "teacher immediately tells student 1 how many assignments");

    before = game.chatCount;
    spendTime(5, 0, false);
    check(game.chatCount == before, "daily homework reminder only appears once");

    post(N_("Открылась новая серия."), false);
    check(chatPreview() == N_("Преподаватель   Пять домашних заданий."), "room chat preview ignores unrelated events");

    // Here the clock is set without spendTime, since availability alone is tested. The phrase must
    // already be gone at the very minute of publication, not one later.
    game.minute = game.archiveAt;
    check(!phraseAvailable(4), "homework question hidden after publication");

    game.minute = game.specAt;
    check(!phraseAvailable(1), "project requirements question hidden after publication");

    // Five more minutes make it exactly one hour after publication, when the message is expected.
    game.minute = game.archiveAt + 55;
    before = game.chatCount;
    spendTime(5, 0, false);
    lines = linesSince(before);
    check(lines.size() == 2 && startsWith(lines[1], N_("Преподаватель   ")), "personal code message has a course speaker");

    freshGame(41);
    // The step below ends at specAt + 15, by which time the form notice must have come.
    game.minute = game.specAt + 10;
    before = game.chatCount;
    spendTime(5, 0, false);
    lines = linesSince(before);
    check(lines.size() == 2 && lines[0] == N_("Студент 1   А куда сдавать?") &&
              startsWith(lines[1], N_("Преподаватель   Форма ДЗ")),
          "form notice has separate student and teacher messages");

    freshGame(41);
    const int start = game.minute;
    game.offlineUntil = game.minute + 60;
    chatAction(1);
    chatAction(0);
    // The 3 is the number of lines a fresh game opens with, so neither action may add one or move
    // the clock.
    check(game.minute == start && game.chatCount == 3, "offline chat cannot send or refresh");
}

void submittingAndWeeklyWork() {
    freshGame(41);
    // This is past the form notice, which the chat scenario expects by specAt + 15. Rows are
    // numbered two above the index, so works[0] is HW02.
    game.minute = game.specAt + 20;
    game.full = 0;
    game.works[0].stage = ZipReady;
    openPage(Page::HomeworkList);
    clickRowStarting("HW02");
    clickRow(N_("Отправить все готовые ДЗ"));
    check(game.works[0].submittedAt >= 0, "completed homework can be submitted while hungry");

    freshGame(41);
    // A week is 7 * 1440 = 10080 minutes, so the five-minute step reaches the end of the first
    // one. Missing its work costs 8 points, 70 to 62.
    game.minute = 10075;
    game.mood = 70;
    int before = game.chatCount;
    spendTime(5, 0, false);
    bool named = false;
    for (const std::string& line : linesSince(before)) named = named || line.find(N_("Матанализ")) != std::string::npos;
    check(game.mood == 62 && named, "missed weekly work names subject and costs mental health");

    freshGame(41);
    game.minute = 10075;
    game.mood = 70;
    // Weeks count from zero: this marks the first week's work as done, and the same step then
    // costs nothing.
    game.weeklyWeek = 0;
    spendTime(5, 0, false);
    check(game.mood == 70, "completed weekly work avoids penalty");

    freshGame(41);
    // A lambda rather than a stored value, because the subject has to be looked up again after the
    // clock moves to another week.
    auto subject = [] { return std::string(kSubjectNames[weeklySubject()]); };
    check(weeklyWorkDue() && subject() == N_("История"), "weekly alert starts with history");

    doWeeklyWork();
    check(!weeklyWorkDue() && game.weeklyDone == 1, "weekly alert clears after work");

    // 42 * 1440 + 480, which is 08:00 on day 42 counted from zero.
    game.minute = 60960;
    check(weeklyWorkDue() && subject() == N_("Матанализ"), "weekly alert returns for next subject");

    const int end = weekEnd();
    // The work takes 120 minutes. With 115 left it must be refused without spending time or
    // counting; with 120 left it ends on the deadline itself and still counts.
    game.minute = end - 115;
    doWeeklyWork();
    check(game.minute == end - 115 && game.weeklyDone == 1, "cannot start weekly work too late");

    game.minute = end - 120;
    doWeeklyWork();
    check(game.minute == end && game.weeklyDone == 2, "weekly work can finish exactly at deadline");

    // Parts that are zero are left out: 1440 shows only the day, while 1502 is 1440 + 60 + 2 and
    // shows all three.
    check(formatDuration(1440) == N_("1 д") && formatDuration(1502) == N_("1 д 1 ч 2 мин") && formatDuration(45) == N_("45 мин"),
          "duration formatting");
}

// Opens the room's object `objectId` and chooses its item `itemId`, as the object menu does.
void chooseInRoom(std::string_view objectId, std::string_view itemId) {
    const int index = roomObjectIndex(objectId);
    // An unknown object, like an unknown item below, does nothing here; it shows up as a failed
    // page check in the caller.
    if (index < 0) return;
    const RoomObject& object = roomObjects()[index];
    act([index, &object] { openRoomObject(index, float(object.mx), float(object.my)); });
    for (const RoomMenuItem& item : object.items) {
        if (item.id != itemId) continue;
        // The menu is closed and the focus dropped before the action runs, and an item without an
        // action merely closes the menu.
        act([action = item.action] {
            ui.pages.roomSelection = -1;
            ui.focus = -1;
            if (action) action();
        });
        return;
    }
}

void wayBack() {
    freshGame(41);
    game.minute = game.specAt + 20;  // the chat's header offers the homework form
    for (int event : {4, 9, 10}) performRandomEvent(event);  // a few notices, so the journal scrolls

    // Room, the poster's "Журнал", one row down, "Чат C++", and from the chat's header to the homework list.
    chooseInRoom("posters", "journal");
    // One row down gives 1 only if the journal is longer than its view; the check after the way
    // back insists on that 1, so a short journal cannot pass unnoticed.
    ui.scroll = clampScroll(0, -1, static_cast<int>(currentRows().size()));
    const int journalScroll = ui.scroll;
    clickRow(N_("Чат C++"));
    act([] { navigate(Page::HomeworkList); });

    act(goBack);
    check(ui.pages.page == Page::Chat, "back to chat");
    act(goBack);
    check(ui.pages.page == Page::Journal && journalScroll == 1 && ui.scroll == journalScroll, "return to computer");
    act(goBack);
    // Kept in a variable because the next goBack closes the reopened menu. The first step back
    // from the journal restores the menu it was opened from, the second dismisses it.
    const bool menuReopened = ui.pages.page == Page::Room && ui.pages.roomSelection == 4;
    act(goBack);
    check(menuReopened && ui.pages.page == Page::Room && ui.pages.roomSelection == -1, "dismiss menu");

    // The computer's "Домашки", an assignment with a failed build, its quick debugging and back.
    game.works[2].stage = Build;
    game.works[2].brokenBuild = true;
    chooseInRoom("computer", computerItemId(Page::HomeworkList));
    clickRowStarting("HW04");
    clickRow(N_("Быстрая отладка"));
    // Noted now, since answering and continuing leave the practice page before the check runs.
    const bool practising = ui.pages.page == Page::Practice;
    // The question is known only once the practice page is open, so it is read after the click
    // that opens it.
    const Question& question = questions[ui.exam.practiceQuestion];
    clickRow(question.options[question.correct]);
    clickRow(N_("Дальше"));
    check(practising && ui.pages.page == Page::Work && ui.pages.taskIndex == 2 && !game.works[2].brokenBuild,
          "quiz return");
    // One step leads from the assignment to the list: the finished quiz must not remain as a stop
    // on the way back.
    act(goBack);
    check(ui.pages.page == Page::HomeworkList, "task list return");
}

}  // namespace

// A group added at the end finds the interface where wayBack leaves it, on the homework list.
void runRuleScenarios() {
    hungerAndEndings();
    chatLines();
    scrollBounds();
    chatConversation();
    submittingAndWeeklyWork();
    wayBack();
}

}  // namespace korvalis
