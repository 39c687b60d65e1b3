/*
 * Copies the game's static state into hourly samples and presents a list of them in two ways, as a
 * fixed-width text table and as a picture of three stacked plots. DrawChart splits the samples
 * into one value list per series, picks the y range and tick step of each plot and hands them to
 * Plot, which builds it from rectangles and labels in a scene made just for the picture. The
 * samples must come in ascending hour order, because the last one sets the length of the x axis.
 */
#include "app/balance_report.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <string>

#include "app/panels/panel_parts.h"
#include "platform/engine/scene.h"
#include "platform/sdl/offscreen.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"

namespace balance {

// Hour and saves come from the caller, since the game state read here holds neither as used.
// questsClaimed is not set and stays at its default 0.
HourSample Take(int hour, long saves) {
    const auto& game = ClsData::PlayGameInfo;
    const auto& floors = ClsData::PlayBattleInfo;
    HourSample sample;
    sample.hour = hour;
    sample.floor = floors.G_CurrFloor;
    sample.bestFloor = floors.G_MaxFloor;
    sample.purse = game.G_Money;
    sample.highestRank = game.G_MaxRank;
    sample.merges = game.G_NemoRankUPCount;
    sample.lostWaves = game.G_NemoReStartCount;
    sample.saves = saves;
    return sample;
}

void PrintTable(const std::vector<HourSample>& hours, std::ostream& out) {
    // The heading is spaced to the setw widths below: 5, 7, 7, 12, 6, 9, 6, 8 and 8. Change a
    // width and its heading together. A value longer than its width is not cut; it pushes the rest
    // of its row to the right.
    out << " hour  floor   best       purse  rank   merges  lost  quests   saves\n";
    for (const HourSample& h : hours)
        out << std::setw(5) << h.hour << std::setw(7) << h.floor << std::setw(7) << h.bestFloor
            << std::setw(12) << ClsComFun::BigIntDisplay(h.purse) << std::setw(6) << h.highestRank
            << std::setw(9) << h.merges << std::setw(6) << h.lostWaves << std::setw(8) << h.questsClaimed
            << std::setw(8) << h.saves << '\n';
}

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr ui::Color kBackground{0.09f, 0.1f, 0.16f, 1};
constexpr ui::Color kPlotFill{0.14f, 0.15f, 0.23f, 1};
constexpr ui::Color kAxis{0.8f, 0.82f, 0.88f, 1};
constexpr ui::Color kGrid{0.26f, 0.28f, 0.38f, 1};
constexpr ui::Color kText{0.92f, 0.92f, 0.95f, 1};
constexpr ui::Color kFloorColour{0.35f, 0.62f, 1.0f, 1};
constexpr ui::Color kBestColour{1.0f, 0.62f, 0.25f, 1};
constexpr ui::Color kPurseColour{0.98f, 0.8f, 0.28f, 1};
constexpr ui::Color kRankColour{0.4f, 0.85f, 0.5f, 1};

// With the left edge at -250 the plots end at x = 310. The 110 pixels left of them, up to the
// screen edge at -360, hold the y axis labels.
constexpr float kPlotWidth = 560;
constexpr float kPlotHeight = 280;
constexpr float kPlotLeft = -250;  // x of the plots' left edge, in pixels from the screen's centre

// A filled rectangle from (x0, y0) to (x1, y1).
void Fill(GameObject& parent, float x0, float y0, float x1, float y1, ui::Color colour) {
    // Boxes are placed by their centre, so the corners are averaged; the absolute sizes let the
    // corners come in either order.
    auto& box = panels::Place(parent, "Fill", {(x0 + x1) / 2, (y0 + y1) / 2, 0});
    box.AddBehaviour<ui::Panel>(std::abs(x1 - x0), std::abs(y1 - y0), "").tint = colour;
}

// A straight stroke from a to b: a thin fill turned about its middle.
void Stroke(GameObject& parent, Vec3 a, Vec3 b, float thickness, ui::Color colour) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    auto& line = panels::Place(parent, "Stroke", {(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    // The rotation is in degrees: a stroke from (0, 0) to (10, 10) turns by 45.
    line.localRotation = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    // Half a thickness is added to the length so that neighbouring strokes of a bent line overlap
    // at their joint instead of leaving a notch.
    line.AddBehaviour<ui::Panel>(std::hypot(dx, dy) + thickness / 2, thickness, "").tint = colour;
}

ui::Label& Text(GameObject& parent, const std::string& words, Vec3 at, float width, int fontPx,
                ui::Align align = ui::Align::Center, ui::Color colour = kText) {
    auto& label = panels::LabelAt(parent, "Text", at, width, fontPx);
    label.text = words;
    label.align = align;
    label.color = colour;
    return label;
}

// A round step for axis ticks: 1, 2 or 5 times a power of ten, about a fifth of `span`.
double TickStep(double span) {
    // The floor of 1 keeps the step a whole number of at least 1. Plot relies on that when it
    // casts the step to int for its hour loop, which would not advance with a step of 0.
    const double rough = std::max(span / 5, 1.0);
    const double power = std::pow(10, std::floor(std::log10(rough)));
    // A span of 137 gives rough 27.4 and power 10; 10 and 20 are too small, so the step is 50. A
    // span of 40 gives rough 8, above 5, and falls through to 10.
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough) return m * power;
    return 10 * power;
}

// log10 of a non-negative big integer, 0 for 0: its digits and the leading ones.
double Log10(const BigInteger& v) {
    if (v <= 0) return 0;
    const std::string digits = v.ToString();
    // Fifteen digits fit a double exactly, and each digit cut off adds 1 to the logarithm. 10^20
    // has 21 digits: the first 15 give 14, the other 6 bring it to 20. This also works for numbers
    // beyond a double's range.
    const std::size_t lead = std::min<std::size_t>(digits.size(), 15);
    return std::log10(std::stod(digits.substr(0, lead))) + static_cast<double>(digits.size() - lead);
}

struct Series {
    std::string name;
    ui::Color colour;
    std::vector<double> values;
};

// One plot: its frame and grid, the y axis from `low` to `high` with labels made by `tickText`, the
// hours along the x axis, each series as a line, the legend above.
void Plot(GameObject& ui, float top, const std::string& title, const std::vector<int>& hours,
          const std::vector<Series>& series, double low, double high, double step,
          const std::function<std::string(double)>& tickText) {
    const float bottom = top - kPlotHeight;
    const float right = kPlotLeft + kPlotWidth;
    Fill(ui, kPlotLeft, bottom, right, top, kPlotFill);
    Text(ui, title, {kPlotLeft + 140, top + 26, 0}, 280, 24, ui::Align::Left);

    // The lower bound keeps yOf from dividing by zero when low equals high.
    const double span = std::max(high - low, 1e-9);
    const auto yOf = [&](double v) { return bottom + static_cast<float>((v - low) / span) * kPlotHeight; };
    // At least 1, so that an empty list or a lone sample at hour 0 does not make xOf divide by
    // zero.
    const int lastHour = std::max(hours.empty() ? 1 : hours.back(), 1);
    const auto xOf = [&](int hour) {
        return kPlotLeft + kPlotWidth * static_cast<float>(hour) / static_cast<float>(lastHour);
    };

    // The small addend keeps the top tick when the division lands just below a whole number. Each
    // tick is then computed from its index, so rounding errors do not add up.
    const int lastTick = static_cast<int>(std::floor((high - low) / step + 1e-9));
    for (int tick = 0; tick <= lastTick; ++tick) {
        const double v = low + tick * step;
        const float y = yOf(v);
        Stroke(ui, {kPlotLeft, y, 0}, {right, y, 0}, 1, kGrid);
        Text(ui, tickText(v), {kPlotLeft - 48, y, 0}, 90, 18, ui::Align::Right);
    }
    const int hourStep = static_cast<int>(TickStep(lastHour));
    for (int hour = 0; hour <= lastHour; hour += hourStep) {
        Stroke(ui, {xOf(hour), bottom, 0}, {xOf(hour), bottom - 6, 0}, 2, kAxis);
        Text(ui, std::to_string(hour), {xOf(hour), bottom - 20, 0}, 60, 18);
    }
    Stroke(ui, {kPlotLeft, bottom, 0}, {right, bottom, 0}, 2, kAxis);
    Stroke(ui, {kPlotLeft, bottom, 0}, {kPlotLeft, top, 0}, 2, kAxis);

    // The legend is laid out from the right edge leftwards, so the series are taken in reverse and
    // the first one ends up leftmost. Widths are estimated at 13 pixels a character: "best floor"
    // takes 148 and starts at x = 162, then after a gap of 12 "floor" takes 83 and starts at 67.
    float legendX = right;
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        const float width = 18.0f + 13.0f * static_cast<float>(it->name.size());
        legendX -= width;
        Fill(ui, legendX, top + 20, legendX + 14, top + 34, it->colour);
        Text(ui, it->name, {legendX + 20 + (width - 26) / 2, top + 27, 0}, width - 26, 18, ui::Align::Left);
        legendX -= 12;
    }
    // Each point is joined to the one before it, so a single sample draws no line. The shorter of
    // the two lists sets the end.
    for (const Series& line : series)
        for (std::size_t i = 1; i < line.values.size() && i < hours.size(); ++i)
            Stroke(ui, {xOf(hours[i - 1]), yOf(line.values[i - 1]), 0},
                   {xOf(hours[i]), yOf(line.values[i]), 0}, 4, line.colour);
}

// Rounds first, so that a tick reads "50" and not "50.000000".
std::string Whole(double v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}

}  // namespace

