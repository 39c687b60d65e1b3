#include "platform/sdl/frame_match.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <unordered_map>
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
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (Overlap(rects[i], rects[j]) && worth(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects[j] = rects.back();
                    rects.pop_back();
                    merged = true;
                    --j;
                }
    }
    return rects;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::vector<int> Match(const std::vector<Drawn>& before, const std::vector<Drawn>& now) {
    // Same-looking items of the earlier frame by hash, earliest first, each used once.
    std::unordered_map<std::size_t, std::vector<int>> byLook;
    for (int i = static_cast<int>(before.size()) - 1; i >= 0; --i)
        byLook[before[static_cast<std::size_t>(i)].look.Hash()].push_back(i);
    std::vector<int> match(now.size(), -1);
    int latest = -1;
    for (std::size_t i = 0; i < now.size(); ++i) {
        auto it = byLook.find(now[i].look.Hash());
        if (it == byLook.end()) continue;
        std::vector<int>& candidates = it->second;
        for (std::size_t k = candidates.size(); k-- > 0;) {
            const int j = candidates[k];
            if (!(before[static_cast<std::size_t>(j)].look == now[i].look)) continue;
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
            // An item now drawn after one it used to be drawn before may now cover it differently.
            if (j > latest) {
                match[i] = j;
                latest = j;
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
    auto hidden = [](const std::vector<Drawn>& items, std::size_t i) {
        const PixelRect& b = items[i].bounds;
        for (std::size_t k = i + 1; k < items.size(); ++k) {
            const PixelRect& s = items[k].solid;
            if (s.x <= b.x && s.y <= b.y && s.x + s.w >= b.x + b.w && s.y + s.h >= b.y + b.h) return true;
        }
        return false;
    };
    std::vector<PixelRect> rects;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (match[i] < 0 && now[i].bounds.w > 0 && now[i].bounds.h > 0 && !hidden(now, i))
            rects.push_back(now[i].bounds);
    for (std::size_t j = 0; j < before.size(); ++j)
        if (!kept[j] && before[j].bounds.w > 0 && before[j].bounds.h > 0 && !hidden(before, j))
            rects.push_back(before[j].bounds);
    return Merged(std::move(rects), Merge::Nested);
}

}  // namespace sdl
