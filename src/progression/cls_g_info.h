// The status panel: the waiting-pool timer, the purse and statistics labels, and the pause,
// return and quit saves with the credit of the time away.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/manager.h"
#include "platform/engine/routine.h"
#include "platform/ui/label.h"

class ClsGInfo : public engine::Manager<ClsGInfo> {
  public:
    // every 0.4 s of game time: one timer step, then every label
    engine::Routine IfnoCheck();
    void CalNemoWait();
    void SetLabel();

    // application lifecycle
    void Start() override;
    // Going away and coming back (after the credit) write what a quit writes.
    void OnApplicationPause(bool paused) override;
    // Writes the purse, the waiting pool, the slot timers, the board and the creation counters.
    void OnApplicationQuit() override;

    // scene-set; SetLabel fills them in this order and stops at the first one missing
    ui::Label* LblTotPlayTime = nullptr;
    ui::Label* LblMoney = nullptr;
    ui::Label* LblRedDia = nullptr;
    ui::Label* LblFragment = nullptr;
    ui::Label* LblWaitNemoCount = nullptr;
    ui::Label* LblWaitNemoRestTime = nullptr;
    ui::Label* LblCreateNemoDiaReqCount = nullptr;
    ui::Label* LblCreateNemoFragReqCount = nullptr;
    ui::Label* LblCreateNemoMoneyReqCount = nullptr;
    ui::Label* LblCurrPlayTime = nullptr;
    ui::Label* LblNemoRankUpCount = nullptr;
    ui::Label* LblNemoReStartCount = nullptr;
    ui::Label* LblCreateNemoCntM = nullptr;
    ui::Label* LblCreateNemoCntD1 = nullptr;
    ui::Label* LblCreateNemoCntD2 = nullptr;
    ui::Label* LblAdViewCnt = nullptr;

    float WaitNemot1 = -1;  // game time of the previous timer step; -1 while the timer is stopped
    float WaitNemot2 = -1;  // game time of the current step
    // local time in ticks of the last pause (reset at each return); none until the first pause
    std::optional<std::int64_t> pauset1;
    std::int64_t pauset2 = 0;  // local time in ticks of the last return
    bool isDie = false;        // ends the routine at its next step

  private:
    void CreditTimeAway();
    void SaveTimeStamped();
};
