/*
 * Builds the play field from prefabs and keeps the unit objects in step with gridUse, where 0 is
 * an empty cell and 1 or more is a rank value. An index names the same cell in gridPositions,
 * gridBaseTiles, nemoScript and gridUse. Units stay at their cells: placing or packing changes
 * which are shown and what rank they carry. CreateDefaultData must fill the unit table before
 * occupied cells are set up, since their attack is read from it.
 */
#include <algorithm>

#include "board/battle_manager.h"
#include "combat/enemy_test2.h"
#include "combat/nemo_test.h"
#include "persistence/file_save_load.h"
#include "platform/engine/scene.h"
#include "platform/text/number_format.h"
#include "progression/cls_nemo_level_up_create.h"
#include "shell/com01.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

std::size_t Cell(int idx) {
    return static_cast<std::size_t>(idx);
}

}  // namespace

// Rank values start at 1 and rows at 0, so rank 1 reads row 0. An empty cell's 0 has no row and
// makes at throw, so callers must handle it first.
const BigInteger& BattleManager::UnitAttack(int rankValue) const {
    return LstUnitDefault.at(Cell(rankValue - 1)).Attact;
}

void BattleManager::CreateDefaultData() {
    Guard("BattleManager", "CreateDefaultData", [&] {
        // Clearing first keeps a second call from doubling the table. The level list is written in
        // place instead, so it must already hold SRankCnt rows.
        LstUnitDefault.clear();
        auto& levels = ClsNemoLevelUpCreate::instance->LstNemoLevelUpData;
        BigInteger attack(12);
        BigInteger money(400);
        for (int row = 0; row < SRankCnt; ++row) {
            LstUnitDefault.push_back({row, BigInteger(100), attack, BigInteger(20), money});
            levels.at(Cell(row)) = {row, 0, BigInteger(100), attack, BigInteger(20), money};
            // Each row grows from the one before: row 0 has attack 12 and money 400, and row 1
            // gets what GetBIntI makes of those. The rows therefore have to be built in order.
            attack = ClsComFun::GetBIntI(attack, "99", true);
            money = ClsComFun::GetBIntI(money, "99", true);
        }
    });
}

void BattleManager::SetupScene() {
    EnemyCreatePos = {unitEnemyPos->localPosition.x, unitEnemyPos->localPosition.y, 0};
    // Order matters: FirstNemoSet reads the positions made by BoardSetup, and the unit setup needs
    // the objects made by FirstNemoSet.
    BoardSetup();
    CreateUnitEnemy();
    FirstNemoSet();
    UnitSettingNemo();
    UnitSettingNemoTarget();
    // The enemies were made shown so the units could find them; unused pool slots must not stand
    // on the field with no life, where units would shoot them and count kills that never were.
    for (auto* enemy : enemieScript) enemy->DestroyMe();
}

void BattleManager::BoardSetup() {
    gridPositions.clear();
    int i = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col, ++i) {
            // The last row of indices goes to the starting y and the others follow below it in
            // value. With the default sizes row 7 gets y 490, row 0 gets 370 and row 6 gets -350.
            const int m = row == 7 ? 0 : row + 1;
            const engine::Vec3 position{BaseCellstartX + BaseCellWidth * static_cast<float>(col),
                                        BaseCellstartY - BaseCellHeight * static_cast<float>(m), 0};
            auto& tile = engine::Instantiate(baseTiles, GetScene(), &Object(), [&](engine::GameObject& t) {
                t.localScale = {1, 1, t.localScale.z};
                t.SetName("CellBase" + std::to_string(i));
                t.localPosition = position;
                t.SetActive(i < ClsData::PlayWaitNemoInfo.G_NemoTrainingCount);
            });
            gridPositions.push_back(position);
            gridBaseTiles.push_back(&tile);
        }
    }
}

void BattleManager::AddBaseTile(int idx) {
    GuardText("BattleManager::AddBaseTile=", [&] { gridBaseTiles.at(Cell(idx))->SetActive(true); });
}

void BattleManager::FirstNemoSet() {
    GuardText("BattleManager::FirstNemoSet=", [&] {
        // Every cell gets a unit object, hidden when empty, so that CreateNemoNew can show an
        // existing one instead of making it.
        for (std::size_t i = 0; i < ClsData::gridUse.size(); ++i) {
            const engine::Vec3 at = gridPositions.at(i);
            auto& unit = engine::Instantiate(NemoTiles, GetScene(), &Object(), [&](engine::GameObject& u) {
                u.localScale = {1, 1, u.localScale.z};
                u.SetName("NemoUnit" + text::FormatNumber(static_cast<std::int64_t>(i), "00"));
                u.localPosition = {at.x, at.y, 0};
                u.SetActive(ClsData::gridUse[i] != 0);
            });
            nemoScript.push_back(unit.GetBehaviour<NemoTest>());
        }
    });
}

