/*
 * Builds the reward panel and ties it to the slots' owner, ClsAdCteate. The row list makes its
 * rows through AdRow, each with its own ClsAd script whose fields point at the row's labels,
 * button art and icon; ComposeAdPanel then hands the scripts to the owner in row order. The
 * owner's instance must exist and its LstAdData be filled beforehand, since the row count is read
 * from it.
 */
#include "app/panels/ad_panel.h"

#include <array>

#include "app/effects/answers.h"
#include "app/panels/panel_parts.h"
#include "app/panels/upgrade_panel_parts.h"
#include "platform/engine/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/row_list.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "progression/cls_ad.h"
#include "progression/cls_ad_cteate.h"

namespace panels {

namespace {

// Where the other lower panels stand, above the menu bar.
constexpr float kPanelBottom = -545;
constexpr float kPanelWidth = 700;
constexpr float kFrameMargin = 30;
// Leaves 14 pixels between the button and the row's right edge: 70 less half the button's width of
// 112.
constexpr float kButtonX = kRowWidth / 2 - 70;
// The pictures of the slots' rewards, by row; row 0 is no slot.
constexpr std::array<const char*, 5> kRewardIcons{"", "icon_coin", "icon_theme1_55", "icon_theme6_55",
                                                  "IconAd"};

std::unique_ptr<engine::GameObject> AdRow(engine::Scene& scene) {
    auto row = UpgradeRow(scene);
    auto& script = row->AddBehaviour<ClsAd>();
    RowIcon(*row, "SprReward", {-280, 0, 0}, 64);
    FIELD_CHILD(script.LblKind, RowText, *row, {-100, 22, 0}, 280, 24);
    FIELD_CHILD(script.LblRestTime, LabelAt, *row, {130, 22, 0}, 120, 22).align = ui::Align::Right;
    FIELD_CHILD(script.LblValue, RowText, *row, {-20, -22, 0}, 440, 20);
    auto& button = ButtonAt(*row, "SprAd", {kButtonX, 0, 0}, 112, 76, "Button");
    button.AddBehaviour<ui::Tappable>([&script](engine::GameObject& tapped) { script.OnClick(tapped); });
    button.AddBehaviour<effects::ClaimAnswer>();
    script._spr = button.GetBehaviour<ui::Sprite>();
    script.sprBgColor = ui::kWhite;
    FIELD_CHILD(script._sprtxt, RowIcon, button, {}, 56);
    return row;
}

}  // namespace

engine::GameObject& ComposeAdPanel(engine::GameObject& parent, const std::string& name) {
    ClsAdCteate& owner = *ClsAdCteate::instance;
    const int rows = static_cast<int>(owner.LstAdData.size());
    // As tall as the slots' rows, the first row being no slot and hidden at the game's start.
    const float listHeight = kRowHeight * static_cast<float>(rows - 1);
    auto& panel = Place(parent, name);
    // The centre rises with the height, so the bottom edge stays at kPanelBottom: a 400 pixel list
    // gives a frame 430 high, centred at -330 and ending at -545.
    auto& frame = Place(panel, name + "Frame", {0, kPanelBottom + (listHeight + kFrameMargin) / 2, 0});
    frame.AddBehaviour<ui::Panel>(kPanelWidth, listHeight + kFrameMargin);
    auto& list =
        Place(frame, "LstAdData").AddBehaviour<ui::RowList>(kRowWidth, listHeight, kRowHeight, AdRow);
    list.SetCount(rows);
    owner.m_grid = &list;
    for (int i = 0; i < rows; ++i) {
        engine::GameObject& row = list.Row(i);
        owner.AddAdToList(row.GetBehaviour<ClsAd>());
        // Rows past the end of kRewardIcons keep the picture AdRow gave them. The child's name
        // below must match the one used there.
        if (static_cast<std::size_t>(i) < kRewardIcons.size())
            row.FindChild("SprReward")->GetBehaviour<ui::Sprite>()->imageName =
                kRewardIcons[static_cast<std::size_t>(i)];
    }
    return panel;
}

}  // namespace panels
