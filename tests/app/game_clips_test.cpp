#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/sound/game_clips.h"

namespace {

TEST(AudioClips, TheGameSoundsAreSynthesized) {
    for (const char* name : {"create", "fail", "bow", "bgm"}) {
        SCOPED_TRACE(name);
        const audio::AudioClip* clip = sound::FindGameClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Seconds(), 0.1);
        const auto loudest = std::max_element(clip->samples.begin(), clip->samples.end(),
                                              [](auto a, auto b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*loudest), 8000) << "audible";
        // Every clip fades to silence at its end: no click when it stops, no seam when music loops.
        EXPECT_LT(std::abs(clip->samples.back()), 200);
        EXPECT_LT(std::abs(clip->samples.front()), 200);
    }
    EXPECT_GT(sound::FindGameClip("bgm")->Seconds(), 5) << "a tune, not a blip";
    EXPECT_EQ(sound::FindGameClip("nothing"), nullptr);
}

}  // namespace
