// Korvalis: what the player can say in the chat, and what comes back.
//
// The game has no free text: the player picks one of six phrases, thanks whoever answered, or refreshes.
// Each costs five minutes, during which the calendar keeps running, so a scheduled line can land between
// the question and its answer.
#include "messages/chat_actions.h"

#include <algorithm>
#include <string_view>

#include "messages/chat.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

// Ends with the three spaces that part a speaker from the text. `thanksTarget` cuts the phrase off
// at this length, so it must match the "%s   %s" that `chatAction` uses to post the player's line.
constexpr std::string_view kYou = N_("Вы   ");
constexpr std::string_view kThanks = N_("Спасибо за ответ!");

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A reply that has two wordings: one draw of the game's generator picks it.
void postPair(const char* first, const char* second) { post(random(2) == 0 ? first : second, false); }

// Walks the log from newest to oldest, noting the latest question and the latest explanation by
// sequence number. A question at 40 after an explanation at 35 is open; with neither in the ring,
// -1 > -1 is false. An explanation that has dropped out of the ring is older than any question
// still in it, so -1 serves for it too.
bool pointerQuestionOpen() {
    int asked = -1;
    int answered = -1;
    for (int seq = game.chatCount - 1; seq >= oldestChatSeq(); --seq) {
        const std::string_view text = chatEntry(seq).text;
        if (asked < 0 && text.find(N_("Не понимаю указатели")) != std::string_view::npos) asked = seq;
        // Matches the start of phrase 3 as `phraseLabel` words it, after the player's prefix; if
        // that label changes, this has to change with it, or the question stays open after being
        // answered.
        if (answered < 0 && startsWith(text, N_("Вы   Ссылка — имя объекта"))) answered = seq;
        if (asked >= 0 && answered >= 0) break;
    }
    return asked > answered;
}

// `notice` says what did not happen: "Нет связи до %s. Чат не обновлён."
void offlineNotice(const char* notice) {
    // The notice has no speaker, so `isCourseLine` rejects it and it never counts as unread.
    post(_(notice, dateText(game.offlineUntil)), false);
}

// The requirement question before the requirements are out: a streak of days, and at most one counted
// question per six hours.
void answerRequirementQuestion() {
    const int d = game.minute / 1440;
    // A second question on the same day leaves the streak alone, the next day adds one, and a gap
    // restarts it at 1. Asking on days 3, 4 and 5 after a gap gives 1, 2, 3 and the badge on day
    // 5.
    if (d != game.askStreakDay) {
        if (d == game.askStreakDay + 1) {
            game.askStreak += 1;
            if (game.askStreak >= 3) award(kBadgeDeadlock);
        } else {
            game.askStreak = 1;
        }
        game.askStreakDay = d;
    }
    // Only a counted question moves `lastReminderAt`. With one counted at minute 600, asking at
    // 900 gets a `kAgain` reply and asking at 960 counts again.
    if (game.minute - game.lastReminderAt >= 360) {
        static constexpr const char* kCounted[3] = {
            N_("Пока уточняю условия."), N_("Собираю для вас требования по проекту"), N_("Отправлю ТЗ, как только подготовлю.")};
        game.lastReminderAt = game.minute;
        // Reads `remindersAsked` before it is raised: the first three counted questions give three
        // consecutive badge numbers, and later ones repeat the third.
        award(kBadgeSmallReminder + std::min(game.remindersAsked, 2));
        game.remindersAsked += 1;
        post(Text::joined("%s   %s", {_("Преподаватель"), _(kCounted[random(3)])}), false);
    } else {
        static constexpr const char* kAgain[3] = {N_("Я видел вопрос. Напишу, когда появится информация."),
                                                  N_("Да, спасибо что напоминаете, я не забыл"),
                                                  N_("Собираю для вас требования по проекту")};
        post(Text::joined("%s   %s", {_("Преподаватель"), _(kAgain[random(3)])}), false);
    }
}

void refresh() {
    if (game.minute < game.offlineUntil) {
        offlineNotice(N_("Нет связи до %s. Чат не обновлён."));
        return;
    }
    // Nothing is counted or marked seen if the playthrough ended during the five minutes.
    if (!spendActionTime(5, 0, false)) return;
    countUp(game.chatChecks);
    // The streak can't exceed the total number of checks, so `chatChecks` has to be raised first.
    // The badge comes with a streak of 10.
    game.refreshStreak = std::min(game.refreshStreak + 1, game.chatChecks);
    if (game.refreshStreak > 9) award(kBadgeInfiniteLoop);
    markChatSeen();
}

}  // namespace

// Phrases 1 and 2 change places at `specAt`, so exactly one of them is available at any minute.
bool phraseAvailable(int phrase) {
    switch (phrase) {
        case 1: return game.minute < game.specAt;
        case 2: return game.minute >= game.specAt;
        case 3: return pointerQuestionOpen();
        case 4: return game.minute < game.archiveAt;
        case 5: return game.minute >= kWeightsAsked;
        case 6: return !thanksTarget().empty();
        default: return true;
    }
}

