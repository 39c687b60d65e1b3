/*
 * Works out a unit's damage and reload time and fires its arrows. SetNemo takes the rank and
 * refreshes what follows from it. StartTargeting keeps one NemoFindEnemy loop running, which picks
 * a target after each reload and starts IESetTarget for the wind-up and the shot. The damage
 * travels in the arrow's name, where EnemyTest2 reads it. SetNemoTarget must have filled
 * EnemyUnits before the loop can find a target.
 */
#include "combat/nemo_test.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "combat/nemo_create_manager.h"
#include "combat/object_pool.h"
#include "combat/sound_manager.h"
#include "platform/engine/scene.h"
#include "platform/text/number_format.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/saturating.h"

namespace {

std::string TwoDigits(int value) {
    return text::FormatNumber(static_cast<std::int64_t>(value), "00");
}

float CoolTimeForLevel(int level) {
    static constexpr float kByFourLevels[] = {2.3f, 2.2f, 2.1f, 2.0f, 1.9f, 1.8f, 1.7f, 1.6f, 1.5f};
    // The clamp keeps the index within 0 to 8; level 9 gives 9 / 4 = 2, so 2.1 s.
    return kByFourLevels[std::clamp(level, 0, 32) / 4];
}

}  // namespace

// The base value is looked up by rank, so NRank must not be negative: cast to size_t, -1 would
// become a huge index and at() would throw. Both callers return before that.
void NemoTest::ComputeAttack() {
    const BigInteger P = ClsItemCreate::instance->LstItemData.at(0).Value +
                         ClsReinForceCteate::instance->LstReinForceData.at(0).Value;
    const BigInteger& B =
        ClsNemoLevelUpCreate::instance->LstNemoLevelUpData.at(static_cast<std::size_t>(NRank)).Attact;
    NAttact = ClsComFun::GetBIntBonus<std::int16_t>(B, P, true);
    // The unit's labels are only for the picture.
    if (LblAttact != nullptr && GetScene().Drawn()) LblAttact->text = ClsComFun::BigIntDisplay3(NAttact);
}

void NemoTest::SetNemo(int idx, int Rank, const BigInteger& attack_) {
    Guard("NemoTest", "SetNemo", [&] {
        NKind = 3;
        NBaseAttact = attack_;
        NRank = Rank;
        // Rank -1 is an empty cell. NRank keeps the -1, which makes SetNemoAttack and SetSprColor
        // do nothing.
        if (Rank == -1) {
            Object().SetActive(false);
            return;
        }
        ComputeAttack();
        SprNemoRank->imageName = "Rank" + TwoDigits(Rank + 1) + "_Clear";
        NLevel = ClsNemoLevelUpCreate::instance->LstNemoLevelUpData.at(static_cast<std::size_t>(NRank)).Level;
        // Reads NLevel, so it has to follow the line that sets it.
        SetCoolTime();
        HPBar->value = 1;
        if (GetScene().Drawn()) {
            LblAttact->text = ClsComFun::BigIntDisplay3(NAttact);
            LblRank->text = std::to_string(NRank + 1);
        }
        // The pictures follow the grid and not the Rank argument, so the board must update gridUse
        // for this cell before calling SetNemo.
        const int cell = ClsData::gridUse.at(static_cast<std::size_t>(idx));
        SprNemoRank->imageName = "Rank" + TwoDigits(cell) + "_Clear";
        SprNemoSq->imageName = "RankNemo" + TwoDigits(cell) + "_Clear";
        if (animator != nullptr) animator->SetInteger("IntKind", NKind);
        SetSprColor();
    });
}

void NemoTest::SetNemoActive(bool state) {
    StopRoutine(targeting_);
    if (state) {
        Object().SetActive(true);
        StartTargeting();
    } else {
        Object().SetActive(false);
    }
}

void NemoTest::StartTargeting() {
    // Stopping the old loop first keeps a single one running; two would double the rate of fire.
    StopRoutine(targeting_);
    if (Object().ActiveInHierarchy()) targeting_ = StartRoutine(NemoFindEnemy(), "NemoFindEnemy");
}

void NemoTest::SetNemoTarget() {
    Guard("NemoTest", "SetNemoTarget", [&] {
        for (int i = 0; i < 10; ++i)
            EnemyUnits[static_cast<std::size_t>(i)] = GetScene().Find("EnemyUnit" + TwoDigits(i));
    });
}

void NemoTest::InitCoolTime() {
    // Starting the loop again drops the rest of the current reload: the new loop looks for a
    // target at once.
    if (Object().ActiveInHierarchy()) StartTargeting();
}

void NemoTest::SetCoolTime() {
    AttactCoolTimeStd = CoolTimeForLevel(NLevel);
    AttactCoolTime = AttactCoolTimeStd;
    SetUpCoolTime();
}

