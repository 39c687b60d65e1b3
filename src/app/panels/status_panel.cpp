/*
 * Fills in the labels that ClsGInfo writes to and lays out the statistics view. The purse and the
 * creation prices go on the play screen, while the statistics go into a second frame laid exactly
 * over the settings frame. That view holds two sets of labels: hidden ones wired to ClsGInfo, and
 * visible ones that StatisticsView refills from ClsData through stored readers. Two buttons in the
 * same corner switch the view on and off. The settings panel must already have its frame when this
 * runs.
 */
#include "app/panels/status_panel.h"

#include <stdexcept>
#include <string>

#include "app/panels/panel_parts.h"
#include "app/panels/statistics_view.h"
#include "app/scene_layout.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "progression/cls_g_info.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"

namespace panels {

namespace {

using engine::GameObject;

constexpr float kPurseY = 470;
// Tied to the creation buttons' height, so the prices move along when the layout moves the
// buttons.
constexpr float kPriceY = layout::kCreateButtonsY - 78;
constexpr int kPurseFont = 26;
constexpr int kPriceFont = 24;

ui::Label& Aligned(ui::Label& label, ui::Align align) {
    label.align = align;
    return label;
}

// One currency: its icon, then its amount to the right of it, on one line however long the amount's
// short form grows.
ui::Label& PurseAt(GameObject& play, const std::string& name, const char* icon, float x) {
    // The icon ends at x + 18 and the amount's box runs from x + 20 to x + 160. The next currency,
    // 180 further right, starts its icon at x + 162, so a wider box would run into it.
    Place(play, name + "Icon", {x, kPurseY, 0}).AddBehaviour<ui::Sprite>(36, 36, icon);
    auto& amount = Aligned(LabelAt(play, name, {x + 90, kPurseY, 0}, 140, kPurseFont), ui::Align::Left);
    amount.oneLine = true;
    return amount;
}

// A price under its creation button: the currency's icon, then the amount, the pair centred under the
// button for short amounts.
ui::Label& PriceAt(GameObject& play, const std::string& name, const char* icon, float x) {
    constexpr float kIconPx = 28;
    // The icon spans x - 48 to x - 20 and the amount starts right there. An amount 68 px wide ends
    // at x + 48, which centres the pair; longer ones grow to the right.
    Place(play, name + "Icon", {x - 34, kPriceY, 0}).AddBehaviour<ui::Sprite>(kIconPx, kIconPx, icon);
    auto& amount = Aligned(LabelAt(play, name, {x + 22, kPriceY, 0}, 84, kPriceFont), ui::Align::Left);
    amount.oneLine = true;
    return amount;
}

// The settings panel's frame, which the statistics view covers; the panel is hidden at this point.
GameObject& FrameOf(GameObject& settings) {
    // Takes the first direct child that has a Panel. A settings panel composed too late fails here
    // at once instead of leaving a view without a size.
    for (const auto& child : settings.Children())
        if (child->GetBehaviour<ui::Panel>() != nullptr) return *child;
    throw std::logic_error(settings.Name() + " has no frame");
}

// Caption on the left, value on the right, one line under the other.
void ComposeStatisticsLines(GameObject& view, float y) {
    auto& lines = view.AddBehaviour<StatisticsView>();
    // These names refer to static objects, which is why the readers below can use them without
    // capturing them. The readers outlive this function and fetch the current value at each call;
    // `count` is a local and so is captured by copy.
    const auto& game = ClsData::PlayGameInfo;
    const auto& made = ClsData::PlayNemoCreateInfo;
    const auto count = [](const auto& value) { return ClsComFun::BigIntDisplay(BigInteger(value)); };
    struct Line {
        const char* name;
        const char* korean;
        const char* english;
        StatisticsView::Value read;
    };
    const Line kLines[] = {
        {"Player", "플레이어", "Player", [] { return ClsData::G_UserID; }},
        {"PlayTime", "플레이 시간", "Play time",
         [] { return ClsComFun::Timedisplay(game.G_GameCurrPlayTime); }},
        {"RankUps", "합치기", "Merges", [count] { return count(game.G_NemoRankUPCount); }},
        {"Restarts", "다시 시작한 웨이브", "Waves restarted",
         [count] { return count(game.G_NemoReStartCount); }},
        {"MadeMoney", "코인으로 만든 유닛", "Units for coins",
         [count] { return count(made.G_NemoCreateMoneyCount); }},
        {"MadeRedDia", "레드 다이아로 만든 유닛", "Units for red diamonds",
         [count] { return count(made.G_NemoCreateDiaCount); }},
        {"MadeFragment", "블루 다이아로 만든 유닛", "Units for blue diamonds",
         [count] { return count(made.G_NemoCreateFragCount); }},
        {"Rewards", "받은 보상", "Rewards claimed", [count] { return count(game.G_AdViewCount); }},
    };
    constexpr float kLinePx = 38;
    for (const Line& line : kLines) {
        // The key makes both object names, such as LblStatRankUps and LblStatRankUpsValue, so it
        // has to be unique within the table.
        const std::string name = line.name;
        LangLabel::Choice(Aligned(LabelAt(view, "LblStat" + name, {-70, y, 0}, 440, 24), ui::Align::Left),
                          line.korean, line.english);
        auto& value =
            Aligned(LabelAt(view, "LblStat" + name + "Value", {220, y, 0}, 180, 24), ui::Align::Right);
        value.oneLine = true;
        value.color = {1, 0.86f, 0.45f, 1};
        lines.Add(value, line.read);
        // `y` is a by-value cursor. In a frame 800 high the title is at 355, the first line at 275
        // and the eighth at 9; further lines need a frame with room for them.
        y -= kLinePx;
    }
}

}  // namespace

void ComposeStatusPanel(ClsGInfo& info, GameObject& play, GameObject& settings) {
    FIELD_CHILD(info.LblMoney, PurseAt, play, "IconMoney", -330);
    FIELD_CHILD(info.LblRedDia, PurseAt, play, "IconRedDia", -150);
    FIELD_CHILD(info.LblFragment, PurseAt, play, "IconFragment", 30);

    // Under the creation buttons: the pool under the free-unit button, each price under its own.
    const float spacing = layout::kCreateButtonSpacing;
    // The count is aligned right and ends 5 px right of the button's centre; the time is aligned
    // left and starts 10 px right of it. The two therefore stay together whatever their lengths.
    Aligned(
        FIELD_CHILD(info.LblWaitNemoCount, LabelAt, play, {-2 * spacing - 35, kPriceY, 0}, 80, kPriceFont),
        ui::Align::Right);
    Aligned(
        FIELD_CHILD(info.LblWaitNemoRestTime, LabelAt, play, {-2 * spacing + 45, kPriceY, 0}, 70, kPriceFont),
        ui::Align::Left);
    FIELD_CHILD(info.LblCreateNemoDiaReqCount, PriceAt, play, "IconRedDia", -spacing);
    FIELD_CHILD(info.LblCreateNemoFragReqCount, PriceAt, play, "IconFragment", 0);
    FIELD_CHILD(info.LblCreateNemoMoneyReqCount, PriceAt, play, "IconMoney", spacing);

    GameObject& frame = FrameOf(settings);
    const auto& area = *frame.GetBehaviour<ui::Panel>();
    const float top = area.height / 2 - 45;
    // Same place and size as the settings frame, so TopOfFrames in the service buttons finds the
    // same top edge whether or not this view exists yet.
    auto& statistics = Place(settings, "_PanStatistics", frame.localPosition);
    statistics.AddBehaviour<ui::Panel>(area.width, area.height);
    LangLabel::Choice(LabelAt(statistics, "LblStatisticsTitle", {0, top, 0}, 300, 40), "통계", "Statistics");
    // The game keeps its own statistics texts current on these; the view shows ours instead.
    auto hidden = [&](GameObject& view, const std::string& name) -> ui::Label& {
        auto& label = LabelAt(view, name, {0, 0, 0}, 600, 26);
        // Each label is switched off itself, so showing the whole view later does not bring it
        // back.
        label.Object().SetActive(false);
        return label;
    };
    FIELD_CHILD(info.LblTotPlayTime, hidden, statistics);
    FIELD_CHILD(info.LblCurrPlayTime, hidden, statistics);
    FIELD_CHILD(info.LblNemoRankUpCount, hidden, statistics);
    FIELD_CHILD(info.LblNemoReStartCount, hidden, statistics);
    FIELD_CHILD(info.LblCreateNemoCntM, hidden, statistics);
    FIELD_CHILD(info.LblCreateNemoCntD1, hidden, statistics);
    FIELD_CHILD(info.LblCreateNemoCntD2, hidden, statistics);
    FIELD_CHILD(info.LblAdViewCnt, hidden, statistics);
    ComposeStatisticsLines(statistics, top - 80);
    statistics.SetActive(false);

    // The inner handler captures the statistics object itself, not this function's local name for
    // it, so it still works after the function returns.
    auto toggle = [&statistics](bool shown) {
        return [&statistics, shown](GameObject&) { statistics.SetActive(shown); };
    };
    // Both buttons use this offset, and their parents coincide, so Close appears exactly where
    // Statistics was tapped. The button's right edge stays 20 px inside the frame.
    const engine::Vec3 corner{area.width / 2 - 100, top, 0};
    auto& open = ButtonAt(frame, "BtnStatistics", corner, 160, 56, "Button");
    open.AddBehaviour<ui::Tappable>(toggle(true));
    LangLabel::Choice(Caption(open, 26), "통계", "Statistics");
    auto& close = ButtonAt(statistics, "BtnStatisticsClose", corner, 160, 56, "Button");
    close.AddBehaviour<ui::Tappable>(toggle(false));
    LangLabel::Choice(Caption(close, 26), "닫기", "Close");
}

}  // namespace panels
