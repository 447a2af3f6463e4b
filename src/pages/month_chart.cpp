// Korvalis: the month of the game being played as three line charts.
#include "pages/month_chart.h"

#include <algorithm>

#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

// Ink dark enough for the paper of the page, one hue a line.
constexpr Rgba kEnergyInk{18, 122, 104, 255};
constexpr Rgba kSatietyInk{176, 92, 18, 255};
constexpr Rgba kSanityInk{98, 72, 178, 255};
constexpr Rgba kMoneyInk{21, 99, 77, 255};
constexpr Rgba kKnowledgeInk{36, 100, 168, 255};
constexpr Rgba kHomeworkInk{150, 60, 60, 255};
constexpr Rgba kProjectInk{112, 84, 24, 255};

// `field` picks which number of a DayRecord the line plots, so one loop serves every line. Days
// and values are filled in step: index k in both belongs to the same record, which lineSummary and
// dayValues rely on.
ChartLine line(const std::vector<DayRecord>& records, std::string name, Rgba color, ChartMark mark,
               int DayRecord::*field, std::string unit = "") {
    ChartLine l{std::move(name), color, mark, {}, {}, std::move(unit)};
    for (const DayRecord& r : records) {
        l.days.push_back(r.day);
        l.values.push_back(r.*field);
    }
    return l;
}

// A round top for the money axis: the next step of 1 000 ₽ (of 5 000 above 10 000) over the most.
int roundUp(int value, int step) { return value <= 0 ? 0 : (value + step - 1) / step * step; }

}  // namespace

std::vector<MonthChart> monthCharts(const std::vector<DayRecord>& records) {
    // The first and third charts keep MonthChart's default axis of 0..100; only the money chart
    // sets its own.
    std::vector<MonthChart> charts(3);
    charts[0].title = N_("Энергия, сытость, рассудок");
    charts[0].lines = {line(records, N_("Энергия"), kEnergyInk, ChartMark::Circle, &DayRecord::energy),
                       line(records, N_("Сытость"), kSatietyInk, ChartMark::Square, &DayRecord::satiety),
                       line(records, N_("Рассудок"), kSanityInk, ChartMark::Triangle, &DayRecord::sanity)};
    charts[1].title = N_("Деньги");
    charts[1].lines = {line(records, N_("Деньги"), kMoneyInk, ChartMark::Circle, &DayRecord::money, " ₽")};
    // Starting both at 0 keeps zero on the axis even when every record is above it or in debt.
    int most = 0, least = 0;
    for (const DayRecord& r : records) {
        most = std::max(most, r.money);
        least = std::min(least, r.money);
    }
    // 7 200 rounds up to 8 000, 12 300 to 15 000; exactly 10 000 still takes the small step and
    // stays 10 000.
    const auto step = [](int amount) { return amount > 10000 ? 5000 : 1000; };
    // The floor of 1 000 keeps the axis from having no height when there are no records or no
    // money.
    charts[1].high = std::max(roundUp(most, step(most)), 1000);
    // The debt is rounded as a positive amount, so it goes away from zero: -2 300 gives -3 000.
    charts[1].low = -roundUp(-least, step(-least));
    charts[2].title = N_("Знания и работы");
    charts[2].lines = {line(records, N_("Знания"), kKnowledgeInk, ChartMark::Circle, &DayRecord::knowledge),
                       line(records, N_("Домашки"), kHomeworkInk, ChartMark::Square, &DayRecord::homework, " %"),
                       line(records, N_("Проект"), kProjectInk, ChartMark::Triangle, &DayRecord::project, " %")};
    return charts;
}

PlotPoint plotPoint(const PlotArea& area, const MonthChart& chart, int day, int value) {
    // Day 1 falls on the left edge and day 28 on the right, 27 steps apart: day 10 stands a third
    // of the way across.
    const float across = float(day - kChartFirstDay) / float(kChartLastDay - kChartFirstDay);
    const float up = chart.high > chart.low ? float(value - chart.low) / float(chart.high - chart.low) : 0.f;
    // Canvas y grows downwards, so height is taken off the bottom edge; a value off the axis is
    // drawn at its edge.
    return {area.x + across * area.w, area.y + area.h - std::clamp(up, 0.f, 1.f) * area.h};
}

double valueAtHeight(const PlotArea& area, const MonthChart& chart, float y) {
    // Unlike plotPoint this does not clamp: a y outside the plot gives a value beyond the axis.
    const double up = area.h > 0 ? double(area.y + area.h - y) / double(area.h) : 0.0;
    return chart.low + up * double(chart.high - chart.low);
}

int dayAtX(const PlotArea& area, float x) {
    const float across = area.w > 0 ? (x - area.x) / area.w : 0.f;
    // Adding a half before the cut to int rounds to the nearest day: 0.35 across is 9.45 steps, so
    // day 10.
    const int day = kChartFirstDay + int(across * float(kChartLastDay - kChartFirstDay) + 0.5f);
    return std::clamp(day, kChartFirstDay, kChartLastDay);
}

std::string lineSummary(const ChartLine& l) {
    // front(), back() and the lowest value below need at least one point.
    if (l.values.empty()) return l.name;
    // On a tie min_element gives the first, so the earliest record's day is named.
    const auto lowest = std::min_element(l.values.begin(), l.values.end());
    const int lowDay = l.days[size_t(lowest - l.values.begin())];
    return textf("%s: от %d до %d, ниже всего %d декабря", {l.name, l.values.front(), l.values.back(), lowDay});
}

// Each value is led by three spaces, and narrateFrame cuts the repeated date off at the first such
// gap when it joins the charts; change both together.
std::string dayValues(const MonthChart& chart, int day) {
    std::string text;
    for (const ChartLine& l : chart.lines)
        for (size_t k = 0; k < l.days.size(); ++k)
            if (l.days[k] == day) text += "   " + l.name + " " + std::to_string(l.values[k]) + l.unit;
    // Checked before the date is put in front, since narrateFrame knows a day without a record by
    // the empty string.
    if (text.empty()) return "";
    return textf("%d дек", {day}) + text;
}

}  // namespace korvalis
