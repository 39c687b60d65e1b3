/*
 * Turns the game's global state into hourly samples and presents a run of them. Take copies the
 * current numbers into a sample; PrintTable and DrawChart work on the collected samples alone.
 * DrawChart builds a throwaway scene with three plots stacked over one shared time axis and saves
 * it as an image.
 */
#include "app/balance_report.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <string>

#include "app/line_chart.h"
#include "platform/engine/scene.h"
#include "platform/sdl/offscreen.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"

namespace balance {

// Reads ClsData at the moment of the call. It leaves questsClaimed at 0, so the table shows quests
// only if the caller sets that field.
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
    out << " hour  floor   best       purse  rank   merges  lost  quests   saves\n";
    // setw holds for one value only, so it is repeated; the widths match the header's columns and
    // have to change with it.
    for (const HourSample& h : hours)
        out << std::setw(5) << h.hour << std::setw(7) << h.floor << std::setw(7) << h.bestFloor
            << std::setw(12) << ClsComFun::BigIntDisplay(h.purse) << std::setw(6) << h.highestRank
            << std::setw(9) << h.merges << std::setw(6) << h.lostWaves << std::setw(8) << h.questsClaimed
            << std::setw(8) << h.saves << '\n';
}

namespace {

using chart::Series;
using chart::Whole;

constexpr ui::Color kFloorColour{0.35f, 0.62f, 1.0f, 1};
constexpr ui::Color kBestColour{1.0f, 0.62f, 0.25f, 1};
constexpr ui::Color kPurseColour{0.98f, 0.8f, 0.28f, 1};
constexpr ui::Color kRankColour{0.4f, 0.85f, 0.5f, 1};

// log10 of a non-negative big integer, 0 for 0: its digits and the leading ones.
double Log10(const BigInteger& v) {
    // Taking at most 15 leading digits keeps the number exact in a double and stod in range
    // however long the purse grows. 25 followed by 18 zeros has 20 digits: log10 of the first 15
    // is about 14.4, plus 5 dropped digits gives 19.4.
    if (v <= 0) return 0;
    const std::string digits = v.ToString();
    const std::size_t lead = std::min<std::size_t>(digits.size(), 15);
    return std::log10(std::stod(digits.substr(0, lead))) + static_cast<double>(digits.size() - lead);
}

}  // namespace

std::string DrawChart(const std::vector<HourSample>& hours, const std::string& title,
                      const std::string& path) {
    engine::Scene scene;
    auto& ui = scene.Create("UIRoot");
    // Maps y from -640 to 640 onto -1 to 1, so everything below can be placed in pixels.
    ui.localScale = {2.0f / 1280.0f, 2.0f / 1280.0f, 1};
    chart::Fill(ui, -360, -640, 360, 640, chart::kBackground);
    chart::Text(ui, title, {0, 590, 0}, 680, 30);

    std::vector<double> at;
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

    // Starting at 10 gives a short or empty run a usable axis, whose top is then rounded up to a
    // whole tick.
    double floors = 10;
    for (const HourSample& h : hours) floors = std::max<double>(floors, h.bestFloor);
    const double floorStep = chart::TickStep(floors);
    chart::Plot(ui, 500, "Floors", at, {floor, best}, 0, std::ceil(floors / floorStep) * floorStep, floorStep,
                Whole);

    double lowPurse = 1e9;
    double highPurse = 0;
    for (double v : purse.values) {
        lowPurse = std::min(lowPurse, v);
        highPurse = std::max(highPurse, v);
    }
    // Widens the range to whole powers of ten: 2.3 to 5.7 becomes 2 to 6. Equal values of 4 give 4
    // to 5, never a range of zero, and with no samples the starting 1e9 drops out, leaving 0 to 1.
    lowPurse = std::floor(std::min(lowPurse, highPurse));
    highPurse = std::max(std::ceil(highPurse), lowPurse + 1);
    chart::Plot(ui, 130, "Money (log scale)", at, {purse}, lowPurse, highPurse,
                chart::TickStep(highPurse - lowPurse), [](double v) { return "10^" + Whole(v); });

    chart::Plot(ui, -240, "Highest rank", at, {rank}, 0, 40, 10, Whole);
    chart::Text(ui, "game hours",
                {chart::kPlotLeft + chart::kPlotWidth / 2, -240 - chart::kPlotHeight - 48, 0}, 300, 20);
    return sdl::SaveScreenshot(scene, path);
}

}  // namespace balance
