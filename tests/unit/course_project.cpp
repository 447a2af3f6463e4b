// Korvalis tests: the project's theme, the preparation hour and the published requirements.

#include "course/project.h"

#include "course/homework.h"
#include "course_fixture.h"
#include "sim/clock.h"
#include "sim/endings.h"

using namespace korvalis;

namespace {

using Project = CourseTest;

// The hour spent by prepareProject is kept in prepMinutes, and the first theme chosen turns it
// into starting progress, so the student loses nothing by preparing before deciding.
TEST_F(Project, FirstThemeAppliesAtOnceAndKeepsThePreparationHour) {
    int start = game.minute;
    double energy = game.energy;
    prepareProject();
    EXPECT_EQ(game.minute - start, 60);
    EXPECT_NEAR(energy - game.energy, 8, 1e-6);
    EXPECT_EQ(game.prepMinutes, 60);
    prepareProject();
    // Still measured from the first start, so a repeated hour would show here as 120.
    EXPECT_EQ(game.minute - start, 60) << "the preparation hour is done once";

    start = game.minute;
    chooseTheme(0);
    EXPECT_EQ(game.minute, start) << "choosing a theme takes no time";
    EXPECT_TRUE(recorded.confirmMessage.empty()) << "no question without a theme to lose";
    EXPECT_EQ(game.theme, 0);
    EXPECT_EQ(game.works[5].stage, Development);
    EXPECT_EQ(game.works[5].progress, 60);
    EXPECT_EQ(workNeed(5), 180);
    // The credited hour is 60 of the 180 minutes this theme needs, a third, shown as 33%.
    EXPECT_EQ(workStatus(5), "Разработка   •   33%");
    EXPECT_EQ(recorded.scrollResets, 1);

    prepareProject();
    EXPECT_EQ(game.minute, start) << "no preparation once a theme is chosen";
}

// With a theme already set, chooseTheme only hands over a question and a handler; the change
// itself happens when the handler runs.
TEST_F(Project, ChangingTheThemeAsksWithTheLostMinutes) {
    game.prepMinutes = 60;
    applyTheme(3);
    WorkRecord& w = game.works[5];
    w.progress = 300;
    w.stage = Packaging;
    w.testRuns = 2;
    // Every flag is raised first, so the check after the switch can tell a real reset from a value
    // that was never set.
    w.brokenBuild = w.buildFixed = w.flawed = w.partial = true;
    chooseTheme(1);
    // The preparation hour survives a change of theme, so the loss is 300 − 60 = 240 minutes.
    EXPECT_EQ(recorded.confirmMessage, "Будет потеряно 240 минут разработки. Сменить тему?");
    EXPECT_EQ(themeChangeQuestion().russian(), recorded.confirmMessage);
    EXPECT_EQ(game.theme, 3) << "nothing changes before the answer (cancel keeps everything)";
    EXPECT_EQ(w.progress, 300);

    ASSERT_TRUE(recorded.confirmHandler);
    recorded.confirmHandler();
    EXPECT_EQ(game.theme, 1);
    EXPECT_EQ(w.progress, 60);
    EXPECT_EQ(w.stage, Development);
    EXPECT_EQ(w.testRuns, 0);
    EXPECT_EQ(w.submittedAt, -1);
    EXPECT_FALSE(w.brokenBuild || w.buildFixed || w.flawed || w.partial);

    w.progress = 130.75;  // fractional development counts by its whole minutes
    // 130.75 is cut to 130, and 130 − 60 gives 70; rounding the difference of 70.75 would say 71.
    EXPECT_EQ(themeChangeQuestion(), "Будет потеряно 70 минут разработки. Сменить тему?");
}

TEST_F(Project, NoThemeChangeOnceSettled) {
    struct Case {
        const char* name;
        int minute, submittedAt;
    };
    const Case cases[] = {{"forms closed", kDeadline, -1}, {"project accepted", 71000, 70500}};
    for (const Case& c : cases) {
        // A fresh start for each row keeps the previous row's theme and recorded question out of
        // this one.
        SetUp();
        applyTheme(2);
        game.works[5].submittedAt = c.submittedAt;
        at(c.minute);
        chooseTheme(4);
        EXPECT_EQ(game.theme, 2) << c.name;
        EXPECT_TRUE(recorded.confirmMessage.empty()) << c.name;
    }
}

TEST_F(Project, RequirementsOpenOnceAfterPublication) {
    struct Case {
        const char* name;
        int before, after;  // relative to specAt
        Page page;
        bool specOpened, expected;
    };
    // Publication must fall after the action's start and no later than its end: −5 to 0 counts,
    // while 0 to 10 does not, since the page could already be read when that action began.
    const Case cases[] = {
        {"crossed", -5, 0, Page::Room, false, true},
        {"crossed by a long action", -120, 60, Page::HomeworkList, false, true},
        {"ended a minute before", -60, -1, Page::Room, false, false},
        {"began at publication", 0, 10, Page::Room, false, false},
        {"while practising", -5, 5, Page::Practice, false, false},
        {"already opened", -5, 5, Page::Room, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        game.specOpened = c.specOpened;
        at(game.specAt + c.after);
        // The clock already stands at the action's end, so only its starting minute is passed in.
        EXPECT_EQ(requirementsJustPublished(game.specAt + c.before, c.page == Page::Practice), c.expected) << c.name;
    }

    SetUp();
    openPublishedRequirements();
    EXPECT_EQ(recorded.visited, std::vector<Page>{Page::ProjectSpec});
    EXPECT_TRUE(hasBadge(31));
    EXPECT_TRUE(game.specOpened);

    SetUp();
    openRequirements(Page::ProjectSpec);
    openRequirements(Page::Project);
    EXPECT_EQ(recorded.visited, (std::vector<Page>{Page::ProjectSpec, Page::Project}));
    EXPECT_TRUE(hasBadge(31));
    EXPECT_TRUE(game.specOpened);
}

}  // namespace
