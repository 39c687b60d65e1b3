#include "progression/cls_g_info.h"

#include <stdexcept>
#include <string>

#include "persistence/file_save_load.h"
#include "platform/app/local_clock.h"
#include "platform/engine/scene.h"
#include "platform/engine/ticks.h"
#include "platform/text/number_format.h"
#include "progression/closed_time_credit.h"
#include "shell/cls_popup_mgr.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

constexpr double kStepSeconds = 0.4;

// A label missing from the screen fails the refresh there, so the labels after it stay as they were.
void Show(ui::Label* label, const char* name, std::string text) {
    if (label == nullptr) throw std::logic_error(std::string(name) + " is not on the screen");
    label->text = std::move(text);
}

std::string Grouped(const BigInteger& value) {
    return text::FormatNumber(value, "#,##0");
}

}  // namespace

void ClsGInfo::Start() {
    StartRoutine(IfnoCheck(), "IfnoCheck");
}

engine::Routine ClsGInfo::IfnoCheck() {
    while (!isDie) {
        co_await engine::WaitSeconds(kStepSeconds);
        Guard("ClsGInfo", "CalNemoWait", [this] { CalNemoWait(); });
        // Only the screen shows the labels.
        if (GetScene().Drawn()) Guard("ClsGInfo", "SetLabel", [this] { SetLabel(); });
    }
}

void ClsGInfo::CalNemoWait() {
    auto& pool = ClsData::PlayWaitNemoInfo;
    if (pool.G_NemoWaitCount >= pool.G_NemoWaitTotCount) {
        // A full pool holds the countdown at a whole wait.
        WaitNemot1 = -1;
        WaitNemot2 = -1;
        pool.G_WaitTimeRest = pool.G_WaitTime;
        return;
    }
    const auto now = static_cast<float>(GetScene().GameTime());
    if (WaitNemot1 == -1) {
        WaitNemot1 = now;
        WaitNemot2 = now;
        return;
    }
    WaitNemot2 = now;
    pool.G_WaitTimeRest -= WaitNemot2 - WaitNemot1;
    WaitNemot1 = WaitNemot2;
    // One unit a step at most; the overshoot is carried into the next wait.
    if (pool.G_WaitTimeRest <= 0) {
        pool.G_NemoWaitCount += 1;
        pool.G_WaitTimeRest += pool.G_WaitTime;
    }
}

void ClsGInfo::SetLabel() {
    const auto& game = ClsData::PlayGameInfo;
    const auto& pool = ClsData::PlayWaitNemoInfo;
    const auto& created = ClsData::PlayNemoCreateInfo;
    Show(LblTotPlayTime, "LblTotPlayTime", ClsData::G_UserID);
    Show(LblMoney, "LblMoney", ClsComFun::BigIntDisplay(game.G_Money));
    Show(LblRedDia, "LblRedDia", ClsComFun::BigIntDisplay(game.G_RedDia));
    Show(LblFragment, "LblFragment", ClsComFun::BigIntDisplay(game.G_Fragment));
    Show(LblWaitNemoCount, "LblWaitNemoCount",
         std::to_string(pool.G_NemoWaitCount) + "/" + std::to_string(pool.G_NemoWaitTotCount));
    Show(LblWaitNemoRestTime, "LblWaitNemoRestTime", text::FormatNumber(pool.G_WaitTimeRest, "##0.0"));
    Show(LblCreateNemoDiaReqCount, "LblCreateNemoDiaReqCount", ClsData::G_NemoCreateDiaCond.ToString());
    Show(LblCreateNemoFragReqCount, "LblCreateNemoFragReqCount", ClsData::G_NemoCreateFragCond.ToString());
    Show(LblCreateNemoMoneyReqCount, "LblCreateNemoMoneyReqCount",
         ClsComFun::BigIntDisplay(ClsData::G_NemoCreateMoneyCond));
    Show(LblCurrPlayTime, "LblCurrPlayTime", "PlayTime:" + ClsComFun::Timedisplay(game.G_GameCurrPlayTime));
    Show(LblNemoRankUpCount, "LblNemoRankUpCount", "RankUp Count:" + std::to_string(game.G_NemoRankUPCount));
    Show(LblNemoReStartCount, "LblNemoReStartCount",
         "Restart Count:" + std::to_string(game.G_NemoReStartCount));
    Show(LblCreateNemoCntM, "LblCreateNemoCntM", "Create Count M:" + Grouped(created.G_NemoCreateMoneyCount));
    Show(LblCreateNemoCntD1, "LblCreateNemoCntD1",
         "Create Count D1:" + Grouped(created.G_NemoCreateDiaCount));
    Show(LblCreateNemoCntD2, "LblCreateNemoCntD2", "G_UserID=" + ClsData::G_UserID);
    Show(LblAdViewCnt, "LblAdViewCnt",
         "Ad View Count :" + text::FormatNumber(static_cast<std::int64_t>(game.G_AdViewCount), "#,##0"));
}

void ClsGInfo::OnApplicationPause(bool paused) {
    if (paused) {
        pauset1 = app::LocalClock::NowTicks();
        SaveTimeStamped();
        return;
    }
    // No pause seen since the panel was made: nothing at all, not even a save.
    if (!pauset1) return;
    // Before the start tap the records are not the player's yet; the start credits the absence.
    if (!ClsData::G_GameStartFlag) return;
    CreditTimeAway();
    SaveTimeStamped();
}

// The purse with the pool and the slot timers, whose stamps date the credit of the next start: a
// game killed in the background or after a return is credited only the time since. The board and
// the creation counters too, since auto play's merges and placements count without saving them.
void ClsGInfo::SaveTimeStamped() {
    if (FileSaveLoad::instance == nullptr) return;
    FileSaveLoad::instance->WriteFileGame();
    FileSaveLoad::instance->WriteFileWaitNemo();
    FileSaveLoad::instance->WriteFileAD();
    FileSaveLoad::instance->WriteFileNemo();
    FileSaveLoad::instance->WriteFileNemoCreate();
}

void ClsGInfo::CreditTimeAway() {
    pauset2 = app::LocalClock::NowTicks();
    const double span = engine::TicksToSeconds(pauset2 - *pauset1);
    pauset1 = pauset2;
    closed_time::CreditSlotWaits(ClsData::PlayAdInfo, span);
    closed_time::CreditWaitingUnits(ClsData::PlayWaitNemoInfo, span);
    if (closed_time::CreditOfflineMoney(span) && ClsPopupMgr::instance != nullptr)
        ClsPopupMgr::instance->GetOffline();
}

void ClsGInfo::OnApplicationQuit() {
    SaveTimeStamped();
}
