/*
 * A row compares a running statistic of the game with the target of its quest's current level.
 * SetQuestFirst fixes the kind and SetQuest loads level, reward, target and progress. CheckBtn
 * then refreshes progress and button from the live statistics. Claim pays the reward, raises the
 * level in the owner's list, saves, and loads the next target into the same row.
 */
#include "progression/cls_quest.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "persistence/file_save_load.h"
#include "platform/text/number_format.h"
#include "progression/cls_quest_create.h"
#include "progression/panel_rows.h"
#include "progression/purse.h"
#include "progression/quest_tables.h"
#include "state/cls_com_fun.h"
#include "state/cls_data.h"
#include "state/guard.h"
#include "state/lang_text.h"

namespace {

// The two ranks count from 0, as GetRankName expects, so they belong to rank values 38 and 37.
constexpr int kHighestLevelText = 54;
constexpr int kEmpireRank = 37;
constexpr int kKingRank = 36;

ClsQuestCreate& Owner() {
    return Required<ClsQuestCreate>("ClsQuestCreate");
}

ClsQuestCreate::struQuestList& Entry(int idx) {
    return Owner().LstQuestData.at(static_cast<std::size_t>(idx));
}

std::string Grouped(const BigInteger& value) {
    return text::FormatNumber(value, "#,##0");
}

// The purse of a kind's reward: red diamonds, fragments, or money for every other kind.
int CurrencyOf(int kind) {
    switch (kind) {
        case quest::kPlayTime:
        case quest::kRestarts:
            return 2;
        case quest::kCreated:
        case quest::kRewards:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

void ClsQuest::SetQuestFirst(int idx) {
    Guard("ClsQuest", "SetQuestFirst", [&] {
        // Has to be set before SetQuest, which reads the statistic and the end of the quest by
        // NKind and never sets it.
        NKind = Entry(idx).Kind;
        Show(LblRewardTitle, "Reward");
        Show(LblTitle, ClsQuestCreate::GetTitle(idx));
        if (IconReward_ != nullptr) IconReward_->imageName = ClsQuestCreate::GetRewardIconSprName(idx);
        SetQuest(idx);
    });
}

void ClsQuest::SetQuest(int idx) {
    Guard("ClsQuest", "SetQuest", [&] {
        auto& entry = Entry(idx);
        // A stored level 0 is repaired in the list itself, matching LevelOf, which counts 0 as
        // level 1.
        if (entry.Level == 0) entry = {NKind, 1};
        NLevel = entry.Level;
        Show(LblLevel, std::to_string(NLevel));
        // Progress, reward and target must all be in place before SetCond, which builds its text
        // from them.
        GetCurrCond();
        NReward = Owner().GetReward(idx);
        NCond = Owner().GetCond(idx);
        Show(LblReward, ClsComFun::BigIntDisplay(NReward));
        SetCond();
    });
}

void ClsQuest::GetCurrCond() {
    NCondCurr = CurrentCond();
}

// Reads the live statistics on each call. Play time loses its fraction, and the creation quest
// adds up the units made with all three currencies.
BigInteger ClsQuest::CurrentCond() const {
    const auto& game = ClsData::PlayGameInfo;
    const auto& created = ClsData::PlayNemoCreateInfo;
    switch (NKind) {
        case quest::kTopRank:
            return BigInteger(game.G_MaxRank);
        case quest::kTopWave:
            return BigInteger(ClsData::PlayBattleInfo.G_MaxFloor);
        case quest::kPlayTime:
            return BigInteger(std::trunc(game.G_GameCurrPlayTime));
        case quest::kRestarts:
            return BigInteger(game.G_NemoReStartCount);
        case quest::kCreated:
            return created.G_NemoCreateDiaCount + created.G_NemoCreateMoneyCount +
                   created.G_NemoCreateFragCount;
        case quest::kRewards:
            return BigInteger(game.G_AdViewCount);
        default:
            return BigInteger(0);
    }
}

// A target of 0 or less, as before the row is first loaded, is never claimable. Unlike Claim, this
// uses the statistic as it is now and not NCondCurr.
bool ClsQuest::Claimable() const {
    if (!(NCond > 0) || IsCheckMax()) return false;
    // The menu's mark asks every frame: a plain count is compared without making a big number.
    if (const std::optional<std::int64_t> target = NCond.TryToInt64()) {
        const auto& game = ClsData::PlayGameInfo;
        switch (NKind) {
            case quest::kTopRank:
                return game.G_MaxRank >= *target;
            case quest::kTopWave:
                return ClsData::PlayBattleInfo.G_MaxFloor >= *target;
            case quest::kRestarts:
                return game.G_NemoReStartCount >= *target;
            case quest::kRewards:
                return game.G_AdViewCount >= *target;
            // Play time and the sum of creations are not single whole counters, so they take the
            // general comparison below, as does a target too large for 64 bits.
            default:
                break;
        }
    }
    return !(CurrentCond() < NCond);
}

void ClsQuest::SetCond() {
    // A quest at its end has no target to show, and no rank below the first to name.
    if (IsCheckMax()) return Show(LblCond, LangText(kHighestLevelText));
    switch (NKind) {
        case quest::kTopRank: {
            // A rank value counts from 1 and the names from 0: 5 shows "5" with the name of text
            // 4, and 37 shows "37(King)".
            const auto rank = [](const BigInteger& r) {
                return r.ToString() + GetRankName(static_cast<int>(r.TryToInt64().value_or(0)) - 1);
            };
            return Show(LblCond, rank(NCondCurr) + " / " + rank(NCond));
        }
        case quest::kPlayTime:
            return Show(LblCond, ClsComFun::Timedisplay(NCondCurr.ToFloat()) + " / " +
                                     ClsComFun::Timedisplay(NCond.ToFloat()));
        default:
            return Show(LblCond, Grouped(NCondCurr) + " / " + Grouped(NCond));
    }
}

std::string ClsQuest::GetRankName(int r) {
    if (r > kEmpireRank) return "";
    if (r == kEmpireRank) return "(Empire)";
    if (r == kKingRank) return "(King)";
    return "(" + LangText(r) + ")";
}

// Asks the list and not NLevel, so a replaced list counts at once. The last level itself can still
// be claimed; the quest ends when the level passes it.
bool ClsQuest::IsCheckMax() const {
    return Owner().LevelOf(NKind) > quest::LastLevel(NKind);
}

// Throws before anything has changed when the kind has no purse. Claim calls it first, so the
// level is then not raised either.
void ClsQuest::RewardReceive() {
    BigInteger* purse = purse::Of(CurrencyOf(NKind));
    if (purse == nullptr) throw std::logic_error("no purse for quest kind " + std::to_string(NKind));
    *purse += NReward;
}

void ClsQuest::ShowMax(const char* image) {
    if (_spr != nullptr) _spr->imageName = image;
    Show(LblCond, LangText(kHighestLevelText));
}

void ClsQuest::ShowState() {
    if (_spr != nullptr) _spr->imageName = NCondCurr < NCond ? "Wait061" : "Receive06";
}

void ClsQuest::OnClick(const engine::GameObject& tapped) {
    if (tapped.Name() != "SprQuest") return;
    Guard("ClsQuest", "OnClick", [&] { Claim(); });
}

// One tap claims one level. If the statistic already covers the next target too, the button stays
// claimable for another tap.
void ClsQuest::Claim() {
    if (IsCheckMax()) return ShowMax("QuestMax");
    // As of the last refresh: the statistic only grows, so a target met then is met now.
    if (NCondCurr < NCond) return;
    RewardReceive();
    NLevel += 1;
    // Stores by kind while SetQuest reads by row index, so each quest has to sit in the list at
    // the position of its kind.
    Entry(NKind) = {NKind, NLevel};
    FileSaveLoad::instance->WriteFileQuest();
    // The reward with the level it was paid for: a crash now must not lose it.
    FileSaveLoad::instance->WriteFileGame();
    // Loads the reward and target of the level just reached; without it the next tap would pay the
    // old reward again.
    SetQuest(NKind);
    if (IsCheckMax()) return ShowMax("QuestMax");
    GetCurrCond();
    ShowState();
}

// The statistic is read first because both the text and the image use NCondCurr. The target stays
// as SetQuest left it.
void ClsQuest::CheckBtn() {
    if (IsCheckMax()) return ShowMax("Max006");
    GetCurrCond();
    SetCond();
    ShowState();
}

void ClsQuest::StartCheckBtn() {
    checkBtn_.Start(*this, [this] { CheckBtn(); });
}
