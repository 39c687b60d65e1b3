#include "persistence/file_save_load.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "board/battle_manager.h"
#include "combat/sound_manager.h"
#include "persistence/atomic_file.h"
#include "persistence/save_codec.h"
#include "persistence/save_files.h"
#include "platform/app/local_clock.h"
#include "platform/text/date_format.h"
#include "progression/closed_time_credit.h"
#include "progression/cls_item_create.h"
#include "progression/cls_nemo_level_up_create.h"
#include "progression/cls_quest_create.h"
#include "progression/cls_rein_force_cteate.h"
#include "progression/reinforce_prices.h"
#include "shell/cls_popup_mgr.h"
#include "state/cls_data.h"
#include "state/guard.h"

namespace {

// Our files are a few KiB; anything near this is damage, and is not worth the memory.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
constexpr std::size_t kStampLength = 14;

// The writers that have always logged with a blank before the "=".
enum class Blank { No, Yes };

std::string Prefix(const char* operation, Blank blank = Blank::No) {
    return std::string("FileSaveLoad::") + operation + (blank == Blank::Yes ? " =" : "=");
}

std::string PathOf(std::string_view file) {
    return ClsData::G_RootPAthpersistentDataPath + std::string(file);
}

template <class Owner>
Owner& Instance(const char* name) {
    if (Owner::instance == nullptr) throw std::logic_error(std::string(name) + " has no instance");
    return *Owner::instance;
}

template <class Get>
void SaveFrom(const char* operation, Blank blank, std::string_view file, Get get) {
    GuardText(Prefix(operation, blank),
              [&] { atomic_file::Replace(PathOf(file), save_codec::Encode(get())); });
}

template <class Value>
void Save(const char* operation, Blank blank, std::string_view file, const Value& value) {
    SaveFrom(operation, blank, file, [&]() -> const Value& { return value; });
}

// The file's value, or nothing when the file is missing or empty.
template <class Value>
std::optional<Value> Load(std::string_view file) {
    const std::vector<std::uint8_t> bytes = atomic_file::ReadAll(PathOf(file), kMaxFileBytes);
    if (bytes.empty()) return std::nullopt;
    return save_codec::Decode<Value>(bytes);
}

// A record read that fails part way leaves the record at its reset values, then logs.
template <class Reset, class Body>
void ReadOrReset(const char* operation, Reset reset, Body body) {
    GuardText(Prefix(operation), [&] {
        try {
            body();
        } catch (...) {
            reset();
            throw;
        }
    });
}

// Seconds from a "yyyyMMddHHmmss" stamp to now; negative when the clock was set back since.
std::int64_t SecondsSince(const std::string& stamp) {
    if (stamp.size() < kStampLength) {
        throw std::invalid_argument("time stamp of " + std::to_string(stamp.size()) + " characters, not 14");
    }
    const auto stamped = text::DateTime::ParseCompact(std::string_view(stamp).substr(0, kStampLength));
    if (!stamped) throw std::invalid_argument("time stamp is not a date and time");
    return app::LocalClock::NowSeconds() - stamped->ToSeconds();
}

void CreditClosedTime(ClsData::PlayAdStru& slots, std::int64_t elapsed) {
    const auto seconds = static_cast<double>(elapsed);
    closed_time::CreditSlotWaits(slots, seconds);
    if (closed_time::CreditOfflineMoney(seconds) && ClsPopupMgr::instance != nullptr)
        ClsPopupMgr::instance->GetOffline();
}

// Packs the units into the first cells, highest rank first, and never leaves the board empty.
void CompactBoard(std::vector<int>& grid) {
    const auto cells = static_cast<std::size_t>(ClsData::G_NemoTrainingCountMax);
    if (grid.size() < cells) {
        throw std::length_error("board of " + std::to_string(grid.size()) + " cells, not " +
                                std::to_string(cells));
    }
    const auto first = grid.begin();
    const auto last = first + static_cast<std::ptrdiff_t>(cells);
    // The unit table has a row per rank value; anything else would send the board past its end.
    if (std::any_of(first, last, [](int v) { return v < 0 || v > BattleManager::SRankCnt; })) {
        throw std::out_of_range("board holds a rank value outside 0.." +
                                std::to_string(BattleManager::SRankCnt));
    }
    std::sort(first, last, std::greater<>());
    if (grid[0] == 0) grid[0] = 1;
    ClsData::PlayGameInfo.G_MaxRank = grid[0];
}

void UpdateRewardAmounts() {
    if (BattleManager::instance != nullptr) BattleManager::instance->GetAdMoney();
}

// A clock outside the years the stamp can hold writes the nearest stamp it can.
std::string StampNow() {
    static const std::int64_t first = text::DateTime{1, 1, 1, 0, 0, 0}.ToSeconds();
    static const std::int64_t last = text::DateTime{9999, 12, 31, 23, 59, 59}.ToSeconds();
    return text::FormatCompact(
        text::DateTime::FromSeconds(std::clamp(app::LocalClock::NowSeconds(), first, last)));
}

// The locale rules of POSIX: the first of these that is set decides.
bool SystemLanguageIsKorean() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return std::string_view(value).starts_with("ko");
    }
    return false;
}

