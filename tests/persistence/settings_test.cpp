// Settings read from the file, or made up for a new game, shown on the toggles without counting as taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_fixture.h"
#include "state/cls_data.h"

namespace {

// Sets the locale variables for one test and puts the old ones back afterwards.
class Locale {
  public:
    // Null leaves a variable unset, while "" sets it to an empty string; the language table below
    // relies on the difference.
    Locale(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // A copy would put the old values back a second time, at the end of its own scope, so copying
    // is ruled out.
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
    ~Locale() {
        for (const auto& [name, value] : saved_) {
            // A variable that didn't exist before is removed rather than set to an empty string,
            // so the next test sees the environment exactly as it was.
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the variable changes, because the pointer
        // from getenv may become invalid after setenv or unsetenv.
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Oppose must run before the read and ExpectShown after it, because the count of four changes
// holds only if all four toggles started in the wrong state.
struct Settings : SaveFilesTest {
    // Puts each toggle in the state opposite to `shown`, so that showing the settings must switch it.
    void Oppose(bool bgm, bool effect, bool korean) {
        bgm_->SetWithoutNotify(!bgm);
        effect_->SetWithoutNotify(!effect);
        langK_->SetWithoutNotify(!korean);
        langE_->SetWithoutNotify(korean);
        // Drops whatever was recorded earlier, so the counts in ExpectShown cover only the read
        // that follows.
        toggleChanges_.clear();
        changesWhileAccepting_ = 0;
    }
    void ExpectShown(bool bgm, bool effect, bool korean) {
        EXPECT_EQ(bgm_->IsOn(), bgm);
        // The music is checked apart from its toggle, since a switched toggle alone doesn't prove
        // that playback followed.
        EXPECT_EQ(music_->IsPlaying(), bgm);
        EXPECT_EQ(effect_->IsOn(), effect);
        EXPECT_EQ(langK_->IsOn(), korean);
        EXPECT_EQ(langE_->IsOn(), !korean);
        // Four is one change for music, one for effects and one for each of the two language
        // toggles.
        EXPECT_EQ(toggleChanges_.size(), 4u) << "each toggle switched with notification";
        EXPECT_EQ(changesWhileAccepting_, 0) << "no toggle change may count as the player's";
        EXPECT_TRUE(ClsData::G_SettingFlag);
    }
};

TEST_F(Settings, SavedSettingsAreShownOnTheToggles) {
    const struct {
        const char* name;
        bool bgm;
        bool effect;
        int lang;
    } rows[] = {
        {"Korean, music, no effects", true, false, 1},
        {"English, effects, no music", false, true, 0},
        {"Chinese shows English", true, true, 2},
        {"Japanese shows English", false, false, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteValue(save_files::kSetting, ClsData::PlaySettingStru{false, false, false, false, false, row.lang,
                                                                  row.bgm, row.effect});
        // Only 1 shows Korean. The values 0, 2 and 3 show English.
        const bool korean = row.lang == 1;
        Oppose(row.bgm, row.effect, korean);
        // Oppose leaves the music itself alone, so it is started here; a row with music off then
        // proves that the read stops it.
        if (!row.bgm) music_->Play();
        ClsData::G_SettingFlag = true;
        Files().ReadFileSetting();
        ExpectShown(row.bgm, row.effect, korean);
        // The stored choice survives even where the toggles can't show it: 2 and 3 appear as
        // English but stay 2 and 3.
        EXPECT_EQ(ClsData::PlaySetting.LangSelect, row.lang);
        EXPECT_FALSE(ClsData::PlaySetting.FirstGame);
    }
}

TEST_F(Settings, NewGameTakesTheSystemLanguage) {
    // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty variable counts as unset: in
    // the last row "" is passed over, ko_KR.UTF-8 decides, and the "C" in LANG is never reached.
    const struct {
        const char* name;
        const char* all;
        const char* messages;
        const char* lang;
        bool korean;
    } rows[] = {
        {"LANG Korean", nullptr, nullptr, "ko_KR.UTF-8", true},
        {"LANG English", nullptr, nullptr, "en_US.UTF-8", false},
        {"nothing set", nullptr, nullptr, nullptr, false},
        {"LC_ALL wins over LANG", "en_GB.UTF-8", nullptr, "ko_KR.UTF-8", false},
        {"LC_MESSAGES wins over LANG", "", "ko_KR.UTF-8", "C", true},
    };
    // The pass without a file comes first, since the damaged bytes written in the second pass
    // would otherwise be found by it.
    for (const bool damaged : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (damaged ? ", damaged file" : ", no file"));
            const Locale locale(row.all, row.messages, row.lang);
            if (damaged) WriteBytes(save_files::kSetting, {0x00, 0x01, 0x02});
            // Language 3 and both sounds off differ from what a new game must get, so values left
            // over from before can't pass the checks.
            ClsData::PlaySetting = {false, true, true, true, true, 3, false, false};
            Oppose(true, true, row.korean);
            Files().ReadFileSetting();
            ExpectShown(true, true, row.korean);
            EXPECT_EQ(ClsData::PlaySetting.LangSelect, row.korean ? 1 : 0);
            EXPECT_TRUE(ClsData::PlaySetting.FirstGame);
            EXPECT_TRUE(ClsData::PlaySetting.TestMode) << "fields the reset does not name keep their values";
        }
    }
    // The ten reads log five lines in total, one for each damaged file; a file that is simply
    // absent is no error.
    EXPECT_EQ(LogLines().size(), std::size(rows));
}

TEST_F(Settings, ASceneWithoutTheSettingsPanelStillReadsThem) {
    // With all four toggles null the read has nothing to show, yet it must still fill PlaySetting
    // and control the music.
    Files().toggleBGM = Files().toggleEffect = Files().toggleLangE = Files().toggleLangK = nullptr;
    WriteValue(save_files::kSetting,
               ClsData::PlaySettingStru{false, false, false, false, false, 1, false, true});
    Files().ReadFileSetting();
    EXPECT_EQ(ClsData::PlaySetting.LangSelect, 1);
    EXPECT_FALSE(music_->IsPlaying());
    EXPECT_TRUE(ClsData::G_SettingFlag);
    // Without the file the second read makes up new-game settings, which turn the music back on.
    std::filesystem::remove(PathOf(save_files::kSetting));
    Files().ReadFileSetting();
    EXPECT_TRUE(music_->IsPlaying());
    EXPECT_TRUE(toggleChanges_.empty());
    EXPECT_EQ(LogLines(), std::vector<std::string>{});
}

}  // namespace
