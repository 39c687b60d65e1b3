// The quest panel through the scene: the table of targets and rewards, claims by kind, the maximum,
// and the saved quests shown from the game's start.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "persistence/file_save_load.h"
#include "persistence/save_files.h"
#include "progression/cls_quest.h"
#include "progression/cls_quest_create.h"
#include "progression/quest_tables.h"
#include "progression/upgrade_fixture.h"
#include "state/cls_com_fun.h"
#include "state/log_mgr.h"

namespace {

// Leaves the quest panel closed, unlike the item and level-up fixtures, so a test can look at the
// rows before the panel is first opened. Entry is the saved state of a quest, and Script is the
// behaviour that shows it.
struct Quests : UpgradeFixture {
    void SetUp() override {
        UpgradeFixture::SetUp();
        RunSeconds(1.1);  // the wave's banner is gone, the ticks are a second apart
    }
    void OpenPanel() { Tap("SprMenuQuest"); }
    static std::string Row(int i, const std::string& part) {
        return "LstQuestData/" + std::to_string(i) + "/" + part;
    }
    void Claim(int kind) { Tap(Row(kind, "SprQuest")); }
    static ClsQuestCreate::struQuestList& Entry(int kind) {
        return ClsQuestCreate::instance->LstQuestData.at(static_cast<std::size_t>(kind));
    }
    // Reaches the labels directly, without going through the panel on the screen.
    static ClsQuest& Script(int kind) {
        return *ClsQuestCreate::instance->LstQuestScript.at(static_cast<std::size_t>(kind));
    }
    std::string LogText() const {
        std::ifstream in(LogMgr::LogFilePath());
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Multiplies step by step in BigInteger, since the table goes up to 10 to the 27th, far beyond
    // 64 bits.
    static BigInteger Pow10(int n) {
        BigInteger v = 1;
        for (int i = 0; i < n; ++i) v *= 10;
        return v;
    }
};

TEST_F(Quests, TargetsAndRewardsFollowTheGamesTable) {
    // A target and reward of 0 mean that there is no such quest: a level past the last one, level
    // 0, or a kind past 5.
    struct Case {
        int kind, level;
        BigInteger target, reward;
    };
    // The rank quest asks for its level plus 9: rank 10 at level 1 and rank 38 at level 29, after
    // which it ends. Kind 5 goes on to level 40. For kind 2 the targets are seconds: 86400 is one
    // day, and levels 25 and 26 ask for 15 and 16 days.
    const Case cases[] = {
        {0, 1, 10, 25000},
        {0, 11, 20, BigInteger::Parse("10000001000000")},
        {0, 29, 38, Pow10(27)},
        {0, 30, 0, 0},
        {1, 12, 2500, BigInteger::Parse("100000010000000")},
        {1, 13, 3000, BigInteger::Parse("100000010000000")},
        {1, 14, 4000, Pow10(15)},
        {1, 17, 7000, Pow10(15)},
        {1, 19, 9000, Pow10(17)},
        {2, 1, 300, 2000},
        {2, 8, 86400, 30000},
        {2, 25, 1296000, 4000000},
        {2, 26, 1382400, 500000},
        {3, 29, 1800, 1000000},
        {4, 10, 243000, 60000},
        {4, 29, BigInteger::Parse("16017000000"), 1000000},
        {5, 29, 2000, 1000000},
        {5, 30, 2500, 1200000},
        {5, 40, 10000, 5000000},
        {5, 41, 0, 0},
        {6, 1, 0, 0},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at level " + std::to_string(c.level));
        EXPECT_EQ(quest::Target(c.kind, c.level), c.target);
        EXPECT_EQ(quest::Reward(c.kind, c.level), c.reward);
    }
}

TEST_F(Quests, TheRankQuestPaysAtRankTenAndMovesToItsNextLevel) {
    OpenPanel();
    EXPECT_EQ(Text(Row(0, "LblTitle")), "Top Rank ");
    EXPECT_EQ(Text(Row(0, "LblRewardTitle")), "Reward");
    EXPECT_EQ(Image(Row(0, "IconReward_")), "icon_coin");
    EXPECT_EQ(Text(Row(0, "LblReward")), "25,000");
    EXPECT_EQ(Text(Row(0, "LblLevel")), "1");
    EXPECT_EQ(Text(Row(0, "LblCond")), "9(Staff Sergeant) / 10(Superior Staff Sergeant)");
    EXPECT_EQ(Image(Row(0, "SprQuest")), "Wait061");
    const BigInteger money = Money();
    Claim(0);
    EXPECT_EQ(Money(), money) << "one rank short";

    // The statistic is set directly, and the second that follows lets the row refresh itself and
    // offer the reward.
    ClsData::PlayGameInfo.G_MaxRank = 10;
    RunSeconds(1);
    EXPECT_EQ(Image(Row(0, "SprQuest")), "Receive06");
    // Read again right before the claim, so that money which came in while the scene ran is not
    // taken for the reward.
    const BigInteger before = Money();
    Claim(0);
    EXPECT_EQ(Money(), before + 25000);
    EXPECT_EQ(Entry(0).Level, 2);
    EXPECT_EQ(Text(Row(0, "LblLevel")), "2");
    EXPECT_EQ(Text(Row(0, "LblReward")), "125,000");
    // A claim does not use up the statistic: the same rank 10 now counts towards the target of 11.
    EXPECT_EQ(Text(Row(0, "LblCond")), "10(Superior Staff Sergeant) / 11(Gunnery Sergeant)");
    EXPECT_EQ(Image(Row(0, "SprQuest")), "Wait061");
    EXPECT_EQ(Saved<std::vector<ClsQuestCreate::struQuestList>>(save_files::kQuest).at(0).Level, 2);
    // The reward with the level: a crash now must not lose it.
    EXPECT_EQ(Saved<ClsData::PlayGameStru>(save_files::kGame).G_Money, before + 25000);
}

TEST_F(Quests, EachKindPaysItsCurrencyOnceItsStatisticMeetsTheTarget) {
    auto& game = ClsData::PlayGameInfo;
    // One row for each kind other than the rank quest: how to set its statistic, the first target,
    // and the purse and amount of the reward. The purse is a pointer so that it can be read before
    // and after the claim.
    struct Case {
        int kind;
        std::function<void(int)> reach;  // sets the statistic to a value
        int target;
        BigInteger* purse;
        int reward;
    };
    // The play time is set half a second low to stay clear of the border: for 299 it is 298.5,
    // which the tick makes 299.5, still short; for 300 it is 299.5, which becomes 300.5 and is
    // enough.
    const Case cases[] = {
        {1, [](int v) { ClsData::PlayBattleInfo.G_MaxFloor = v; }, 10, &game.G_Money, 25000},
        // The bookkeeping tick adds a second before the next refresh reads it.
        {2, [&](int v) { game.G_GameCurrPlayTime = static_cast<float>(v) - 0.5f; }, 300, &game.G_RedDia,
         2000},
        {3, [&](int v) { game.G_NemoReStartCount = v; }, 1, &game.G_RedDia, 2000},
        {4,
         [](int v) {
             // This quest counts the units created with all three currencies together: v - 2 and
             // one each of the other two add up to v.
             auto& created = ClsData::PlayNemoCreateInfo;
             created.G_NemoCreateDiaCount = v - 2;
             created.G_NemoCreateFragCount = 1;
             created.G_NemoCreateMoneyCount = 1;
         },
         500, &game.G_Fragment, 2000},
        {5, [&](int v) { game.G_AdViewCount = v; }, 5, &game.G_Fragment, 2000},
    };
    OpenPanel();
    // Works out the text at each call, because the play time moves on while the scene runs. The
    // label shows whole seconds, so the fraction is cut off first.
    const auto played = [] {
        return ClsComFun::Timedisplay(std::trunc(ClsData::PlayGameInfo.G_GameCurrPlayTime));
    };
    EXPECT_EQ(Text(Row(2, "LblCond")), played() + " / 5M 0S");
    EXPECT_EQ(Text(Row(4, "LblCond")), "0 / 500");
    // Each kind is tried one below its target and then exactly on it, which shows that reaching
    // the target is enough. The second before each claim gives the row time to read the new
    // statistic.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.reach(c.target - 1);
        RunSeconds(1);
        const BigInteger short_ = *c.purse;
        Claim(c.kind);
        EXPECT_EQ(*c.purse, short_) << "one short of the target";
        c.reach(c.target);
        RunSeconds(1);
        const BigInteger before = *c.purse;
        Claim(c.kind);
        EXPECT_EQ(*c.purse, before + c.reward);
        EXPECT_EQ(Entry(c.kind).Level, 2);
    }
    // The claims moved both quests to level 2, with targets of 600 s and 1000 units, and the 500
    // units already created still count.
    EXPECT_EQ(Text(Row(2, "LblCond")), played() + " / 10M 0S");
    EXPECT_EQ(Text(Row(4, "LblCond")), "500 / 1,000");
}

TEST_F(Quests, SavedQuestsShowFromTheStartAndAMaxedQuestShowsTheHighestLevelText) {
    // Three different places in the table: level 30 is past the end of the rank quest, level 3 is
    // in the middle, and level 40 is the last one of kind 5, which still has a target.
    Entry(0).Level = 30;
    Entry(1).Level = 3;
    Entry(5).Level = 40;
    // The levels were changed in memory only, and the restart reads them back from this file.
    FileSaveLoad::instance->WriteFileQuest();
    Restart();
    RunFrames(2);
    StartGame();
    // The rows show the saved quests before the panel was ever opened.
    EXPECT_EQ(Script(1).LblLevel->text, "3");
    EXPECT_EQ(Script(1).LblCond->text, "1 / 100");
    EXPECT_EQ(Script(0).LblCond->text, "The highest level");
    EXPECT_EQ(Script(5).LblCond->text, "0 / 10,000");
    // The finished rank quest has a target of 0, and no rank has that number. The row must show
    // its closing text without asking for such a name, which would leave this key in the log.
    EXPECT_EQ(LogText().find("G_Lang_S"), std::string::npos) << "no rank below the first was looked up";

    RunSeconds(1.1);
    OpenPanel();
    EXPECT_EQ(Image(Row(0, "SprQuest")), "Max006");
    EXPECT_EQ(Text(Row(0, "LblReward")), "0");
    const BigInteger money = Money();
    // A claim on a finished quest pays nothing and only changes the button's image.
    Claim(0);
    EXPECT_EQ(Image(Row(0, "SprQuest")), "QuestMax");
    EXPECT_EQ(Money(), money);
    // Level 40 pays 5000000, and the label shortens the last three digits to an A.
    EXPECT_EQ(Text(Row(5, "LblReward")), "5,000A");
    // One past the last level of kind 5: the open panel picks this up at its next refresh and
    // shows the closing text, again without a name lookup.
    Entry(5).Level = 41;
    RunSeconds(1);
    EXPECT_EQ(Text(Row(5, "LblCond")), "The highest level");
    EXPECT_EQ(LogText().find("G_Lang_S"), std::string::npos);
}

}  // namespace