void Switch(ui::Toggle* toggle, bool on) {
    if (toggle != nullptr) toggle->Set(on);
}

}  // namespace

// writers

void FileSaveLoad::WriteFileSetting() {
    Save("WriteFileSetting", Blank::Yes, save_files::kSetting, ClsData::PlaySetting);
}

void FileSaveLoad::WriteFileBattleInfo() {
    Save("WriteFileBattleInfo", Blank::No, save_files::kBattleInfo, ClsData::PlayBattleInfo);
}

void FileSaveLoad::WriteFileGame() {
    Save("WriteFileGame", Blank::No, save_files::kGame, ClsData::PlayGameInfo);
}

void FileSaveLoad::WriteFileGame2() {
    Save("WriteFileGame2", Blank::No, save_files::kGame2, ClsData::PlayGameInfo2);
}

void FileSaveLoad::WriteFileAD() {
    SaveFrom(
        "WriteFileAD", Blank::Yes, save_files::kAd, []() -> const auto& {
            ClsData::PlayAdInfo.SaveTime = StampNow();
            return ClsData::PlayAdInfo;
        });
}

void FileSaveLoad::WriteFileNemoCreate() {
    Save("WriteFileNemoCreate", Blank::Yes, save_files::kNemoCreate, ClsData::PlayNemoCreateInfo);
}

void FileSaveLoad::WriteFileWaitNemo() {
    SaveFrom(
        "WriteFileWaitNemo", Blank::Yes, save_files::kWaitNemo, []() -> const auto& {
            ClsData::PlayWaitNemoInfo.saveTime = StampNow();
            return ClsData::PlayWaitNemoInfo;
        });
}

void FileSaveLoad::WriteFileNemo() {
    Save("WriteFileNemo", Blank::Yes, save_files::kNemo, ClsData::gridUse);
}

void FileSaveLoad::WriteFileQuest() {
    SaveFrom(
        "WriteFileQuest", Blank::No, save_files::kQuest,
        []() -> const auto& { return Instance<ClsQuestCreate>("ClsQuestCreate").LstQuestData; });
}

void FileSaveLoad::WriteFileFileItem() {
    SaveFrom(
        "WriteFileFileItem", Blank::Yes, save_files::kItem,
        []() -> const auto& { return Instance<ClsItemCreate>("ClsItemCreate").LstItemData; });
}

void FileSaveLoad::WriteFileReinForce() {
    SaveFrom(
        "WriteFileReinForce", Blank::Yes, save_files::kReinForce,
        []() -> const auto& { return Instance<ClsReinForceCteate>("ClsReinForceCteate").LstReinForceData; });
}

void FileSaveLoad::WriteFileNemoLevelUP() {
    SaveFrom(
        "WriteFileNemoLevelUP", Blank::Yes, save_files::kNemoLevelUp, []() -> const auto& {
            return Instance<ClsNemoLevelUpCreate>("ClsNemoLevelUpCreate").LstNemoLevelUpData;
        });
}

// readers

