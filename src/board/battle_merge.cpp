/*
 * Merges two units of equal rank: one cell is emptied and the other rises by one rank. Both entry
 * points go through MergeWithPartner, but MergeNemo saves the board at once while MergeNemoAuto
 * only counts the merge. IEMergeNemo sweeps the board with the latter.
 */
#include "board/battle_manager.h"
#include "combat/nemo_test.h"
#include "persistence/file_save_load.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/saturating.h"

namespace {

// Must stay above every cell index, or a real partner would be taken for none.
constexpr int kNoPartner = 99;

}  // namespace

bool BattleManager::MergeWithPartner(int NIdx) {
    const int v = ClsData::gridUse.at(static_cast<std::size_t>(NIdx));
    // An empty cell has nothing to merge, and the top rank has no next row in the unit table.
    if (v == 0 || v == SRankCnt) return false;
    int partner = kNoPartner;
    // The search runs to the end, so the last match wins: with equal ranks in cells 1, 4 and 6,
    // merging 1 uses up 6.
    for (std::size_t i = 0; i < ClsData::gridUse.size(); ++i)
        if (static_cast<int>(i) != NIdx && ClsData::gridUse[i] == v) partner = static_cast<int>(i);
    if (partner == kNoPartner) return false;
    return DestroyNemo(partner) && LevelUPNemo(NIdx);
}

bool BattleManager::MergeNemo(int NIdx) {
    return GuardOr(false, "BattleManager", "MergeNemo", [&] {
        if (!MergeWithPartner(NIdx)) return false;
        FileSaveLoad::instance->WriteFileNemo();
        return true;
    });
}

bool BattleManager::MergeNemoAuto(int NIdx) {
    return GuardOr(false, "BattleManager", "MergeNemo", [&] {
        if (!MergeWithPartner(NIdx)) return false;
        ClsData::PlayGameInfo.G_NemoRankUPCount = SaturatingAdd(ClsData::PlayGameInfo.G_NemoRankUPCount, 1);
        return true;
    });
}

bool BattleManager::DestroyNemo(int Idx) {
    return GuardOr(false, "BattleManager", "DestroyNemo", [&] {
        nemoScript.at(static_cast<std::size_t>(Idx))->SetNemoActive(false);
        ClsData::gridUse.at(static_cast<std::size_t>(Idx)) = 0;
        return true;
    });
}

bool BattleManager::LevelUPNemo(int Idx) {
    return GuardOr(false, "BattleManager", "LevelUPNemo", [&] {
        int& cell = ClsData::gridUse.at(static_cast<std::size_t>(Idx));
        cell += 1;
        const int w = cell;
        if (ClsData::PlayGameInfo.G_MaxRank < w) ClsData::PlayGameInfo.G_MaxRank = w;
        nemoScript.at(static_cast<std::size_t>(Idx))->SetNemo(Idx, w - 1, UnitAttack(w));
        return true;
    });
}

engine::Routine BattleManager::IEMergeNemo() {
    // A merge can create a new pair with a cell already visited, which a later pass picks up.
    // Cells outside 38 to 4 are used only as partners. Each occupied cell costs 0.1 seconds even
    // without a merge, so a sweep can take up to 10.5 seconds.
    for (int pass = 0; pass < 3; ++pass) {
        for (int cell = 38; cell >= 4; --cell) {
            if (static_cast<std::size_t>(cell) >= ClsData::gridUse.size()) continue;
            if (ClsData::gridUse[static_cast<std::size_t>(cell)] < 1) continue;
            MergeNemoAuto(cell);
            co_await engine::WaitSeconds(0.1);
        }
    }
    co_await engine::WaitFrame{};
}
