// The page packs the typeface cut down to the game's own letters: every text the game shows, in
// either language, must still find its letters there.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/sdl/font_lookup.h"
#include "platform/sdl/fonts.h"
#include "platform/ui/label.h"
#include "shell/cls_lang.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

#ifdef ZIBBET_PACKED_FONT
constexpr const char* kPackedFont = ZIBBET_PACKED_FONT;
#else
constexpr const char* kPackedFont = "";
#endif

// Walks the object and its children to the leaves. It asks nothing about visibility, so labels
// that are hidden at the moment count too, and the set keeps a repeated text once.
void CollectTexts(const engine::GameObject& object, std::set<std::string>& texts) {
    for (const auto& behaviour : object.Behaviours())
        if (const auto* label = dynamic_cast<const ui::Label*>(behaviour.get())) texts.insert(label->text);
    for (const auto& child : object.Children()) CollectTexts(*child, texts);
}

struct PackedFont : GameFixture {
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so neither the game nor the font is set up. gtest still
        // calls TearDown afterwards, which is why the same check stands there.
        if (*kPackedFont == '\0') GTEST_SKIP() << "the web build cuts the packed font";
        GameFixture::SetUp();
        sdl::Fonts::UseFile(kPackedFont);
    }
    void TearDown() override {
        // The font is shared by the whole process, so the usual typeface is put back for the tests
        // that follow.
        if (*kPackedFont != '\0') sdl::Fonts::UseFile(sdl::FindFontFile("NanumGothic"));
        GameFixture::TearDown();
    }

    // MissingLetter gives 0 when the font has the whole text. Otherwise the failure names the
    // letter by its code, U+BDC1 for 뷁 for instance, and the loop goes on to the next text.
    void ExpectShown(const std::set<std::string>& texts, const std::string& where) {
        for (const std::string& text : texts)
            if (const char32_t missing = sdl::Fonts::MissingLetter(text))
                ADD_FAILURE() << where << ": no U+" << std::hex << std::uppercase
                              << static_cast<unsigned>(missing) << " in the packed font, for \"" << text
                              << '"';
    }
};

TEST_F(PackedFont, HoldsTheTextTableInBothLanguages) {
    ExpectShown({ClsLang::instance->Lang_E.begin(), ClsLang::instance->Lang_E.end()}, "the English table");
    ExpectShown({ClsLang::instance->Lang_K.begin(), ClsLang::instance->Lang_K.end()}, "the Korean table");
}

TEST_F(PackedFont, HoldsTheTextsOfEveryPanelAndPopupInBothLanguages) {
    for (const int lang : {0, 1}) {
        // The second language starts from a restarted game, not from the last screen the first one
        // reached.
        Restart();
        const auto speak = [lang] { ClsData::PlaySetting.LangSelect = lang; };
        speak();
        for (const Screen& screen : EveryScreen(speak)) {
            screen.reach();
            std::set<std::string> texts;
            CollectTexts(Scene().Root(), texts);
            ExpectShown(texts, std::string(lang == 1 ? "Korean " : "English ") + screen.name);
        }
    }
}

// Without this, a page that packed the whole font would pass the test above unnoticed.
TEST_F(PackedFont, LacksLettersNoTextOfTheGameUses) {
    // In the last row the letter expected is 漢 and not 日, so 日本語 has to be in the font although
    // the languages tested above are English and Korean.
    const struct {
        const char* text;
        char32_t missing;
    } cases[] = {
        {"Player 플레이어 1,234A", 0},
        {"뷁", U'뷁'},
        {"Zibbet 뷁", U'뷁'},
        {"日本語 漢", U'漢'},
    };
    for (const auto& c : cases) EXPECT_EQ(sdl::Fonts::MissingLetter(c.text), c.missing) << c.text;
}

}  // namespace
