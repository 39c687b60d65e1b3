/*
 * Each row shows one rank of the table in ClsNemoLevelUpCreate and sells its next level for money.
 * SetNemoLevelUp copies the entry into the row. A tap reloads it, grows attack and price, stores
 * the entry, takes the money, saves both and refreshes the battle's attack values.
 */
#include "progression/cls_nemo_level_up.h"

#include <string>

#include "board/battle_manager.h"
#include "persistence/file_save_load.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/level_up_growth.h"
#include "progression/panel_rows.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/lang_text.h"
#include "state/saturating.h"

namespace {

// A reference into the owner's table, so assigning to it changes the table; at() throws for a rank
// outside it.
ClsNemoLevelUpCreate::struNemoLevelList& Entry(int rank) {
    return Required<ClsNemoLevelUpCreate>("ClsNemoLevelUpCreate")
        .LstNemoLevelUpData.at(static_cast<std::size_t>(rank));
}

}  // namespace

// Ranks count from 0 and double as text numbers, so the table's first 36 texts have to be the rank
// names in order.
std::string RankName(int rank) {
    constexpr int kKing = 36;
    constexpr int kEmpire = 37;
    if (rank == kKing) return "King";
    if (rank == kEmpire) return "Empire";
    return LangText(rank);
}

void ClsNemoLevelUp::Load() {
    const auto& entry = Entry(NRank);
    NLevel = entry.Level;
    NAttact = entry.Attact;
    NDefence = entry.Defence;
    NLife = entry.Life;
    NMoney = entry.Money;
}

void ClsNemoLevelUp::ShowEntry() {
    // Shown counting from 1: rank 0 appears as 1.
    Show(LblRank, std::to_string(NRank + 1));
    Show(LblLevel, std::to_string(NLevel));
    Show(LblName, RankName(NRank));
    Show(LblAttact, ClsComFun::BigIntDisplay(NAttact));
    Show(LblMoney, ClsComFun::BigIntDisplay(NMoney));
}

void ClsNemoLevelUp::SetNemoLevelUp(int Rank) {
    GuardText("ClsNemoLevelUp:: Error=", [&] {
        NRank = Rank;
        Load();
        ShowEntry();
    });
}

// A price equal to the purse can be paid: 100 against 100 gives "UP06", the same rule as in
// LevelUp.
const char* ClsNemoLevelUp::ButtonImage() const {
    return NMoney > ClsData::PlayGameInfo.G_Money ? "UP04" : "UP06";
}

void ClsNemoLevelUp::OnClick(const engine::GameObject& tapped) {
    if (tapped.Name() != "SprNemoUP") return;
    Guard("ClsNemoLevelUp", "OnClick", [&] { LevelUp(); });
}

void ClsNemoLevelUp::LevelUp() {
    // The owner's table may have been replaced since the row was shown (a cloud load).
    Load();
    auto& money = ClsData::PlayGameInfo.G_Money;
    // This test keeps the purse from going below zero when the price is taken further down.
    if (AtLimit(NLevel) || NMoney > money) return;
    // NMoney becomes the next price below, so the price owed is kept here.
    const BigInteger paid = NMoney;
    ++NLevel;
    // Growth is looked up with the level already raised; attack also depends on the rank, the
    // price on the level alone.
    NAttact = ClsComFun::GetBIntI(NAttact, level_up::AttackGrowth(NLevel, NRank), true);
    NMoney = ClsComFun::GetBIntI(NMoney, level_up::PriceGrowth(NLevel), true);
    // Filled by position, with life ahead of attack; swapping them would store the wrong numbers
    // without an error.
    Entry(NRank) = {NRank, NLevel, NLife, NAttact, NDefence, NMoney};
    Show(LblAttact, ClsComFun::BigIntDisplay(NAttact));
    Show(LblLevel, std::to_string(NLevel));
    Show(LblMoney, ClsComFun::BigIntDisplay(NMoney));
    money -= paid;
    Files().WriteFileNemoLevelUP();
    // The purse too, so that a crash now cannot give the level for free.
    Files().WriteFileGame();
    if (BattleManager::instance != nullptr) BattleManager::instance->SetNemoAttack();
    if (_spr != nullptr) _spr->imageName = ButtonImage();
}

void ClsNemoLevelUp::StartCheckBtn() {
    checkBtn_.Start(*this, [this] {
        if (_spr != nullptr) _spr->imageName = ButtonImage();
    });
}
