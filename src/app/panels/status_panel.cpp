#include "app/panels/status_panel.h"

#include <stdexcept>
#include <string>

#include "app/panels/panel_parts.h"
#include "app/scene_layout.h"
#include "app/widgets/lang_label.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "progression/cls_g_info.h"

namespace panels {

namespace {

using engine::GameObject;

constexpr float kPurseY = 470;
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
    Place(play, name + "Icon", {x, kPurseY, 0}).AddBehaviour<ui::Sprite>(36, 36, icon);
    auto& amount = Aligned(LabelAt(play, name, {x + 90, kPurseY, 0}, 140, kPurseFont), ui::Align::Left);
    amount.oneLine = true;
    return amount;
}

// A price under its creation button: the currency's icon, then the amount, the pair centred under the
// button for short amounts.
ui::Label& PriceAt(GameObject& play, const std::string& name, const char* icon, float x) {
    constexpr float kIconPx = 28;
    Place(play, name + "Icon", {x - 34, kPriceY, 0}).AddBehaviour<ui::Sprite>(kIconPx, kIconPx, icon);
    auto& amount = Aligned(LabelAt(play, name, {x + 22, kPriceY, 0}, 84, kPriceFont), ui::Align::Left);
    amount.oneLine = true;
    return amount;
}

// The settings panel's frame, which the statistics view covers; the panel is hidden at this point.
GameObject& FrameOf(GameObject& settings) {
    for (const auto& child : settings.Children())
        if (child->GetBehaviour<ui::Panel>() != nullptr) return *child;
    throw std::logic_error(settings.Name() + " has no frame");
}

}  // namespace

void ComposeStatusPanel(ClsGInfo& info, GameObject& play, GameObject& settings) {
    FIELD_CHILD(info.LblMoney, PurseAt, play, "IconMoney", -330);
    FIELD_CHILD(info.LblRedDia, PurseAt, play, "IconRedDia", -150);
    FIELD_CHILD(info.LblFragment, PurseAt, play, "IconFragment", 30);

    // Under the creation buttons: the pool under the free-unit button, each price under its own.
    const float spacing = layout::kCreateButtonSpacing;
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
    auto& statistics = Place(settings, "_PanStatistics", frame.localPosition);
    statistics.AddBehaviour<ui::Panel>(area.width, area.height);
    LangLabel::Choice(LabelAt(statistics, "LblStatisticsTitle", {0, top, 0}, 300, 40), "통계", "Statistics");
    float y = top - 50;
    // The next line of the view, one below the other.
    auto line = [&](GameObject& view, const std::string& name) -> ui::Label& {
        y -= 44;
        return Aligned(LabelAt(view, name, {0, y + 44, 0}, 600, 26), ui::Align::Left);
    };
    FIELD_CHILD(info.LblTotPlayTime, line, statistics);
    FIELD_CHILD(info.LblCurrPlayTime, line, statistics);
    FIELD_CHILD(info.LblNemoRankUpCount, line, statistics);
    FIELD_CHILD(info.LblNemoReStartCount, line, statistics);
    FIELD_CHILD(info.LblCreateNemoCntM, line, statistics);
    FIELD_CHILD(info.LblCreateNemoCntD1, line, statistics);
    FIELD_CHILD(info.LblCreateNemoCntD2, line, statistics);
    FIELD_CHILD(info.LblAdViewCnt, line, statistics);
    statistics.SetActive(false);

    auto toggle = [&statistics](bool shown) {
        return [&statistics, shown](GameObject&) { statistics.SetActive(shown); };
    };
    const engine::Vec3 corner{area.width / 2 - 100, top, 0};
    auto& open = ButtonAt(frame, "BtnStatistics", corner, 160, 56, "Button");
    open.AddBehaviour<ui::Tappable>(toggle(true));
    LangLabel::Choice(Caption(open, 26), "통계", "Statistics");
    auto& close = ButtonAt(statistics, "BtnStatisticsClose", corner, 160, 56, "Button");
    close.AddBehaviour<ui::Tappable>(toggle(false));
    LangLabel::Choice(Caption(close, 26), "닫기", "Close");
}

}  // namespace panels