void FileSaveLoad::ReadFileSetting() {
    ReadOrReset(
        "ReadFileSetting", [this] { SetSettingInfoInit(); },
        [this] {
            auto saved = Load<ClsData::PlaySettingStru>(save_files::kSetting);
            if (!saved) return SetSettingInfoInit();
            ClsData::PlaySetting = *saved;
            ApplySettingsToControls();
        });
}

void FileSaveLoad::ReadFileBattleInfo() {
    ReadOrReset(
        "ReadFileBattleInfo", [this] { SetBattleInfoInit(); },
        [this] {
            auto saved = Load<ClsData::PlayBattleInfoStru>(save_files::kBattleInfo);
            if (saved) {
                ClsData::PlayBattleInfo = *saved;
            } else {
                SetBattleInfoInit();
            }
            UpdateRewardAmounts();
        });
}

void FileSaveLoad::ReadFileGame() {
    ReadOrReset(
        "ReadFileGame", [this] { SetGameInfoInit(); },
        [this] {
            auto saved = Load<ClsData::PlayGameStru>(save_files::kGame);
            if (!saved) return SetGameInfoInit();
            ClsData::PlayGameInfo = std::move(*saved);
        });
}

void FileSaveLoad::ReadFileGame2() {
    ReadOrReset(
        "ReadFileGame2", [this] { SetGameInfo2Init(); },
        [this] {
            auto saved = Load<ClsData::PlayGameStru2>(save_files::kGame2);
            if (!saved) return SetGameInfo2Init();
            ClsData::PlayGameInfo2 = std::move(*saved);
        });
}

void FileSaveLoad::ReadFileAD() {
    ReadOrReset(
        "ReadFileAD", [this] { SetAdInfoInit(); },
        [this] {
            auto saved = Load<ClsData::PlayAdStru>(save_files::kAd);
            if (!saved) return SetAdInfoInit();
            ClsData::PlayAdInfo = std::move(*saved);
            CreditClosedTime(ClsData::PlayAdInfo, SecondsSince(ClsData::PlayAdInfo.SaveTime));
        });
}

void FileSaveLoad::ReadFileNemoCreate() {
    ReadOrReset(
        "ReadFileNemoCreate", [this] { SetNemoCreateInfoInit(); },
        [this] {
            auto saved = Load<ClsData::PlayNemoCreateStru>(save_files::kNemoCreate);
            if (!saved) return SetNemoCreateInfoInit();
            ClsData::PlayNemoCreateInfo = std::move(*saved);
            GetDiaCount();
            GetFragCond();
        });
}

void FileSaveLoad::ReadFileWaitNemo() {
    ReadOrReset(
        "ReadFileWaitNemo", [this] { SetWaitNemoInfoInit(); },
        [this] {
            auto saved = Load<ClsData::PlayWaitNemoStru>(save_files::kWaitNemo);
            if (!saved) return SetWaitNemoInfoInit();
            ClsData::PlayWaitNemoInfo = std::move(*saved);
            closed_time::CreditWaitingUnits(
                ClsData::PlayWaitNemoInfo,
                static_cast<double>(SecondsSince(ClsData::PlayWaitNemoInfo.saveTime)));
        });
}

void FileSaveLoad::ReadFileNemo() {
    ReadOrReset(
        "ReadFileNemo", [this] { SetNemoInfoInit(); },
        [this] {
            auto saved = Load<save_codec::Board>(save_files::kNemo);
            if (!saved) return SetNemoInfoInit();
            ClsData::gridUse = std::move(*saved);
            CompactBoard(ClsData::gridUse);
        });
}

// The list reads leave the owner's list as it was when nothing usable was saved.

void FileSaveLoad::ReadFileQuest() {
    GuardText(Prefix("ReadFileQuest"), [] {
        auto saved = Load<save_codec::QuestList>(save_files::kQuest);
        if (saved) Instance<ClsQuestCreate>("ClsQuestCreate").LstQuestData = std::move(*saved);
    });
}

