// Korvalis: the rows of one question, on the exam ticket and on the practice page.
//
// Before an answer the page offers the options (one fewer after a hint) and, with enough knowledge of the
// topic and until it is used, the hint; after it only the explanation and the way on, so an answer cannot
// be given twice.
#include <algorithm>
#include <string>

#include "course/exam.h"
#include "pages/coursework.h"
#include "pages/exam_page.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "sim/content.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

void exam(bool real) {
    const int q = shownQuestion(real);
    // The content loader refuses to start without all the questions; a number outside them shows nothing.
    if (q < 0 || q >= static_cast<int>(questions.size())) return;
    const Question& question = questions[static_cast<size_t>(q)];
    const int topic = questionTopic(q);
    syncExamFeedback(real);

    const Text heading =
        real ? _("Экзамен   /   %d из 3", std::clamp(game.examStep, kExamFirstQuestion, kExamQuestions - 1) + 1) : _("Отладка");
    addItem(heading, question.text, nullptr, kAmber);

    if (!ui.exam.examFeedback.empty()) {
        addItem(N_("Разбор"), ui.exam.examFeedback, nullptr, kTeal);
        addItem(N_("Дальше"), N_("Продолжить"), [real] { continueAfterAnswer(real, ui.pages.taskIndex); }, kCream);
        return;
    }

    const int hidden = hiddenOption(real);
    for (int option = 0; option < 3; ++option) {
        if (option == hidden) continue;
        addItem(question.options[option], N_("Выбрать ответ"), [real, option] { answerQuestion(real, option); }, kCream);
    }

    // Once used, the hint has done all it can: its row goes until the next question.
    if (hintOffered(real) && !ui.exam.hintUsed)
        addItem(N_("Подсказка"),
                game.knowledge[topic] < 80 ? N_("Тема   ") + std::string(kTopicNames[topic])
                                           : std::string(N_("Убрать неверный вариант")),
                [] { useHint(); }, kCream);
}

}  // namespace korvalis
