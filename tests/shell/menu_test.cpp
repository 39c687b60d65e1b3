// native-only: captures the console through its file descriptors.
// The menu bar's panel rules, help in place of the battle, and the quit confirmation, through the scene.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "persistence/file_save_load.h"
#include "platform/app/application.h"
#include "platform/ui/label.h"
#include "shell/click_menu.h"
#include "state/cls_data.h"
#include "state/log_mgr.h"
#include "support/game_fixture.h"

namespace {

// The order matches panels_ below, so an index means the same panel in both: 0 is the home panel,
// 3 the item panel.
const char* const kPanels[] = {"_PanBaseCreateNemo", "_PanBaseNemoUP", "_PanBaseReinforce", "_PanBaseItem",
                               "_PanBaseSet",        "_PanBaseAd",     "_PanBaseQuest",     "_PanHelp"};

struct Menu : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        // Put away, the panels cannot be found by name; the menu knows them.
        const ClickMenu& menu = MenuOf("SprMenuCreateNemo");
        panels_ = {menu._PanBaseCreateNemo, menu._PanBaseNemoUP, menu._PanBaseReinforce, menu._PanBaseItem,
                   menu._PanBaseSet,        menu._PanBaseAd,     menu._PanBaseQuest,     menu._PanHelp};
        // Stops the test early if a menu field points at another panel than its name says; the
        // later checks rely on this pairing.
        for (std::size_t i = 0; i < panels_.size(); ++i) ASSERT_EQ(panels_[i]->Name(), kPanels[i]);
    }
    // The one panel at (0, 0, 0); every other one put away at (3, 0, 0), inactive but the home panel.
    void ExpectInFront(const std::string& front) {
        for (engine::GameObject* panel : panels_) {
            SCOPED_TRACE(panel->Name());
            const bool isFront = panel->Name() == front;
            EXPECT_EQ(panel->Position().x, isFront ? 0 : 3);
            // The home panel stays active even when moved aside, so for that one the position
            // alone tells whether it is in front.
            EXPECT_EQ(panel->ActiveSelf(), isFront || panel->Name() == "_PanBaseCreateNemo");
        }
    }
    // Gives the ClickMenu that sits on the named button itself, so a field changed through this
    // reference affects that one button.
    ClickMenu& MenuOf(const char* button) { return *Find(button).GetBehaviour<ClickMenu>(); }
    // Not owned: the scene holds the panels, and these pointers keep them reachable even after a
    // menu's own field is cleared.
    std::vector<engine::GameObject*> panels_;
};

TEST_F(Menu, EachButtonBringsItsPanelToTheFrontAndASecondTapGoesHome) {
    struct Row {
        const char* button;
        const char* panel;
    };
    for (const Row& row :
         {Row{"SprMenuNemoUp", "_PanBaseNemoUP"}, Row{"SprMenuReinforce", "_PanBaseReinforce"},
          Row{"SprMenuItem", "_PanBaseItem"}, Row{"SprMenuSet", "_PanBaseSet"},
          Row{"SprMenuAd", "_PanBaseAd"}, Row{"SprMenuQuest", "_PanBaseQuest"}, Row{"SprHelp", "_PanHelp"}}) {
        SCOPED_TRACE(row.button);
        Tap(row.button);
        ExpectInFront(row.panel);
        // 777 is a marker: going home must replace it, and calling SetNemoCreateCond directly
        // afterwards must give the same two prices, which shows that the menu computed them from
        // the current state.
        ClsData::G_NemoCreateDiaCond = ClsData::G_NemoCreateFragCond = BigInteger(777);
        Tap(row.button);
        ExpectInFront("_PanBaseCreateNemo");
        const BigInteger diaPrice = ClsData::G_NemoCreateDiaCond;
        const BigInteger fragPrice = ClsData::G_NemoCreateFragCond;
        EXPECT_NE(diaPrice, BigInteger(777)) << "the creation prices are recomputed";
        FileSaveLoad::instance->SetNemoCreateCond();
        EXPECT_EQ(ClsData::G_NemoCreateDiaCond, diaPrice);
        EXPECT_EQ(ClsData::G_NemoCreateFragCond, fragPrice);
    }
    // From one open panel straight to another, without passing through home: the second tap must
    // put the first panel away.
    Tap("SprMenuNemoUp");
    Tap("SprMenuItem");
    ExpectInFront("_PanBaseItem");
    Tap("SprMenuCreateNemo");
    ExpectInFront("_PanBaseCreateNemo");
    // Home is already in front; the battle button leaves it there and does not start auto play.
    Tap("SprMenuBattle");
    ExpectInFront("_PanBaseCreateNemo");
    EXPECT_FALSE(ClsData::G_IsIEAuto);
    Tap("SpraUTOiCON");
    EXPECT_TRUE(ClsData::G_IsIEAuto) << "auto play starts";
    ExpectInFront("_PanBaseCreateNemo");
}

