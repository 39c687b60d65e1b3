/*
 * Fills the shared text list G_Lang_S that other code reads by index. LoadLangData splits the
 * constant table into an English and a Korean column, sizes the shared list to match, then has
 * SetL copy in the column of the selected language. After a change of LangSelect, SetL alone is
 * enough, provided LoadLangData has run once.
 */
#include "shell/cls_lang.h"

#include <array>

#include "state/cls_data.h"
#include "state/guard.h"

namespace {

// One text in both languages. Its place in kTable is its index in G_Lang_S: 0 is "Private", 35 the
// highest rank and 36 "Coin". Inserting a row in the middle shifts every later index, so new texts
// belong at the end, with the array size raised to match. A size larger than the number of rows
// would leave null pointers, from which no string can be built.
struct Entry {
    const char* english;
    const char* korean;
};

// Each column is shown as written, odd spellings, blanks and one-sided empty entries included.
constexpr std::array<Entry, 78> kTable{{
    // 0 to 35: the rank names by rank index
    {"Private", "이병"},
    {"Superior Private", "상급이병"},
    {"Lance Corporal", "일병"},
    {"Superior Lance Corporal", "상급일병"},
    {"Corporal", "상병"},
    {"Superior Corporal", "상급상병"},
    {"Sergeant", "병장"},
    {"Senior Sergeant", "상급병장"},
    {"Staff Sergeant", "하사"},
    {"Superior Staff Sergeant", "상급하사"},
    {"Gunnery Sergeant", "중사"},
    {"Superior Gunnery Sergeant", "상급중사"},
    {"First Sergeant", "상사"},
    {"Superior First Sergeant", "상급상사"},
    {"Second Lieutenant", "소위"},
    {"Superior Second Lieutenant", "상급소위"},
    {"First Lieutenant", "중위"},
    {"Superior First Lieutenant", "상급중위"},
    {"Captain", "대위"},
    {"Superior Captain", "상급대위"},
    {"Major", "소령"},
    {"Superior Major", "상급소령"},
    {"Lieutenant Colonel", "중령"},
    {"Superior Lieutenant Colonel", "상급중령"},
    {"Colonel", "대령"},
    {"Superior Colonel", "상급대령"},
    {"Brigadier General", "준장"},
    {"Superior Brigadier General", "상급준장"},
    {"Major General", "소장"},
    {"Superior Major General", "상급소장"},
    {"Lieutenant General", "중장"},
    {"Superior Lieutenant General", "상급중장"},
    {"General", "대장"},
    {"Superior General", "상급대장"},
    {"General of the Army", "원수"},
    {"Superior General of the Army", "상급원수"},
    // 36 on: labels and descriptions
    {"Coin", "돈"},
    {"Red Dia", "붉은보석"},
    {"Blue Dia", "파란보석"},
    {"Attack", "공격력"},
    {"Life", "체력"},
    {"Earning Coin", "돈획득"},
    {"Barracks", "훈련소"},
    {"Maximum Waiter", "최대대기자"},
    {"Wait Time", "대기시간"},
    {"Gain", "획득합니다"},
    {"Plus", "증가합니다"},
    {"Minus", "감소합니다"},
    {"", "됨니다"},
    {"May increase", "증가할수있습니다"},
    {"Rank at creation", "Zibbet생성시 계급"},
    {"Wave", "층"},
    {"Wave", "던전"},
    {"View Ad", "광고보기"},
    {"The highest level", "최고레벨 입니다"},
    {"BGM", "배경음악"},
    {"Music Effect", "효과음"},
    {"Language", "언어"},
    {"Increases damage when purchased", ""},
    {"Increases Critical when Purchased", "구입시 크리티컬이 증가합니다"},
    {"Increases Earning Coin when Purchased", "구입시 돈획득이 증가합니다"},
    {"", "구입시 방어막이 생성됩니다"},
    {" OffLine Money is increased when you purchase.", "구입시 OffLine시 돈획득이 증가합니다"},
    {" OffLine Money(%) is increased when you purchase.", "구입시 OffLine시 돈획득(%)이 증가합니다"},
    {"Attack speed is increased upon purchase.", "구입시 공격속도가 증가합니다"},
    {"OffLine Earning Coin(Per Seconds)", "OffLine 돈획득(분당)"},
    {"OffLine Earning Coin(%)", "OffLine 돈획득(%)"},
    {"Restart Wave", "Restart Wave"},
    {"Critical", "크리티컬"},
    {"Seconds", "초"},
    {"AttackSpeed", "공격속도"},
    {"Top Rank ", "최고 계급"},
    {"Top Wave", "최고 Wave"},
    {"Geme Play Time", "게임시간"},
    {"Restart Count", "리스타트 횟수"},
    {"Zibbet Create Count", "Zibbet 생성횟수"},
    {"Reward Ads View Count", "보상형광고 시청횟수"},
    {"Acqire resources without advertising.", "광고없이 자원을 획득합니다."},
}};

}  // namespace

void ClsLang::Start() {
    LoadLangData();
}

void ClsLang::LoadLangData() {
    Guard("ClsLang", "LoadLangData", [&] {
        // Both columns are emptied first, so that a second load leaves 78 entries in each and not
        // 156.
        Lang_E.clear();
        Lang_K.clear();
        for (const Entry& entry : kTable) {
            Lang_E.emplace_back(entry.english);
            Lang_K.emplace_back(entry.korean);
        }
        // The list gets its full length before SetL runs, because SetL only overwrites slots that
        // exist and would copy nothing into an empty list.
        ClsData::G_Lang_S.assign(kTable.size(), std::string());
        SetL();
    });
}

void ClsLang::SetL() {
    Guard("ClsLang", "SetL", [&] {
        const std::vector<std::string>& column = ClsData::PlaySetting.LangSelect == 1 ? Lang_K : Lang_E;
        // Stops at the shorter of the two lists: before LoadLangData has filled the columns
        // nothing is copied, and no index runs past either end.
        for (std::size_t i = 0; i < ClsData::G_Lang_S.size() && i < column.size(); ++i)
            ClsData::G_Lang_S[i] = column[i];
    });
}
