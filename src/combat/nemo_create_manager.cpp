/*
 * Passes board requests on to BattleManager inside the wrappers from state/guard.h: Quietly where
 * the caller needs a yes or no, Guard where nothing is returned.
 */
#include "combat/nemo_create_manager.h"

#include "board/battle_manager.h"
#include "state/guard.h"

bool NemoCreateManager::CreateNemoRank(int Rank) {
    return Quietly([&] { return BattleManager::instance->CreateNemoNew(Rank); });
}

bool NemoCreateManager::HasFreeCell() const {
    // FindEmptyCell gives -1 when no cell is free; a missing board counts as full.
    return BattleManager::instance != nullptr && BattleManager::instance->FindEmptyCell() != -1;
}

bool NemoCreateManager::MergeNemo(int NIdx) {
    return Quietly([&] { return BattleManager::instance->MergeNemo(NIdx); });
}

void NemoCreateManager::NemoGridReset() {
    Guard("NemoCreateManager", "NemoGridReset", [&] { BattleManager::instance->NemoGridReset(); });
}

void NemoCreateManager::AddBaseTile(int idx) {
    Guard("NemoCreateManager", "AddBaseTile", [&] { BattleManager::instance->AddBaseTile(idx); });
}

void NemoCreateManager::CreateNemoStart() {
    Guard("NemoCreateManager", "CreateNemoStart", [&] { BattleManager::instance->SetupScene(); });
}

void NemoCreateManager::AddCreateNemoToList(NemoMergeClick* script) {
    // The list does not own the widgets.
    CreateNemos.push_back(script);
}
