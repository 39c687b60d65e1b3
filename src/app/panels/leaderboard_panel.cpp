/*
 * Builds the leaderboard's frame, headings, row list, note and close button, and connects them to
 * the LeaderboardScreen. The screen supplies the content: the list calls its BindRow through
 * onBind, and the close button calls its Close. Headings and entries share one column layout, so
 * they stay aligned.
 */
#include "app/panels/leaderboard_panel.h"

#include "app/panels/panel_parts.h"
#include "app/widgets/lang_label.h"
#include "platform/engine/scene.h"
#include "platform/ui/panel.h"
#include "platform/ui/tappable.h"

namespace panels {
namespace {

constexpr float kListWidth = 620;
constexpr float kRowHeight = 60;

// Columns: rank, name, floor.
constexpr float kRankX = -250;
// Left edge of the names is -20 - 340 / 2 = -190, just right of the rank column's edge at -200;
// their right edge, 150, stays short of the floor column's at 160.
constexpr float kNameX = -20;
constexpr float kFloorX = 230;

// The caller chooses the object names so that headings and entries can be told apart when looked
// up.
void Columns(engine::GameObject& row, int fontSizePx, const char* rank, const char* name, const char* floor) {
    LabelAt(row, rank, {kRankX, 0, 0}, 100, fontSizePx);
    LabelAt(row, name, {kNameX, 0, 0}, 340, fontSizePx).align = ui::Align::Left;
    LabelAt(row, floor, {kFloorX, 0, 0}, 140, fontSizePx).align = ui::Align::Right;
}

std::unique_ptr<engine::GameObject> EntryRow(engine::Scene& scene) {
    auto row = scene.NewObject("Row");
    Columns(*row, 26, "LblRank", "LblName", "LblFloor");
    return row;
}

}  // namespace

engine::GameObject& ComposeLeaderboardPanel(engine::GameObject& layer, LeaderboardScreen& screen) {
    auto& panel = FIELD_CHILD(screen.PanLeaderBoard, Place, layer);
    panel.AddBehaviour<ui::Panel>(680, 1040);
    LangLabel::Choice(LabelAt(panel, "LblLeaderBoardTitle", {0, 470, 0}, 600, 40), "리더보드", "Leaderboard");

    auto& heading = Place(panel, "LeaderBoardHeading", {0, 405, 0});
    Columns(heading, 24, "LblRankHeading", "LblNameHeading", "LblFloorHeading");
    // The lookups rely on the names given to Columns just above; a name changed in one place only
    // leaves FindChild without its label.
    LangLabel::Choice(*heading.FindChild("LblRankHeading")->GetBehaviour<ui::Label>(), "순위", "Rank");
    LangLabel::Choice(*heading.FindChild("LblNameHeading")->GetBehaviour<ui::Label>(), "이름", "Name");
    LangLabel::Choice(*heading.FindChild("LblFloorHeading")->GetBehaviour<ui::Label>(), "최고 층",
                      "Best floor");

    // 780 pixels hold 13 rows of 60. Centred at -20, the list reaches up to 370, below the
    // headings at 405.
    auto& list = Place(panel, "LstLeaderBoard", {0, -20, 0})
                     .AddBehaviour<ui::RowList>(kListWidth, 780, kRowHeight, EntryRow);
    screen.LstLeaderBoard = &list;
    // The callbacks here and on the close button hold the screen by reference, so it must live as
    // long as the panel; ComposePopups puts it on the panel's parent.
    list.onBind = [&screen](engine::GameObject& row, int index) { screen.BindRow(row, index); };
    FIELD_CHILD(screen.LblLeaderBoardNote, LabelAt, panel, {0, 250, 0}, 600, 26, 100);

    auto& close = ButtonAt(panel, "BtnLeaderBoardClose", {0, -455, 0}, 220, 90, "Button");
    close.AddBehaviour<ui::Tappable>([&screen](engine::GameObject&) { screen.Close(); });
    LangLabel::Choice(Caption(close, 36), "닫기", "Close");
    return panel;
}

}  // namespace panels
