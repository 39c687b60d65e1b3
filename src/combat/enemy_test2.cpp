/*
 * Runs one enemy from set-up to death. SetEnemy fills in life, reward and labels and leaves the
 * object hidden; SetEnemyActive(true) shows it and starts the climb. Trigger contacts drive the
 * rest: a bullet's name carries the damage to DamageLife, which pays the reward and hides the
 * enemy once its life is used up, while touching "EEnd" halts the climb and reports to
 * BattleManager. SetEnemy has to come first, because DamageLife divides by the starting life.
 */
#include "combat/enemy_test2.h"

#include "board/battle_manager.h"
#include "combat/cls_damage_show.h"
#include "combat/object_pool.h"
#include "platform/app/random.h"
#include "platform/engine/scene.h"
#include "platform/text/number_format.h"
#include "progression/cls_item_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

// One step more for each 2000 floors from 3000 on, up to 6: floor 6999 gives 3 and floor 7000
// gives 4.
int MoneyBonusTimes(int floor) {
    if (floor < 3000) return 1;
    if (floor < 5000) return 2;
    if (floor < 7000) return 3;
    if (floor < 9000) return 4;
    if (floor < 11000) return 5;
    return 6;
}

}  // namespace

void EnemyTest2::SetEnemy(int Level, const BigInteger& Life, engine::Vec3 LPos_) {
    Guard("EnemyTest2", "SetEnemy", [&] {
        Object().localPosition = {LPos_.x, LPos_.y, 0};
        NLife = Life;
        MaxNLife = Life;
        HPBar->value = 1;
        LblLife->text = ClsComFun::BigIntDisplay3(NLife);
        // GetNMoney applies the bonus to NMoney in place, so it must start again from the full
        // life here or bonuses would pile up.
        NMoney = Life;
        GetNMoney();
        LblNumber->text = std::to_string(Level);
        LblM->text = ClsComFun::BigIntDisplay3(NMoney);
        Object().SetActive(false);
        // The pictures repeat every 25 floors: floor 27 gives "Mon02".
        SprBody->imageName =
            "Mon" +
            text::FormatNumber(static_cast<std::int64_t>(ClsData::PlayBattleInfo.G_CurrFloor % 25), "00");
    });
}

void EnemyTest2::GetNMoney() {
    Guard("EnemyTest2", "GetNMoney", [&] {
        const BigInteger Q0 = ClsItemCreate::instance->LstItemData.at(1).Value +
                              ClsReinForceCteate::instance->LstReinForceData.at(1).Value;
        const BigInteger Q = Q0 * MoneyBonusTimes(ClsData::PlayBattleInfo.G_CurrFloor);
        NMoney = ClsComFun::GetBIntBonus<std::int16_t>(NMoney, Q, true);
    });
}

void EnemyTest2::SetEnemyActive(bool state) {
    Guard("EnemyTest2", "SetEnemyActive", [&] {
        EnemyActive = state;
        if (state) {
            Object().SetActive(true);
            StartEnemy();
        } else {
            Object().SetActive(false);
        }
    });
}

void EnemyTest2::StartEnemy() {
    EnamyMoveA = 1;
    StartRoutine(EnemyAction2(), "EnemyAction2");
}

void EnemyTest2::DestroyMe() {
    Object().SetActive(false);
    // A last hit can take the life below zero; setting it to 0 makes DamageLife leave the bar at
    // exactly 0.
    NLife = BigInteger(0);
}

void EnemyTest2::ReSetPos(engine::Vec3 LPos_) {
    Object().localPosition = {LPos_.x, LPos_.y, 0};
}

void EnemyTest2::OnFirstShown() {
    if (LblNumber != nullptr) LblNumber->text.clear();
    if (LblLife != nullptr) LblLife->Object().SetActive(false);
    if (LblM != nullptr) LblM->Object().SetActive(false);
}

