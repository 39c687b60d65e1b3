#include "platform/sdl/frame_match.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>
#include "platform/compat/bit_cast.h"

namespace sdl {

namespace {

long Area(const PixelRect& r) {
    return long(r.w) * r.h;
}

void Mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

bool Look::operator==(const Look& o) const {
    return kind == o.kind && x == o.x && y == o.y && w == o.w && h == o.h && rotation == o.rotation &&
           flip == o.flip && colour == o.colour && textSize == o.textSize && wrap == o.wrap &&
           align == o.align && textStyle == o.textStyle && clip.x == o.clip.x && clip.y == o.clip.y &&
           clip.w == o.clip.w && clip.h == o.clip.h && content == o.content;
}

std::size_t Look::Hash() const {
    std::size_t seed = std::hash<std::string>{}(content);
    for (float f : {x, y, w, h, rotation}) Mix(seed, compat::BitCast<std::uint32_t>(f));
    for (int i : {kind, flip, textSize, wrap, align, textStyle, clip.x, clip.y, clip.w, clip.h})
        Mix(seed, static_cast<std::size_t>(i));
    Mix(seed, colour);
    return seed;
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<PixelRect> Merged(std::vector<PixelRect> rects, Merge merge) {
    auto worth = [merge](const PixelRect& a, const PixelRect& b) {
        const long joined = Area(Union(a, b));
        if (merge == Merge::Nested) return joined * 4 <= std::max(Area(a), Area(b)) * 5;
        return joined <= Area(a) + Area(b);
    };
    // By left edge, so each is only tried against those that begin before it ends; in full, so the same
    // rectangles in any order give the same result. A union begins where the first of its two began, so
    // the order holds while a pass merges, and the next pass tries what grew against what it passed.
    // Compared as two numbers rather than field by field: the sort took half the merging.
    struct Keyed {
        std::uint64_t at;    // x, then y
        std::uint64_t size;  // w, then h
        PixelRect rect;
    };
    const auto bits = [](int v) { return std::uint64_t{static_cast<std::uint32_t>(v) ^ 0x80000000u}; };
    std::vector<Keyed> sorted;
    sorted.reserve(rects.size());
    for (const PixelRect& r : rects)
        sorted.push_back({bits(r.x) << 32 | bits(r.y), bits(r.w) << 32 | bits(r.h), r});
    std::sort(sorted.begin(), sorted.end(),
              [](const Keyed& a, const Keyed& b) { return a.at != b.at ? a.at < b.at : a.size < b.size; });
    for (std::size_t i = 0; i < rects.size(); ++i) rects[i] = sorted[i].rect;
    std::vector<char> gone(rects.size(), 0);
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (gone[i]) continue;
            for (std::size_t j = i + 1; j < rects.size() && rects[j].x < rects[i].x + rects[i].w; ++j)
                if (!gone[j] && Overlap(rects[i], rects[j]) && worth(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    gone[j] = 1;
                    merged = true;
                }
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (!gone[i]) rects[kept++] = rects[i];
        rects.resize(kept);
        gone.assign(kept, 0);
    }
    return rects;
}

// Strict comparisons: rectangles of some size that merely share an edge do not overlap.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void Solids::Add(std::size_t index, const PixelRect& solid) {
    if (solid.w <= 0 || solid.h <= 0) return;
    index_.push_back(index);
    left_.push_back(solid.x);
    top_.push_back(solid.y);
    right_.push_back(solid.x + solid.w);
    bottom_.push_back(solid.y + solid.h);
}

// Every item may be tested against all the solid parts, so the test runs over plain arrays without
// branches.
bool Solids::Hide(const PixelRect& b, std::size_t i) const {
    const std::size_t n = index_.size();
    const auto first =
        static_cast<std::size_t>(std::upper_bound(index_.begin(), index_.end(), i) - index_.begin());
    const int x0 = b.x;
    const int y0 = b.y;
    const int x1 = b.x + b.w;
    const int y1 = b.y + b.h;
    int held = 0;
    for (std::size_t k = first; k < n; ++k)
        held |= int{left_[k] <= x0} & int{top_[k] <= y0} & int{right_[k] >= x1} & int{bottom_[k] >= y1};
    return held != 0;
}

std::vector<int> Match(const std::vector<Drawn>& before, const std::vector<Drawn>& now) {
    // Same-looking items of the earlier frame by hash, earliest first, each used once.
    std::vector<std::pair<std::size_t, int>> byLook;
    byLook.reserve(before.size());
    for (std::size_t j = 0; j < before.size(); ++j) byLook.emplace_back(before[j].hash, static_cast<int>(j));
    std::sort(byLook.begin(), byLook.end());
    std::vector<bool> used(before.size(), false);
    std::vector<int> match(now.size(), -1);
    int latest = -1;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const std::size_t hash = now[i].hash;
        auto it =
            std::partition_point(byLook.begin(), byLook.end(), [&](const auto& e) { return e.first < hash; });
        for (; it != byLook.end() && it->first == hash; ++it) {
            const auto j = static_cast<std::size_t>(it->second);
            if (used[j] || !(before[j].look == now[i].look)) continue;
            used[j] = true;
            // An item now drawn after one it used to be drawn before may now cover it differently.
            if (it->second > latest) {
                match[i] = it->second;
                latest = it->second;
            }
            break;
        }
    }
    return match;
}

std::vector<PixelRect> Changes(const std::vector<Drawn>& before, const std::vector<Drawn>& now,
                               const std::vector<int>& match) {
    std::vector<bool> kept(before.size(), false);
    for (int j : match)
        if (j >= 0) kept[static_cast<std::size_t>(j)] = true;
    // Behind the solid part of an item drawn after it; should that item have changed too, its own
    // bounds take in this one's.
    const auto solidsOf = [](const std::vector<Drawn>& items) {
        Solids solids;
        for (std::size_t k = 0; k < items.size(); ++k) solids.Add(k, items[k].solid);
        return solids;
    };
    const Solids solidNow = solidsOf(now);
    const Solids solidBefore = solidsOf(before);
    std::vector<PixelRect> rects;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (match[i] < 0 && now[i].bounds.w > 0 && now[i].bounds.h > 0 && !solidNow.Hide(now[i].bounds, i))
            rects.push_back(now[i].bounds);
    for (std::size_t j = 0; j < before.size(); ++j)
        if (!kept[j] && before[j].bounds.w > 0 && before[j].bounds.h > 0 &&
            !solidBefore.Hide(before[j].bounds, j))
            rects.push_back(before[j].bounds);
    return Merged(std::move(rects), Merge::Nested);
}

}  // namespace sdl