TEST_F(Menu, TheRewardPanelRefreshesItsSlotsOnlyWhenItComesFromBehind) {
    int refreshes = 0;
    MenuOf("SprMenuAd").owners.adSlots = [&] { ++refreshes; };
    // The quest panel is opened first so that the reward panel replaces another one; the refresh
    // is counted once on the way in.
    Tap("SprMenuQuest");
    Tap("SprMenuAd");
    ExpectInFront("_PanBaseAd");
    EXPECT_EQ(refreshes, 1);
    Tap("SprMenuAd");
    ExpectInFront("_PanBaseCreateNemo");
    EXPECT_EQ(refreshes, 1) << "closing it refreshes nothing";
}

TEST_F(Menu, HelpFillsItsTextsTakesTheBattlesPlaceAndEveryWayOutBringsTheBattleBack) {
    engine::GameObject& battle = Find("_PanPlay");
    Tap("SprHelp");
    EXPECT_EQ(battle.Position().x, 3);
    EXPECT_EQ(Find("lbl1/0").GetBehaviour<ui::Label>()->text,
              "If the monster climbs from the bottom and reaches the castle above it is defeated.");
    EXPECT_EQ(Find("lbl1/5").GetBehaviour<ui::Label>()->text,
              "You can also automatically create and promote Zibbet.");
    Tap("SprHelp");
    EXPECT_EQ(battle.Position().x, 0);

    // Set before the tap, because the texts are filled in as help opens.
    ClsData::PlaySetting.LangSelect = 1;
    Tap("SprHelp");
    EXPECT_EQ(Find("lbl1/1").GetBehaviour<ui::Label>()->text,
              "Zibbet을 만들고 승급하여 몬스터가 성에 도착 막으세요. ");
    Tap("SprMenuItem");
    ExpectInFront("_PanBaseItem");
    EXPECT_EQ(battle.Position().x, 0) << "another menu button also ends help";
}

TEST_F(Menu, QuitAsksInTheSelectedLanguageAndOkEndsTheGame) {
    Tap("SprMenuQuit");
    EXPECT_EQ(Find("lblmsg").GetBehaviour<ui::Label>()->text, "Would you like to end the game?");
    Tap("BtnQuitCancel");
    EXPECT_EQ(Scene().Find("_PanQuit"), nullptr);
    EXPECT_FALSE(app::Application::QuitRequested());

    ClsData::PlaySetting.LangSelect = 1;
    Tap("SprMenuQuit");
    EXPECT_EQ(Find("lblmsg").GetBehaviour<ui::Label>()->text, "게임을 종료 하겠습니까?");
    Tap("BtnQuitOK");
    EXPECT_TRUE(app::Application::QuitRequested());
    EXPECT_EQ(Scene().Find("_PanQuit"), nullptr);
    // The request is static state that outlives the scene, so a later test would otherwise start
    // with a quit pending.
    app::Application::ClearQuitRequest();
}

TEST_F(Menu, AMenuFailureGoesToTheDebugConsoleOnly) {
    // With this button's panel pointer null, the click fails inside OnClick, which reports the
    // error itself rather than letting it reach the test.
    MenuOf("SprMenuItem")._PanBaseItem = nullptr;
    ClsData::IsShowDebug = true;
    testing::internal::CaptureStderr();
    Tap("SprMenuItem");
    const std::string debug = testing::internal::GetCapturedStderr();
    ClsData::IsShowDebug = false;
    // rfind at position 0 tests for a prefix, so the error must be the first thing written.
    EXPECT_EQ(debug.rfind("ClickMenu::OnClick Error =", 0), 0u) << debug;
    std::ifstream log(LogMgr::LogFilePath());
    const std::string logged{std::istreambuf_iterator<char>(log), {}};
    EXPECT_EQ(logged.find("ClickMenu"), std::string::npos);
    // panels_ copied the pointer in SetUp, before the menu's field was cleared.
    EXPECT_FALSE(panels_[3]->ActiveSelf()) << "the item panel stays away";
    EXPECT_EQ(panels_[0]->Position().x, 0);
}

}  // namespace
