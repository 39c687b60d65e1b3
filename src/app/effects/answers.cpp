/*
 * Plays small animations in answer to changes in the game, without the game's code having to
 * announce them. Each Update compares the live state with the snapshot in seen, starts the effects
 * for the differences and then takes a new snapshot. The tap handlers read the same snapshot to
 * tell whether a tap achieved anything, so they have to run after the tap's own effect and before
 * the next Update.
 */
#include "app/effects/answers.h"

#include <array>
#include <string>
#include <vector>

#include "app/effects/feedback.h"
#include "app/widgets/banner_look.h"
#include "board/battle_manager.h"
#include "combat/nemo_test.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/numeric/big_integer.h"
#include "platform/ui/panel.h"
#include "progression/cls_g_info.h"
#include "shell/cls_popup_mgr.h"
#include "state/cls_data.h"

namespace effects {

namespace {

struct Purse {
    // Points into the live game state, so reading it gives the amount now, not the one when Purses
    // was called.
    BigInteger* amount;
    const char* icon;        // the art of a coin or gem flying to it
    const char* iconObject;  // the purse's icon on screen
};

// The order money, red gems, fragments is shared by index with seen.purse and with the labels in
// AnswerPurse.
std::array<Purse, 3> Purses() {
    auto& game = ClsData::PlayGameInfo;
    return {{{&game.G_Money, "IconMoney", "LblMoneyIcon"},
             {&game.G_RedDia, "IconRedDia", "LblRedDiaIcon"},
             {&game.G_Fragment, "IconFragment", "LblFragmentIcon"}}};
}

// The state of the last frame, to tell what a frame or a tap changed.
struct Seen {
    // False until the first Remember, which keeps the starting zeros from being taken for a real
    // earlier state.
    bool valid = false;
    std::vector<int> grid;
    std::array<BigInteger, 3> purse;
    int floor = 0;
    // Kept up to date by AnswerWaves, not by Remember.
    bool bannerShown = false;
};

Seen seen;

void Remember() {
    seen.valid = true;
    seen.grid = ClsData::gridUse;
    const auto purses = Purses();
    for (std::size_t i = 0; i < purses.size(); ++i) seen.purse[i] = *purses[i].amount;
    seen.floor = ClsData::PlayBattleInfo.G_CurrFloor;
}

ui::Widget* UnitArt(std::size_t cell) {
    const auto* board = BattleManager::instance;
    if (board == nullptr || cell >= board->nemoScript.size()) return nullptr;
    return board->nemoScript[cell]->Object().GetBehaviour<ui::Panel>();
}

// A merge raises one cell by a rank and empties its partner of the same rank; a placement fills an
// empty cell. A compaction moves many cells at once and shows nothing.
void AnswerBoard() {
    const auto& now = ClsData::gridUse;
    // Grids of different size cannot be compared cell by cell; Remember then stores the new one.
    if (seen.grid.size() != now.size()) return;
    std::vector<std::size_t> raised, emptied, filled;
    int changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i] == seen.grid[i]) continue;
        ++changed;
        // A cell holds a unit's rank, or 0 when empty. Going from {3, 3, 0} to {4, 0, 0} puts cell
        // 0 in raised and cell 1 in emptied.
        if (seen.grid[i] > 0 && now[i] == seen.grid[i] + 1)
            raised.push_back(i);
        else if (seen.grid[i] > 0 && now[i] == 0)
            emptied.push_back(i);
        else if (seen.grid[i] == 0 && now[i] > 0)
            filled.push_back(i);
    }
    // Leaves room for two merges in one frame, at two cells each.
    if (changed > 4) return;
    for (std::size_t kept : raised) {
        ui::Widget* art = UnitArt(kept);
        if (art == nullptr) continue;
        for (auto it = emptied.begin(); it != emptied.end(); ++it) {
            // The partner must have had the same rank as the kept cell before the merge. It is
            // erased once used, so two equal merges in one frame do not share a partner, and the
            // break must follow because erase invalidates the iterator.
            if (seen.grid[*it] != seen.grid[kept]) continue;
            if (ui::Widget* partner = UnitArt(*it))
                Fly("RankNemo" + std::string(seen.grid[*it] < 10 ? "0" : "") +
                        std::to_string(seen.grid[*it]) + "_Clear",
                    partner->Object(), art->Object(), 0, 84);
            emptied.erase(it);
            break;
        }
        Pop(*art);
    }
    for (std::size_t cell : filled)
        if (ui::Widget* art = UnitArt(cell)) Drop(*art);
}

void AnswerPurse() {
    auto* info = ClsGInfo::instance;
    if (info == nullptr) return;
    const std::array<ui::Label*, 3> labels{info->LblMoney, info->LblRedDia, info->LblFragment};
    const auto purses = Purses();
    // Only a drop counts here, which means spending.
    for (std::size_t i = 0; i < purses.size(); ++i)
        if (*purses[i].amount < seen.purse[i] && labels[i] != nullptr) {
            Flash(*labels[i]);
            Pop(*labels[i]);
        }
}

void AnswerWaves() {
    auto* board = BattleManager::instance;
    // Only a climb from a known floor is celebrated; falling back shows nothing.
    if (board != nullptr && board->LblBattleCurrFloor != nullptr &&
        ClsData::PlayBattleInfo.G_CurrFloor > seen.floor && seen.floor > 0) {
        Pop(*board->LblBattleCurrFloor);
        Burst(board->LblBattleCurrFloor->Object(), 8);
    }
    auto* popups = ClsPopupMgr::instance;
    if (popups == nullptr || popups->_PanStartWave == nullptr || popups->_lblStartWavem1 == nullptr) return;
    const bool shown = popups->_PanStartWave->Position().x == 0;
    const std::string& text = popups->_lblStartWavem1->text;
    const bool lost = BannerLook::TellsOfALoss(text);
    // Tests for the step from hidden to shown, so a banner that stays up shakes once and not on
    // every frame.
    if (shown && !seen.bannerShown && lost)
        for (const auto& child : popups->_PanStartWave->Children())
            if (auto* frame = child->GetBehaviour<ui::Panel>()) Shake(*frame);
    seen.bannerShown = shown;
}

}  // namespace

void PlayAnswers::Update() {
    if (!Enabled()) return;
    if (seen.valid) {
        AnswerBoard();
        AnswerPurse();
        AnswerWaves();
    }
    // Has to come last: the answers above need the previous frame's values.
    Remember();
}

void PurchaseAnswer::OnTap() {
    if (!Enabled() || !seen.valid) return;
    const auto purses = Purses();
    // Any purse that changed means the purchase went through; the art shakes only when all three
    // stayed the same.
    for (std::size_t i = 0; i < purses.size(); ++i)
        if (*purses[i].amount != seen.purse[i]) return;
    Shake(art_);
}

void ClaimAnswer::OnTap() {
    if (!Enabled() || !seen.valid) return;
    const auto purses = Purses();
    for (std::size_t i = 0; i < purses.size(); ++i) {
        if (!(*purses[i].amount > seen.purse[i])) continue;
        const engine::GameObject* purse = GetScene().Find(purses[i].iconObject);
        if (purse == nullptr) continue;
        // Four icons for each purse that grew, whatever the amount, started 0.03 apart.
        for (int coin = 0; coin < 4; ++coin) Fly(purses[i].icon, Object(), *purse, 0.03 * coin, 36);
    }
}

void UnitTapAnswer::OnTap() {
    // An unchanged grid means the tap moved nothing; a change is left to AnswerBoard.
    if (Enabled() && seen.valid && ClsData::gridUse == seen.grid) Shake(art_);
}

}  // namespace effects
