// The settings toggles through the scene: what each one changes, what is saved, and what the next
// start shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "combat/sound_manager.h"
#include "persistence/save_files.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

// Each test begins with the game started and the settings panel open, so one more tap on
// SprMenuSet closes it. Toggle looks its object up on every call, so no reference is kept across
// NextStart.
struct SettingsPanel : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        Tap("SprMenuSet");
    }
    // The named object must carry a ui::Toggle, because the pointer is dereferenced directly.
    ui::Toggle& Toggle(const std::string& name) { return *Find(name).GetBehaviour<ui::Toggle>(); }
    std::string SettingsFile() const { return SaveFile(std::string(save_files::kSetting)); }
    // Removes the settings file, so that the next write shows.
    void ForgetFile() { std::filesystem::remove(SettingsFile()); }
    // Says something about a step only if ForgetFile ran just before it, since the first start
    // already writes this file.
    bool Written() const { return std::filesystem::exists(SettingsFile()); }
    // Starts the game anew on the same folder and opens the settings panel.
    void NextStart() {
        // After the restart the panel has to be opened again before the toggles can be found and
        // read.
        Restart();
        StartGame();
        Tap("SprMenuSet");
    }
};

TEST_F(SettingsPanel, KoreanIsStoredAndSpokenAtOnceByPopupsAndByTheTableAtTheNextStart) {
    ASSERT_TRUE(Toggle("ToggleLangE").IsOn());
    Tap("ToggleLangK");
    EXPECT_EQ(ClsData::PlaySetting.LangSelect, 1);
    EXPECT_FALSE(Toggle("ToggleLangE").IsOn()) << "one language at a time";
    // The table is filled when the game starts, so the tap alone leaves it in English, while the
    // quit popup below already speaks Korean.
    EXPECT_EQ(ClsData::G_Lang_S[0], "Private") << "the table keeps its language for this run";
    Tap("SprMenuQuit");
    EXPECT_EQ(Find("lblmsg").GetBehaviour<ui::Label>()->text, "게임을 종료 하겠습니까?");
    Tap("BtnQuitCancel");

    NextStart();
    EXPECT_EQ(ClsData::PlaySetting.LangSelect, 1);
    EXPECT_TRUE(Toggle("ToggleLangK").IsOn());
    EXPECT_FALSE(Toggle("ToggleLangE").IsOn());
    EXPECT_EQ(ClsData::G_Lang_S[0], "이병");
    EXPECT_EQ(ClsData::G_Lang_S[35], "상급원수");
}

TEST_F(SettingsPanel, ChineseAndJapaneseAreStoredButShowEnglish) {
    // The second round starts from the panel that NextStart opened, with 3 still stored, so
    // tapping ToggleLangC has to move the setting from 3 to 2.
    for (const auto& [toggle, lang] : {std::pair{"ToggleLangJ", 3}, std::pair{"ToggleLangC", 2}}) {
        SCOPED_TRACE(toggle);
        Tap(toggle);
        EXPECT_EQ(ClsData::PlaySetting.LangSelect, lang);
        NextStart();
        // Read after the panel has been reopened, so lighting the English toggle must not write 0
        // over the stored number.
        EXPECT_EQ(ClsData::PlaySetting.LangSelect, lang);
        EXPECT_TRUE(Toggle("ToggleLangE").IsOn()) << "the English toggle shows a stored " << lang;
        EXPECT_FALSE(Toggle(toggle).IsOn());
        EXPECT_EQ(ClsData::G_Lang_S[0], "Private");
    }
}

TEST_F(SettingsPanel, MusicOffStopsItAtOnceAndTheNextStartPlaysNone) {
    // Without music playing here, the checks for silence below would pass without proving
    // anything.
    ASSERT_TRUE(SoundManager::instance->musicSource->IsPlaying());
    Tap("ToggleMusicBGM");
    EXPECT_FALSE(ClsData::PlaySetting.G_SoundBgmFlag);
    EXPECT_FALSE(SoundManager::instance->musicSource->IsPlaying());
    NextStart();
    EXPECT_FALSE(ClsData::PlaySetting.G_SoundBgmFlag);
    EXPECT_FALSE(SoundManager::instance->musicSource->IsPlaying());
    EXPECT_FALSE(Toggle("ToggleMusicBGM").IsOn());
    Tap("ToggleMusicBGM");
    EXPECT_TRUE(SoundManager::instance->musicSource->IsPlaying()) << "on starts it at once";
}

TEST_F(SettingsPanel, EveryAcceptedChangeIsWrittenAndNoneWhileTheStoredSettingsAreShown) {
    // The file is removed before each step, so Written answers for that step alone.
    ForgetFile();
    Tap("ToggleMusicEffect");
    EXPECT_FALSE(ClsData::PlaySetting.G_SoundEffectFlag);
    EXPECT_TRUE(ClsData::PlaySetting.G_SoundBgmFlag) << "the effect toggle only changes its flag";
    EXPECT_TRUE(Written());

    ForgetFile();
    Toggle("ToggleLangE").Set(false);  // off, as a script can switch it
    EXPECT_EQ(ClsData::PlaySetting.LangSelect, 0) << "switching a language off changes nothing";
    EXPECT_TRUE(Written()) << "but saves";

    ForgetFile();
    ClsData::G_SettingFlag = false;
    Tap("ToggleLangK");
    Tap("ToggleMusicEffect");
    EXPECT_EQ(ClsData::PlaySetting.LangSelect, 0);
    // The effect flag is still false from the first tap; had this tap counted, it would have
    // flipped back to true.
    EXPECT_FALSE(ClsData::PlaySetting.G_SoundEffectFlag);
    EXPECT_FALSE(Written()) << "ignored while the flag is down";
    // The flag is static in ClsData, so it is put back up before the test ends.
    ClsData::G_SettingFlag = true;
}

TEST_F(SettingsPanel, OpeningThePanelShowsTheSettingsInForceWithoutSavingThem) {
    Tap("SprMenuSet");  // closed
    // Both values are changed behind the closed panel, so its toggles can only be right if opening
    // it sets them afresh.
    ClsData::PlaySetting.LangSelect = 1;
    ClsData::PlaySetting.G_SoundEffectFlag = false;
    // Removed after the closing tap, so nothing that tap did can count as a write by the opening.
    ForgetFile();
    Tap("SprMenuSet");
    EXPECT_TRUE(Toggle("ToggleLangK").IsOn());
    EXPECT_FALSE(Toggle("ToggleLangE").IsOn());
    EXPECT_FALSE(Toggle("ToggleMusicEffect").IsOn());
    EXPECT_TRUE(Toggle("ToggleMusicBGM").IsOn());
    EXPECT_FALSE(Written()) << "showing is no change of the player's";
    // Were the flag left down after opening, the next tap would be ignored, as in the test above.
    EXPECT_TRUE(ClsData::G_SettingFlag);
    Tap("ToggleMusicEffect");
    EXPECT_TRUE(ClsData::PlaySetting.G_SoundEffectFlag) << "and the toggles answer again";
    EXPECT_TRUE(Written());
}

}  // namespace
