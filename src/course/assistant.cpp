// Korvalis: the coding assistant.
//
// Five requests a day. Four of them are cheap advice that teaches a little about the work's own topic; the
// fifth rewrites everything and is a coin toss between half an hour of free progress and a broken build,
// which is why it asks first. The daily limit is a toast, not a chat line, and costs nothing.

#include "course/assistant.h"

#include <algorithm>

#include "course/homework.h"
#include "messages/chat.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/text.h"

namespace korvalis {

const AssistantRequest kAssistantRequests[5] = {
    {N_("Объяснить тему"), N_("10 мин"), 10, N_("Помощник   Сначала выпиши вход, состояние и ожидаемый результат.")},
    {N_("Найти ошибку"), N_("10 мин"), 10, N_("Помощник   Проверь границы массива и время жизни объектов.")},
    {N_("Подсказать"), N_("10 мин"), 10, N_("Помощник   Разбей задачу на чтение, расчёт и вывод.")},
    {N_("Предложить тест"), N_("10 мин"), 10, N_("Помощник   Начни с пустого ввода, затем проверь один элемент.")},
    {N_("Всё переписать"), N_("30 мин   •   есть риск ошибки"), 30, N_("Изменил архитектуру. Добавил семь зависимостей.")},
};

namespace {
constexpr int kDailyRequests = 5;
constexpr int kRewrite = 4;
}  // namespace

void askAssistant(int request, int work) {
    if (request < 0 || request > kRewrite) return;
    if (game.assistantUsed >= kDailyRequests) {
        uiHooks().toast(N_("Контекст переполнен. Попробуй завтра."));
        return;
    }
    if (request == kRewrite) {
        uiHooks().confirm(N_("Помощник может добавить ошибку. Продолжить?"), [work] { assistantRequest(kRewrite, work); });
        return;
    }
    assistantRequest(request, work);
}

void assistantRequest(int request, int work) {
    if (request < 0 || request > kRewrite) return;
    bool forWork = work >= 0 && work < kWorkCount;
    game.assistantUsed += 1;
    if (!spendActionTime(kAssistantRequests[request].minutes, 0, false)) return;
    if (request == kRewrite) {
        bool helped = random(2) == 1;
        if (forWork) {
            WorkRecord& w = game.works[work];
            // The rewrite never finishes development by itself: the next coding step notices the need is met.
            if (helped)
                w.progress = std::min(w.progress + 30, static_cast<double>(workNeed(work)));
            else
                w.brokenBuild = true;
        }
    } else if (forWork) {
        // Topic i for assignment i, topic 5 ("Шаблоны") for the project.
        game.knowledge[work] += 3;
        settle();
    }
    post(kAssistantRequests[request].reply, false);
}

}  // namespace korvalis
