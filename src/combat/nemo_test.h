// One unit on the board: its rank, its damage, its targeting and its shots.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_handle.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/color.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"

// The board sets the rank and switches the unit on or off; from then on the unit aims and shoots
// by its own routines.
class NemoTest : public engine::Behaviour {
  public:
    // set by the board
    void SetNemo(int idx, int Rank, const BigInteger& attack_);
    void SetNemoActive(bool state);
    void SetNemoTarget();
    void InitCoolTime();
    void SetUpCoolTime();
    void SetNemoAttack();

    // inner steps
    void SetCoolTime();
    void SetSprColor();
    engine::Routine NemoFindEnemy();
    engine::Routine IESetTarget(engine::ObjectHandle Target_);
    void OnTap() override;
    bool HandlesTaps() const override { return true; }
    void OnFirstShown() override;

    // Counted from 0, while the label shows NRank + 1; -1 is an empty cell.
    int NRank = 0;
    int NLevel = 0;
    BigInteger NAttact{0};
    BigInteger NBaseAttact{0};
    int NKind = 1;
    // Seconds between shots from the level alone; AttactCoolTime also has the item's reduction
    // taken off.
    float AttactCoolTimeStd = 2.3f;
    float AttactCoolTime = 2.3f;
    float AttackDelaySpeed = 0.5f;
    // The object's name at its first showing; its last two digits tell OnTap which cell to merge.
    std::string sname;
    std::array<engine::GameObject*, 10> EnemyUnits{};  // EnemyUnit00 .. EnemyUnit09

    // parts of the template
    ui::Label* LblRank = nullptr;
    ui::Label* LblAttact = nullptr;
    ui::Sprite* SprNemoRank = nullptr;
    ui::Sprite* SprNemoSq = nullptr;
    ui::ProgressBar* HPBar = nullptr;
    engine::GameObject* ArrowPos = nullptr;
    std::vector<ui::Sprite*> SprBody_;
    std::array<ui::Color, 5> SprColor_{};
    // May be null, as may the animator; both are tested before use.
    audio::AudioSource* BowSource = nullptr;
    engine::Animator* animator = nullptr;

  private:
    void StartTargeting();
    void ComputeAttack();
    // The running search loop, kept so that it can be stopped before another starts.
    engine::RoutineHandle targeting_;
};
