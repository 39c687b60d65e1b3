/*
 * Checks the text table that the game reads its wording from: when it is filled, what some entries
 * hold and which language number selects Korean. ClsLang keeps an English and a Korean list, and
 * SetL puts one of them into ClsData::G_Lang_S according to PlaySetting.LangSelect. The first
 * frame fills the table by itself; later changes of the setting need a call of SetL.
 */
#include <gtest/gtest.h>

#include "shell/cls_lang.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct TextTable : GameFixture {};

TEST_F(TextTable, FilledOnTheFirstFrameInTheStoredLanguage) {
    ASSERT_TRUE(ClsData::G_Lang_S.empty()) << "filled when the table starts, not when it is made";
    RunFrames(1);
    // The sizes are asserted first because the rows below index up to 77, the last entry.
    ASSERT_EQ(ClsData::G_Lang_S.size(), 78u);
    ASSERT_EQ(ClsLang::instance->Lang_E.size(), 78u);
    ASSERT_EQ(ClsLang::instance->Lang_K.size(), 78u);
    EXPECT_EQ(ClsData::G_Lang_S, ClsLang::instance->Lang_E);

    struct Row {
        int index;
        const char* english;
        const char* korean;
    };
    // The texts are compared exactly, with their empty entries, odd spellings and outer spaces.
    for (const Row& row :
         {Row{0, "Private", "이병"}, Row{35, "Superior General of the Army", "상급원수"},
          Row{48, "", "됨니다"}, Row{58, "Increases damage when purchased", ""},
          Row{61, "", "구입시 방어막이 생성됩니다"},
          Row{62, " OffLine Money is increased when you purchase.", "구입시 OffLine시 돈획득이 증가합니다"},
          Row{65, "OffLine Earning Coin(Per Seconds)", "OffLine 돈획득(분당)"},
          Row{71, "Top Rank ", "최고 계급"}, Row{73, "Geme Play Time", "게임시간"},
          Row{77, "Acqire resources without advertising.", "광고없이 자원을 획득합니다."}}) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(ClsLang::instance->Lang_E[row.index], row.english);
        EXPECT_EQ(ClsLang::instance->Lang_K[row.index], row.korean);
    }
}

TEST_F(TextTable, KoreanOnlyForLanguageOne) {
    RunFrames(1);
    for (const int lang : {0, 1, 2, 3}) {
        SCOPED_TRACE(lang);
        ClsData::PlaySetting.LangSelect = lang;
        ClsLang::instance->SetL();
        EXPECT_EQ(ClsData::G_Lang_S[0], lang == 1 ? "이병" : "Private");
        EXPECT_EQ(ClsData::G_Lang_S[48], lang == 1 ? "됨니다" : "");
    }
}

}  // namespace
