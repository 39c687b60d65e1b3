/*
 * Builds the whole game scene in one pass and drives its title and its quit. ComposeScene installs
 * art and sounds, sets the data folder, creates the managers, and then hangs the panels under one
 * scaled root. The ClsStart behaviour is the shared state: each panel composed lands in one of its
 * fields, and the status panel, the menus and the title read those fields afterwards, so the order
 * of the calls matters. Managers are reached through their static instances, which is why they
 * come before any panel. RunTitleUntilStart and RunQuitHandling work on a scene already composed.
 */
#include "app/scene_composition.h"

#include <stdexcept>

#include "app/art/game_art.h"
#include "app/effects/answers.h"
#include "app/effects/feedback.h"
#include "app/panels/ad_panel.h"
#include "app/panels/creation_panel.h"
#include "app/panels/help_panel.h"
#include "app/panels/item_panel.h"
#include "app/panels/level_up_panel.h"
#include "app/panels/menu_bar.h"
#include "app/panels/panel_parts.h"
#include "app/panels/play_buttons.h"
#include "app/panels/play_panel.h"
#include "app/panels/popups.h"
#include "app/panels/quest_panel.h"
#include "app/panels/reinforce_panel.h"
#include "app/panels/save_trouble_panel.h"
#include "app/panels/service_buttons.h"
#include "app/panels/settings_panel.h"
#include "app/panels/start_panel.h"
#include "app/panels/status_panel.h"
#include "app/panels/title.h"
#include "app/panels/world_map.h"
#include "app/sound/game_clips.h"
#include "board/battle_manager.h"
#include "combat/nemo_create_manager.h"
#include "combat/sound_manager.h"
#include "persistence/file_save_load.h"
#include "platform/app/data_paths.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/scene.h"
#include "platform/ui/show_panel.h"
#include "progression/cls_ad_cteate.h"
#include "progression/cls_g_info.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "shell/cls_lang.h"
#include "shell/cls_setting_load.h"
#include "shell/game_google_manager.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/log_mgr.h"

namespace {

// Gives each manager its own child of "Managers", named after its class. ComposeScene runs this
// before the panels because ComposeStatusPanel is handed *ClsGInfo::instance, which must exist by
// then.
void ComposeManagers(engine::Scene& scene) {
    auto& managers = scene.Create("Managers");
    managers.CreateChild("LogMgr").AddBehaviour<LogMgr>();
    managers.CreateChild("ClsComFun").AddBehaviour<ClsComFun>();
    auto& files = managers.CreateChild("FileSaveLoad").AddBehaviour<FileSaveLoad>();
    // FileSaveLoad receives the addresses of four lists that other managers own, not copies of
    // them. Those managers therefore have to live as long as FileSaveLoad uses the pointers.
    files.LstNemoLevelUpData =
        &managers.CreateChild("ClsNemoLevelUpCreate").AddBehaviour<ClsNemoLevelUpCreate>().LstNemoLevelUpData;
    files.LstReinForceData =
        &managers.CreateChild("ClsReinForceCteate").AddBehaviour<ClsReinForceCteate>().LstReinForceData;
    files.LstItemData = &managers.CreateChild("ClsItemCreate").AddBehaviour<ClsItemCreate>().LstItemData;
    managers.CreateChild("ClsAdCteate").AddBehaviour<ClsAdCteate>();
    files.LstQuestData = &managers.CreateChild("ClsQuestCreate").AddBehaviour<ClsQuestCreate>().LstQuestData;
    managers.CreateChild("NemoCreateManager").AddBehaviour<NemoCreateManager>();
    managers.CreateChild("ClsGInfo").AddBehaviour<ClsGInfo>();
    managers.CreateChild("ClsLang").AddBehaviour<ClsLang>();
    managers.CreateChild("GameGoogleManager").AddBehaviour<GameGoogleManager>();
    managers.CreateChild("ClsSettingLoad").AddBehaviour<ClsSettingLoad>();

    auto& sound = managers.CreateChild("SoundManager");
    auto& manager = sound.AddBehaviour<SoundManager>();
    // Effects and music get separate sources, so the clip and loop flag set for the music below
    // leave the effects source untouched.
    manager.efxSource = &sound.CreateChild("efxSource").AddBehaviour<audio::AudioSource>();
    manager.musicSource = &sound.CreateChild("musicSource").AddBehaviour<audio::AudioSource>();
    manager.musicSource->clip = "bgm";
    manager.musicSource->loop = true;
}

// The help panel over the lower panels, the menu bar over both.
void ComposeMenus(engine::GameObject& ui, const ClsStart& start) {
    // The panel pointers are copied here, not looked up later, so every field read from start must
    // be filled before this function is called. The help panel is the exception: it is composed on
    // the spot and needs _PanPlay.
    panels::MenuPanels menu;
    menu.create = start._PanBaseCreateNemo;
    menu.nemoUp = start._PanBaseNemoUP;
    menu.reinforce = start._PanBaseReinforce;
    menu.item = start._PanBaseItem;
    menu.set = start._PanBaseSet;
    menu.ad = start._PanBaseAd;
    menu.quest = start._PanBaseQuest;
    menu.help = &panels::ComposeHelpPanel(ui, "_PanHelp", *start._PanPlay);
    // The hooks capture nothing and look up the instance when they are called. A menu press thus
    // reaches whichever manager is current then, and that instance must not be null.
    menu.owners.nemoUpStart = [] { ClsNemoLevelUpCreate::instance->SetStartIE(); };
    menu.owners.reinforceStart = [] { ClsReinForceCteate::instance->SetStartIE(); };
    menu.owners.itemStart = [] { ClsItemCreate::instance->SetStartIE(); };
    menu.owners.adStart = [] { ClsAdCteate::instance->SetStartIE(); };
    menu.owners.adSlots = [] { ClsAdCteate::instance->SetAd123(); };
    menu.owners.questStart = [] {
        ClsQuestCreate::instance->SetQuest();
        ClsQuestCreate::instance->SetStartIE();
    };
    menu.owners.autoStart = [] { BattleManager::instance->AutoStart(); };
    panels::ComposeMenuBar(ui, menu);
    panels::ComposeWorldMap(ui);
}

}  // namespace

