/*
 * Drives a scrolling RowList through a scene whose rows carry a tappable button. SetCount creates
 * or reuses rows, names them by index and runs onBind on them; ScrollBy moves the content inside a
 * fixed window. Taps go through the draw list and hit test first, so a button whose centre is
 * clipped cannot be tapped, and the taps vector records which rows got through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/ui/panel.h"
#include "platform/ui/row_list.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tappable.h"
#include "support/ui_scene.h"

namespace {

// A panel holding a 600 x 400 list of 100-pixel rows, each with a buy button that counts its taps.
struct RowListScene : UiScene {
    // Indexed by row number, so a test may tap rows 0 to 63; a higher one would write outside the
    // vector.
    std::vector<int> taps = std::vector<int>(64, 0);
    std::vector<int> bound;
    ui::RowList* list = nullptr;

    RowListScene() {
        auto& panel = Add("_PanBaseItem", 0, 0);
        panel.AddBehaviour<ui::Panel>(720, 1280);
        auto& object = Add("LstItemData", 0, 100, &panel);
        // The callbacks capture this, so the fixture must not be copied or moved after
        // construction.
        list = &object.AddBehaviour<ui::RowList>(600, 400, 100, [this](engine::Scene& s) { return Row(s); });
        list->onBind = [this](engine::GameObject& row, int index) {
            bound.push_back(index);
            row.FindChild("SprItem")->GetBehaviour<ui::Sprite>()->imageName = "Item" + std::to_string(index);
        };
    }

    std::unique_ptr<engine::GameObject> Row(engine::Scene& s) {
        auto row = s.NewObject("row");
        auto& button = row->CreateChild("SprItem");
        button.localPosition = {200, 0, 0};
        button.AddBehaviour<ui::Sprite>(160, 80, "");
        button.AddBehaviour<ui::Tappable>([this](engine::GameObject& tapped) {
            // The row above the button is named by its index, and that name is parsed back into
            // the slot to count.
            ++taps[static_cast<std::size_t>(std::stoi(tapped.Parent()->Name()))];
        });
        return row;
    }

    // What a click at the centre of the object would reach, as the window's hit test decides.
    engine::GameObject* ClickAtCentreOf(const std::string& path) {
        engine::GameObject* object = scene.Find(path);
        if (object == nullptr) return nullptr;
        render::DrawList drawn;
        render::BuildDrawList(scene, drawn);
        return render::FindTapTarget(drawn, render::WorldToVirtual(object->Position()));
    }

    bool TapLikeAClick(const std::string& path) {
        engine::GameObject* target = ClickAtCentreOf(path);
        // Comparing with the object at the path catches a click that lands on something else,
        // which would otherwise count as a tap on this row.
        return target != nullptr && target == scene.Find(path) && scene.Tap(*target);
    }
};

TEST(RowList, RowsAreNamedByIndexUnderTheListAndBoundInOrder) {
    RowListScene s;
    s.list->SetCount(38);
    EXPECT_EQ(s.list->Count(), 38);
    ASSERT_NE(s.scene.Find("LstItemData/37/SprItem"), nullptr);
    EXPECT_EQ(s.scene.Find("LstItemData/38"), nullptr);
    EXPECT_EQ(s.scene.Find("LstItemData/3/SprItem")->GetBehaviour<ui::Sprite>()->imageName, "Item3");
    std::vector<int> inOrder(38);
    for (int i = 0; i < 38; ++i) inOrder[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(s.bound, inOrder);
    EXPECT_EQ(&s.list->Row(3), s.scene.Find("LstItemData/3"));
    EXPECT_THROW(s.list->Row(38), std::out_of_range);
}

TEST(RowList, OnlyTheRowsInsideTheListReceiveClicks) {
    RowListScene s;
    s.list->SetCount(38);
    // The list shows four rows of a hundred pixels: rows 0 to 3.
    EXPECT_TRUE(s.TapLikeAClick("LstItemData/3/SprItem"));
    EXPECT_FALSE(s.TapLikeAClick("LstItemData/4/SprItem")) << "just below the list";
    EXPECT_FALSE(s.TapLikeAClick("LstItemData/30/SprItem")) << "far below, off screen";
    EXPECT_EQ(s.ClickAtCentreOf("LstItemData/4/SprItem"), nullptr) << "the panel behind takes it";

    s.list->ScrollBy(2680);  // from row 26.8 to row 30.8
    EXPECT_TRUE(s.TapLikeAClick("LstItemData/28/SprItem"));
    // The centre decides: row 30 has its centre at 3050 - 2680 = 370, inside the 400-pixel window,
    // and row 26 at 2650 - 2680 = -30, above it.
    EXPECT_TRUE(s.TapLikeAClick("LstItemData/30/SprItem")) << "half shown, centre inside";
    EXPECT_FALSE(s.TapLikeAClick("LstItemData/26/SprItem")) << "half shown, centre clipped";
    EXPECT_FALSE(s.TapLikeAClick("LstItemData/3/SprItem")) << "scrolled away above";
    EXPECT_EQ(s.taps[3], 1);
    EXPECT_EQ(s.taps[28], 1);
    EXPECT_EQ(s.taps[30], 1);
    int total = 0;
    for (int n : s.taps) total += n;
    // Three taps were accepted, so the refused ones did not reach a different row by accident.
    EXPECT_EQ(total, 3);
}

TEST(RowList, ScrollStaysWithinTheContentAsTheCountChanges) {
    RowListScene s;
    s.list->SetCount(38);
    s.list->ScrollBy(1e6f);
    EXPECT_FLOAT_EQ(s.list->scroll, 3800 - 400) << "the last row ends at the list's bottom";
    EXPECT_TRUE(s.TapLikeAClick("LstItemData/37/SprItem"));
    s.list->ScrollBy(-1e6f);
    EXPECT_FLOAT_EQ(s.list->scroll, 0);

    s.list->ScrollBy(1e6f);
    // Six rows make 600 pixels, so the furthest scroll is 600 - 400 = 200, and the earlier 3400
    // must be pulled back.
    s.list->SetCount(6);
    EXPECT_FLOAT_EQ(s.list->scroll, 200) << "clamped to the shorter content";
    EXPECT_EQ(s.scene.Find("LstItemData/6"), nullptr) << "rows past the count are hidden";
    EXPECT_TRUE(s.TapLikeAClick("LstItemData/5/SprItem"));

    s.list->SetCount(3);
    EXPECT_FLOAT_EQ(s.list->scroll, 0) << "content shorter than the list does not scroll";
    s.list->ScrollBy(50);
    EXPECT_FLOAT_EQ(s.list->scroll, 0);

    // Clearing the record first makes its size count the bindings of the next call alone.
    s.bound.clear();
    s.list->SetCount(8);
    EXPECT_EQ(s.bound.size(), 8u) << "rows made earlier are shown and bound again";
    EXPECT_TRUE(s.TapLikeAClick("LstItemData/0/SprItem"));
}

TEST(RowList, ABinderThatHidesARowClosesTheGap) {
    RowListScene s;
    s.list->onBind = [](engine::GameObject& row, int index) { row.SetActive(index != 1); };
    s.list->SetCount(3);
    // Find skips inactive objects, so the hidden row looks absent. Row 2 moves up to the second
    // place, 100 below row 0 instead of 200.
    EXPECT_EQ(s.scene.Find("LstItemData/1"), nullptr);
    EXPECT_FLOAT_EQ(s.scene.Find("LstItemData/2")->localPosition.y,
                    s.scene.Find("LstItemData/0")->localPosition.y - 100);
}

}  // namespace
