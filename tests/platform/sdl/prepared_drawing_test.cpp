#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/battle_manager.h"
#include "combat/nemo_test.h"
#include "combat/object_pool.h"
#include "platform/sdl/offscreen.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_grid.h"
#include "platform/ui/sprite.h"
#include "progression/cls_nemo_level_up_create.h"
#include "state/cls_data.h"
#include "support/game_fixture.h"
#include "support/ui_scene.h"

namespace {

// The worst channel difference between two frames, and where it is.
::testing::AssertionResult SamePicture(const render::Bitmap& a, const render::Bitmap& b, int tolerance) {
    int worst = 0;
    int wx = 0;
    int wy = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const render::Rgba p = a.At(x, y);
            const render::Rgba q = b.At(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (d > worst) {
                worst = d;
                wx = x;
                wy = y;
            }
        }
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    const render::Rgba p = a.At(wx, wy);
    const render::Rgba q = b.At(wx, wy);
    return ::testing::AssertionFailure()
           << "pixel (" << wx << "," << wy << ") differs by " << worst << ": " << int(p.r) << "," << int(p.g)
           << "," << int(p.b) << " against " << int(q.r) << "," << int(q.g) << "," << int(q.b);
}

// Draws the same scene both ways frame after frame, so cached images and the kept picture of what
// stands still are reused and mended as well as made; `change` runs before each frame.
template <typename Change>
void ExpectSamePictures(engine::Scene& scene, int frames, Change change, int tolerance = 2) {
    sdl::Offscreen direct(sdl::Drawing::Direct);
    sdl::Offscreen prepared(sdl::Drawing::Prepared);
    ASSERT_EQ(direct.Error(), "");
    ASSERT_EQ(prepared.Error(), "");
    for (int i = 0; i < frames; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        change(i);
        direct.Draw(scene);
        prepared.Draw(scene);
        EXPECT_TRUE(SamePicture(direct.Pixels(), prepared.Pixels(), tolerance));
        scene.RunFrame();
    }
}

void ExpectSamePictures(engine::Scene& scene, int frames) {
    ExpectSamePictures(scene, frames, [](int) {});
}

TEST(PreparedDrawing, TintsTextsTurnsAndEdgesMatchDirectDrawing) {
    UiScene s;
    const ui::Color tints[] = {{1, 1, 1, 1}, {1, 0, 0, 1}, {0.3f, 0.8f, 0.5f, 0.6f}, {0, 0, 0, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        s.Add("Tinted", -270.0f + 180 * i, 500).AddBehaviour<ui::Sprite>(120, 90, "UnitBody").tint = tints[i];
        auto& label = s.Add("Lbl", -270.0f + 180 * i, 400).AddBehaviour<ui::Label>(170, 60, 30);
        label.text = "- 12A 한";
        label.color = tints[i];
    }
    // Turned by whole and odd angles, flipped, odd sizes, and partly beyond every edge (whole pixels are
    // cut towards zero there).
    const float turns[] = {0, 12.3f, -47.9f, 90, 133.1f, 180};
    for (int i = 0; i < 6; ++i) {
        auto& arrow = s.Add("Arrow", -250.0f + 100 * i, 150);
        arrow.localRotation = turns[i];
        arrow.AddBehaviour<ui::Sprite>(13.7f, 52.3f, "Arrow");
        auto& flipped = s.Add("Flipped", -250.0f + 100 * i, -50);
        flipped.localRotation = turns[i];
        flipped.localScale = {i % 2 == 0 ? -1.0f : 1.0f, i % 3 == 0 ? -1.0f : 1.0f, 1};
        flipped.AddBehaviour<ui::Sprite>(60, 60, "Mon03").tint = tints[i % 4];
    }
    const float edges[][2] = {{-362.3f, 0}, {359.6f, -200}, {0, 641.2f}, {100, -638.7f}};
    for (const auto& at : edges) {
        auto& arrow = s.Add("Edge", at[0], at[1]);
        arrow.localRotation = 31.7f;
        arrow.AddBehaviour<ui::Sprite>(20, 70, "Arrow");
        s.Add("EdgeTile", at[0], at[1] - 80).AddBehaviour<ui::Sprite>(50.6f, 50.6f, "Tile");
    }
    ExpectSamePictures(s.scene, 2);
}

// Kept turned pictures are SDL's own to the bit, so where many pile up no rounding adds up, stretched
// or not, and also where they reach past the screen's left and top edges.
// See-through bars at every fraction of a pixel, as thin as a fraction of one, over pictures and each other.
TEST(PreparedDrawing, SeeThroughFillsLandOnTheSamePixels) {
    UiScene s;
    s.Add("Under", 0, 0).AddBehaviour<ui::Sprite>(500, 500, "Tile");
    for (int i = 0; i < 24; ++i) {
        const float f = static_cast<float>(i);
        auto& bar =
            s.Add("Bar", -200.3f + 17.13f * f, 150.7f - 13.29f * f)
                .AddBehaviour<ui::ProgressBar>(60.4f + 3.37f * f, i % 4 == 0 ? 0.6f : 5.45f + 0.71f * f);
        bar.value = 0.07f + 0.038f * f;
        bar.back = {0.1f, 0.2f, 0.3f, 0.15f + 0.035f * f};
        bar.fill = {0.9f, 0.6f, 0.1f, i % 3 == 0 ? 1.0f : 0.5f};
    }
    ExpectSamePictures(s.scene, 2);
}

TEST(PreparedDrawing, PiledTurnedArrowsMatchDirectDrawingExactly) {
    UiScene s;
    for (int i = 0; i < 30; ++i) {
        auto& arrow =
            s.Add("Arrow", -40.0f + 2.3f * static_cast<float>(i), 100.0f + 1.7f * static_cast<float>(i));
        arrow.localRotation = -170.0f + 11.3f * static_cast<float>(i);
        const float scale = i % 3 == 0 ? 2 : 1.3f;  // the arrow's picture is 24 x 96
        arrow.localScale = {scale, i % 4 == 0 ? -scale : scale, 1};
        arrow.AddBehaviour<ui::Sprite>(12, i % 3 == 0 ? 48 : 44, "Arrow");
    }
    const float edges[][2] = {{-357.2f, 0}, {0, 637.9f}, {-355.0f, 633.4f}};
    for (const auto& at : edges)
        for (int i = 0; i < 4; ++i) {
            auto& arrow = s.Add("Edge", at[0] + static_cast<float>(i), at[1] - static_cast<float>(i));
            arrow.localRotation = 23.9f * static_cast<float>(i + 1);
            arrow.AddBehaviour<ui::Sprite>(12, 44, "Arrow");
        }
    ExpectSamePictures(
        s.scene, 3, [](int) {}, 0);
}

// Things that stood still long enough to be kept change in every way a scene can change them, under
// and over each other, while something moves beneath and above them.
TEST(PreparedDrawing, KeptPictureFollowsEveryChange) {
    UiScene s;
    auto& under = s.Add("Under", -100, 100).AddBehaviour<ui::Sprite>(300, 300, "Tile");
    auto& mover = s.Add("Mover", -300, 100).AddBehaviour<ui::Sprite>(80, 80, "Mon05");
    auto& over = s.Add("Over", 0, 150).AddBehaviour<ui::Sprite>(160, 160, "UnitBody");
    over.tint = {0.2f, 0.6f, 1, 1};
    auto& label = s.Add("Label", -50, 60).AddBehaviour<ui::Label>(260, 60, 36);
    label.text = "12,345";
    auto& button = s.Add("Button", 0, -300).AddBehaviour<ui::Sprite>(300, 120, "Button");
    auto& red = s.Add("Red", 150, -450).AddBehaviour<ui::Sprite>(120, 120, "Tile");
    red.tint = {1, 0, 0, 1};
    auto& blue = s.Add("Blue", 200, -480).AddBehaviour<ui::Sprite>(120, 120, "Tile");
    blue.tint = {0, 0, 1, 1};
    auto& bar = s.Add("Bar", 0, 450).AddBehaviour<ui::ProgressBar>(400, 30);
    bar.value = 0.3f;
    auto& grid = s.Add("Grid", -200, -450);
    grid.AddBehaviour<ui::ScrollGrid>(200, 200, 200, 100, 1);
    auto& row = s.Add("Row", 0, 0, &grid);
    row.AddBehaviour<ui::Sprite>(200, 100, "Button");
    auto& front = s.Add("Front", 250, 0).AddBehaviour<ui::Sprite>(160, 400, "Button");
    ExpectSamePictures(s.scene, 70, [&](int frame) {
        // Moves every frame until 50: under the tile, the label and the front button, then stands still.
        if (frame < 50)
            mover.Object().localPosition = {-300.0f + static_cast<float>(frame % 25) * 25, 100.0f - 3 * frame,
                                            0};
        switch (frame) {
            case 12:
                under.tint = {0.5f, 1, 0.5f, 1};
                break;  // beneath a kept sprite
            case 14:
                label.text = "1,234A";
                break;  // a text over both
            case 16:
                over.Object().SetActive(false);
                break;  // hidden
            case 18:
                over.Object().SetActive(true);
                over.Object().localPosition = {40, 120, 0};
                break;
            case 20:
                blue.depth = -1;
                break;  // drawn beneath its sibling now
            case 22:
                bar.value = 0.8f;
                break;
            case 24:
                row.localPosition = {0, 60, 0};
                break;  // scrolled inside its clip
            case 26:
                button.imageName = "ButtonDisabled";
                break;
            case 28:
                front.Object().SetActive(false);
                break;  // what hid the mover goes
            case 40:
                front.Object().SetActive(true);
                break;
            case 60:
                under.Object().localScale = {0.5f, 0.5f, 1};
                break;  // after the mover settled
            default:
                break;
        }
    });
}

// Figures that swell for a while and shrink again, in step and out of step with their neighbours, go
// back to looks they had before; what lies beneath or on top of one changes in between, so an earlier
// picture of it no longer holds.
TEST(PreparedDrawing, FiguresGoingBackToAnEarlierLookAreDrawnAsTheyStandNow) {
    UiScene s;
    std::vector<engine::GameObject*> figures;
    std::vector<ui::Sprite*> tiles;
    std::vector<ui::Label*> labels;
    for (int i = 0; i < 6; ++i) {
        const float x = -250.0f + 96 * static_cast<float>(i);
        tiles.push_back(&s.Add("Tile", x, 0).AddBehaviour<ui::Sprite>(90, 90, "Tile"));
        engine::GameObject& figure = s.Add("Figure", x, 0);
        figure.AddBehaviour<ui::Sprite>(96, 96, "UnitFrame");
        s.Add("Body", 0, 0, &figure).AddBehaviour<ui::Sprite>(80, 80, i % 2 == 0 ? "UnitBody" : "Mon02");
        auto& label = s.Add("Level", 0, -30, &figure).AddBehaviour<ui::Label>(80, 24, 18);
        label.text = "Lv." + std::to_string(i + 1);
        label.outlinePx = 2;
        labels.push_back(&label);
        figures.push_back(&figure);
    }
    ExpectSamePictures(s.scene, 110, [&](int frame) {
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const int phase = (frame + (i == 4 ? 7 : 0)) % 24;  // one of them out of step
            const float scale = phase < 12 ? 1.0f : 1.12f;
            figures[i]->localScale = {scale, scale, 1};
        }
        if (frame == 40) tiles[2]->tint = {0.4f, 0.9f, 0.4f, 1};  // beneath, while swollen
        if (frame == 64) labels[3]->bold = true;                  // on top: the same words, bolder
        if (frame == 88) figures[1]->GetBehaviour<ui::Sprite>()->imageName = "Tile";
    });
}

// Parts that come back from the memo while nothing moves over them stay right when something moving comes
// over them later, also while the whole frame is drawn at once, and when a figure grows past its part.
TEST(PreparedDrawing, PartsBackFromTheMemoStayRightUnderWhatComesOverThemLater) {
    UiScene s;
    std::vector<engine::GameObject*> figures;
    for (int i = 0; i < 4; ++i) {
        const float x = -200.0f + 130 * static_cast<float>(i);
        s.Add("Tile", x, 0).AddBehaviour<ui::Sprite>(110, 110, "Tile");
        engine::GameObject& figure = s.Add("Figure", x, 0);
        figure.AddBehaviour<ui::Sprite>(100, 100, "UnitFrame");
        s.Add("Body", 0, 0, &figure).AddBehaviour<ui::Sprite>(84, 84, "UnitBody");
        figures.push_back(&figure);
    }
    // All three move every frame, far off the screen until they come over the figures.
    engine::GameObject& small = s.Add("Small", -2000, 0);
    small.AddBehaviour<ui::Sprite>(40, 40, "Mon02");
    engine::GameObject& cloud = s.Add("Cloud", -2000, 0);
    cloud.AddBehaviour<ui::Sprite>(700, 700, "Mon05");
    engine::GameObject& other = s.Add("Other", -2000, 0);
    other.AddBehaviour<ui::Sprite>(40, 40, "Mon02");
    ExpectSamePictures(s.scene, 90, [&](int frame) {
        const float f = static_cast<float>(frame);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            float scale = frame % 20 < 10 ? 1.0f : 1.15f;
            // Past its part for a while, and from there straight back to its first look.
            if (i == 2 && frame >= 25 && frame < 40) scale = frame < 30 ? 1.3f : 1.0f;
            figures[i]->localScale = {scale, scale, 1};
        }
        const engine::Vec3 away{-2000 - f, 0, 0};
        small.localPosition = frame >= 42 && frame < 56 ? engine::Vec3{190 + 2 * (f - 42), 0, 0} : away;
        cloud.localPosition = frame >= 68 && frame < 70 ? engine::Vec3{-100 - f, 0, 0} : away;
        other.localPosition = frame >= 68 ? engine::Vec3{-130 + 2 * (f - 68), 0, 0} : away;
    });
}

