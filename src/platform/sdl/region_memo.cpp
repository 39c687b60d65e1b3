#include "platform/sdl/region_memo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl/rows_ahead.h"

namespace sdl {

namespace {

// Below this many pixels a part costs less to redraw than to remember.
constexpr long kLeastArea = 64 * 64;
// Several screens' worth: both looks of a board of swelling units, with room for what else comes back.
constexpr std::size_t kBudgetBytes = std::size_t{32} << 20;
// A look not seen again within this many frames is not coming back soon.
constexpr std::int64_t kForgetFrames = 600;

long Area(const PixelRect& r) {
    return long(r.w) * r.h;
}

Uint32* Row(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t{y} * s->pitch) + x;
}

const Uint32* Row(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                           std::ptrdiff_t{y} * s->pitch) +
           x;
}

bool Inside(const PixelRect& r, const SDL_Surface* s) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= s->w && r.y + r.h <= s->h && s->format->BytesPerPixel == 4;
}

}  // namespace

std::size_t RegionMemo::KeyOf(const PixelRect& r, const Looks& looks) {
    // 64 bits wide on every target: wasm's long has 32, and the shifts would lose x and y there.
    const auto bits = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)); };
    std::size_t key =
        std::hash<std::uint64_t>{}((bits(r.x) << 48) ^ (bits(r.y) << 32) ^ (bits(r.w) << 16) ^ bits(r.h));
    for (const Drawn* drawn : looks) key = key * 1099511628211ULL ^ drawn->hash;
    return key;
}

RegionMemo::Picture* RegionMemo::Find(std::size_t key, const PixelRect& r, const Looks& looks) {
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        Picture& e = it->second;
        if (e.rect == r && e.looks.size() == looks.size() &&
            std::equal(looks.begin(), looks.end(), e.looks.begin(),
                       [](const Drawn* a, const Look& b) { return a->look == b; }))
            return &e;
    }
    return nullptr;
}

const RegionMemo::Picture* RegionMemo::Find(const PixelRect& r, const Looks& looks) {
    if (Area(r) < kLeastArea) return nullptr;
    Picture* found = Find(KeyOf(r, looks), r, looks);
    if (found != nullptr) found->lastUsed = frame_;
    return found;
}

bool RegionMemo::Put(const Picture& picture, std::initializer_list<SDL_Surface*> targets) {
    const PixelRect& r = picture.rect;
    for (SDL_Surface* target : targets)
        if (!Inside(r, target)) return false;
    // Row by row, so each remembered row is read once for all the targets.
    const std::size_t rowBytes = std::size_t(r.w) * 4;
    for (int y = 0; y < r.h; ++y) {
        if (y + kRowsAhead < r.h) {
            AskAhead(picture.pixels.data() + std::ptrdiff_t{y + kRowsAhead} * r.w, rowBytes, false);
            for (SDL_Surface* target : targets)
                AskAhead(Row(target, r.x, r.y + y + kRowsAhead), rowBytes, true);
        }
        for (SDL_Surface* target : targets)
            std::memcpy(Row(target, r.x, r.y + y), picture.pixels.data() + std::ptrdiff_t{y} * r.w, rowBytes);
    }
    return true;
}

void RegionMemo::Keep(const PixelRect& r, const Looks& looks, const SDL_Surface* from) {
    if (Area(r) < kLeastArea || !Inside(r, from)) return;
    const std::size_t bytes = std::size_t(Area(r)) * 4;
    if (bytes > kBudgetBytes) return;
    const std::size_t key = KeyOf(r, looks);
    if (Find(key, r, looks) != nullptr) return;
    if (bytes_ + bytes > kBudgetBytes) MakeRoom(bytes);
    if (bytes_ + bytes > kBudgetBytes) return;
    Picture e{r, {}, {}, frame_};
    e.looks.reserve(looks.size());
    for (const Drawn* drawn : looks) e.looks.push_back(drawn->look);
    e.pixels.reserve(std::size_t(Area(r)));
    for (int y = 0; y < r.h; ++y) {
        const Uint32* row = Row(from, r.x, r.y + y);
        e.pixels.insert(e.pixels.end(), row, row + r.w);
    }
    bytes_ += bytes;
    entries_.emplace(key, std::move(e));
}

// The least recently used go, several at once, so that a full memo is not searched for every picture it
// takes; what was used in this frame stays.
void RegionMemo::MakeRoom(std::size_t bytes) {
    std::vector<std::pair<std::int64_t, std::unordered_multimap<std::size_t, Picture>::iterator>> old;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUsed < frame_) old.emplace_back(it->second.lastUsed, it);
    std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t target = kBudgetBytes / 4 * 3;
    for (const auto& entry : old) {
        if (bytes_ + bytes <= target) break;
        bytes_ -= entry.second->second.pixels.size() * 4;
        entries_.erase(entry.second);
    }
}

void RegionMemo::EndFrame() {
    ++frame_;
    if (frame_ % kForgetFrames == 0) Forget(kForgetFrames);
}

void RegionMemo::Forget(std::int64_t unusedFor) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > unusedFor) {
            bytes_ -= it->second.pixels.size() * 4;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void RegionMemo::Clear() {
    entries_.clear();
    bytes_ = 0;
}

}  // namespace sdl
