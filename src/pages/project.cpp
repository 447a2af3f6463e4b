// Korvalis: the project page and the requirements page.
//
// The requirements row is the running joke of the course: before the requests begin it only waits, then
// it counts how long "Сейчас пришлю" has been going on, and only from the publication on is it a file.
// Themes can be chosen and changed until the project is accepted or the forms close.
#include <string>

#include "course/homework.h"
#include "course/project.h"
#include "pages/coursework.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/rows.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

void requirementsRow() {
    if (game.minute >= game.specAt) {
        addItem(N_("Техническое задание.pdf"), N_("Легендарный предмет   •   56,2 КБ   •   1 страница"),
                [] { openRequirements(Page::ProjectSpec); }, kAmber);
        return;
    }
    const Text waiting =
        game.minute < game.requestsFrom
            ? _("Ждём публикации")
            : Text::joined("%s%s   •   99%%",
                           {_("Сейчас пришлю   •   "), _("ожидание %s", durationText(game.minute - game.requestsFrom))});
    addItem(N_("Требования   /   ???"), waiting, [] { navigate(Page::Chat); }, kCream);
}

}  // namespace

void drawProjectPage() {
    const bool chosen = game.theme >= 0;
    const bool open = game.minute < kDeadline;
    if (!chosen && !open) addItem(N_("Приём закрыт"), N_("Проект не сдан. Впереди экзамен."), nullptr, kCream);

    requirementsRow();

    if (chosen) task(kProjectWork);

    if (!chosen && game.prepMinutes == 0 && open && game.full >= 5)
        timed(N_("Подготовить CMake"), N_("Час общей подготовки зачтётся при выборе темы"), 60, [] { prepareProject(); });

    // An accepted project keeps its theme: changing it would throw the accepted archive away.
    if (game.works[kProjectWork].submittedAt < 0 && open) {
        for (int t = 0; t < kThemeCount; ++t) {
            if (t == game.theme) continue;
            addItem(kProjectThemes[t].name,
                    std::to_string(kProjectThemes[t].hours) + N_(" ч   •   ") + (chosen ? N_("Сменить тему") : N_("Выбрать тему")),
                    [t] { chooseTheme(t); }, kCream);
        }
    }
}

void drawRequirementsPage() {
    addItem(N_("Легендарный предмет   /   1 страница"), N_("Техническое задание по проекту   •   56,2 КБ"), nullptr, kAmber);
    addItem(N_("Тема — любая. Формат — любой."), N_("Соберите любое приложение. Вся логика должна быть написана на C++."),
            nullptr, kCream);
    addItem(N_("Обязательно — чтобы работало."), N_("Из присланных файлов должно собираться рабочее приложение."), nullptr,
            kCream);
    addItem(N_("Время ожидания"), _("Ждали %s. Выбранная тема подходит.", durationText(game.specAt - game.requestsFrom)),
            nullptr, kCream);
    addItem(N_("Открыть проект"), N_("Наконец-то."), [] { openRequirements(Page::Project); }, kCream);
}

}  // namespace korvalis