// Figures that swell and shrink in step under a banner whose words change between their swells: what
// lies beneath the banner comes back while the banner's words are new, and the banner's tint changes too.
TEST(PreparedDrawing, FiguresComeBackUnderABannerWithNewWords) {
    UiScene s;
    std::vector<engine::GameObject*> figures;
    for (int i = 0; i < 5; ++i) {
        const float x = -200.0f + 96 * static_cast<float>(i);
        s.Add("Tile", x, 0).AddBehaviour<ui::Sprite>(90, 90, "Tile");
        engine::GameObject& figure = s.Add("Figure", x, 0);
        figure.AddBehaviour<ui::Sprite>(96, 96, "UnitFrame");
        s.Add("Body", 0, 0, &figure).AddBehaviour<ui::Sprite>(80, 80, i % 2 == 0 ? "UnitBody" : "Mon02");
        figures.push_back(&figure);
    }
    auto& banner = s.Add("Banner", 0, -30).AddBehaviour<ui::Sprite>(520, 70, "Button");
    auto& words = s.Add("Words", 0, -30).AddBehaviour<ui::Label>(500, 60, 40);
    words.text = "Start 401";
    ExpectSamePictures(s.scene, 100, [&](int frame) {
        const float scale = frame % 24 < 12 ? 1.0f : 1.12f;
        for (engine::GameObject* figure : figures) figure->localScale = {scale, scale, 1};
        if (frame == 30) words.text = "Go 4";                     // shorter: the old words must not show
        if (frame == 54) words.text = "Start 40399";              // wider
        if (frame == 78) banner.tint = {0.6f, 0.8f, 1.0f, 0.9f};  // the banner itself, see-through now
    });
}

