/*
 * Checks the game's synthesized sounds in two ways. First the real clips are made and measured for
 * length, loudness and quiet ends. Then a whole game plays with a catalogue whose clips count
 * their synthesis, to prove that playing in the test's silent setup never asks for samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/sound/game_clips.h"
#include "combat/sound_manager.h"
#include "support/game_fixture.h"

namespace {

TEST(AudioClips, TheGameSoundsAreSynthesized) {
    for (const char* name : {"create", "fail", "bow", "bgm"}) {
        SCOPED_TRACE(name);
        const audio::AudioClip* clip = sound::FindGameClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Seconds(), 0.1);
        const auto& samples = clip->Samples();
        EXPECT_DOUBLE_EQ(static_cast<double>(samples.size()) / clip->sampleRate, clip->Seconds())
            << "the length announced before synthesis is the length made";
        // Compares magnitudes, as the loudest sample may be a negative one.
        const auto loudest = std::max_element(samples.begin(), samples.end(),
                                              [](auto a, auto b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 8000) << "audible";
        // Every clip fades to silence at its end: no click when it stops, no seam when music loops.
        EXPECT_LT(std::abs(samples.back()), 200);
        EXPECT_LT(std::abs(samples.front()), 200);
    }
    EXPECT_GT(sound::FindGameClip("bgm")->Seconds(), 5) << "a tune, not a blip";
    EXPECT_EQ(sound::FindGameClip("nothing"), nullptr);
}

// Synthesis was most of a headless start; without a device nothing needs the samples.
int synthesized = 0;

// Stands in for a synthesizer: the counter is what matters, so the samples may be empty.
std::vector<std::int16_t> Counted() {
    ++synthesized;
    return {};
}

const audio::AudioClip* CountingClips(std::string_view name) {
    // Static, because the caller gets a pointer into this vector and may keep it after the call
    // returns.
    static const std::vector<audio::AudioClip> clips{
        {"create", 100, &Counted}, {"fail", 100, &Counted}, {"bow", 100, &Counted}, {"bgm", 100, &Counted}};
    for (const auto& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

struct SilentGame : GameFixture {
    // After the scene installed the game's clips.
    void SetUp() override {
        GameFixture::SetUp();
        // Must follow the fixture's setup, or installing the real clips would replace the counting
        // ones.
        audio::SetClipCatalogue(&CountingClips);
    }
    void TearDown() override {
        GameFixture::TearDown();
        // The catalogue outlives the test, so the real clips go back in for whichever test runs
        // next in this process.
        sound::InstallGameClips();
    }
};

TEST_F(SilentGame, PlaysItsSoundsWithoutSynthesizingThem) {
    StartGame();
    ASSERT_NE(SoundManager::instance, nullptr);
    SoundManager::instance->StartBGM();
    SoundManager::instance->SoundAudionemoCreate();
    RunSeconds(10);
    // Without this check and the next, a count of zero could merely mean that nothing was played.
    EXPECT_GT(SoundManager::instance->efxSource->PlayCount(), 0) << "an effect was played";
    EXPECT_TRUE(SoundManager::instance->musicSource->IsPlaying());
    EXPECT_EQ(synthesized, 0);
}

}  // namespace
