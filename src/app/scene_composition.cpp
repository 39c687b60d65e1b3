#include "app/scene_composition.h"

#include <string>

#include "app/scene_layout.h"
#include "app/templates.h"
#include "board/battle_manager.h"
#include "board/cls_start.h"
#include "combat/nemo_create_click.h"
#include "combat/nemo_create_manager.h"
#include "combat/object_pool.h"
#include "combat/sound_manager.h"
#include "persistence/file_save_load.h"
#include "platform/app/data_paths.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/scene.h"
#include "platform/engine/trigger_body.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "progression/cls_g_info.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "shell/cls_popup_mgr.h"
#include "shell/cls_title.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/log_mgr.h"

namespace {

using engine::GameObject;

GameObject& Place(GameObject& parent, const std::string& name, engine::Vec3 at) {
    auto& child = parent.CreateChild(name);
    child.localPosition = at;
    return child;
}

ui::Label& LabelAt(GameObject& parent, const std::string& name, engine::Vec3 at, float w, int size) {
    return Place(parent, name, at).AddBehaviour<ui::Label>(w, static_cast<float>(size) + 12.0f, size);
}

void ComposeManagers(engine::Scene& scene) {
    auto& managers = scene.Create("Managers");
    managers.CreateChild("LogMgr").AddBehaviour<LogMgr>();
    managers.CreateChild("ClsComFun").AddBehaviour<ClsComFun>();
    managers.CreateChild("FileSaveLoad").AddBehaviour<FileSaveLoad>();
    managers.CreateChild("ClsNemoLevelUpCreate").AddBehaviour<ClsNemoLevelUpCreate>();
    managers.CreateChild("ClsReinForceCteate").AddBehaviour<ClsReinForceCteate>();
    managers.CreateChild("ClsItemCreate").AddBehaviour<ClsItemCreate>();
    managers.CreateChild("NemoCreateManager").AddBehaviour<NemoCreateManager>();
    managers.CreateChild("ClsGInfo").AddBehaviour<ClsGInfo>();

    auto& sound = managers.CreateChild("SoundManager");
    auto& manager = sound.AddBehaviour<SoundManager>();
    manager.efxSource = &sound.CreateChild("efxSource").AddBehaviour<audio::AudioSource>();
    manager.musicSource = &sound.CreateChild("musicSource").AddBehaviour<audio::AudioSource>();
    manager.musicSource->clip = "bgm";
    manager.musicSource->loop = true;
}

void ComposePools(engine::Scene& scene, GameObject& parent) {
    auto pool = scene.NewObject("ObjectPool");
    auto& behaviour = pool->AddBehaviour<ObjectPool>();
    behaviour.objectPool.emplace_back("Arrow01", templates::ArrowItem, 60);
    behaviour.objectPool.emplace_back("DamageShow", templates::DamageNumber, 30);
    behaviour.objectPool.emplace_back("HitShow", templates::HitMark, 10);
    parent.AddChild(std::move(pool));
}

void ComposeBoard(engine::Scene& scene, GameObject& play) {
    auto board = scene.NewObject("BattleManager");
    board->localPosition = layout::kBoard;
    board->localScale = {layout::kBoardScale, layout::kBoardScale, 1};
    auto& manager = board->AddBehaviour<BattleManager>();
    manager.baseTiles = templates::Tile;
    manager.NemoTiles = templates::Unit;
    manager.unitEnemy = templates::Enemy;
    manager.unitEnemyPos = &board->CreateChild("unitEnemyPos");
    manager.unitEnemyPos->localPosition = layout::SpawnInBoard();
    manager.LblBattleCurrFloor = &LabelAt(play, "LblBattleCurrFloor", layout::kCurrFloorLabel, 240, 40);
    manager.LblBattleMaxFloor = &LabelAt(play, "LblBattleMaxFloor", layout::kMaxFloorLabel, 240, 26);
    auto& icons = Place(play, "SprEnemyIcon", {0, layout::kEnemyIconsY, 0});
    for (int i = 0; i < 4; ++i)
        manager.SprEnemyIcon.push_back(
            &Place(icons, "SprEnemyIcon" + std::to_string(i), {40.0f + 50.0f * static_cast<float>(i), 0, 0})
                 .AddBehaviour<ui::Sprite>(44, 44, "Mon00"));
    play.AddChild(std::move(board));
}

void ComposeCastle(GameObject& play) {
    Place(play, "Lane", {layout::kLaneX, (layout::kSpawnY + layout::kCastleLineY) / 2, 0})
        .AddBehaviour<ui::Sprite>(130, layout::kCastleLineY - layout::kSpawnY + 80, "Lane");
    Place(play, "Castle", layout::kCastle).AddBehaviour<ui::Sprite>(150, 110, "Castle");
    auto& line = Place(play, "CastleLine", {layout::kLaneX, layout::kCastleLineY, 0});
    line.SetTag("EEnd");
    line.AddBehaviour<ui::Sprite>(130, 16, "CastleLine");
    line.AddBehaviour<engine::TriggerBody>(65.0f, 8.0f);
}

void ComposeCreationPanel(GameObject& panel) {
    static const char* const kButtons[] = {"SprBtnCreateNemo", "SprBtnCreateNemoD", "SprBtnCreateNemoF",
                                           "SprBtnCreateNemoM", "SprBtnCreateNemoReLoad"};
    float x = -2 * layout::kCreateButtonSpacing;
    for (const char* name : kButtons) {
        auto& button = Place(panel, name, {x, layout::kCreateButtonsY, 0});
        button.AddBehaviour<ui::Sprite>(124, 100, name);
        button.AddBehaviour<NemoCreateClick>();
        x += layout::kCreateButtonSpacing;
    }
}

void ComposePopups(engine::Scene& scene, GameObject& ui) {
    auto popups = scene.NewObject("Popups");
    auto& manager = popups->AddBehaviour<ClsPopupMgr>();

    auto& offline = popups->CreateChild("_PanPopOffline");
    offline.AddBehaviour<ui::Panel>(600, 380);
    manager._PanPopOffline = &offline;
    manager._lblOfflinem1 = &LabelAt(offline, "_lblOfflinem1", {0, 90, 0}, 560, 28);
    manager._lblOfflinem2 = &LabelAt(offline, "_lblOfflinem2", {0, 30, 0}, 560, 24);
    for (auto [name, x] : {std::pair{"BtnOfflineDouble", -130.0f}, std::pair{"BtnOfflineCancel", 130.0f}}) {
        auto& button = Place(offline, name, {x, -100, 0});
        button.AddBehaviour<ui::Sprite>(200, 90, name);
        button.AddBehaviour<ui::Tappable>([&manager](GameObject& tapped) { manager.OnClick(tapped); });
    }

    auto& banner = popups->CreateChild("_PanStartWave");
    banner.localPosition = {0, 150, 0};
    banner.AddBehaviour<ui::Panel>(460, 110);
    manager._PanStartWave = &banner;
    manager._lblStartWavem1 = &LabelAt(banner, "_lblStartWavem1", {0, 0, 0}, 440, 48);
    ui.AddChild(std::move(popups));
}

}  // namespace