struct PreparedGame : GameFixture {};

// A full board at a late floor, a wave climbing, arrows and damage numbers of every colour in the air.
TEST_F(PreparedGame, FullBattleLooksTheSame) {
    StartGame();
    BattleManager& battle = *BattleManager::instance;
    ClsData::PlayWaitNemoInfo.G_NemoTrainingCount = 40;
    for (int i = 0; i < 40; ++i) {
        ClsData::gridUse[static_cast<std::size_t>(i)] = i % 38 + 1;
        battle.AddBaseTile(i);
        battle.nemoScript[static_cast<std::size_t>(i)]->SetNemoActive(true);
    }
    battle.UnitSettingNemo();
    ClsData::PlayBattleInfo.G_CurrFloor = 400;
    RunSeconds(12);
    engine::GameObject& board = *battle.nemoScript[0]->Object().Parent();
    ObjectPool& pool = *ObjectPool::Instance();
    const char* const shown[] = {"999", "12A", "345B", "7C", "88D", "1E", "5F"};
    for (int i = 0; i < 14; ++i) {
        engine::GameObject& arrow = *pool.PopFromPool("Arrow01", nullptr);
        arrow.SetParent(board);
        arrow.localScale = {1.3f, 1.3f, 1};
        arrow.SetPosition({-0.4f + 0.05f * static_cast<float>(i), 0.3f - 0.04f * static_cast<float>(i), 0});
        arrow.SetName(std::to_string(i * 26 - 170) + ".3$1000");
        arrow.SetActive(true);
        engine::GameObject& number = *pool.PopFromPool("DamageShow", nullptr);
        number.SetParent(board);
        number.localScale = {0.7f, 0.7f, 1};
        number.SetPosition(
            {0.35f + 0.02f * static_cast<float>(i % 3), 0.5f - 0.07f * static_cast<float>(i), 0});
        number.SetName(shown[i % 7]);
        number.SetActive(true);
    }
    // The level-up panel opens over the battle and closes again, with everything moving behind it.
    engine::GameObject* panel = nullptr;
    for (const auto& top : Scene().Root().Children())
        if (top->Name() == "UIRoot")
            for (const auto& child : top->Children())
                if (child->Name() == "_PanBaseNemoUP") panel = child.get();
    ASSERT_NE(panel, nullptr);
    ExpectSamePictures(Scene(), 45, [&](int frame) {
        if (frame == 12) {
            panel->SetActive(true);
            panel->SetPosition({0, 0, 0});
            ClsNemoLevelUpCreate::instance->SetStartIE();
        }
        if (frame == 30) panel->SetPosition({3, 0, 0});
    });
}

}  // namespace
