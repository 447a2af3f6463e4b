// The month's history of a saved game: what is written reads back, a damaged file gives what comes before
// the damage, one record a day (the ending's last), and the charts plot exactly the recorded values.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "pages/month_chart.h"
#include "sim/state.h"
#include "started_game.h"
#include "store/history.h"
#include "store/slots.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

// The values sit on the edges: days with a gap, needs at 0 and 100, a debt, and the largest sum
// the parser takes, since 10000001 is refused below.
const std::vector<DayRecord> kThreeDays = {
    {1, 100, 80, 90, 3000, 0, 0, 0},
    {2, 54, 31, 77, -150, 12, 29, 0},
    {28, 5, 100, 0, 10000000, 100, 100, 100},
};

TEST(History, WhatIsWrittenReadsBack) {
    const std::string text = historyText(kThreeDays);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "korvalis history 1\n");
    // The first line has 18 characters, so its line feed is at index 18 and the second line starts
    // at 19. With the next line feed at index p, p - 18 is the second line's length including that
    // line feed: here p is 41, which gives 23 characters.
    EXPECT_EQ(text.substr(text.find('\n') + 1, text.find('\n', 19) - 18), "1 100 80 90 3000 0 0 0\n");
    EXPECT_EQ(parseHistory(text), kThreeDays);
    // A history without records still has to survive the round trip.
    EXPECT_TRUE(parseHistory(historyText({})).empty());
}

TEST(History, ADamagedFileGivesTheRecordsBeforeTheDamage) {
    const std::string head = "korvalis history 1\n1 100 80 90 3000 0 0 0\n";
    struct Case {
        const char* name;
        // A std::string and not a plain pointer, because the NUL case passes its length of 20
        // explicitly; a C string would end at the NUL and test a torn line instead.
        std::string text;
        size_t records;
    } cases[] = {
        {"no first line", "1 100 80 90 3000 0 0 0\n", 0},
        {"another format", "korvalis history 2\n1 100 80 90 3000 0 0 0\n", 0},
        {"a torn last line", head + "2 50 50 5", 1},
        {"no line end", head + "2 50 50 50 0 0 0 0", 1},
        {"a number too many", head + "2 50 50 50 0 0 0 0 0\n", 1},
        {"a letter", head + "2 50 5O 50 0 0 0 0\n", 1},
        {"two spaces", head + "2 50  50 50 0 0 0 0\n", 1},
        {"a need over 100", head + "2 101 50 50 0 0 0 0\n", 1},
        {"a day past the month", head + "32 50 50 50 0 0 0 0\n", 1},
        {"day 0", head + "0 50 50 50 0 0 0 0\n", 1},
        {"the same day again", head + "1 50 50 50 0 0 0 0\n", 1},
        {"a day going back", head + "3 50 50 50 0 0 0 0\n2 50 50 50 0 0 0 0\n", 2},
        {"money past the limit", head + "2 50 50 50 10000001 0 0 0\n", 1},
        {"a number past int", head + "2 50 50 50 99999999999999999999 0 0 0\n", 1},
        {"carriage returns", "korvalis history 1\r\n1 100 80 90 3000 0 0 0\r\n", 0},
        {"a NUL", head + std::string("2 50 50\0 50 0 0 0 0\n", 20), 1},
    };
    // The head holds one good record, so 1 means that it was kept and reading stopped at the
    // damaged line. A bad first line gives 0, whatever follows it.
    for (const Case& c : cases) EXPECT_EQ(parseHistory(c.text).size(), c.records) << c.name;

    std::string many = "korvalis history 1\n";
    // With the refused day 32 above, this fixes the last accepted day at 31.
    for (int day = 1; day <= 31; ++day) many += std::to_string(day) + " 1 1 1 1 1 1 1\n";
    EXPECT_EQ(parseHistory(many).size(), 31u);
}

// Gives each test an empty folder, named after the process and the test, and a freshly started
// game, because the tests change the global game record.
class HistoryFile : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-history-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        startTestGame(7);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Reads the file again on each call, so the checks see what is on disk and not a copy in
    // memory.
    std::vector<int> days() const {
        std::vector<int> d;
        for (const DayRecord& r : readHistory(folder)) d.push_back(r.day);
        return d;
    }
};

