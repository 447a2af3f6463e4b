// Korvalis self-check: three whole Decembers to full marks, then the edges of the forms, the money, the
// save, the badges and the dismissal notice, and the calendar of many seeds.
//
// The three runs play by the rules alone (random events off, the requirements fixed at 19 Dec 16:00): they
// show that every assignment and the project can be carried through all their stages and submitted before
// the forms close, by a student who only eats buckwheat and sleeps when tired.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "course/exam.h"
#include "course/forms.h"
#include "course/homework.h"
#include "course/project.h"
#include "diag/self_check.h"
#include "messages/chat.h"
#include "messages/chat_actions.h"
#include "pages/exam_page.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/save.h"
#include "store/text.h"

namespace korvalis {

namespace {

// Looks a food up by its exact name, so the checks don't depend on the order of kFoods. An unknown
// name throws through fail, which does not return, so no index has to stand for "not found".
int food(std::string_view name) {
    for (int i = 0; i < kFoodCount; ++i)
        if (name == kFoods[i].name) return i;
    fail("no food named " + std::string(name));
}

// Game minutes count from a midnight: 72720 % 1440 is 720, and 720 / 60 gives hour 12.
int hourOfDay() { return game.minute % 1440 / 60; }

bool gameOver() { return endedEarly(); }

// Turns an early ending into a failure that names the ending and the date, so a route stops at the
// cause and not at a later check on points.
void stopIfEnded() {
    if (gameOver()) fail("simulation ended early: " + std::string(endingTitle()) + " at " + formatDate(game.minute));
}

void eatBuckwheat() {
    const int buckwheat = food(N_("Гречка"));
    // Without money the purchase is refused and the clock stands still, as the "zero cash" check
    // shows. Failing here keeps the loop in waitFor from asking for the same meal forever.
    if (game.cash < kFoods[buckwheat].price) fail("test route ran out of food money at " + formatDate(game.minute));
    consume(buckwheat);
}

// Lets time pass up to `t`, an hour at a time, eating below half satiety and sleeping the nights.
void waitFor(int t) {
    // Each turn is fitted to the time left: no meal is started in the last 25 minutes, the
    // 480-minute sleep is taken only if it fits, and idle time is cut to the remainder. With 130
    // minutes left and no need to eat or sleep, the steps are 60, 60 and 10.
    while (game.minute < t) {
        stopIfEnded();
        const int remaining = t - game.minute;
        if (game.full < 50 && remaining >= 25)
            eatBuckwheat();
        else if (hourOfDay() >= 22 && remaining >= 480)
            sleep(480);
        else
            spendTime(std::min(60, remaining), 0, false);
    }
    // Catches an ending brought on by the last step, and also runs when `t` has already passed and
    // the loop did nothing.
    stopIfEnded();
}

// One count is shared by all the works of a run, so the cap of 500 steps in finish covers the
// assignments and the project together.
struct RunCount {
    int steps = 0;        // every turn of the work loops, capped
    int workActions = 0;  // the turns that advanced a work
};

// Carries one work to its packed archive, putting food first, then sleep, then work. It also
// returns quietly when the step cap is reached; the points check in submissionRun then fails,
// because the work was not ready to submit.
void finish(int work, RunCount& count) {
    while (game.works[work].stage < ZipReady && count.steps < 500) {
        stopIfEnded();
        ++count.steps;
        if (game.full < 35) {
            eatBuckwheat();
        } else if (game.energy < 32) {
            sleep(480);
        } else {
            advanceWork(work);
            ++count.workActions;
        }
    }
}

// The three exam answers, the first `right` of them correct, each followed by "Дальше".
void answerExam(int right) {
    for (int k = 0; k < kExamQuestions && game.examStep < kExamOver; ++k) {
        const Question& question = questions[game.examQuestions[game.examStep]];
        // The next option, wrapped around the three, is always a wrong one: if the correct index
        // is 2, the answer given is 0.
        answerQuestion(true, k < right ? question.correct : (question.correct + 1) % 3);
        continueAfterAnswer(true, -1);
    }
}

void submissionRun(int run) {
    freshGame(41 + run);
    game.randomEvents = false;
    // Minute 70080 is 48 days and 960 minutes, that is 16:00; the project form opens half an hour
    // later. Both are set after freshGame, which would otherwise leave the times drawn from the
    // seed.
    game.specAt = 70080;
    game.projectFormAt = 70110;
    RunCount count;

    waitFor(game.archiveAt + 10);
    for (int i = 0; i < kAssignmentCount; ++i) finish(i, count);
    // The last run picks its theme only once the project form is open, to show that even a late
    // start reaches full marks; the other two choose as soon as the assignments are packed.
    if (run == 2) {
        waitFor(game.projectFormAt);
        chooseTheme(0);
    } else {
        chooseTheme(4);
    }
    finish(kProjectWork, count);
    waitFor(game.projectFormAt);
    // A single submission of work 0 hands in the whole homework form: the check below expects the
    // points of every assignment after it.
    submit(0);
    submit(kProjectWork);
    check(homeworkPoints() == 20 && game.works[kProjectWork].points == 10, "submission " + std::to_string(run));

    // Nine purchases in a row disturb the state of this run only. Mood, satiety and the ending are
    // then put back, because waitFor below fails on any early ending.
    if (run == 1) {
        for (const char* item : {N_("Домашний кофе"), N_("Домашний кофе"), N_("Домашний кофе"), N_("Домашний кофе"), N_("Энергетик"),
                                 N_("Столовая"), N_("Пельмени"), N_("Пельмени"), N_("Лапша")})
            consume(food(item));
        game.mood = 100;
        game.full = 100;
        game.ending = kNoEnding;
    }

    waitFor(kExamMinute);
    check(game.stipendCount == 1 && game.earned == 2360, "one midterm scholarship");
    answerExam(3);
    check(score() == 100, "max score");
    reportText(Text::joined("%s work actions, %s h sleep, %s RUB, %s",
                            {count.workActions, game.sleepMinutes / 60, game.cash, Text(endingTitle())}));
}

void formsAndMoney() {
    freshGame(8, true);
    // Submitting takes five minutes, so this one lands on 72720 exactly, the last minute that
    // still counts.
    game.minute = 72715;
    submit(0);
    check(game.works[0].submittedAt == 72720, "inclusive");

    // One minute later the submission would land on 72721. The stage is set back to ZipReady so
    // that there is something to send, and the earlier accepted time must stay.
    game.minute = 72716;
    game.works[0].stage = ZipReady;
    submit(0);
    check(game.works[0].submittedAt == 72720, "late preserves previous");

    game.cash = 0;
    // Copies taken before the purchase: a refused meal must cost neither time nor money and change
    // neither satiety nor mood.
    const int minute = game.minute;
    const double full = game.full, mood = game.mood;
    consume(food(N_("Столовая")));
    check(game.cash == 0 && game.minute == minute && game.full == full && game.mood == mood, "zero cash");
}

void savingAndRestoring() {
    freshGame(15);
    useTestSessionFolder();
    check(save(ui.app.saveDir), "write");

    // The cash is spoiled after saving, so the 1500 can only have come from the file.
    game.cash = 0;
    check(restore(ui.app.saveDir) && game.cash == 1500, "restore");

    // The sleep starts at 8:55 and runs across the payday: 1500 in cash plus the 2360 scholarship
    // makes 3860.
    game.minute = 62455;
    sleep(60);
    check(game.cash == 3860 && hasBadge(kBadgeStrongGuarantee) && game.stipendCount == 1, "payday during sleep and savings badge");

    // The count of payments has to travel with the save; if it were lost, the restored game could
    // pay the scholarship again.
    save(ui.app.saveDir);
    restore(ui.app.saveDir);
    check(game.stipendCount == 1 && game.cash == 3860, "restoring after payday does not repeat payment");

    freshGame(47);
    game.minute = 72620;
    game.works[0].partial = true;
    game.works[0].stage = ZipReady;
    submit(0);
    check(homeworkPoints() == 2, "partial grade");

    game.minute = kExamMinute;
    game.examPhase = 1;
    game.examCorrect = 1;
    // The result is kept aside because the exam fields must be cleared between saving and
    // restoring; otherwise the check would pass on values left in memory.
    const bool saved = save(ui.app.saveDir);
    game.examPhase = 0;
    game.examCorrect = 0;
    check(saved && restore(ui.app.saveDir) && game.examPhase == 1 && game.examCorrect == 1, "exam checkpoint");
}

void badges() {
    freshGame(41);
    game.randomEvents = false;
    // Moves the clock to the same time on three successive days without letting time pass, so
    // hunger and tiredness do not build up between the messages.
    for (int day = 0; day < 3; ++day) {
        game.minute = kNewGameMinute + 1440 * day;
        chatAction(1);
    }
    check(hasBadge(kBadgeDeadlock) && hasBadge(kBadgeReallySure), "three-day reminder badges");

    study(0, 0);
    writeCode(kProjectWork, 120);
    sleep(60);
    check(hasBadge(kBadgeVolatile), "varied productive day badge");

    game.minute = game.archiveAt;
    chooseTheme(0);
    settle();
    check(hasBadge(kBadgeStackOverflow), "seven unclosed responsibilities badge");

    // The check made before the project form opens shows the badge is still locked, so the later
    // one proves that the message and the second visit to the chat earned it.
    game.minute = game.projectFormAt - 5;
    openPage(Page::Chat);
    check(!hasBadge(kBadgeSmartPointer), "one form does not unlock both forms badge");

    ui.chat.selectedPhrase = 2;
    act(sendSelected);
    openPage(Page::Chat);
    check(hasBadge(kBadgeSmartPointer) && hasBadge(kBadgeWhereToSubmit), "form timing badges");

    game.minute = kDeadline;
    submit(0);
    check(hasBadge(kBadgeDanglingReference), "closed form badge");
}

// Reads the rows of whatever page is open, so it says something about the results only while that
// page is current.
bool resultsOfferLetter() {
    for (const ListItem& row : currentRows())
        if (row.label == N_("Уведомление об отчислении")) return true;
    return false;
}

// The third exam question answered wrongly and "Дальше": the exam page's last action.
void finishExamWrongly() {
    // Stages the exam at its third question, unanswered, with two right answers behind it. The
    // rows are clicked by whole label, and clickRow refuses while a dialog is open, so an earlier
    // dismissal notice must be closed before this is called again.
    game.examStep = 2;
    game.examPhase = 0;
    game.examCorrect = 2;
    openPage(Page::Exam);
    const Question& question = questions[game.examQuestions[2]];
    clickRow(question.options[(question.correct + 1) % 3]);
    clickRow(N_("Дальше"));
}

void gradeAndDismissal() {
    freshGame(41);
    game.weeklyDone = 5;
    check(titleIs(N_("Зато матан сдал")), "December weekly assignment ending");

    game.minute = kExamMinute;
    // These add up to 7 homework points and a score of 38. Raising the last to 2 further down
    // makes 8 points and 40, so one homework point is worth two of the score and the two cases lie
    // on either side of the passing grade.
    const int points[4] = {2, 2, 2, 1};
    for (int i = 0; i < 4; ++i) game.works[i].points = points[i];
    finishExamWrongly();
    check(score() == 38 && ui.pages.page == Page::Results && ui.app.letterShown && !ui.confirmMessage.empty() &&
              std::string(ending().text) != "",
          "final answer below passing grade opens dismissal notice with reason");

    closeDismissalNotice();
    check(ui.pages.page == Page::Results && !ui.app.letterShown && ui.confirmMessage.empty(),
          "dismissal notice returns to results");

    game.works[3].points = 2;
    finishExamWrongly();
    check(score() == 40 && ui.pages.page == Page::Results && !ui.app.letterShown, "passing grade skips dismissal notice");

    // With an early ending set, leaving the exam must not lead to the letter, neither as a notice
    // nor as a row on the results page.
    game.ending = kHungerEnding;
    game.examStep = 2;
    game.examPhase = 2;
    act([] { continueAfterAnswer(true, -1); });
    check(!failedExam() && !ui.app.letterShown && !resultsOfferLetter(),
          "early ending has no final grade or dismissal notice");
}

void longProject() {
    freshGame(41);
    game.randomEvents = false;
    chooseTheme(6);
    const int pasta = food(N_("Макароны"));
    WorkRecord& project = game.works[kProjectWork];
    // Stops at the Build stage, when the code is written. If there is no money for pasta the turn
    // falls through to sleeping or writing, so the player goes on hungry until an action is
    // refused.
    while (project.stage < Build && game.minute < kDeadline && !gameOver()) {
        const int before = game.minute;
        if (game.full < 35 && game.cash >= kFoods[pasta].price)
            consume(pasta);
        else if (game.energy < 30 || hourOfDay() >= 22)
            sleep(480);
        else
            writeCode(kProjectWork, 120);
        if (game.minute == before) break;  // refused: too hungry and no money left
    }
    check(project.stage >= Build && game.minute < kDeadline && hasBadge(kBadgePrematureOptimisation),
          "100-hour project achievable before deadline on budget meals");
}

void calendarSeeds() {
    for (uint32_t seed = 1; seed <= 256; ++seed) {
        newGame(seed, false);
        // The whole chain of releases must hold for every seed, since the other checks place the
        // clock relative to these moments.
        const bool ordered = game.minute < game.archiveAt && game.archiveAt < kStipendMinute &&
                             game.archiveAt < game.requestsFrom && game.requestsFrom < game.specAt &&
                             game.specAt < game.projectFormAt && game.projectFormAt < kDayBeforeDeadline;
        if (!ordered) {
            reportText(Text::joined("FAIL seed %s %s %s", {static_cast<long long>(seed), dateText(game.minute), Text(endingTitle())}));
            fail("seed");
        }
    }
    // Writes one OK line for the whole loop; a bad seed has already stopped the suite above, after
    // its details were reported.
    check(true, "256 calendar seeds");

    std::set<int> requestTimes;
    for (uint32_t seed = 1; seed <= 32; ++seed) {
        freshGame(seed);
        game.randomEvents = false;
        requestTimes.insert(game.requestsFrom % 1440);

        // The five minutes run from two before the request time to three after it, so the exchange
        // has to be posted although no step ends on that minute.
        game.minute = game.requestsFrom - 2;
        spendTime(5, 0, false);
        check(game.chatCount == 3 && std::string(game.lastPosted) == N_("Преподаватель   Хорошо, сейчас пришлю"),
              "first project reminder survives a crossed time slot");

        // Dividing by 1440 gives the day number, and adding 1 the next day; the five minutes then
        // end exactly on that day's reminder.
        game.minute = reminderTime(game.requestsFrom / 1440 + 1) - 5;
        // Log lines are numbered from 0, so the count before the step is also the number of the
        // first line posted during it, which is what linesSince expects.
        int before = game.chatCount;
        spendTime(5, 0, false);
        std::vector<std::string> lines = linesSince(before);
        check(lines.size() >= 3 && startsWith(lines[0], N_("Студент ")), "project reminder delivers one complete exchange");

        before = game.chatCount;
        spendTime(5, 0, false);
        check(game.chatCount == before, "second reminder suppressed on the same day");

        // The same approach on the day after the requirements came out: other chatter may appear,
        // but no line about the course.
        game.minute = reminderTime(game.specAt / 1440 + 1) - 5;
        before = game.chatCount;
        spendTime(5, 0, false);
        bool courseLine = false;
        for (const std::string& line : linesSince(before)) courseLine = courseLine || isCourseLine(line);
        check(!courseLine, "no automatic publication questions after both releases");
    }
    // The set holds each distinct time of day once, so more than one entry means the seeds do not
    // all share one reminder time.
    check(requestTimes.size() > 1, "daily reminder time varies by seed");
}

}  // namespace

void runSubmissionRuns() {
    for (int run = 0; run < 3; ++run) submissionRun(run);
}

// Each group starts its own games and so relies on nothing from the one before; the first failure
// throws and the remaining groups do not run.
void runEdgeChecks() {
    formsAndMoney();
    savingAndRestoring();
    badges();
    gradeAndDismissal();
    longProject();
    calendarSeeds();
}

}  // namespace korvalis
