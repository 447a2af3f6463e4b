// Korvalis: the one message log and the course's scripted timeline.
//
// Every line the player is told goes through `post` into one ring of 120 entries inside GameState. Course
// lines (a participant, three spaces, the text) appear in the chat screen; every other line is a notice that
// only ever shows as the action's notification. The course's story hangs on four seeded moments (archive,
// requests, requirements, project form) and one seeded moment per day for the students' questions.
#include "messages/chat.h"

#include <algorithm>
#include <cstring>

#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/text.h"

namespace korvalis {

namespace {

constexpr std::string_view kSeparator = "   •   ";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool beginsWithSpeaker(std::string_view text) {
    return startsWith(text, N_("Преподаватель   ")) || startsWith(text, N_("Семинарист   ")) || startsWith(text, N_("Студент "));
}

// The value of the line posted last, beside its Russian as the log holds it: a save restored since, or a
// new game, leaves `game.lastPosted` with another text, and the value then no longer counts.
struct PostedValue {
    Text text;
    std::string stored;
};
PostedValue& lastPostedValue() {
    static PostedValue posted;
    return posted;
}

void store(std::string_view text, bool notify) {
    LogEntry& entry = game.chat[game.chatCount % kChatRing];
    entry.minute = game.minute;
    copyLogText(entry.text, text);
    countUp(game.chatCount);
    std::memcpy(game.lastPosted, entry.text, sizeof game.lastPosted);
    game.notifyFlag = game.notifyFlag || notify;
}

// The students' question of the day and its answers; at most one exchange a day, in the step that reaches
// the day's moment.
void dailyExchange(int previousMinute) {
    const int now = game.minute;
    const int today = now / 1440;
    const int moment = today == game.requestsFrom / 1440 ? game.requestsFrom : reminderTime(today);
    if (!(previousMinute < moment && moment <= now)) return;

    if (today == game.archiveAt / 1440 - 2 && now < game.archiveAt) {
        post(N_("Студент 1   Подскажите, сколько домашних заданий будет?"), false);
        post(N_("Преподаватель   Пять домашних заданий."), false);
        return;
    }
    if (now < game.archiveAt && moment % 1440 % 15 != 0) {
        post(N_("Студент 2   здравствуйте, а домашка скоро будет?"), false);
        post(N_("Преподаватель   Да"), false);
        return;
    }
    if (game.requestsFrom <= now && now < game.specAt) {
        if (!hasBadge(kBadgePromise)) {
            award(kBadgePromise);
            post(N_("Студент 2   можете пожалуйста прислать проект"), false);
            post(N_("Преподаватель   Хорошо, сейчас пришлю"), false);
            return;
        }
        switch (moment / 5 % 3) {
            case 0:
                post(N_("Студент 3   вы точно помните?)"), false);
                post(N_("Преподаватель   Да, я не забыл)"), false);
                post(N_("Преподаватель   Просто не у ноутбука еще"), false);
                break;
            case 1:
                post(N_("Студент 1   а можете пожалуйста прислать проект и куда сдавать дз"), false);
                post(N_("Преподаватель   Да. ("), false);
                post(N_("Преподаватель   Простите студенты, я просто не успеваю. Конец декабря тяжелый, постараюсь "
                     "сегодня доделать"),
                     false);
                break;
            default:
                post(N_("Студент 3   Добрый день! еще раз напоминаем, что нужно ТЗ по проекту и четкое место, куда "
                     "сдавать ДЗ"),
                     false);
                post(N_("Преподаватель   Да, спасибо что напоминаете, я не забыл"), false);
                post(N_("Преподаватель   Собираю для вас требования по проекту"), false);
                break;
        }
    }
}

}  // namespace

void copyLogText(char (&destination)[kTextBytes], std::string_view text) {
    const size_t length = std::min(text.size(), static_cast<size_t>(kTextBytes - 1));
    std::memmove(destination, text.data(), length);  // the text may be a line of the log itself
    std::memset(destination + length, 0, kTextBytes - length);
}

void post(const Text& value, bool notify) {
    const std::string russian = value.russian();
    const std::string_view text = russian;
    // "A   •   Преподаватель   B" is two speakers in one post; a separator followed by anything else (a file
    // size, a notice's second half) stays inside the line.
    if (text.size() > 8) {
        const size_t at = text.find(kSeparator);
        if (at != std::string_view::npos) {
            const std::string_view after = text.substr(at + kSeparator.size());
            if (beginsWithSpeaker(after)) {
                post(Text(text.substr(0, at)), notify);
                post(Text(after), notify);
                return;
            }
        }
    }
    store(text, notify);
    // A line cut to fit the log is shown as the log holds it.
    lastPostedValue() = russian.size() < kTextBytes ? PostedValue{value, game.lastPosted} : PostedValue{};
}

Text lastPostedText() {
    const PostedValue& posted = lastPostedValue();
    if (!posted.text.empty() && posted.stored == game.lastPosted) return posted.text;
    return Text(std::string(game.lastPosted));
}

bool isCourseLine(std::string_view text) {
    return startsWith(text, N_("Преподаватель   ")) || startsWith(text, N_("Семинарист   ")) || startsWith(text, N_("Студент ")) ||
           startsWith(text, N_("Вы   "));
}

int oldestChatSeq() { return std::max(0, game.chatCount - kChatRing); }

const LogEntry& chatEntry(int seq) { return game.chat[((seq % kChatRing) + kChatRing) % kChatRing]; }

int unreadCount() {
    int count = 0;
    for (int seq = std::max(game.chatSeen, oldestChatSeq()); seq < game.chatCount; ++seq)
        if (isCourseLine(chatEntry(seq).text)) ++count;
    return count;
}

Text chatCardTitle(int unread) {
    return P_("Чат C++     •     %d новое", "Чат C++     •     %d новых", "Чат C++     •     %d новых", unread);
}

std::string chatPreview() {
    for (int seq = game.chatCount - 1; seq >= oldestChatSeq(); --seq) {
        const std::string_view text = chatEntry(seq).text;
        if (isCourseLine(text) && !startsWith(text, N_("Вы   "))) return std::string(text);
    }
    return N_("Открыть переписку");
}

void markChatSeen() { game.chatSeen = game.chatCount; }

void chatPageShown() {
    markChatSeen();
    if (game.projectFormAt <= game.minute && game.minute < kDeadline) award(kBadgeSmartPointer);
}

void runChatTimeline(int previousMinute) {
    dailyExchange(previousMinute);

    const int now = game.minute;
    if (now == game.archiveAt) {
        post(N_("Преподаватель   Выложил архив с пятью домашними работами."), true);
        award(kBadgeHardDecember);
    }
    if (now == game.archiveAt + 10) post(N_("Студент 3   В архиве были битые имена файлов, но уже исправили."), false);
    if (now == game.archiveAt + 60)
        post(N_("Студент 2   Зачем персональный код?   •   Преподаватель   Для разных вариантов задания."), false);
    if (now == kWeightsAsked) post(N_("Студент 3   На сайте другая формула.   •   Преподаватель   Сейчас уточню."), false);
    if (now == kWeightsFinal) post(N_("Преподаватель   Уточнил. ДЗ 40%, проект 30%, экзамен 30%."), false);
    if (now == game.specAt) {
        post(N_("Легендарный предмет   Техническое задание.pdf   •   56,2 КБ"), true);
        award(kBadgeFuture);
    }
    if (now == game.specAt + 5) post(N_("Преподаватель   Продлили сдачу до 21 декабря, 12:00."), true);
    if (now == game.specAt + 15)
        post(N_("Студент 1   А куда сдавать?   •   Преподаватель   Форма ДЗ уже в закреплённых сообщениях."), true);
    if (now == game.projectFormAt) post(N_("Преподаватель   Вот вторая форма. Для проекта."), true);
    if (now == kDayBeforeDeadline) post(N_("До дедлайна одни сутки. Проверь обе формы."), true);
    if (now == kDeadline) post(N_("Формы закрываются. Впереди экзамен 28 декабря."), true);
}

}  // namespace korvalis
