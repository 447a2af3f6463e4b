// Korvalis: the month of the game being played as three line charts (the window-free half: what is
// plotted where, and the short summary each line reads as). ui/month_chart.cpp draws them.
#pragma once

#include <string>
#include <vector>

#include "pages/palette.h"
#include "store/history.h"

namespace korvalis {

constexpr int kChartFirstDay = 1;
constexpr int kChartLastDay = 28;  // the exam's day, marked on every chart

// Each line has a shape of its own at its points too, so no line is told apart by its colour alone.
enum class ChartMark { Circle, Square, Triangle };

struct ChartLine {
    std::string name;  // "Энергия"
    Rgba color;
    ChartMark mark;
    std::vector<int> days;    // one point a record
    std::vector<int> values;
    std::string unit;  // "" or " ₽" or " %"
};

struct MonthChart {
    std::string title;
    int low = 0, high = 100;  // the value axis
    std::vector<ChartLine> lines;
};

// The three charts of a history: the needs; money; knowledge with the homework's and the project's
// progress. The money axis reaches from 0 (or below, for a debt) to a round figure above the most.
std::vector<MonthChart> monthCharts(const std::vector<DayRecord>& records);

// Where a point of a chart stands in a plot rectangle (canvas units), and back.
struct PlotArea {
    float x = 0, y = 0, w = 0, h = 0;
};
struct PlotPoint {
    float x = 0, y = 0;
};
PlotPoint plotPoint(const PlotArea& area, const MonthChart& chart, int day, int value);
double valueAtHeight(const PlotArea& area, const MonthChart& chart, float y);
int dayAtX(const PlotArea& area, float x);  // the nearest day, kChartFirstDay..kChartLastDay

// "Энергия: от 100 до 12, ниже всего 18 декабря": where the line began and ended and its lowest day.
std::string lineSummary(const ChartLine& line);
// The values of every line of a chart on one day: "12 дек   Энергия 54   Сытость 40"; "" for a day with no
// record.
std::string dayValues(const MonthChart& chart, int day);

}  // namespace korvalis
