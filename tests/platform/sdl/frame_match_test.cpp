/*
 * Checks how two frames' lists of drawn items are compared and how the areas to redraw are put
 * together. Match pairs the items of the new frame with those of the old one, and Changes turns
 * the pairs into rectangles, leaving out what solid items hide. The last test looks at the joining
 * of rectangles by itself, under its two merge rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/frame_match.h"

namespace {

sdl::Drawn Item(const std::string& name, int x, int y = 0) {
    sdl::Drawn d;
    d.look.content = name;
    d.look.x = static_cast<float>(x);
    d.look.y = static_cast<float>(y);
    d.bounds = {x, y, 10, 10};
    // Taken after the look is filled in, since it is computed from it.
    d.hash = d.look.Hash();
    return d;
}

// A 40 x 40 item whose middle hides what is drawn before it.
sdl::Drawn Cover(sdl::PixelRect solid) {
    sdl::Drawn d = Item("cover", 0);
    // The bounds and the solid part are set after the hash, which covers only the look.
    d.bounds = {0, 0, 40, 40};
    d.solid = solid;
    return d;
}

// Adds up the rectangles one by one, so pixels under two of them count twice.
int Area(const std::vector<sdl::PixelRect>& rects) {
    int area = 0;
    for (const sdl::PixelRect& r : rects) area += r.w * r.h;
    return area;
}

TEST(FrameMatch, FindsWhatChangedAppearedVanishedOrChangedPlaces) {
    struct Case {
        const char* name;
        std::vector<sdl::Drawn> before;
        std::vector<sdl::Drawn> now;
        // For each item of the new frame, its index in the old frame, or -1 if it has no partner.
        std::vector<int> match;
        int changedArea;
    };
    // Items are 10 x 10, so each place redrawn adds 100. An item moved from 5 to 12 in front of
    // the cover gives 200, although its places share three columns. Behind a solid part of 20 x 20
    // the old place is hidden, but the new one reaches to 22 and counts in full.
    const std::vector<Case> cases = {
        {"same", {Item("a", 0), Item("b", 20)}, {Item("a", 0), Item("b", 20)}, {0, 1}, 0},
        {"moved: old and new place",
         {Item("a", 0), Item("b", 20)},
         {Item("a", 0), Item("b", 40)},
         {0, -1},
         200},
        {"appeared", {Item("a", 0)}, {Item("a", 0), Item("b", 20)}, {0, -1}, 100},
        {"vanished", {Item("a", 0), Item("b", 20)}, {Item("b", 20)}, {1}, 100},
        {"overlapping pair swapped: the one now on top redrawn",
         {Item("a", 0), Item("b", 5)},
         {Item("b", 5), Item("a", 0)},
         {1, -1},
         100},
        {"behind something solid drawn after it",
         {Item("a", 5), Cover({0, 0, 30, 30})},
         {Item("a", 12), Cover({0, 0, 30, 30})},
         {-1, 1},
         0},
        {"come out from behind it: only the new place",
         {Item("a", 5), Cover({0, 0, 20, 20})},
         {Item("a", 12), Cover({0, 0, 20, 20})},
         {-1, 1},
         100},
        {"in front of it: both places, each of its own",
         {Cover({0, 0, 30, 30}), Item("a", 5)},
         {Cover({0, 0, 30, 30}), Item("a", 12)},
         {0, -1},
         200},
        {"twins matched one to one", {Item("a", 0), Item("a", 0)}, {Item("a", 0)}, {0}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> match = sdl::Match(c.before, c.now);
        EXPECT_EQ(match, c.match);
        EXPECT_EQ(Area(sdl::Changes(c.before, c.now, match)), c.changedArea);
    }
}

TEST(FrameMatch, RectanglesMergeOnlyWhereNothingIsWasted) {
    using sdl::Merge;
    struct Case {
        const char* name;
        std::vector<sdl::PixelRect> parts;
        Merge merge;
        std::size_t merged;
    };
    // The corner pair covers 175 pixels and its union 225, so it stays apart. The last pair would
    // fill its union of 196 x 100 completely, yet the nested rule keeps both, because neither lies
    // nearly inside the other.
    const std::vector<Case> cases = {
        {"one inside another", {{0, 0, 20, 20}, {5, 5, 5, 5}}, Merge::Unwasted, 1},
        {"side by side, overlapping", {{0, 0, 10, 10}, {5, 0, 10, 10}}, Merge::Unwasted, 1},
        {"corner to corner: the union would waste", {{0, 0, 10, 10}, {5, 5, 10, 10}}, Merge::Unwasted, 2},
        {"apart", {{0, 0, 10, 10}, {30, 0, 10, 10}}, Merge::Unwasted, 2},
        {"a row grown one by one", {{0, 0, 10, 10}, {8, 0, 10, 10}, {16, 0, 10, 10}}, Merge::Unwasted, 1},
        {"nested: a swollen unit and its parts",
         {{0, 0, 100, 100}, {5, 5, 90, 90}, {-2, -2, 48, 48}, {10, 88, 80, 12}},
         Merge::Nested,
         1},
        {"nested: overlapping neighbours keep their own",
         {{0, 0, 100, 100}, {96, 0, 100, 100}},
         Merge::Nested,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<sdl::PixelRect> merged = sdl::Merged(c.parts, c.merge);
        EXPECT_EQ(merged.size(), c.merged);
        // The count alone could be right with an area lost, so each part must also lie wholly
        // inside one of the results.
        for (const sdl::PixelRect& part : c.parts)
            EXPECT_TRUE(std::any_of(merged.begin(), merged.end(),
                                    [&](const sdl::PixelRect& m) {
                                        return m.x <= part.x && m.y <= part.y &&
                                               m.x + m.w >= part.x + part.w && m.y + m.h >= part.y + part.h;
                                    }))
                << part.x << "," << part.y;
    }
}

}  // namespace
