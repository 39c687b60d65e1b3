// Owns the timed reward slots: the slot list (built here, never saved) and the rows of the panel.
#pragma once

#include <vector>

#include "platform/engine/manager.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/row_list.h"

class ClsAd;

class ClsAdCteate : public engine::Manager<ClsAdCteate> {
  public:
    struct struAdList {
        int Kind = 0;  // the slot; the behaviour depends on it alone
        int Level = 1;
        BigInteger Value{0};  // nominal amount, read by no rule
        int CondKind = 0;
        BigInteger Cond{0};
    };
    // Entry 0 belongs to no slot; entries 1 to 4 are the slots 1 to 4.
    static std::vector<struAdList> DefaultList();

    // rows: the n-th registered row shows entry n
    void AddAdToList(ClsAd* script);
    // Slots 1 to 4 show their entries; run when a game starts.
    void SetAd();
    // Hides the row of entry 0; run when a game starts.
    void SetAd00();
    // The amounts of slots 1 to 3 shown afresh.
    void SetAd123();
    // The panel opened: the slots' waits and buttons kept current.
    void SetStartIE();

    ui::RowList* m_grid = nullptr;  // scene-set
    std::vector<ClsAd*> LstAdScript;
    std::vector<struAdList> LstAdData = DefaultList();

  private:
    // Runs `each` on the rows `first` to `last` (inclusive, as far as there are rows); the first failure
    // stops the loop and is logged at level 3.
    template <class Each>
    void ForRows(const char* operation, std::size_t first, std::size_t last, Each each);
};