void BattleManager::UnitSettingNemo() {
    GuardText("BattleManager::UnitSettingNemo Error=", [&] {
        for (std::size_t i = 0; i < nemoScript.size(); ++i) {
            const int v = ClsData::gridUse.at(i);
            // An empty cell passes level -1 and attack 0 because UnitAttack has no row for rank 0.
            nemoScript[i]->SetNemo(static_cast<int>(i), v - 1, v == 0 ? BigInteger(0) : UnitAttack(v));
        }
    });
}

void BattleManager::UnitSettingNemoTarget() {
    GuardText("BattleManager::UnitSettingNemoTarget Error=", [&] {
        for (auto* nemo : nemoScript) nemo->SetNemoTarget();
    });
}

void BattleManager::UnitSettingNemoInitCoolTime() {
    GuardText("BattleManager::UnitSettingNemo Error=", [&] {
        for (std::size_t i = 0; i < nemoScript.size(); ++i)
            if (ClsData::gridUse.at(i) >= 1) nemoScript[i]->InitCoolTime();
    });
}

void BattleManager::UnitSettingNemoSetUpCoolTime() {
    GuardText("BattleManager::UnitSettingNemoSetUpCoolTime Error=", [&] {
        for (std::size_t i = 0; i < nemoScript.size(); ++i)
            if (ClsData::gridUse.at(i) >= 1) nemoScript[i]->SetUpCoolTime();
    });
}

void BattleManager::SetNemoAttack() {
    GuardText("BattleManager::SetNemoAttack=", [&] {
        for (auto* nemo : nemoScript) nemo->SetNemoAttack();
    });
}

int BattleManager::FindEmptyCell() const {
    // Only cells opened by training count as free. With 12 opened on a board of 40, the search
    // covers cells 0 to 11 and returns -1 once they are full.
    const int open = std::min<int>(ClsData::PlayWaitNemoInfo.G_NemoTrainingCount,
                                   static_cast<int>(ClsData::gridUse.size()));
    for (int i = 0; i < open; ++i)
        if (ClsData::gridUse[Cell(i)] == 0) return i;
    return -1;
}

// Takes the lowest free cell and saves the board at once; paying for the unit is left to the
// caller. The rank must lie between 1 and SRankCnt, or the attack lookup throws.
bool BattleManager::CreateNemoNew(int rank) {
    return Quietly([&] {
        const int i = FindEmptyCell();
        if (i == -1) return false;
        NemoTest* nemo = nemoScript.at(Cell(i));
        nemo->SetNemoActive(true);
        ClsData::gridUse.at(Cell(i)) = rank;
        nemo->SetNemo(i, rank - 1, UnitAttack(rank));
        FileSaveLoad::instance->WriteFileNemo();
        return true;
    });
}

void BattleManager::NemoGridReset() {
    GuardText("BattleManager::NemoGridReset=", [&] {
        const auto n = static_cast<std::size_t>(ClsData::G_NemoTrainingCountMax);
        // Checked before the copy, because an iterator beyond the end of gridUse would be
        // undefined behaviour.
        if (ClsData::gridUse.size() < n) throw std::out_of_range("board has fewer than 40 cells");
        std::vector<int> cells(ClsData::gridUse.begin(),
                               ClsData::gridUse.begin() + static_cast<std::ptrdiff_t>(n));
        // Sorting a copy moves the highest ranks to the front and the empty cells to the back: 0,
        // 3, 0, 1 becomes 3, 1, 0, 0.
        Com01::BsortDesc(cells);
        std::copy(cells.begin(), cells.end(), ClsData::gridUse.begin());
        // All units are hidden first, since a cell that was occupied may be empty after the sort
        // and the loop below skips empty cells.
        for (auto* nemo : nemoScript) nemo->SetNemoActive(false);
        for (std::size_t i = 0; i < n; ++i) {
            const int v = cells[i];
            if (v == 0) continue;
            nemoScript.at(i)->SetNemoActive(true);
            nemoScript[i]->SetNemo(static_cast<int>(i), v - 1, UnitAttack(v));
        }
    });
}