// The label is also the text `chatAction` posts. Phrase 2 changes its wording at `specAt + 15`,
// the minute the timeline announces the pinned homework form.
std::string phraseLabel(int phrase) {
    switch (phrase) {
        case 1: return N_("Когда будет ТЗ проекта?");
        case 2: return game.minute < game.specAt + 15 ? N_("Куда нужно сдавать работы?") : N_("Ссылки на обе формы уже есть?");
        case 3: return N_("Ссылка — имя объекта; указатель хранит адрес.");
        case 4: return N_("Когда появятся домашние работы?");
        case 5: return N_("Как считается итоговая оценка?");
        case 6: return std::string(kThanks);
        default: return "";
    }
}

// Thanks are possible only while the last two entries are the player's line and a reply to it: "Вы
// …" followed by "Студент 2   …" gives "Студент 2". A further line from anyone else closes the
// chance. The name is returned as a copy because the views point into the ring, whose slots are
// reused.
std::string thanksTarget() {
    if (game.chatCount < 2) return "";
    const std::string_view previous = chatEntry(game.chatCount - 2).text;
    const std::string_view latest = chatEntry(game.chatCount - 1).text;
    // A line that was itself thanks doesn't count, so the answer to thanks can't be thanked in
    // turn.
    if (!startsWith(previous, kYou) || previous.substr(kYou.size()) == kThanks) return "";
    const size_t gap = latest.find("   ");
    if (gap == std::string_view::npos) return "";
    const std::string_view speaker = latest.substr(0, gap);
    if (speaker == N_("Преподаватель") || speaker == N_("Семинарист") || startsWith(speaker, N_("Студент ")))
        return std::string(speaker);
    return "";
}

void chatAction(int phrase) {
    if (phrase == 0) {
        refresh();
        return;
    }
    if (phrase < 1 || phrase > 6) return;
    // Taken before the player's line is posted: after that, the newest entry would be the player's
    // own and the target would be lost.
    const std::string thanked = phrase == 6 ? thanksTarget() : std::string();
    if (phrase == 6 && thanked.empty()) return;
    if (game.minute < game.offlineUntil) {
        offlineNotice(N_("Нет связи до %s. Сообщение не отправлено."));
        return;
    }

    const int sentAt = game.minute;
    post(Text::joined("%s   %s", {_("Вы"), Text(phraseLabel(phrase))}), false);
    if (!spendActionTime(5, 0, false)) return;  // nobody answers once the playthrough is over

    // The replies look at the clock after the five minutes: a question sent just before a publication is
    // answered as if the news were already out.
    const int now = game.minute;
    switch (phrase) {
        case 1:
            if (now < game.specAt)
                answerRequirementQuestion();
            else
                postPair(N_("Преподаватель   Тема свободная. Главное, чтобы программа собиралась."),
                         N_("Преподаватель   Да, достаточно работающего приложения на C++."));
            break;
        case 2:
            // The badge goes by the minute of sending, while the replies below go by `now`. With
            // `specAt` at 1000, a question sent at 998 is answered at 1003 but earns nothing.
            if (game.specAt <= sentAt && sentAt < game.projectFormAt) award(kBadgeWhereToSubmit);
            if (now < game.specAt + 15)
                postPair(N_("Студент 2   Ссылок пока нет. Тоже слежу за чатом."),
                         N_("Преподаватель   Формы появятся в закреплённых сообщениях."));
            else if (now < game.projectFormAt)
                post(N_("Студент 2   Форма для ДЗ уже закреплена. Форму проекта ещё ждём."), false);
            else
                postPair(N_("Студент 2   Да, обе формы в закреплённых сообщениях."),
                         N_("Преподаватель   Сдавайте ДЗ и проект через две отдельные формы."));
            break;
        case 3:
            postPair(N_("Студент 3   Спасибо! Теперь понятнее, чем ссылка отличается от указателя."),
                     N_("Студент 2   Спасибо. Пойду проверю пример в коде."));
            break;
        case 4:
            // The phrase is offered only before `archiveAt`, so when picked from the offer it
            // reaches the other branch only if the archive came out during the five minutes.
            if (now < game.archiveAt)
                postPair(N_("Студент 2   Пока не выложили. Ждём вместе."), N_("Преподаватель   Архив скоро появится."));
            else
                post(N_("Студент 2   Да, в архиве пять персональных заданий."), false);
            break;
        case 5:
            if (now < kWeightsFinal)
                post(N_("Студент 3   Формулу обещали уточнить. Сейчас в чате есть только предварительная."), false);
            else
                postPair(N_("Преподаватель   ДЗ дают 40%, проект 30%, экзамен 30%."),
                         N_("Студент 2   Итоговая формула уже закреплена: 40%, 30%, 30%."));
            break;
        case 6:
            post(Text::joined("%s   %s", {Text(thanked), _(thanked == N_("Преподаватель") ? N_("Пожалуйста, удачи с работой.")
                                                                                    : N_("Пожалуйста!"))}),
                 false);
            break;
    }
    // Comes after the replies, so the question, its answer and anything the timeline posted in
    // between all count as read.
    markChatSeen();
}

}  // namespace korvalis
