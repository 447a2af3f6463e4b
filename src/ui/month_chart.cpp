// Korvalis: the month of the game being played, drawn as three line charts on the computer screen.
//
// Days run left to right from 1 to 28 December, the exam's day marked with a dashed line. Every line has
// its own colour and its own shape at its points, and its legend names both. The day under the pointer (or
// the one chosen with Left and Right) is shown with every line's value.
#include <algorithm>
#include <string>

#include "pages/interface.h"
#include "pages/month_chart.h"
#include "pages/navigation.h"
#include "pages/palette.h"
#include "raylib.h"
#include "store/language.h"
#include "store/text.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace korvalis {

namespace {

constexpr int kChartsTop = 124;

PlotArea chartArea(int left, int right, int top, int height) {
    return {float(left + 96), float(top + 34), float(right - left - 150), float(height - 62)};
}

int chartBand(size_t charts) { return (footerY() - 66 - kChartsTop - 30) / int(charts); }

void drawMark(ChartMark mark, float x, float y, float r, Rgba color) {
    const Color c = toColor(color);
    switch (mark) {
        case ChartMark::Circle: DrawCircleV({x, y}, r, c); break;
        case ChartMark::Square: DrawRectangleV({x - r, y - r}, {2 * r, 2 * r}, c); break;
        case ChartMark::Triangle: DrawTriangle({x, y - r - 1}, {x - r - 1, y + r}, {x + r + 1, y + r}, c); break;
    }
}

void dashedVertical(float x, float top, float bottom, Rgba color) {
    for (float y = top; y < bottom; y += 9) DrawLineEx({x, y}, {x, std::min(y + 5, bottom)}, 2, toColor(color));
}

std::string valueLabel(int value, const std::string& unit) { return std::to_string(value) + unit; }

// One chart in the band from `top`, `height` high; returns the plot area it used.
PlotArea drawChart(const MonthChart& chart, int left, int right, int top, int height, int pointedDay) {
    const Rgba ink = kSlate;
    const Rgba faint = withAlpha(kSlate, 0.25f);
    drawText(chart.title, left + 40, top, 21, ink, 330, Bold);
    // The legend: each line's mark and name, then how it went.
    int legendX = left + 380;
    for (const ChartLine& l : chart.lines) {
        drawMark(l.mark, float(legendX + 7), float(top + 12), 6, l.color);
        drawText(l.name, legendX + 18, top + 2, 18, ink, 120, Regular);
        legendX += 24 + int(measureText(l.name, 18, Regular)) + 18;
    }
    // The exam's day, as the dashed line on the plot shows it.
    dashedVertical(float(legendX + 6), float(top + 3), float(top + 22), kCoral);
    drawText(N_("экзамен"), legendX + 16, top + 2, 18, ink, 120, Regular);

    const PlotArea area = chartArea(left, right, top, height);
    DrawRectangleRec({area.x, area.y, area.w, area.h}, toColor(withAlpha(kWhite, 0.55f)));
    for (int k = 0; k <= 2; ++k) {
        const int value = chart.low + (chart.high - chart.low) * k / 2;
        const PlotPoint p = plotPoint(area, chart, kChartFirstDay, value);
        DrawLineEx({area.x, p.y}, {area.x + area.w, p.y}, 1, toColor(faint));
        const std::string label = valueLabel(value, chart.lines.empty() ? "" : chart.lines[0].unit);
        drawText(label, left + 90 - int(measureText(label, 16, Regular)), int(p.y) - 9, 16, ink, 80, Regular);
    }
    for (const int day : {1, 7, 14, 21, 28}) {
        const PlotPoint p = plotPoint(area, chart, day, chart.low);
        DrawLineEx({p.x, area.y + area.h}, {p.x, area.y + area.h + 5}, 1, toColor(ink));
        const std::string label = std::to_string(day);
        drawText(label, int(p.x - measureText(label, 16, Regular) / 2), int(area.y + area.h) + 6, 16, ink, 40, Regular);
    }
    // The exam's day.
    const PlotPoint exam = plotPoint(area, chart, kChartLastDay, chart.high);
    dashedVertical(exam.x, area.y, area.y + area.h, kCoral);

    for (const ChartLine& l : chart.lines) {
        for (size_t k = 1; k < l.days.size(); ++k) {
            const PlotPoint a = plotPoint(area, chart, l.days[k - 1], l.values[k - 1]);
            const PlotPoint b = plotPoint(area, chart, l.days[k], l.values[k]);
            DrawLineEx({a.x, a.y}, {b.x, b.y}, 3, toColor(l.color));
        }
        for (size_t k = 0; k < l.days.size(); ++k) {
            const PlotPoint p = plotPoint(area, chart, l.days[k], l.values[k]);
            drawMark(l.mark, p.x, p.y, l.days[k] == pointedDay ? 7 : 4.5f, l.color);
        }
    }
    if (pointedDay >= kChartFirstDay) {
        const PlotPoint p = plotPoint(area, chart, pointedDay, chart.high);
        DrawLineEx({p.x, area.y}, {p.x, area.y + area.h}, 1, toColor(withAlpha(kSlate, 0.6f)));
    }
    return area;
}

}  // namespace

