// Line charts drawn as scene objects on a 720x1280 page and saved through the software renderer:
// the simulation's balance report and the server's load report.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/ui/label.h"

namespace chart {

inline constexpr ui::Color kBackground{0.09f, 0.1f, 0.16f, 1};
inline constexpr ui::Color kText{0.92f, 0.92f, 0.95f, 1};

inline constexpr float kPlotWidth = 560;
inline constexpr float kPlotHeight = 280;
inline constexpr float kPlotLeft = -250;  // x of the plots' left edge, in pixels from the page's centre

// A filled rectangle from (x0, y0) to (x1, y1).
void Fill(engine::GameObject& parent, float x0, float y0, float x1, float y1, ui::Color colour);
ui::Label& Text(engine::GameObject& parent, const std::string& words, engine::Vec3 at, float width,
                int fontPx, ui::Align align = ui::Align::Center, ui::Color colour = kText);

// A round step for axis ticks: 1, 2 or 5 times a power of ten, about a fifth of `span`.
double TickStep(double span);
std::string Whole(double v);

struct Series {
    std::string name;  // empty: left out of the legend
    ui::Color colour;
    std::vector<double> values;  // one per x; NaN where there is none
};

// One plot whose top edge is at `top`: its frame and grid, the y axis from `low` to `high` with labels
// made by `tickText`, `xs` (ascending, from 0) along the x axis, each series as a line, the legend above.
void Plot(engine::GameObject& page, float top, const std::string& title, const std::vector<double>& xs,
          const std::vector<Series>& series, double low, double high, double step,
          const std::function<std::string(double)>& tickText);

}  // namespace chart