void ComposeScene(engine::Scene& scene) {
    ClsData::G_RootPAthpersistentDataPath = app::DataPaths::PersistentDataPath() + "/Data";
    app::DataPaths::CreateFolder(ClsData::G_RootPAthpersistentDataPath);
    ComposeManagers(scene);

    // Everything visible hangs under a root that turns pixels into world units.
    auto& ui = scene.Create("UIRoot");
    ui.localScale = {2.0f / 1280.0f, 2.0f / 1280.0f, 1};

    auto& play = ui.CreateChild("_PanPlay");
    play.AddBehaviour<ui::Panel>(720, 1280, "PlayBackground");
    ComposeCastle(play);
    ComposeBoard(scene, play);
    ComposePools(scene, play);

    auto& creation = ui.CreateChild("_PanBaseCreateNemo");
    ComposeCreationPanel(creation);
    GameObject* sidePanels[6] = {};
    const char* const kSideNames[] = {"_PanBaseNemoUP", "_PanBaseReinforce", "_PanBaseItem",
                                      "_PanBaseAd",     "_PanBaseQuest",     "_PanBaseSet"};
    for (int i = 0; i < 6; ++i) sidePanels[i] = &ui.CreateChild(kSideNames[i]);

    ComposePopups(scene, ui);

    auto startPanel = scene.NewObject("_PanStart");
    startPanel->AddBehaviour<ui::Panel>(720, 1280, "TitleBackground");
    auto& title = startPanel->CreateChild("LblTitle");
    title.localPosition = {0, 250, 0};
    title.AddBehaviour<ui::Label>(640, 100, 72).text = "Zibbet Defense";
    auto& button = startPanel->CreateChild("BtnStart");
    button.localPosition = {0, -200, 0};
    button.AddBehaviour<ui::Sprite>(280, 110, "BtnStart");
    auto& start = button.AddBehaviour<ClsStart>();
    start._PanStart = startPanel.get();
    start._PanPlay = &play;
    start._PanBaseCreateNemo = &creation;
    start._PanBaseNemoUP = sidePanels[0];
    start._PanBaseReinforce = sidePanels[1];
    start._PanBaseItem = sidePanels[2];
    start._PanBaseAd = sidePanels[3];
    start._PanBaseQuest = sidePanels[4];
    start._PanBaseSet = sidePanels[5];
    startPanel->AddBehaviour<ClsTitle>();
    ui.AddChild(std::move(startPanel));
}

void RunQuitHandling(engine::Scene& scene) {
    scene.SendQuit();
}
