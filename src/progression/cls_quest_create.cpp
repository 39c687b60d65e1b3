/*
 * Holds the quest levels and passes panel calls on to the rows in the order they were registered.
 * Rows ask it for titles, icons, targets and rewards, and the last two follow from the level in
 * the list through the quest tables.
 */
#include "progression/cls_quest_create.h"

#include "progression/cls_quest.h"
#include "progression/quest_tables.h"
#include "state/guard.h"
#include "state/lang_text.h"

namespace {

// Titles lie in the text table in order of kind: kind 2 uses text 73.
constexpr int kFirstTitleText = 71;

}  // namespace

// Position and kind are equal here, and the rows rely on that when they use a kind as an index.
std::vector<ClsQuestCreate::struQuestList> ClsQuestCreate::DefaultList() {
    std::vector<struQuestList> list;
    list.reserve(QuestCount);
    for (int kind = 0; kind < QuestCount; ++kind) list.push_back({kind, 1});
    return list;
}

// The order of these calls decides which quest a row shows: the third script added gets entry 2.
void ClsQuestCreate::AddQuestToList(ClsQuest* script) {
    LstQuestScript.push_back(script);
}

// One guard encloses the whole loop, so an exception leaving one row also ends the pass for the
// rows after it.
template <class Each>
void ClsQuestCreate::ForRows(const char* operation, Each each) {
    GuardTextAtLevel(3, std::string("ClsQuestCreate::") + operation + " Error=", [&] {
        for (std::size_t i = 0; i < LstQuestScript.size(); ++i) each(*LstQuestScript[i], static_cast<int>(i));
    });
}

void ClsQuestCreate::SetQuestfirst() {
    ForRows("SetQuestfirst", [](ClsQuest& row, int i) { row.SetQuestFirst(i); });
}

void ClsQuestCreate::SetQuest() {
    ForRows("SetQuest", [](ClsQuest& row, int i) { row.SetQuest(i); });
}

void ClsQuestCreate::SetStartIE() {
    ForRows("SetStartIE", [](ClsQuest& row, int) { row.StartCheckBtn(); });
}

std::string ClsQuestCreate::GetTitle(int kind) {
    if (kind < quest::kTopRank || kind > quest::kRewards) return "";
    return LangText(kFirstTitleText + kind);
}

// The pictures must agree with the purses that CurrencyOf in the row's code pays into, or a row
// would promise the wrong currency.
std::string ClsQuestCreate::GetRewardIconSprName(int kind) {
    switch (kind) {
        case quest::kTopRank:
        case quest::kTopWave:
            return "icon_coin";
        case quest::kPlayTime:
        case quest::kRestarts:
            return "icon_theme1_55";
        case quest::kCreated:
        case quest::kRewards:
            return "icon_theme6_55";
        default:
            return "";
    }
}

// Stops at the first hit; it sees only registered rows, not list entries without a row.
bool ClsQuestCreate::AnyClaimable() const {
    for (const ClsQuest* row : LstQuestScript)
        if (row != nullptr && row->Claimable()) return true;
    return false;
}

int ClsQuestCreate::LevelOf(int kind) const {
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (kind < 0 || static_cast<std::size_t>(kind) >= LstQuestData.size()) return 0;
    const int level = LstQuestData[static_cast<std::size_t>(kind)].Level;
    return level == 0 ? 1 : level;
}

BigInteger ClsQuestCreate::GetCond(int kind) const {
    return quest::Target(kind, LevelOf(kind));
}

BigInteger ClsQuestCreate::GetReward(int kind) const {
    return quest::Reward(kind, LevelOf(kind));
}