engine::Routine EnemyTest2::EnemyAction2() {
    for (;;) {
        co_await engine::WaitSeconds(0.02);
        // Halting only skips the movement; the loop itself goes on waiting.
        if (EnemyActive && EnamyMoveA == 1) Object().Translate(0, Enemy_moveTime * GetScene().DeltaTime());
    }
}

void EnemyTest2::OnTriggerEnter(engine::GameObject& other) {
    // A hidden enemy ignores contacts, so an arrow that arrives after the death cannot collect the
    // reward again.
    if (!Object().ActiveInHierarchy() || !ClsData::G_BattleFlag) return;
    Guard("EnemyTest2", "OnTriggerEnter2D", [&] {
        if (other.Tag() == "bullet") {
            const std::string& name = other.Name();
            const auto dollar = name.find('$');
            // Only the part after "$" is damage: "45.0$120" hits for 120. A name without "$" is
            // parsed whole.
            const BigInteger damage =
                BigInteger::Parse(dollar == std::string::npos ? name : name.substr(dollar + 1));
            DamageLife(damage);
            ObjectPool::Instance()->PushToPool(poolItemName, &other, nullptr);
        } else if (other.Tag() == "EEnd") {
            EnamyMoveA = 0;
            BattleManager::instance->CallGoToNextLevel(false);
        }
    });
}

void EnemyTest2::DamageLife(BigInteger loss) {
    if (loss <= 0) loss = BigInteger(1);
    const int chance = ClsItemCreate::instance->LstItemData.at(3).Level;
    // The level of item 3 is a chance in percent: the draw is 0 to 99, so level 30 succeeds on 30
    // of 100 values. Below 1 and from 100 up the outcome is fixed and no random number is used.
    if (chance >= 1 && (chance >= 100 || app::Random::Range(0, 100) < chance))
        loss = ClsComFun::GetBIntBonus<std::int16_t>(loss, ClsItemCreate::instance->LstItemData.at(2).Value,
                                                     true);
    NLife -= loss;
    if (GetScene().Drawn()) LblLife->text = ClsComFun::BigIntDisplay3(NLife);  // only the picture shows it
    ShowDamage(loss);
    ShowHit();
    if (NLife <= 0) {
        BattleManager::instance->DestoryEnemy();
        ClsData::PlayGameInfo.G_Money += NMoney;
        DestroyMe();
    }
    HPBar->value = NLife.ToFloat() / MaxNLife.ToFloat();
}

void EnemyTest2::ShowDamage(const BigInteger& loss) {
    // A scene never drawn shows no numbers, but takes each one's random draw all the same, so that
    // the game's random numbers run as they would with a picture.
    if (!GetScene().Drawn()) {
        ClsDamageShow::DrawDrift();
        return;
    }
    Guard("EnemyTest2", "ShowDamage", [&] {
        engine::GameObject* number = ObjectPool::Instance()->PopFromPool("DamageShow", nullptr);
        if (number == nullptr) throw std::runtime_error("no damage number pool");
        number->SetParent(*Object().Parent());
        number->localScale = {0.7f, 0.7f, 1};
        const engine::Vec3 at = Object().Position();
        number->SetPosition({at.x, at.y, 0});
        // The name is the text shown, so it must be set before SetActive, when ClsDamageShow reads
        // it.
        number->SetName(ClsComFun::BigIntDisplay3(loss));
        number->SetActive(true);
    });
}

// Takes no random draw, so unlike ShowDamage it can simply stop when nothing is drawn.
void EnemyTest2::ShowHit() {
    if (!GetScene().Drawn()) return;  // a mark that only the picture shows
    GuardText("EnemyAIStart::ShowDamage Error=", [&] {
        engine::GameObject* mark = ObjectPool::Instance()->PopFromPool("HitShow", nullptr);
        if (mark == nullptr) throw std::runtime_error("no hit mark pool");
        mark->SetPosition(HitPos->Position());
        mark->SetParent(*Object().Parent());
        mark->localScale = {1, 1, 1};
        mark->SetActive(true);
    });
}
