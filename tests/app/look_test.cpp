/*
 * Checks what the game shows and sounds against its state, mostly through the JSON text that
 * DumpState makes of the scene. The tests set fields of ClsData or tap buttons, run frames so that
 * the scene catches up, then read a sprite's entry or the clips started in the last frame. Scripts
 * go through a ScriptRunner on the same scene and are judged by its return value and error text.
 * The last test plays the same moves twice, without effects and with them, and compares the two
 * dumps once the drawn part is cut out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/effects/feedback.h"
#include "app/scene_composition.h"
#include "app/state_dump.h"
#include "platform/app/local_clock.h"
#include "platform/app/random.h"
#include "platform/audio/clip_log.h"
#include "platform/headless/script_runner.h"
#include "platform/text/json_reader.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"

namespace {

struct Look : GameFixture {
    text::JsonValue Dump() {
        text::JsonLimits limits;
        // 1 << 24 is 16,777,216 bytes: a dump longer than this limit would not parse.
        limits.maxBytes = 1 << 24;
        return text::ParseJson(DumpState(Scene()), limits);
    }
    // The dump's entry for a sprite or button, by the path tap takes.
    text::JsonValue Sprite(const std::string& path) {
        // The parsed dump stays in a local because Find gives a pointer into it; the entry is
        // copied out on return, before the dump goes.
        const text::JsonValue dump = Dump();
        const text::JsonValue* found = dump.Find("sprites")->Find(path);
        if (found == nullptr) throw std::runtime_error(path + " is not among the shown sprites");
        return *found;
    }
    // Returns the runner's exit code, 2 for the failing scripts below. The out and err streams
    // belong to the fixture and keep the text of earlier runs, so a test clears err before it
    // looks for the next message.
    int Run(const std::string& script) {
        headless::ScriptHooks hooks;
        hooks.dump = [this] { return DumpState(Scene()); };
        headless::ScriptRunner runner(Scene(), hooks, out, err);
        std::istringstream in(script);
        return runner.Run(in);
    }
    std::ostringstream out;
    std::ostringstream err;
};

const char* const kPlacing[] = {"SprBtnCreateNemo", "SprBtnCreateNemoD", "SprBtnCreateNemoF",
                                "SprBtnCreateNemoM"};

TEST_F(Look, CreationButtonsGreyWheneverATapCouldNotPlaceAUnit) {
    StartGame();
    RunFrames(2);
    struct Row {
        const char* name;
        void (*change)();
        std::set<std::string> grey;
    };
    // The lambdas capture nothing, so they convert to plain function pointers and change the game
    // through its static data.
    const Row rows[] = {
        {"a new game", [] {}, {}},
        {"no waiting unit", [] { ClsData::PlayWaitNemoInfo.G_NemoWaitCount = 0; }, {"SprBtnCreateNemo"}},
        {"red diamonds one short",
         [] { ClsData::PlayGameInfo.G_RedDia = ClsData::G_NemoCreateDiaCond - 1; },
         {"SprBtnCreateNemo", "SprBtnCreateNemoD"}},
        {"money one short",
         [] { ClsData::PlayGameInfo.G_Money = ClsData::G_NemoCreateMoneyCond - 1; },
         {"SprBtnCreateNemo", "SprBtnCreateNemoD", "SprBtnCreateNemoM"}},
        {"no free open cell",
         [] {
             // Fills the empty cells among the first G_NemoTrainingCount and leaves occupied ones
             // and those beyond the count as they are.
             for (int i = 0; i < ClsData::PlayWaitNemoInfo.G_NemoTrainingCount; ++i)
                 if (ClsData::gridUse[static_cast<std::size_t>(i)] == 0)
                     ClsData::gridUse[static_cast<std::size_t>(i)] = 1;
         },
         {"SprBtnCreateNemo", "SprBtnCreateNemoD", "SprBtnCreateNemoF", "SprBtnCreateNemoM"}},
    };
    // Waiting units to begin with, so that the first row can expect no grey button at all.
    ClsData::PlayWaitNemoInfo.G_NemoWaitCount = 5;
    for (const Row& row : rows) {  // each row adds to the ones before
        SCOPED_TRACE(row.name);
        row.change();
        // The look follows the state when a frame runs, so a dump taken straight after the change
        // could still show the old one.
        RunFrames(1);
        for (const char* button : kPlacing) {
            SCOPED_TRACE(button);
            const text::JsonValue look = Sprite(button);
            const bool grey = row.grey.contains(button);
            EXPECT_EQ(look.Find("usable")->boolean, !grey);
            // A grey button swaps its image as well: SprBtnCreateNemo is then drawn as
            // SprBtnCreateNemo_Off.
            EXPECT_EQ(look.Find("image")->string, std::string(button) + (grey ? "_Off" : ""));
        }
        EXPECT_TRUE(Sprite("SprBtnCreateNemoReLoad").Find("usable")->boolean) << "packing never greys";
    }
}

TEST_F(Look, AGreyButtonStillRunsTheCreationRules) {
    StartGame();
    ClsData::PlayWaitNemoInfo.G_NemoWaitCount = 0;
    ClsData::PlayGameInfo.G_RedDia = 0;
    RunFrames(1);
    // The board before the taps; the comparison after them shows that neither tap placed a unit.
    const auto board = ClsData::gridUse;
    Tap("SprBtnCreateNemo");
    EXPECT_EQ(audio::ClipsStartedThisFrame(Scene()), std::vector<std::string>{"fail"})
        << "its fail sound stays";
    Tap("SprBtnCreateNemoD");
    EXPECT_EQ(ClsData::PlayGameInfo.G_RedDia, 0);
    EXPECT_EQ(ClsData::gridUse, board);
    RunFrames(1);
    EXPECT_TRUE(Dump().Find("sounds")->items.empty()) << "only the last frame's clips";
    // The counterpart: with one unit waiting the same tap is heard as "create", so the button was
    // refused above for its state and not because taps fail to arrive.
    ClsData::PlayWaitNemoInfo.G_NemoWaitCount = 1;
    RunFrames(1);
    Tap("SprBtnCreateNemo");
    const text::JsonValue sounds = *Dump().Find("sounds");
    ASSERT_EQ(sounds.items.size(), 1u);
    EXPECT_EQ(sounds.items[0].string, "create");
}

TEST_F(Look, AutoPlayMakesNoCreationOrMergeSoundButItsBowsGoOn) {
    StartGame();
    Tap("SprBtnCreateNemoD");  // a second unit, so that auto play has one to merge with before long
    RunFrames(1);
    Tap("ClsGameAuto");
    std::multiset<std::string> heard;
    // 1200 steps of a single frame, since ClipsStartedThisFrame tells of one frame and a longer
    // step would lose the clips in between.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        RunFrames(1);
        for (const auto& clip : audio::ClipsStartedThisFrame(Scene())) heard.insert(clip);
    }
    // Keeps the zero counts below from passing merely because auto play did nothing.
    EXPECT_GT(ClsData::PlayNemoCreateInfo.G_NemoCreateDiaCount, 1) << "auto play placed units";
    EXPECT_GT(heard.count("bow"), 0u);
    EXPECT_EQ(heard.count("create"), 0u);
    EXPECT_EQ(heard.count("fail"), 0u);
}

TEST_F(Look, RunnerScrollsAndDragsListsAsAPlayerWould) {
    StartGame();
    RunFrames(1);
    const std::string row = "LstNemoLevelUpData/30/SprNemoUP";
    // The first two script lines must work and the third fail, which the line number in the
    // message proves; the return value 2 alone would not tell which line stopped the run.
    EXPECT_EQ(Run("tap SprMenuNemoUp\nframes 1\ntap " + row + "\n"), 2);
    EXPECT_NE(err.str().find("script line 3: tap " + row), std::string::npos)
        << "not in view yet: " << err.str();
    err.str("");
    EXPECT_EQ(
        Run("scroll LstNemoLevelUpData 30\ntap " + row + "\ndrag " + row + " 0 2000\ntap " + row + "\n"), 2);
    EXPECT_NE(err.str().find("script line 4: tap " + row), std::string::npos)
        << "dragging down brings the first rows back: " << err.str();
    struct Bad {
        const char* script;
        const char* message;
    };
    // Each script is a single line with one mistake: a row out of range, a target that is no list,
    // an argument that is no number, or one too few.
    for (const Bad& bad : {Bad{"scroll LstNemoLevelUpData 99\n", "shows no row 99"},
                           Bad{"scroll SprMenuQuit 1\n", "is not a list"},
                           Bad{"scroll LstNemoLevelUpData x\n", "scroll needs a row number"},
                           Bad{"drag SprMenuQuit 0 10\n", "no list under"},
                           Bad{"drag SprMenuQuit 0\n", "drag needs a name and two distances"}}) {
        SCOPED_TRACE(bad.script);
        err.str("");
        EXPECT_EQ(Run(bad.script), 2);
        EXPECT_NE(err.str().find(bad.message), std::string::npos) << err.str();
    }
}

// The dump without what is drawn: the game's whole state.
std::string StateOnly(std::string dump) {
    const auto from = dump.find("\"sprites\":");
    const auto to = dump.find(",\"sounds\":");
    // Erasing up to and including the comma before "sounds" leaves valid JSON: in
    // {"x":1,"sprites":{},"sounds":[]} from is 7 and to is 19, so 13 characters go and
    // {"x":1,"sounds":[]} remains. If either mark is absent the dump comes back whole.
    if (from != std::string::npos && to != std::string::npos) dump.erase(from, to + 1 - from);
    return dump;
}

// The same play with and without the effects: every value of the dump but the sprites drawn alike.
TEST_F(Look, EffectsChangeNothingButWhatIsDrawnAndEndWithinTheirTime) {
    // Lists the image names of the shown sprites whose key starts with "Effect", duplicates
    // included.
    const auto effectsShown = [this] {
        std::vector<std::string> images;
        const text::JsonValue dump = Dump();
        for (const auto& member : dump.Find("sprites")->members)
            if (member.key.starts_with("Effect")) images.push_back(member.value.Find("image")->string);
        return images;
    };
    struct Play {
        std::vector<std::string> during;
        std::vector<std::string> after;
        std::string state;
    };
    // One complete run from StartGame on. It looks for effects twice, six frames after the merging
    // tap and again kLongestSeconds later, and takes the state last, so both runs are compared at
    // the same frame.
    const auto play = [&](bool effects) {
        effects::SetEnabled(effects);
        StartGame();
        RunSeconds(1);
        Tap("SprBtnCreateNemoD");
        Tap("SprBtnCreateNemoD");
        RunFrames(2);
        Tap("NemoUnit02");  // merges with the unit beside it
        RunFrames(6);
        Play seen{effectsShown(), {}, {}};
        RunSeconds(effects::kLongestSeconds);
        seen.after = effectsShown();
        seen.state = StateOnly(DumpState(Scene()));
        // The switch is global, so it is turned off again for whatever runs next.
        effects::SetEnabled(false);
        return seen;
    };
    const Play quiet = play(false);
    // A second first game, from the same folder, clock and seed.
    scene_.reset();
    // The folder is emptied only after its scene is gone, and both come before Compose, so the
    // second game finds no saves of the first.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    app::LocalClock::SetStart(1'798'000'000);
    app::Random::Seed(7);
    // The fields of ClsData are static and outlive the scene; without the reset the second game
    // would begin with the first one's values.
    ClsData::ResetToInitial();
    ClsData::IsShowDebug = false;
    Compose();
    const Play shown = play(true);
    // Proves that the first run really had no effects, without which equal states would say
    // nothing.
    EXPECT_TRUE(quiet.during.empty());
    EXPECT_NE(std::find(shown.during.begin(), shown.during.end(), "RankNemo01_Clear"), shown.during.end())
        << "the partner flies into the kept cell";
    EXPECT_NE(std::find(shown.during.begin(), shown.during.end(), "Glow"), shown.during.end())
        << "the new rank pops";
    EXPECT_TRUE(shown.after.empty()) << "every effect is over within its time";
    EXPECT_EQ(shown.state, quiet.state);
}

}  // namespace