std::string DrawChart(const std::vector<HourSample>& hours, const std::string& title,
                      const std::string& path) {
    engine::Scene scene;
    auto& ui = scene.Create("UIRoot");
    // Lets everything below be placed in pixels: the screen's 1280 pixels of height become 2 scene
    // units.
    ui.localScale = {2.0f / 1280.0f, 2.0f / 1280.0f, 1};
    Fill(ui, -360, -640, 360, 640, kBackground);
    Text(ui, title, {0, 590, 0}, 680, 30);

    std::vector<int> at;
    Series floor{"floor", kFloorColour, {}};
    Series best{"best floor", kBestColour, {}};
    Series purse{"money", kPurseColour, {}};
    Series rank{"highest rank", kRankColour, {}};
    for (const HourSample& h : hours) {
        at.push_back(h.hour);
        floor.values.push_back(h.floor);
        best.values.push_back(h.bestFloor);
        purse.values.push_back(Log10(h.purse));
        rank.values.push_back(h.highestRank);
    }

    // Starting at 10 keeps a usable axis for short or empty runs. Only the best floor is searched,
    // so the floor line stays inside the plot as long as it does not exceed the best.
    double floors = 10;
    for (const HourSample& h : hours) floors = std::max<double>(floors, h.bestFloor);
    const double floorStep = TickStep(floors);
    // The top is rounded up to a whole step, so a best floor of 137 with step 50 gives an axis to
    // 150. The three plots start 370 pixels apart: 280 of plot and 90 for hour labels, title and
    // legend.
    Plot(ui, 500, "Floors", at, {floor, best}, 0, std::ceil(floors / floorStep) * floorStep, floorStep,
         Whole);

    double lowPurse = 1e9;
    double highPurse = 0;
    for (double v : purse.values) {
        lowPurse = std::min(lowPurse, v);
        highPurse = std::max(highPurse, v);
    }
    // Without samples lowPurse is still 1e9, and the inner minimum brings it down to 0. Logarithms
    // from 3.2 to 7.9 give an axis from 3 to 8.
    lowPurse = std::floor(std::min(lowPurse, highPurse));
    // At least one power of ten is shown: a purse that stays at exactly 10^5 gets an axis from 5
    // to 6.
    highPurse = std::max(std::ceil(highPurse), lowPurse + 1);
    Plot(ui, 130, "Money (log scale)", at, {purse}, lowPurse, highPurse, TickStep(highPurse - lowPurse),
         [](double v) { return "10^" + Whole(v); });

    Plot(ui, -240, "Highest rank", at, {rank}, 0, 40, 10, Whole);
    Text(ui, "game hours", {kPlotLeft + kPlotWidth / 2, -240 - kPlotHeight - 48, 0}, 300, 20);
    return sdl::SaveScreenshot(scene, path);
}

}  // namespace balance
