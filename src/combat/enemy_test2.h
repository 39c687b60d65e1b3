// One enemy of a wave: it climbs toward the castle line, takes arrows and pays when it dies.
#pragma once

#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/vec.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"

class EnemyTest2 : public engine::Behaviour {
  public:
    // called by the wave controller
    void SetEnemy(int Level, const BigInteger& Life, engine::Vec3 LPos_);
    void SetEnemyActive(bool state);
    void StartEnemy();
    void DestroyMe();
    void ReSetPos(engine::Vec3 LPos_);

    void GetNMoney();
    void DamageLife(BigInteger loss);
    engine::Routine EnemyAction2();
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnFirstShown() override;

    float Enemy_moveTime = 0.22f;
    int EnamyMoveA = 0;  // 1 climbing, 0 halted
    bool EnemyActive = false;
    BigInteger NLife{0};
    BigInteger MaxNLife{0};
    BigInteger NMoney{0};
    std::string poolItemName = "Arrow01";

    // parts of the template
    ui::Label* LblLife = nullptr;
    ui::ProgressBar* HPBar = nullptr;
    ui::Label* LblM = nullptr;
    ui::Label* LblNumber = nullptr;
    ui::Sprite* SprBody = nullptr;
    engine::GameObject* HitPos = nullptr;

  private:
    void ShowDamage(const BigInteger& loss);
    void ShowHit();
};