void FileSaveLoad::ReadFileItem() {
    GuardText(Prefix("ReadFileItem"), [] {
        auto saved = Load<save_codec::ItemList>(save_files::kItem);
        if (saved) Instance<ClsItemCreate>("ClsItemCreate").LstItemData = std::move(*saved);
    });
}

void FileSaveLoad::ReadFileNemoLevelUP() {
    GuardText(Prefix("ReadFileNemoLevelUP"), [] {
        auto saved = Load<save_codec::NemoLevelList>(save_files::kNemoLevelUp);
        if (saved)
            Instance<ClsNemoLevelUpCreate>("ClsNemoLevelUpCreate").LstNemoLevelUpData = std::move(*saved);
    });
}

void FileSaveLoad::ReadFileReinForce() {
    GuardText(Prefix("ReadFileReinForce"), [] {
        constexpr std::size_t kWaitKind = 4;
        auto saved = Load<save_codec::ReinForceList>(save_files::kReinForce);
        if (!saved) {
            ClsData::PlayWaitNemoInfo.G_WaitTime = reinforce::WaitTimeForLevel(1);
            return;
        }
        auto& list = Instance<ClsReinForceCteate>("ClsReinForceCteate").LstReinForceData;
        list = std::move(*saved);
        if (list.size() <= kWaitKind) {
            throw std::length_error("reinforcement list of " + std::to_string(list.size()) +
                                    " entries has no wait time");
        }
        ClsData::PlayWaitNemoInfo.G_WaitTime = reinforce::WaitTimeForLevel(list[kWaitKind].Level);
    });
}

void FileSaveLoad::ReadTitleFiles() {
    // Left by a crash during a write; the file beside each is whole.
    for (const std::string_view file : save_files::kAll) atomic_file::RemoveLeftovers(PathOf(file));
    ReadFileGame2();
    ReadFileGame();
    ReadFileSetting();
}

void FileSaveLoad::ReadGameStartFiles() {
    ReadFileBattleInfo();
    ReadFileWaitNemo();
    ReadFileAD();
    ReadFileNemo();
    ReadFileNemoCreate();
    ReadFileItem();
    ReadFileNemoLevelUP();
    ReadFileReinForce();
}

// reset values

void FileSaveLoad::SetSettingInfoInit() {
    auto& setting = ClsData::PlaySetting;
    setting.FirstGame = true;
    setting.G_SoundEffectFlag = true;
    setting.G_SoundBgmFlag = true;
    setting.LangSelect = SystemLanguageIsKorean() ? 1 : 0;
    ApplySettingsToControls();
}

void FileSaveLoad::SetBattleInfoInit() {
    ClsData::PlayBattleInfo = {1, 1, 1};
}

void FileSaveLoad::SetGameInfoInit() {
    auto& game = ClsData::PlayGameInfo;
    game.G_Money = BigInteger(1000000);
    game.G_RedDia = BigInteger(1000);
    game.G_Fragment = BigInteger(1000);
    game.G_GameCurrPlayTime = 0;
    game.G_NemoRankUPCount = 0;
    game.G_NemoReStartCount = 0;
    game.G_AdViewCount = 0;
    game.G_MaxRank = 9;
}

void FileSaveLoad::SetGameInfo2Init() {
    ClsData::PlayGameInfo2.G_OfflineAmt = BigInteger(50000);
}

void FileSaveLoad::SetAdInfoInit() {
    auto& slots = ClsData::PlayAdInfo;
    slots.G_AD00WaitTimeRest = 900;
    slots.G_AD01WaitTimeRest = 0;
    slots.G_AD02WaitTimeRest = 0;
    slots.G_AD03WaitTimeRest = 0;
    slots.G_AD04WaitTimeRest = 0;
    slots.G_AD05WaitTimeRest = 0;
    slots.G_AD06WaitTimeRest = 0;
}

void FileSaveLoad::SetNemoCreateInfoInit() {
    ClsData::PlayNemoCreateInfo = {BigInteger(0), BigInteger(0), BigInteger(0)};
    ClsData::G_NemoCreateDiaCond = ClsData::G_NemoCreateDiaCondStd;
    ClsData::G_NemoCreateFragCond = ClsData::G_NemoCreateFragCondStd;
    ClsData::G_NemoCreateMoneyCond = ClsData::G_NemoCreateMoneyCondStd;
}

