/*
 * Tests audio sources without sound, by putting a backend in place that only records what it is
 * asked to play and stop. The recorder writes into vectors owned by the fixture, where the tests
 * read them. Time passes only when a test runs the scene, so the end of a clip can be checked on
 * both sides of its length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/scene.h"

namespace {

struct Recorder final : audio::AudioBackend {
    struct Started {
        std::string clip;
        float pitch;
        bool loop;
    };
    // Pointers to the fixture's vectors, since the recorder itself is handed over to the audio
    // code and the test keeps no access to it.
    std::vector<Started>* started;
    std::vector<audio::VoiceId>* stopped;
    // Voices count up from 1, so the first sound a test starts is voice 1.
    audio::VoiceId next = 1;

    Recorder(std::vector<Started>* s, std::vector<audio::VoiceId>* t) : started(s), stopped(t) {}
    audio::VoiceId Play(const audio::AudioClip& clip, float pitch, float, bool loop) override {
        started->push_back({clip.name, pitch, loop});
        return next++;
    }
    void Stop(audio::VoiceId voice) override { stopped->push_back(voice); }
    void SetPaused(bool) override {}
};

struct Audio : ::testing::Test {
    std::vector<Recorder::Started> started;
    std::vector<audio::VoiceId> stopped;
    engine::Scene scene;
    void SetUp() override { audio::SetBackend(std::make_unique<Recorder>(&started, &stopped)); }
    // The recorder points into this fixture, so it has to go before the vectors do.
    void TearDown() override { audio::SetBackend(nullptr); }
};

TEST_F(Audio, ASourcePlaysOneClipAtATime) {
    auto& source = scene.Create("efxSource").AddBehaviour<audio::AudioSource>("create");
    source.pitch = 1.05f;
    source.Play();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].clip, "create");
    EXPECT_FLOAT_EQ(started[0].pitch, 1.05f);
    EXPECT_TRUE(source.IsPlaying());

    source.clip = "fail";
    source.Play();
    EXPECT_EQ(stopped, std::vector<audio::VoiceId>{1}) << "the second effect cuts off the first";
    EXPECT_EQ(source.LastPlayed(), "fail");
    EXPECT_EQ(source.PlayCount(), 2);

    // A one-shot ends after its length, at its pitch, in frames of real time.
    const double seconds = audio::FindClip("fail")->Seconds() / 1.05;
    scene.RunSeconds(seconds - 1.0 / 30);
    EXPECT_TRUE(source.IsPlaying());
    scene.RunSeconds(1.0 / 15);
    EXPECT_FALSE(source.IsPlaying());

    // An unknown clip starts no voice and does not raise the play count.
    source.clip = "no such clip";
    source.Play();
    EXPECT_EQ(started.size(), 2u) << "nothing to play";
    EXPECT_EQ(source.PlayCount(), 2);
}

TEST_F(Audio, MusicLoopsUntilStoppedOrHidden) {
    auto& object = scene.Create("musicSource");
    auto& music = object.AddBehaviour<audio::AudioSource>("bgm", true);
    music.Play();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(started[0].loop);
    // Twice the clip's length, by which time a one-shot would have ended.
    scene.RunSeconds(audio::FindClip("bgm")->Seconds() * 2);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(stopped.size(), 1u);

    music.Play();
    object.SetActive(false);
    EXPECT_FALSE(music.IsPlaying()) << "a hidden source falls silent";
    // One stop came from the call to Stop, the second from hiding the object.
    EXPECT_EQ(stopped.size(), 2u);
}

}  // namespace
