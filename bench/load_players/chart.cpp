/*
 * Turns a finished run into a portrait page of three stacked plots and saves it as an image.
 * DrawChart reduces the per-second histograms of each endpoint to three sets of series over one
 * shared x axis, builds a scene from them and returns what the screenshot writer returns.
 * Latencies are plotted as log10 of milliseconds, and Milliseconds turns axis values back into
 * labels.
 */
#include "chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/line_chart.h"
#include "platform/engine/scene.h"
#include "platform/sdl/offscreen.h"

namespace load {
namespace {

// Indexed by action number, as kShortNames is, so both must follow the order of the Action enum.
constexpr ui::Color kColours[kActions] = {
    {0.4f, 0.85f, 0.5f, 1}, {0.35f, 0.62f, 1.0f, 1}, {0.98f, 0.8f, 0.28f, 1}, {1.0f, 0.45f, 0.45f, 1}};
constexpr const char* kShortNames[kActions] = {"sign-in", "score", "leaderboard", "cloud save"};

// Undoes the log10 for a tick label: -1 gives "0.1 ms", 0 gives "1 ms" and 2 gives "100 ms".
std::string Milliseconds(double log10Ms) {
    const double ms = std::pow(10, log10Ms);
    char text[32];
    std::snprintf(text, sizeof text, ms < 1 ? "%.1f ms" : "%.0f ms", ms);
    return text;
}

}  // namespace

std::string DrawChart(const Results& results, const Options& options, const std::string& path) {
    // The endpoint with the most seconds sets the x axis; shorter ones are padded below with an
    // empty histogram.
    std::size_t seconds = 0;
    for (const EndpointResults& endpoint : results.endpoints)
        seconds = std::max(seconds, endpoint.perSecond.size());
    std::vector<double> xs;
    for (std::size_t s = 0; s < seconds; ++s) xs.push_back(static_cast<double>(s));

    // Latencies on a log scale; a second without requests of an endpoint repeats its last value.
    std::vector<chart::Series> p99;
    std::vector<chart::Series> p50;
    std::vector<chart::Series> sent;
    // Starts at 1 so that a run without requests still gets an axis of some height.
    double highest = 1;
    for (int a = 0; a < kActions; ++a) {
        const auto& perSecond = results.endpoints[static_cast<std::size_t>(a)].perSecond;
        // One legend for the page, under its title.
        chart::Series high{"", kColours[a], {}};
        chart::Series middle{"", kColours[a], {}};
        chart::Series count{"", kColours[a], {}};
        // NaN until the endpoint's first sample, as there is no earlier value to repeat.
        double lastHigh = std::nan("");
        double lastMiddle = std::nan("");
        for (std::size_t s = 0; s < seconds; ++s) {
            static const Histogram none;
            const Histogram& second = s < perSecond.size() ? perSecond[s] : none;
            if (second.Count() > 0) {
                lastHigh = std::log10(second.PercentileMs(0.99));
                lastMiddle = std::log10(second.PercentileMs(0.5));
            }
            high.values.push_back(lastHigh);
            middle.values.push_back(lastMiddle);
            count.values.push_back(second.Count());
            highest = std::max(highest, static_cast<double>(second.Count()));
        }
        p99.push_back(std::move(high));
        p50.push_back(std::move(middle));
        sent.push_back(std::move(count));
    }
    // The axis ends at a whole power of ten, at least 10 ms: a p99 of 250 ms is about 2.4 here and
    // gives 3, or 1000 ms. NaN values drop out because std::max keeps its first argument when the
    // comparison is false. The p50 plot shares this top, since p50 cannot exceed p99.
    double top = 1;
    for (const auto& series : p99)
        for (double v : series.values) top = std::max(top, std::ceil(v));

    engine::Scene scene;
    auto& page = scene.Create("UIRoot");
    page.localScale = {2.0f / 1280.0f, 2.0f / 1280.0f, 1};
    chart::Fill(page, -360, -640, 360, 640, chart::kBackground);
    char title[160];
    std::snprintf(title, sizeof title, "%d players, %d server(s), %.0f s, rate x%g%s", options.players,
                  static_cast<int>(options.targets.size()), options.durationSeconds, options.rateScale,
                  options.rushSeconds > 0 ? ", rush" : "");
    chart::Text(page, title, {0, 600, 0}, 680, 28);
    for (int a = 0; a < kActions; ++a) {
        const float x = -300 + 160.0f * static_cast<float>(a);
        chart::Fill(page, x, 553, x + 16, 569, kColours[a]);
        chart::Text(page, kShortNames[a], {x + 86, 561, 0}, 124, 20, ui::Align::Left);
    }
    chart::Plot(page, 500, "p99 latency (log)", xs, p99, -1, top, 1, Milliseconds);
    chart::Plot(page, 130, "p50 latency (log)", xs, p50, -1, top, 1, Milliseconds);
    // The top is rounded up to a whole step: with a step of 50, a highest of 130 gives 150.
    const double step = chart::TickStep(highest);
    chart::Plot(page, -240, "requests sent per second", xs, sent, 0, std::ceil(highest / step) * step, step,
                chart::Whole);
    chart::Text(page, "seconds of the run",
                {chart::kPlotLeft + chart::kPlotWidth / 2, -240 - chart::kPlotHeight - 48, 0}, 300, 20);
    return sdl::SaveScreenshot(scene, path);
}

}  // namespace load
