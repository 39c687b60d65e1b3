/*
 * Runs auto play as one looping routine that starts each step as a routine of its own and waits
 * for it, so steps never change the board at the same time. A cycle places free units, buys with
 * two currencies in turn, packs the board, merges, and now and then saves. The shared flag
 * G_IsIEAuto keeps the loop going.
 */
#include "board/battle_manager.h"
#include "persistence/file_save_load.h"
#include "platform/app/random.h"
#include "state/cls_data.h"

namespace {

constexpr int kFreeUnitsPerStep = 20;
constexpr int kBoughtUnitsPerStep = 5;
// Cycles between two saves of the board and the creation counters.
constexpr int kCyclesPerSave = 50;

// Member pointers pick the purse and the counter, and the price is kept by address, so a price
// computed anew is seen at the next purchase.
const BattleManager::BoughtWith kRedDiamonds{&records::PlayGameStru::G_RedDia, &ClsData::G_NemoCreateDiaCond,
                                             &records::PlayNemoCreateStru::G_NemoCreateDiaCount};
const BattleManager::BoughtWith kFragments{&records::PlayGameStru::G_Fragment, &ClsData::G_NemoCreateFragCond,
                                           &records::PlayNemoCreateStru::G_NemoCreateFragCount};

// The rank of the next unit: 1 until the creation rank has been raised, then drawn from 1 to it.
int NextRank(int& Rankidx) {
    // With a creation rank of 3 the call is Range(1, 4), which draws 1, 2 or 3. At 1 nothing is
    // drawn and the caller's starting value of 1 stands.
    const int U = ClsData::PlayWaitNemoInfo.G_NemoCreateUPCount;
    if (U != 1) Rankidx = app::Random::Range(1, U + 1);
    return Rankidx;
}

}  // namespace

void BattleManager::AutoStart() {
    ClsData::G_IsIEAuto = true;
    // A cycle still running sees the flag set again and goes on; a second one would double the pace.
    if (!autoRoutine_.Running()) autoRoutine_ = StartRoutine(IEAuto(), "IEAuto");
}

// Only the flag changes here. The loop reads it at the top of a cycle, so the steps left in the
// current one still place, buy and merge.
void BattleManager::AutoStop() {
    ClsData::G_IsIEAuto = false;
}

engine::Routine BattleManager::IEAuto() {
    int icnt = 0;
    int icnt2 = 0;
    while (ClsData::G_IsIEAuto) {
        co_await engine::WaitRoutine(StartRoutine(IEAutoAddNemoT(), "IEAutoAddNemoT"));
        for (int step = 0; step < 8; ++step) {
            // When icnt is 0, fragments take the even steps and red diamonds the odd ones; when it
            // is 1 they swap. Each currency gets four turns a cycle, and the two take turns at
            // going first for the free cells.
            const bool fragmentsNow = (step % 2 == 0) == (icnt == 0);
            if (fragmentsNow)
                co_await engine::WaitRoutine(StartRoutine(IEAutoAddNemoBought(kFragments), "IEAutoAddNemoF"));
            else
                co_await engine::WaitRoutine(
                    StartRoutine(IEAutoAddNemoBought(kRedDiamonds), "IEAutoAddNemoD"));
        }
        co_await engine::WaitSeconds(0.1);
        co_await engine::WaitRoutine(StartRoutine(IEAutoReload(), "IEAutoReload"));
        co_await engine::WaitSeconds(0.1);
        co_await engine::WaitRoutine(StartRoutine(IEMergeNemo(), "IEMergeNemo"));
        co_await engine::WaitSeconds(0.1);
        if (icnt2 > kCyclesPerSave) {
            FileSaveLoad::instance->WriteFileNemo();
            FileSaveLoad::instance->WriteFileNemoCreate();
            icnt2 = 0;
        }
        co_await engine::WaitSeconds(0.2);
        icnt = 1 - icnt;
        icnt2 += 1;
    }
}

engine::Routine BattleManager::IEAutoAddNemoT() {
    auto& pool = ClsData::PlayWaitNemoInfo;
    int Rankidx = 1;
    for (int icnt = 0; icnt < kFreeUnitsPerStep;) {
        if (pool.G_NemoWaitCount <= 0) co_return;
        // The pool is charged only after a unit is placed, so a refused placement ends the step
        // and costs nothing.
        if (!CreateNemoNew(NextRank(Rankidx))) co_return;
        pool.G_NemoWaitCount -= 1;
        ClsData::PlayNemoCreateInfo.G_NemoCreateMoneyCount += 1;
        ++icnt;
        co_await engine::WaitSeconds(0.1);
    }
}

engine::Routine BattleManager::IEAutoAddNemoBought(BoughtWith with) {
    int Rankidx = 1;
    for (int icnt = 0; icnt < kBoughtUnitsPerStep;) {
        // The price as last computed: buying here does not raise it.
        if (!(*with.price <= ClsData::PlayGameInfo.*with.purse)) co_return;
        if (!CreateNemoNew(NextRank(Rankidx))) co_return;
        // Paid after the placement, for the same reason. With a price of 10 and a purse of 25, two
        // units are bought and the third check ends the step with 5 left.
        ClsData::PlayGameInfo.*with.purse -= *with.price;
        ClsData::PlayNemoCreateInfo.*with.count += 1;
        ++icnt;
        co_await engine::WaitSeconds(0.1);
    }
}

engine::Routine BattleManager::IEAutoReload() {
    NemoGridReset();
    co_await engine::WaitFrame{};
}
