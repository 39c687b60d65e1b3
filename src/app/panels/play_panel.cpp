/*
 * Assembles the battle screen under one panel: the lane with the castle and its line, the board
 * with its BattleManager, and the ObjectPool. The board and the pool are built detached and join
 * the panel only once their fields are filled. The manager and the pool get template functions,
 * from which their objects are made.
 */
#include "app/panels/play_panel.h"

#include "app/panels/panel_parts.h"
#include "app/scene_layout.h"
#include "app/templates.h"
#include "board/battle_manager.h"
#include "combat/object_pool.h"
#include "platform/engine/scene.h"
#include "platform/engine/trigger_body.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace panels {

namespace {

using engine::GameObject;

void ComposePools(GameObject& play) {
    auto pool = play.GetScene().NewObject("ObjectPool");
    auto& behaviour = pool->AddBehaviour<ObjectPool>();
    // Each entry is a key, the template function for it and a number.
    behaviour.objectPool.emplace_back("Arrow01", templates::ArrowItem, 60);
    behaviour.objectPool.emplace_back("DamageShow", templates::DamageNumber, 30);
    behaviour.objectPool.emplace_back("HitShow", templates::HitMark, 10);
    play.AddChild(std::move(pool));
}

void ComposeBoard(GameObject& play) {
    auto board = play.GetScene().NewObject("BattleManager");
    board->localPosition = layout::kBoard;
    // Whatever is placed under the board is scaled with it, unlike the children of the play panel.
    board->localScale = {layout::kBoardScale, layout::kBoardScale, 1};
    auto& manager = board->AddBehaviour<BattleManager>();
    manager.baseTiles = templates::Tile;
    manager.NemoTiles = templates::Unit;
    manager.unitEnemy = templates::Enemy;
    // A child of the board, so the spawn point is given in the board's own scaled coordinates.
    FIELD_CHILD(manager.unitEnemyPos, Place, *board, layout::SpawnInBoard());
    // The floor labels and enemy icons go under the play panel, which keeps their size and
    // position independent of the board's scale.
    FIELD_CHILD(manager.LblBattleCurrFloor, LabelAt, play, layout::kCurrFloorLabel, 240, 40);
    FIELD_CHILD(manager.LblBattleMaxFloor, LabelAt, play, layout::kMaxFloorLabel, 240, 26);
    auto& icons = Place(play, "SprEnemyIcon", {0, layout::kEnemyIconsY, 0});
    // Icons stand at x 40, 90, 140 and 190; their order in SprEnemyIcon is this left to right
    // order.
    for (int i = 0; i < 4; ++i)
        manager.SprEnemyIcon.push_back(
            &Place(icons, "SprEnemyIcon" + std::to_string(i), {40.0f + 50.0f * static_cast<float>(i), 0, 0})
                 .AddBehaviour<ui::Sprite>(44, 44, "Mon00"));
    play.AddChild(std::move(board));
}

void ComposeCastle(GameObject& play) {
    // Centred halfway between spawn point and castle line. The extra 80 pixels of height carry the
    // lane 40 beyond each of them.
    Place(play, "Lane", {layout::kLaneX, (layout::kSpawnY + layout::kCastleLineY) / 2, 0})
        .AddBehaviour<ui::Sprite>(130, layout::kCastleLineY - layout::kSpawnY + 80, "Lane");
    Place(play, "Castle", layout::kCastle).AddBehaviour<ui::Sprite>(150, 110, "Castle");
    auto& line = Place(play, "CastleLine", {layout::kLaneX, layout::kCastleLineY, 0});
    line.SetTag("EEnd");
    line.AddBehaviour<ui::Sprite>(130, 16, "CastleLine");
    // The numbers are half the sprite's 130 by 16; change the two together.
    line.AddBehaviour<engine::TriggerBody>(65.0f, 8.0f);
}

}  // namespace

GameObject& ComposePlayPanel(GameObject& parent, const std::string& name) {
    auto& play = parent.CreateChild(name);
    play.AddBehaviour<ui::Panel>(720, 1280, "PlayBackground");
    ComposeCastle(play);
    ComposeBoard(play);
    ComposePools(play);
    return play;
}

}  // namespace panels
