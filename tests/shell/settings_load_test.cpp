// Settings read from the file, or made up for a new game, shown on the toggles without counting as taps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/sound_manager.h"
#include "persistence/file_save_load.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/scene.h"
#include "platform/ui/toggle.h"
#include "shell/cls_setting_load.h"
#include "state/cls_data.h"
#include "support/temp_folder.h"

namespace {

// Sets the locale variables for one test and puts the old ones back afterwards.
class Locale {
  public:
    // A null value removes the variable, an empty one sets it to an empty text; the tests use the
    // two as different cases.
    Locale(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // A copy would put the old values back a second time, possibly in the middle of another test's
    // settings.
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
    ~Locale() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    // The old value is copied into a string before the change, since setenv and unsetenv may
    // invalidate the pointer getenv gave.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Name and former value; an empty optional means the variable did not exist and has to be
    // removed again.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The title's reading of the settings, over a fresh data folder, with the panel's toggles and the music.
struct Settings : ::testing::Test {
    void SetUp() override {
        ClsData::ResetToInitial();
        ClsData::IsShowDebug = false;
        ClsData::G_RootPAthpersistentDataPath = data_.string();

        auto& managers = scene_->Create("Managers");
        files_ = &managers.CreateChild("FileSaveLoad").AddBehaviour<FileSaveLoad>();
        auto& sound = managers.CreateChild("SoundManager");
        music_ = &sound.CreateChild("musicSource").AddBehaviour<audio::AudioSource>("bgm", true);
        sound.AddBehaviour<SoundManager>().musicSource = music_;
        load_ = &managers.CreateChild("ClsSettingLoad").AddBehaviour<ClsSettingLoad>();
        auto& panel = scene_->Create("Settings");
        // Builds a toggle whose listener notes its name and new state. The name is kept as a
        // pointer, which holds because the callers pass literals.
        const auto toggle = [&](const char* name) {
            auto& made = panel.CreateChild(name).AddBehaviour<ui::Toggle>(80.0f, 40.0f);
            made.OnChanged([this, name](bool on) {
                toggleChanges_.push_back(std::string(name) + (on ? " on" : " off"));
                // G_SettingFlag is true while changes count as the player's, so a change heard now
                // would be taken for a tap.
                if (ClsData::G_SettingFlag) ++changesWhileAccepting_;
            });
            return &made;
        };
        load_->toggleBgm = bgm_ = toggle("ToggleMusicBGM");
        load_->toggleSoundEffect = effect_ = toggle("ToggleMusicEffect");
        load_->toggleLangE = langE_ = toggle("ToggleLangE");
        load_->toggleLangK = langK_ = toggle("ToggleLangK");
    }
    // The listeners write into toggleChanges_, which is declared after scene_ and so destroyed
    // before it; ending the scene here keeps them from outliving it.
    void TearDown() override { scene_.reset(); }

    std::string PathOf(std::string_view file) const { return data_.string() + std::string(file); }
    void WriteBytes(std::string_view file, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::remove(PathOf(file));
        std::ofstream out(PathOf(file), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A log that does not exist cannot be read and gives 0.
    std::size_t LoggedLines() const {
        std::ifstream in(data_ / "ErrorLog.log");
        std::size_t lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }
    // As the title does it.
    void ReadSettings() {
        // Reading comes first, as the second call shows what ClsData::PlaySetting then holds.
        files_->ReadFileSetting();
        ClsSettingLoad::ShowStoredSettings();
    }

    // Puts each toggle in the state opposite to `shown`, so that showing the settings must switch it.
    void Oppose(bool bgm, bool effect, bool korean) {
        // SetWithoutNotify keeps this preparation away from the listeners, and the notes of an
        // earlier round are dropped below. If music is to be shown on, its toggle starts off.
        bgm_->SetWithoutNotify(!bgm);
        effect_->SetWithoutNotify(!effect);
        langK_->SetWithoutNotify(!korean);
        langE_->SetWithoutNotify(korean);
        toggleChanges_.clear();
        changesWhileAccepting_ = 0;
    }
    void ExpectShown(bool bgm, bool effect, bool korean) {
        EXPECT_EQ(bgm_->IsOn(), bgm);
        EXPECT_EQ(music_->IsPlaying(), bgm);
        EXPECT_EQ(effect_->IsOn(), effect);
        EXPECT_EQ(langK_->IsOn(), korean);
        EXPECT_EQ(langE_->IsOn(), !korean);
        // Four notes for four toggles: with each one starting opposite, a missing or doubled
        // switch changes the count.
        EXPECT_EQ(toggleChanges_.size(), 4u) << "each toggle switched with notification";
        EXPECT_EQ(changesWhileAccepting_, 0) << "no toggle change may count as the player's";
        // The flag must be up again at the end, or the player's later taps would not count.
        EXPECT_TRUE(ClsData::G_SettingFlag);
    }
    TempFolder temp_{"settings"};
    const std::filesystem::path& data_ = temp_.Path();
    std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>();
    FileSaveLoad* files_ = nullptr;
    ClsSettingLoad* load_ = nullptr;
    audio::AudioSource* music_ = nullptr;
    ui::Toggle* bgm_ = nullptr;
    ui::Toggle* effect_ = nullptr;
    ui::Toggle* langE_ = nullptr;
    ui::Toggle* langK_ = nullptr;
    // "ToggleLangK on" and such, in the order the toggles told of them.
    std::vector<std::string> toggleChanges_;
    int changesWhileAccepting_ = 0;  // changes heard while G_SettingFlag was true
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
        WriteBytes(save_files::kSetting,
                   save_codec::Encode(ClsData::PlaySettingStru{false, false, false, false, false, row.lang,
                                                               row.bgm, row.effect}));
        const bool korean = row.lang == 1;
        Oppose(row.bgm, row.effect, korean);
        // Music that is already silent would hide a missing stop, so it plays first when the
        // settings must end it.
        if (!row.bgm) music_->Play();
        // Starts true, so showing the settings has to lower it by itself while switching the
        // toggles.
        ClsData::G_SettingFlag = true;
        ReadSettings();
        ExpectShown(row.bgm, row.effect, korean);
        // Languages 2 and 3 show the English toggle, yet the stored number stays as it was.
        EXPECT_EQ(ClsData::PlaySetting.LangSelect, row.lang);
        EXPECT_FALSE(ClsData::PlaySetting.FirstGame);
    }
}

TEST_F(Settings, NewGameTakesTheSystemLanguage) {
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
    // The round without a file comes first, while the folder still holds no settings file from the
    // damaged round.
    for (const bool damaged : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (damaged ? ", damaged file" : ", no file"));
            // An empty LC_ALL is passed over: the last row has LC_ALL empty, LC_MESSAGES Korean
            // and LANG C, and comes out Korean.
            const Locale locale(row.all, row.messages, row.lang);
            if (damaged) WriteBytes(save_files::kSetting, {0x00, 0x01, 0x02});
            // Values a new game must overwrite: language 3, music off and effects off.
            ClsData::PlaySetting = {false, true, true, true, true, 3, false, false};
            Oppose(true, true, row.korean);
            ReadSettings();
            ExpectShown(true, true, row.korean);
            EXPECT_EQ(ClsData::PlaySetting.LangSelect, row.korean ? 1 : 0);
            EXPECT_TRUE(ClsData::PlaySetting.FirstGame);
            EXPECT_TRUE(ClsData::PlaySetting.TestMode) << "fields the reset does not name keep their values";
        }
    }
    // Ten readings, five lines: a damaged file is logged once, a missing one not at all.
    EXPECT_EQ(LoggedLines(), std::size(rows));
}

TEST_F(Settings, ASceneWithoutTheSettingsPanelStillReadsThem) {
    // Cuts the toggles off from the loader, as in a scene without the panel; their listeners still
    // exist and must hear nothing.
    load_->toggleBgm = load_->toggleSoundEffect = load_->toggleLangE = load_->toggleLangK = nullptr;
    WriteBytes(save_files::kSetting, save_codec::Encode(ClsData::PlaySettingStru{false, false, false, false,
                                                                                 false, 1, false, true}));
    ReadSettings();
    EXPECT_EQ(ClsData::PlaySetting.LangSelect, 1);
    EXPECT_FALSE(music_->IsPlaying());
    EXPECT_TRUE(ClsData::G_SettingFlag);
    // Without a file the new-game settings apply, so the music that was just off starts.
    std::filesystem::remove(PathOf(save_files::kSetting));
    ReadSettings();
    EXPECT_TRUE(music_->IsPlaying());
    EXPECT_TRUE(toggleChanges_.empty());
    EXPECT_EQ(LoggedLines(), 0u);
}

}  // namespace