void ComposeScene(engine::Scene& scene) {
    art::InstallGameArt();
    sound::InstallGameClips();
    // Set before ComposeManagers, so the path is known and the folder has been asked for by the
    // time the first manager exists.
    ClsData::G_RootPAthpersistentDataPath = app::DataPaths::PersistentDataPath() + "/Data";
    app::DataPaths::CreateFolder(ClsData::G_RootPAthpersistentDataPath);
    ComposeManagers(scene);

    // Everything visible hangs under a root that turns pixels into world units.
    auto& ui = scene.Create("UIRoot");
    // The screen is 1280 pixels high and 2 world units high, so a child at y = 640 lands at world
    // y = 1, and the side edge at x = 360 lands at 0.5625.
    ui.localScale = {2.0f / 1280.0f, 2.0f / 1280.0f, 1};

    // The start panel joins over the play screen once its button knows the panels it switches; the
    // popup layer comes after it, over every panel.
    panels::StartPanel title = panels::ComposeStartPanel(scene);
    // Taken while the start panel is still outside the UI tree. The lines below fill its fields
    // one by one as they compose the panels.
    ClsStart& start = title.start;
    FIELD_CHILD(start._PanPlay, panels::ComposePlayPanel, ui);
    panels::ComposePlayButtons(ui);
    FIELD_CHILD(start._PanBaseCreateNemo, panels::ComposeCreationPanel, ui);
    FIELD_CHILD(start._PanBaseNemoUP, panels::ComposeLevelUpPanel, ui);
    FIELD_CHILD(start._PanBaseReinforce, panels::ComposeReinforcePanel, ui);
    FIELD_CHILD(start._PanBaseItem, panels::ComposeItemPanel, ui);
    // Empty until their rows come; put away like every lower panel but the home one.
    ui::ShowPanel(FIELD_CHILD(start._PanBaseAd, panels::ComposeAdPanel, ui), false);
    ui::ShowPanel(FIELD_CHILD(start._PanBaseQuest, panels::ComposeQuestPanel, ui), false);
    panels::ComposeServiceButtons(FIELD_CHILD(start._PanBaseSet, panels::ComposeSettingsPanel, ui));
    // Dereferences _PanPlay and _PanBaseSet, so it has to stay below the lines that compose those
    // two panels.
    panels::ComposeStatusPanel(*ClsGInfo::instance, *start._PanPlay, *start._PanBaseSet);
    ComposeMenus(ui, start);
    // Ownership of the start panel moves into the UI tree here. After this line title.object must
    // not be used; startPanel refers to the object instead.
    engine::GameObject& startPanel = ui.AddChild(std::move(title.object));
    engine::GameObject& popups = panels::ComposePopups(ui);
    panels::ComposeTitle(ui, {&startPanel, start._PanPlay, &popups, &title.txtStartClick});
    effects::ComposeEffectLayer(ui);
    // Relies on the "Effects" child existing, so it must follow ComposeEffectLayer.
    ui.FindChild("Effects")->AddBehaviour<effects::PlayAnswers>();
    // Last, over everything: a failing save must be seen whatever is open.
    panels::ComposeSaveTroubleNotice(ui);
}

engine::GameObject& RunTitleUntilStart(engine::Scene& scene) {
    // Far more than the logo's second; a title that never shows its button is a fault worth a message.
    for (int frame = 0; frame < 600; ++frame) {
        // The look comes before the frame, so a button already present costs no frame. After 600
        // looks, each followed by a frame, the function gives up and throws.
        if (engine::GameObject* button = scene.Find("BtnStart")) return *button;
        scene.RunFrame();
    }
    throw std::logic_error("the title never showed its start button");
}

void RunQuitHandling(engine::Scene& scene) {
    scene.SendQuit();
}
