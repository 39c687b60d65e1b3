// The play field: board cells, unit objects, the enemy pool and the waves.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/manager.h"
#include "platform/engine/prefab.h"
#include "platform/engine/routine.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "state/saved_records.h"

class NemoTest;
class EnemyTest2;

class BattleManager : public engine::Manager<BattleManager> {
  public:
    struct struUnitList {
        int Level = 0;  // row index: rank value - 1
        BigInteger Life{100};
        BigInteger Attact{0};
        BigInteger Defence{20};
        BigInteger Money{0};
    };

    // board
    void CreateDefaultData();
    void SetupScene();
    void BoardSetup();
    void AddBaseTile(int idx);
    void FirstNemoSet();
    void UnitSettingNemo();
    void UnitSettingNemoTarget();
    void UnitSettingNemoInitCoolTime();
    void UnitSettingNemoSetUpCoolTime();
    void SetNemoAttack();
    int FindEmptyCell() const;
    bool CreateNemoNew(int rank);
    void NemoGridReset();

    // merging
    bool MergeNemo(int NIdx);
    bool MergeNemoAuto(int NIdx);
    bool DestroyNemo(int Idx);
    bool LevelUPNemo(int Idx);
    engine::Routine IEMergeNemo();

    // waves
    void CreateUnitEnemy();
    void BattleStart();
    void InitEnemy();
    engine::Routine EnemyActivate();
    void CalWaveDia();
    static BigInteger GetEnemyLife1(int idx_);
    static BigInteger GetEnemyLife2(int idx_);
    static BigInteger GetEnemyLife3(int idx_);
    static BigInteger GetEnemyLife4(int idx_);
    static BigInteger GetEnemyLife5(int idx_);
    static BigInteger GetEnemyLife6(int idx_);
    // Lives of the enemies of a floor, pool index 0 upward (empty for seven digits or more).
    static std::vector<BigInteger> WaveLives(int floor);

    // wave endings
    void DestoryEnemy();
    void DestoryEnemyCheck();
    void CallGoToNextLevel(bool bflag);
    void DestoryEnemyAll();
    void GoToNextLevel();
    void GoToReSet();
    engine::Routine IECurrFloorReSet(int fFloor, int tFloor);

    // reward amounts of the timed slots, by the best floor
    void GetAdMoney();

    // auto play: one cycle at a time places free units, buys with red diamonds and fragments,
    // packs the board and merges, until the flag is cleared
    void AutoStart();
    // The running cycle ends at its next check of the flag.
    void AutoStop();
    engine::Routine IEAuto();
    engine::Routine IEAutoAddNemoT();
    // A currency that auto play buys units with: its purse, its price and its count of units bought.
    struct BoughtWith {
        BigInteger records::PlayGameStru::*purse;
        const BigInteger* price;  // a ClsData price, as last computed
        BigInteger records::PlayNemoCreateStru::*count;
    };
    engine::Routine IEAutoAddNemoBought(BoughtWith with);
    engine::Routine IEAutoReload();

    // scene-set
    engine::Prefab baseTiles;
    engine::Prefab NemoTiles;
    engine::Prefab unitEnemy;
    engine::GameObject* unitEnemyPos = nullptr;
    ui::Label* LblBattleCurrFloor = nullptr;
    ui::Label* LblBattleMaxFloor = nullptr;
    std::vector<ui::Sprite*> SprEnemyIcon;

    static constexpr int SRankCnt = 38;
    std::vector<engine::Vec3> gridPositions;
    std::vector<engine::GameObject*> gridBaseTiles;
    std::vector<EnemyTest2*> enemieScript;
    std::vector<NemoTest*> nemoScript;
    std::vector<struUnitList> LstUnitDefault;
    int columns = 5;
    int rows = 8;
    float BaseCellstartX = -140;
    float BaseCellstartY = 490;
    float BaseCellWidth = 120;
    float BaseCellHeight = 120;
    int enemyCurrIdx = -1;
    int EnemyCount = 10;
    engine::Vec3 EnemyCreatePos;
    bool CallGoToNextLevelFlag = false;
    bool IsEnemyActive = false;

  private:
    bool MergeWithPartner(int NIdx);
    const BigInteger& UnitAttack(int rankValue) const;
    engine::RoutineHandle releaseRoutine_;
    engine::RoutineHandle autoRoutine_;
};