void NemoTest::SetUpCoolTime() {
    Guard("NemoTest", "SetUpCoolTime", [&] {
        const int speedLevel = ClsItemCreate::instance->LstItemData.at(4).Level;
        // Starts from the standard time on each call, so repeated calls do not add up. From 2.1 s,
        // level 10 gives 1.9 s; level 70 would give 0.7 s and is held at 0.9 s.
        AttactCoolTime = AttactCoolTimeStd - 0.02f * static_cast<float>(speedLevel);
        if (AttactCoolTime < 0.9f) AttactCoolTime = 0.9f;
    });
}

void NemoTest::SetNemoAttack() {
    if (NRank < 0) return;
    Guard("NemoTest", "SetNemoAttack", [&] { ComputeAttack(); });
}

void NemoTest::SetSprColor() {
    if (NRank < 0) return;
    Guard("NemoTest", "SetSprColor", [&] {
        // The tint changes at ranks 8, 14, 20 and 26, so rank 14 takes the third colour.
        const int tier = NRank <= 7 ? 0 : NRank <= 13 ? 1 : NRank <= 19 ? 2 : NRank <= 25 ? 3 : 4;
        for (auto* sprite : SprBody_) sprite->tint = SprColor_[static_cast<std::size_t>(tier)];
    });
}

void NemoTest::OnFirstShown() {
    sname = Object().Name();
    NKind = 3;
    StartTargeting();
    SetUpCoolTime();
    if (LblRank != nullptr) LblRank->Object().SetActive(false);
    if (LblAttact != nullptr) LblAttact->Object().SetActive(false);
}

engine::Routine NemoTest::NemoFindEnemy() {
    for (;;) {
        engine::GameObject* target = nullptr;
        // Searches from the highest number down, so with units 3 and 7 active, 7 is the target.
        for (int i = 9; i >= 0 && target == nullptr; --i) {
            engine::GameObject* enemy = EnemyUnits[static_cast<std::size_t>(i)];
            if (enemy != nullptr && enemy->ActiveInHierarchy()) target = enemy;
        }
        // The shot is a routine of its own, so its wind-up does not lengthen the reload. The
        // handle lets it find out after the wait whether the target still exists.
        if (target != nullptr) StartRoutine(IESetTarget(engine::ObjectHandle(target)), "IESetTarget");
        co_await engine::WaitSeconds(AttactCoolTime);
    }
}

engine::Routine NemoTest::IESetTarget(engine::ObjectHandle Target_) {
    if (animator != nullptr) animator->SetTrigger("TrgAttack");
    co_await engine::WaitSeconds(AttackDelaySpeed);
    Guard("NemoTest", "IESetTarget", [&] {
        const engine::Vec3 start = ArrowPos->Position();
        const engine::Vec3 own = Object().Position();
        engine::GameObject* target = Target_.Get();
        if (target == nullptr) throw std::runtime_error("the target is gone");
        const engine::Vec3 aim = target->Position();
        // The factor turns radians into degrees: a target one unit right and one up lies at 45.
        // The angle is taken from the unit's own position, while the arrow starts at ArrowPos.
        const float angle = std::atan2(aim.y - own.y, aim.x - own.x) * 57.29578f;
        engine::GameObject* arrow = ObjectPool::Instance()->PopFromPool("Arrow01", nullptr);
        if (arrow == nullptr) throw std::runtime_error("no arrow pool");
        arrow->SetParent(*Object().Parent());
        arrow->localScale = {1.3f, 1.3f, 1};
        arrow->SetPosition({start.x, start.y, 0});
        // A heading of 45 and a damage of 120 give "45.0$120". NAttact is read after the wind-up,
        // so a change made during it already counts.
        arrow->SetName(text::FormatNumber(angle, "###00.0") + "$" + NAttact.ToString());
        arrow->SetActive(true);
        if (ClsData::PlaySetting.G_SoundEffectFlag && BowSource != nullptr) BowSource->Play();
    });
    co_await engine::WaitFrame{};
}

void NemoTest::OnTap() {
    GuardText("NemoMergeClick::OnClick Error=", [&] {
        if (sname.size() < 2) return;
        const std::string prefix = sname.substr(0, sname.size() - 2);
        if (prefix != "NemoUnit") return;
        const int cell = std::stoi(sname.substr(sname.size() - 2));
        if (NemoCreateManager::instance->MergeNemo(cell)) {
            SoundManager::instance->SoundAudionemoCreate();
            // At its upper limit the count stays there instead of overflowing.
            ClsData::PlayGameInfo.G_NemoRankUPCount =
                SaturatingAdd(ClsData::PlayGameInfo.G_NemoRankUPCount, 1);
        } else {
            SoundManager::instance->SoundAudionemoFail();
        }
    });
}