void FileSaveLoad::SetWaitNemoInfoInit() {
    auto& pool = ClsData::PlayWaitNemoInfo;
    pool.G_WaitTime = 7;
    pool.G_WaitTimeRest = 7;
    pool.saveTime.clear();
    pool.G_NemoCreateUPCount = 1;
    pool.G_NemoTrainingCount = 17;
    pool.G_NemoWaitCount = 20;
    pool.G_NemoWaitTotCount = 20;
}

void FileSaveLoad::SetNemoInfoInit() {
    ClsData::gridUse.assign(static_cast<std::size_t>(ClsData::G_NemoTrainingCountMax), 0);
    ClsData::gridUse[0] = 9;
    ClsData::PlayGameInfo.G_MaxRank = 9;
}

void FileSaveLoad::ApplySettingsToControls() {
    ClsData::G_SettingFlag = false;
    // Set again on every way out, so that a failing handler cannot leave the toggles dead for the run.
    struct Reenable {
        ~Reenable() { ClsData::G_SettingFlag = true; }
    } reenable;
    const auto& setting = ClsData::PlaySetting;
    if (SoundManager::instance != nullptr) {
        if (setting.G_SoundBgmFlag) {
            SoundManager::instance->StartBGM();
        } else {
            SoundManager::instance->StopBGM();
        }
    }
    Switch(toggleBGM, setting.G_SoundBgmFlag);
    Switch(toggleEffect, setting.G_SoundEffectFlag);
    // Our toggles form no group, so the other language is switched off by hand.
    const bool korean = setting.LangSelect == 1;
    Switch(korean ? toggleLangK : toggleLangE, true);
    Switch(korean ? toggleLangE : toggleLangK, false);
}

// creation prices

BigInteger FileSaveLoad::LadderPrice(const BigInteger& count) {
    struct Step {
        int bound;  // the price applies to counts above it
        int price;
    };
    static constexpr std::array<Step, 61> kLadder{{
        {820000, 4800}, {780000, 4500}, {740000, 4200}, {700000, 3900}, {660000, 3600}, {620000, 3300},
        {580000, 3000}, {550000, 2800}, {520000, 2600}, {490000, 2400}, {460000, 2200}, {430000, 2000},
        {410000, 1900}, {390000, 1800}, {370000, 1700}, {350000, 1600}, {330000, 1500}, {310000, 1400},
        {290000, 1300}, {270000, 1200}, {250000, 1100}, {230000, 1000}, {210000, 900},  {190000, 800},
        {170000, 700},  {150000, 600},  {130000, 500},  {120000, 450},  {110000, 400},  {100000, 350},
        {90000, 300},   {80000, 250},   {70000, 200},   {65000, 180},   {60000, 160},   {55000, 140},
        {50000, 120},   {45000, 100},   {40000, 90},    {35000, 80},    {30000, 70},    {25000, 60},
        {22000, 50},    {20000, 45},    {18000, 40},    {16000, 35},    {14000, 30},    {12000, 25},
        {10000, 20},    {9000, 18},     {8000, 16},     {7000, 14},     {6000, 12},     {5000, 10},
        {4000, 9},      {3000, 8},      {2000, 7},      {1000, 6},      {700, 5},       {500, 4},
        {200, 3},
    }};
    constexpr int kLowestPrice = 2;
    for (const Step& step : kLadder)
        if (count > step.bound) return BigInteger(step.price);
    return BigInteger(kLowestPrice);
}

void FileSaveLoad::GetDiaCount() {
    ClsData::G_NemoCreateDiaCond = LadderPrice(ClsData::PlayNemoCreateInfo.G_NemoCreateDiaCount);
}

void FileSaveLoad::GetFragCond() {
    ClsData::G_NemoCreateFragCond = LadderPrice(ClsData::PlayNemoCreateInfo.G_NemoCreateFragCount);
}

void FileSaveLoad::SetNemoCreateCond() {
    GetDiaCount();
    GetFragCond();
}
