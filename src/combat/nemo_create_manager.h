// The relay through which buttons and units reach the board controller.
#pragma once

#include <vector>

#include "platform/engine/manager.h"

class NemoMergeClick;

class NemoCreateManager : public engine::Manager<NemoCreateManager> {
  public:
    bool CreateNemoRank(int Rank);
    bool HasFreeCell() const;
    bool MergeNemo(int NIdx);
    void NemoGridReset();
    void AddBaseTile(int idx);
    void CreateNemoStart();
    void AddCreateNemoToList(NemoMergeClick* script);

    std::vector<NemoMergeClick*> CreateNemos;
};
