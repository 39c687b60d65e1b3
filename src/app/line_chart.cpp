/*
 * Draws a line chart out of flat panels and labels, added as children of the page, so nothing is
 * kept here between calls. Plot turns data into pixels with two local mappings, one per axis, and
 * what it draws goes through Fill, Stroke or Text. Positions mark the middle of a piece, which is
 * why corners and end points are averaged first.
 */
#include "app/line_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/panels/panel_parts.h"
#include "platform/ui/panel.h"

namespace chart {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr ui::Color kPlotFill{0.14f, 0.15f, 0.23f, 1};
constexpr ui::Color kAxis{0.8f, 0.82f, 0.88f, 1};
constexpr ui::Color kGrid{0.26f, 0.28f, 0.38f, 1};

// A straight stroke from a to b: a thin fill turned about its middle.
void Stroke(GameObject& parent, Vec3 a, Vec3 b, float thickness, ui::Color colour) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    auto& line = panels::Place(parent, "Stroke", {(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    line.localRotation = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    // The extra half thickness lengthens the stroke by a quarter of its thickness at each end, so
    // that joined segments overlap at a bend. From (0, 0) to (30, 40) at thickness 4 the panel is
    // 52 long and turned about 53 degrees.
    line.AddBehaviour<ui::Panel>(std::hypot(dx, dy) + thickness / 2, thickness, "").tint = colour;
}

}  // namespace

// Opposite corners may come in either order: the middle is the same and the sizes are made
// positive.
void Fill(GameObject& parent, float x0, float y0, float x1, float y1, ui::Color colour) {
    auto& box = panels::Place(parent, "Fill", {(x0 + x1) / 2, (y0 + y1) / 2, 0});
    box.AddBehaviour<ui::Panel>(std::abs(x1 - x0), std::abs(y1 - y0), "").tint = colour;
}

ui::Label& Text(GameObject& parent, const std::string& words, Vec3 at, float width, int fontPx,
                ui::Align align, ui::Color colour) {
    auto& label = panels::LabelAt(parent, "Text", at, width, fontPx);
    label.text = words;
    label.align = align;
    label.color = colour;
    return label;
}

// The floor of 1 on the rough step keeps the logarithm defined for a zero span and the result at 1
// or more. Span 120 gives rough 24 and power 10, so 50 is the first candidate to reach it; span 37
// gives 7.4, which 5 misses, so 10 comes back.
double TickStep(double span) {
    const double rough = std::max(span / 5, 1.0);
    const double power = std::pow(10, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough) return m * power;
    return 10 * power;
}

std::string Whole(double v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}

// Needs low <= high for the clamp and a positive step for the tick count.
void Plot(GameObject& page, float top, const std::string& title, const std::vector<double>& xs,
          const std::vector<Series>& series, double low, double high, double step,
          const std::function<std::string(double)>& tickText) {
    const float bottom = top - kPlotHeight;
    const float right = kPlotLeft + kPlotWidth;
    Fill(page, kPlotLeft, bottom, right, top, kPlotFill);
    Text(page, title, {kPlotLeft + 140, top + 26, 0}, 280, 24, ui::Align::Left);

    // Keeps yOf from dividing by zero when low equals high. Values outside the range are drawn on
    // the plot's edge.
    const double span = std::max(high - low, 1e-9);
    const auto yOf = [&](double v) {
        return bottom + static_cast<float>((std::clamp(v, low, high) - low) / span) * kPlotHeight;
    };
    const double lastX = std::max(xs.empty() ? 1.0 : xs.back(), 1.0);
    const auto xOf = [&](double x) { return kPlotLeft + kPlotWidth * static_cast<float>(x / lastX); };

    // The small addition guards the top tick against rounding: 0.3 / 0.1 comes out just under 3 in
    // doubles and would lose its grid line.
    const int lastTick = static_cast<int>(std::floor((high - low) / step + 1e-9));
    for (int tick = 0; tick <= lastTick; ++tick) {
        const double v = low + tick * step;
        const float y = yOf(v);
        Stroke(page, {kPlotLeft, y, 0}, {right, y, 0}, 1, kGrid);
        Text(page, tickText(v), {kPlotLeft - 48, y, 0}, 90, 18, ui::Align::Right);
    }
    const double xStep = TickStep(lastX);
    for (int tick = 0; tick * xStep <= lastX + 1e-9; ++tick) {
        const double x = tick * xStep;
        Stroke(page, {xOf(x), bottom, 0}, {xOf(x), bottom - 6, 0}, 2, kAxis);
        Text(page, Whole(x), {xOf(x), bottom - 20, 0}, 60, 18);
    }
    Stroke(page, {kPlotLeft, bottom, 0}, {right, bottom, 0}, 2, kAxis);
    Stroke(page, {kPlotLeft, bottom, 0}, {kPlotLeft, top, 0}, 2, kAxis);

    // Laid out from the right edge leftwards, last series first, so the names read in series
    // order. A four-letter name takes 70 pixels, with a 14 pixel swatch and a 44 pixel label
    // starting at 20.
    float legendX = right;
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        if (it->name.empty()) continue;
        const float width = 18.0f + 13.0f * static_cast<float>(it->name.size());
        legendX -= width;
        Fill(page, legendX, top + 20, legendX + 14, top + 34, it->colour);
        Text(page, it->name, {legendX + 20 + (width - 26) / 2, top + 27, 0}, width - 26, 18, ui::Align::Left);
        legendX -= 12;
    }
    // A NaN at either end drops the segment and leaves a gap, so a lone value between two NaNs
    // shows nothing. The shorter of values and xs sets the end.
    for (const Series& line : series)
        for (std::size_t i = 1; i < line.values.size() && i < xs.size(); ++i)
            if (!std::isnan(line.values[i - 1]) && !std::isnan(line.values[i]))
                Stroke(page, {xOf(xs[i - 1]), yOf(line.values[i - 1]), 0},
                       {xOf(xs[i]), yOf(line.values[i]), 0}, 4, line.colour);
}

}  // namespace chart