TEST_F(HistoryFile, OneRecordADayTheEndingLastAndAnOlderGameDropsLaterDays) {
    ASSERT_TRUE(noteHistory(folder, false));
    EXPECT_EQ(days(), std::vector<int>{1});
    // Still day 1: the second call must not replace the record, so 100 stays and this 40 is not
    // written.
    game.energy = 40;
    noteHistory(folder, false);
    EXPECT_EQ(readHistory(folder).back().energy, 100) << "a day keeps the record of its first save";

    // 1440 minutes make a day, so this goes from day 1 to day 3. Day 2 was never noted and gets no
    // record.
    game.minute += 2 * 1440;
    game.cash = 777;
    noteHistory(folder, false);
    EXPECT_EQ(days(), (std::vector<int>{1, 3}));
    EXPECT_EQ(readHistory(folder).back().money, 777);

    // The same day again, this time with the ending flag: day 3's record is replaced, 777 becoming
    // 12, and no second one is added.
    game.cash = 12;
    noteHistory(folder, true);  // the game ended on that day: its last record is the ending
    EXPECT_EQ(days(), (std::vector<int>{1, 3}));
    EXPECT_EQ(readHistory(folder).back().money, 12);

    game.minute -= 2 * 1440;  // the game restored from a save of day 1
    noteHistory(folder, false);
    EXPECT_EQ(days(), std::vector<int>{1});

    // Damage in the file: the next record is written after what could be read.
    std::ofstream(folder / kHistoryFile, std::ios::app) << "2 garbage\n";
    // The reader stops at the garbage. A record merely appended behind it could never be read
    // back, so finding day 2 here shows that the damaged tail was dropped.
    game.minute += 1440;
    noteHistory(folder, false);
    EXPECT_EQ(days(), (std::vector<int>{1, 2}));
}

TEST(MonthChart, ThePlottedPointsAreTheRecordedValues) {
    const PlotArea area{100, 200, 800, 150};
    const std::vector<MonthChart> charts = monthCharts(kThreeDays);
    ASSERT_EQ(charts.size(), 3u);
    // The lowest recorded sum is -150, so the axis reaches beyond the data at the bottom, while
    // the top is exactly the largest sum.
    EXPECT_EQ(charts[1].low, -1000) << "a debt takes the money axis below zero";
    EXPECT_EQ(charts[1].high, 10000000);
    for (const MonthChart& chart : charts)
        for (const ChartLine& line : chart.lines) {
            // Has to stop the test on a mismatch, because the loop below uses the same index in
            // kThreeDays.
            ASSERT_EQ(line.values.size(), kThreeDays.size());
            for (size_t k = 0; k < line.values.size(); ++k) {
                // Goes there and back: day and value become a point in the area, and the inverse
                // functions must recover both from its coordinates.
                const PlotPoint p = plotPoint(area, chart, line.days[k], line.values[k]);
                EXPECT_EQ(dayAtX(area, p.x), kThreeDays[k].day) << line.name;
                // The tolerance grows with the axis: about 10 on the money chart, whose range is
                // 10001000.
                EXPECT_NEAR(valueAtHeight(area, chart, p.y), line.values[k], (chart.high - chart.low) * 1e-6)
                    << line.name << " day " << line.days[k];
            }
        }
    EXPECT_EQ(charts[0].lines[0].values, (std::vector<int>{100, 54, 5}));
    EXPECT_EQ(charts[2].lines[2].values, (std::vector<int>{0, 0, 100}));
    EXPECT_EQ(lineSummary(charts[0].lines[0]), "Энергия: от 100 до 5, ниже всего 28 декабря");
    EXPECT_EQ(lineSummary(charts[0].lines[2]), "Рассудок: от 90 до 0, ниже всего 28 декабря");
    EXPECT_EQ(dayValues(charts[0], 2), "2 дек   Энергия 54   Сытость 31   Рассудок 77");
    // Day 5 lies between recorded days and has no record, so the text is empty and nothing is
    // interpolated.
    EXPECT_EQ(dayValues(charts[0], 5), "");
}

}  // namespace
