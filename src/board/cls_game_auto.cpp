/*
 * Runs the auto-play button and a repeating check beside it. A tap picks start or stop from
 * G_IsIEAuto, a flag this class reads but does not set; the battle manager gets the matching call.
 * Enabling the button starts the check, which collects rewards when the first slot is due, stops
 * auto play that has no time set, and then redraws icon and time.
 */
#include "board/cls_game_auto.h"

#include "board/battle_manager.h"
#include "persistence/file_save_load.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

constexpr float kAutoPlayTime = 1200;

}  // namespace

void ClsGameAuto::OnEnabled() {
    StartRoutine(IECheckGameAuto(), "IECheckGameAuto");
}

void ClsGameAuto::OnTap() {
    Guard("ClsGameAuto", "OnClick", [&] {
        if (ClsData::G_IsIEAuto)
            AutoStop();
        else
            AutoStart();
    });
}

void ClsGameAuto::AutoStart() {
    if (SprIcon != nullptr) SprIcon->imageName = "Icon_100_100_autot";
    // Each start by the button counts as one ad view and sets the auto time afresh, whatever was
    // left.
    ClsData::PlayGameInfo.G_AdViewCount += 1;
    ClsData::PlayAdInfo.G_AD05WaitTimeRest = kAutoPlayTime;
    if (lblRestTime != nullptr) lblRestTime->text = ClsComFun::Timedisplay(kAutoPlayTime);
    BattleManager::instance->AutoStart();
}

void ClsGameAuto::AutoStop() {
    if (SprIcon != nullptr) SprIcon->imageName = "Icon_100_100_autot_off";
    BattleManager::instance->AutoStop();
}

void ClsGameAuto::ShowRestTime() {
    if (lblRestTime != nullptr)
        lblRestTime->text = ClsComFun::Timedisplay(ClsData::PlayAdInfo.G_AD05WaitTimeRest);
}

// The menu bar's entry starts auto play without the button, so each check shows what runs.
void ClsGameAuto::ShowState() {
    if (SprIcon != nullptr)
        SprIcon->imageName = ClsData::G_IsIEAuto ? "Icon_100_100_autot" : "Icon_100_100_autot_off";
}

engine::Routine ClsGameAuto::IECheckGameAuto() {
    co_await engine::WaitSeconds(1.0);
    ShowRestTime();
    // The delay is read again for each wait, so a change of game speed takes effect from the next
    // one.
    co_await engine::WaitSeconds(ClsData::G_SpeedDelay);
    for (;;) {
        Guard("ClsGameAuto", "IECheckGameAuto", [&] { Tick(); });
        co_await engine::WaitSeconds(ClsData::G_SpeedDelay);
    }
}

void ClsGameAuto::Tick() {
    auto& slots = ClsData::PlayAdInfo;
    if (ClsData::G_IsIEAuto && slots.G_AD01WaitTimeRest <= 0) CollectRewards();
    // Only auto play started from the menu bar, with no auto time set, stops here.
    if (ClsData::G_IsIEAuto && slots.G_AD05WaitTimeRest <= 0) {
        AutoStop();
        slots.G_AD05WaitTimeRest = 0;
    }
    // Drawn last, so that the icon and the time follow a stop made in this same tick.
    ShowState();
    ShowRestTime();
}

void ClsGameAuto::CollectRewards() {
    auto& game = ClsData::PlayGameInfo;
    auto& slots = ClsData::PlayAdInfo;
    // Called before G_ADMoney is read, so that the amount paid is the one worked out now.
    BattleManager::instance->GetAdMoney();
    game.G_Money += ClsData::G_ADMoney;
    // Restarting this wait is what keeps the next tick from paying again.
    slots.G_AD01WaitTimeRest = ClsData::G_AD01WaitTime;
    game.G_AdViewCount += 1;
    game.G_RedDia += ClsData::G_ADRedDia;
    slots.G_AD02WaitTimeRest = ClsData::G_AD02WaitTime;
    game.G_AdViewCount += 1;
    game.G_Fragment += ClsData::G_ADFrag;
    slots.G_AD03WaitTimeRest = ClsData::G_AD03WaitTime;
    game.G_AdViewCount += 1;
    // The waits with the purse: a crash now must not pay the same rewards again.
    FileSaveLoad::instance->WriteFileGame();
    FileSaveLoad::instance->WriteFileAD();
}