std::vector<PlotArea> monthChartAreas(int left, int right, size_t charts) {
    std::vector<PlotArea> areas;
    for (size_t k = 0; k < charts; ++k)
        areas.push_back(chartArea(left, right, kChartsTop + chartBand(charts) * int(k), chartBand(charts)));
    return areas;
}

void drawMonthCharts(int left, int right) {
    ui.items.clear();  // no list on this page: the footer's prompts and the rows' guard see none
    const std::vector<MonthChart> charts = monthCharts(ui.slots.history);
    const int top = kChartsTop;
    const int band = chartBand(charts.size());

    // Left and Right walk the days; the pointer over a chart points at the day under it.
    if (ui.confirmMessage.empty()) {
        if (ui.input.left) ui.chartDay = std::max(kChartFirstDay, (ui.chartDay < 0 ? kChartLastDay + 1 : ui.chartDay) - 1);
        if (ui.input.right) ui.chartDay = std::min(kChartLastDay, (ui.chartDay < 0 ? kChartFirstDay - 1 : ui.chartDay) + 1);
    }
    const PlotArea probe = chartArea(left, right, top, band);
    const bool pointerOver = ui.mouseX >= probe.x && ui.mouseX <= probe.x + probe.w && ui.mouseY >= top &&
                             ui.mouseY < top + band * int(charts.size());
    const int pointed = pointerOver && ui.input.mouseDX * ui.input.mouseDX + ui.input.mouseDY * ui.input.mouseDY > 0
                            ? dayAtX(probe, ui.mouseX)
                            : ui.chartDay;
    if (pointerOver) ui.chartDay = dayAtX(probe, ui.mouseX);

    for (size_t k = 0; k < charts.size(); ++k) drawChart(charts[k], left, right, top + band * int(k), band, pointed);

    // The day pointed at, with every value; else how each need went.
    const int lineY = top + band * int(charts.size()) + 2;
    std::string caption;
    if (ui.slots.history.empty()) {
        caption = N_("Записей пока нет: они появляются день за днём, пока идёт партия.");
    } else if (pointed >= kChartFirstDay) {
        for (const MonthChart& chart : charts) {
            const std::string values = dayValues(chart, pointed);
            if (values.empty()) continue;
            caption += caption.empty() ? values : values.substr(values.find("   "));
        }
        if (caption.empty()) caption = textf("%d дек", {pointed}) + "   " + std::string(N_("нет записи"));
    } else if (!charts.empty() && !charts[0].lines.empty()) {
        caption = lineSummary(charts[0].lines[0]);
    }
    drawText(caption, left + 40, lineY, 18, kSlate, right - left - 80, Regular);
}

}  // namespace korvalis
