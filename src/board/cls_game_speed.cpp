#include "board/cls_game_speed.h"

#include "persistence/file_save_load.h"
#include "platform/engine/scene.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

constexpr float kDoubleSpeedTime = 1200;
// Ticks between two saves of the purse and the slot timers.
constexpr int kTicksPerSave = 100;

// Counts a wait down by one tick, never below 0.
void CountDown(float& wait) {
    if (wait <= 0) return;
    wait -= 1;
    if (wait <= 0) wait = 0;
}

}  // namespace

void ClsGameSpeed::OnEnabled() {
    StartRoutine(IECheckGameSpeed(), "IECheckGameSpeed");
}

void ClsGameSpeed::OnTap() {
    Guard("ClsGameSpeed", "OnClick", [&] {
        if (IsIESpeed)
            SetGameSpeed1();
        else
            SetGameSpeed2();
    });
}

void ClsGameSpeed::SetGameSpeed2() {
    GetScene().SetTimeScale(2.0f);
    if (sprIcon != nullptr) sprIcon->imageName = "Icon_100_100_speed2";
    ClsData::G_SpeedDelay = 2;
    ClsData::PlayGameInfo.G_AdViewCount += 1;
    ClsData::PlayAdInfo.G_AD04WaitTimeRest = kDoubleSpeedTime;
    if (lblRestTime != nullptr) lblRestTime->text = ClsComFun::Timedisplay(kDoubleSpeedTime);
    IsIESpeed = true;
}

void ClsGameSpeed::SetGameSpeed1() {
    GetScene().SetTimeScale(1.0f);
    if (sprIcon != nullptr) sprIcon->imageName = "Icon_100_100_speed1_off";
    ClsData::G_SpeedDelay = 1;
    IsIESpeed = false;
}

void ClsGameSpeed::ShowRestTime() {
    if (lblRestTime != nullptr)
        lblRestTime->text = ClsComFun::Timedisplay(ClsData::PlayAdInfo.G_AD04WaitTimeRest);
}

engine::Routine ClsGameSpeed::IECheckGameSpeed() {
    tickCount_ = 0;
    ShowRestTime();
    co_await engine::WaitSeconds(ClsData::G_SpeedDelay);
    for (bool first = true;; first = false) {
        Guard("ClsGameSpeed", "IECheckGameSpeed", [&] { Tick(first); });
        co_await engine::WaitSeconds(ClsData::G_SpeedDelay);
    }
}

void ClsGameSpeed::Tick(bool first) {
    auto& slots = ClsData::PlayAdInfo;
    // Double-speed time never runs down, so a saved one would keep the two-second ticks of the start at
    // normal speed for good: the first tick sets normal speed unless double speed is on.
    if (first && !IsIESpeed) SetGameSpeed1();
    if (slots.G_AD04WaitTimeRest <= 0) {
        SetGameSpeed1();
        slots.G_AD04WaitTimeRest = 0;
    }
    for (float* wait : {&slots.G_AD06WaitTimeRest, &slots.G_AD03WaitTimeRest, &slots.G_AD02WaitTimeRest,
                        &slots.G_AD01WaitTimeRest, &slots.G_AD00WaitTimeRest})
        CountDown(*wait);
    ClsData::PlayGameInfo.G_GameCurrPlayTime += 1;
    if (++tickCount_ > kTicksPerSave) {
        FileSaveLoad::instance->WriteFileGame();
        FileSaveLoad::instance->WriteFileAD();
        tickCount_ = 0;
    }
    ShowRestTime();
}
