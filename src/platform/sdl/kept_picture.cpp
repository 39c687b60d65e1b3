#include "platform/sdl/kept_picture.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/sdl/rows_ahead.h"

namespace sdl {

namespace {

// Frames within which an item must not change twice to count as settled and be drawn into the kept
// picture; below this, items that move every other frame would be drawn into it and out again.
constexpr int kSettledFrames = 8;
constexpr std::int64_t kForgetFrames = 120;  // what has not been seen this long is forgotten
// Above this share of the screen (one in so many) around moving items, the whole frame is drawn at once.
constexpr std::int64_t kWholeFrameShare = 3;
constexpr std::size_t kMostBehind = 64;

PixelRect Pixels(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

long Area(const PixelRect& r) {
    return long(r.w) * r.h;
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Within(const PixelRect& r, const SDL_Rect& area) {
    const SDL_Rect a{r.x, r.y, r.w, r.h};
    SDL_Rect out{};
    if (SDL_IntersectRect(&a, &area, &out) == SDL_FALSE) return {a.x, a.y, 0, 0};
    return out;
}

// Rows of one surface copied into another of the same format and size.
void CopyRect(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& area) {
    SDL_Rect r{};
    const SDL_Rect all{0, 0, to->w, to->h};
    if (SDL_IntersectRect(&area, &all, &r) == SDL_FALSE) return;
    const std::ptrdiff_t left = std::ptrdiff_t{r.x} * 4;
    const auto bytes = static_cast<std::size_t>(r.w) * 4;
    auto into = [&](int y) { return static_cast<Uint8*>(to->pixels) + std::ptrdiff_t{y} * to->pitch + left; };
    auto out = [&](int y) {
        return static_cast<const Uint8*>(from->pixels) + std::ptrdiff_t{y} * from->pitch + left;
    };
    for (int y = r.y; y < r.y + r.h; ++y) {
        if (y + kRowsAhead < r.y + r.h) {
            AskAhead(out(y + kRowsAhead), bytes, false);
            AskAhead(into(y + kRowsAhead), bytes, true);
        }
        std::memcpy(into(y), out(y), bytes);
    }
}

}  // namespace

void KeptPicture::Spots::Add(const PixelRect& b, std::uint8_t k) {
    left.push_back(b.x);
    top.push_back(b.y);
    right.push_back(b.x + b.w);
    bottom.push_back(b.y + b.h);
    kind.push_back(k);
}

void KeptPicture::Spots::Clear() {
    for (auto* v : {&left, &top, &right, &bottom}) v->clear();
    kind.clear();
}

// Indices of the items in `at` of one of the `wanted` kinds, in drawing order. Regions look through every
// item of the frame, so the test runs over plain arrays first, and only the few items found are listed.
const std::vector<std::size_t>& KeptPicture::Spots::Touching(const PixelRect& at, std::uint8_t wanted,
                                                             std::vector<std::size_t>& out) {
    const std::size_t n = kind.size();
    hit.resize((n + 7) / 8 * 8);
    const int x0 = at.x;
    const int y0 = at.y;
    const int x1 = at.x + at.w;
    const int y1 = at.y + at.h;
    const int* __restrict l = left.data();
    const int* __restrict t = top.data();
    const int* __restrict r = right.data();
    const int* __restrict b = bottom.data();
    const std::uint8_t* __restrict k = kind.data();
    std::uint8_t* __restrict h = hit.data();
    for (std::size_t i = 0; i < n; ++i)
        h[i] = static_cast<std::uint8_t>((l[i] < x1) & (x0 < r[i]) & (t[i] < y1) & (y0 < b[i]) &
                                         ((k[i] & wanted) != 0));
    std::fill(h + n, h + hit.size(), std::uint8_t{0});
    out.clear();
    for (std::size_t i = 0; i < n; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, h + i, 8);
        for (; word != 0; word &= word - 1)
            out.push_back(i + static_cast<std::size_t>(std::countr_zero(word)) / 8);
    }
    return out;
}

KeptPicture::~KeptPicture() {
    SDL_FreeSurface(picture_);
}

// Settled items are those that did not change twice within a few frames; the rest are moving.
void KeptPicture::Split(std::vector<Shown>& items) {
    // A widget's items come one after another: its parts are counted from its first.
    const void* last = nullptr;
    int part = 0;
    for (Shown& item : items) {
        part = item.source == last ? part + 1 : 0;
        last = item.source;
        History& h = history_[{item.source, part}];
        if (h.lastSeen == 0 || !(h.look == item.drawn.look)) {
            // Something new counts as changed twice, so it settles like something that moved.
            h.changedBefore = h.lastSeen == 0 ? frame_ : h.changed;
            h.changed = frame_;
            h.look = item.drawn.look;
        }
        h.lastSeen = frame_;
        item.moving = frame_ - h.changedBefore < kSettledFrames;
    }
    if (frame_ % kForgetFrames == 0)
        std::erase_if(history_,
                      [&](const auto& entry) { return frame_ - entry.second.lastSeen > kForgetFrames; });
}

// Moving items wholly behind the solid part of a settled item drawn after them cannot be seen.
void KeptPicture::Hide(std::vector<Shown>& items) {
    Solids solids;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].moving) solids.Add(i, items[i].drawn.solid);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].hidden = items[i].moving && solids.Hide(items[i].drawn.bounds, i);
}

bool KeptPicture::Fits(SDL_Surface* canvas, const render::Letterbox& box) const {
    return picture_ != nullptr && canvas == canvas_ && picture_->w == canvas->w && picture_->h == canvas->h &&
           picture_->format->format == canvas->format->format && box_.scale == box.scale &&
           box_.offsetX == box.offsetX && box_.offsetY == box.offsetY;
}

// Background and every item of one kind or all, in order, inside `r`.
void KeptPicture::Redraw(const SDL_Rect& r, bool settledOnly, const DrawOne& draw, const Fill& fill) {
    fill(r);
    const std::uint8_t wanted = settledOnly ? Spots::kSettled : Spots::kSettled | Spots::kMoving;
    for (std::size_t i : spots_.Touching(Pixels(r), wanted, scratch_)) draw(i, r);
}

// The kept picture holds the settled items alone. Where no moving item is, the frame is that picture;
// around moving items it is the picture with the moving items laid over it where nothing settled is
// drawn above them, and otherwise everything drawn again in order.
bool KeptPicture::Draw(SDL_Renderer* renderer, SDL_Surface* canvas, const render::Letterbox& box,
                       const SDL_Rect& screen, std::vector<Shown>& items, const DrawOne& draw,
                       const Fill& fill) {
    ++frame_;
    Split(items);
    Hide(items);
    spots_.Clear();
    for (const Shown& item : items)
        spots_.Add(item.drawn.bounds, item.hidden   ? Spots::kHidden
                                      : item.moving ? Spots::kMoving
                                                    : Spots::kSettled);
    std::vector<Drawn> settledNow;
    std::vector<PixelRect> around = lastMoving_;
    lastMoving_.clear();
    for (const Shown& item : items) {
        if (!item.moving) {
            settledNow.push_back(item.drawn);
        } else if (!item.hidden && item.drawn.bounds.w > 0 && item.drawn.bounds.h > 0) {
            lastMoving_.push_back(item.drawn.bounds);
            around.push_back(item.drawn.bounds);
        }
    }
    if (!Fits(canvas, box)) {
        if (!Make(renderer, canvas, box, screen, draw, fill)) return false;
    } else {
        std::vector<SDL_Rect> changed;
        const std::vector<int> match = Match(lastSettled_, settledNow);
        still_.assign(items.size(), 0);
        for (std::size_t i = 0, k = 0; i < items.size(); ++i)
            if (!items[i].moving) still_[i] = match[k++] >= 0 ? 1 : 0;
        for (const PixelRect& c : Changes(lastSettled_, settledNow, match)) {
            const SDL_Rect r = Within(c, screen);
            if (r.w > 0 && r.h > 0) changed.push_back(r);
        }
        // Where one is new, what it replaces is remembered too, so a unit that swells and shrinks again
        // is redrawn once.
        SDL_RenderFlush(renderer);
        std::vector<RegionMemo::Looks> looks(changed.size());
        std::vector<const RegionMemo::Picture*> found(changed.size());
        for (std::size_t k = 0; k < changed.size(); ++k) {
            const PixelRect at = Pixels(changed[k]);
            for (std::size_t i : spots_.Touching(at, Spots::kSettled, scratch_))
                looks[k].push_back(&items[i].drawn);
            found[k] = memo_.Find(at, looks[k]);
            if (found[k] != nullptr) continue;
            RegionMemo::Looks before;
            for (std::size_t i : lastSpots_.Touching(at, Spots::kSettled, scratch_))
                before.push_back(&lastSettled_[i]);
            CatchUp(changed[k], renderer, canvas);
            memo_.Keep(at, before, picture_);
        }
        for (std::size_t k = 0; k < changed.size(); ++k) {
            const PixelRect at = Pixels(changed[k]);
            const bool alone =
                found[k] != nullptr && std::none_of(around.begin(), around.end(),
                                                    [&](const PixelRect& m) { return Overlap(m, at); });
            Mend(changed[k], looks[k], found[k], alone, renderer, canvas, draw, fill);
        }
    }
    memo_.EndFrame();
    lastSettled_ = std::move(settledNow);
    lastSpots_.Clear();
    for (const Drawn& d : lastSettled_) lastSpots_.Add(d.bounds, Spots::kSettled);
    std::vector<SDL_Rect> regions;
    std::int64_t area = 0;
    for (const PixelRect& merged : Merged(std::move(around))) {
        const SDL_Rect r = Within(merged, screen);
        if (r.w <= 0 || r.h <= 0) continue;
        regions.push_back(r);
        area += std::int64_t(r.w) * r.h;
    }
    // Where much moves, one drawing of everything costs less than the regions drawn one by one.
    if (area * kWholeFrameShare > std::int64_t(screen.w) * screen.h) {
        CatchUp(screen, renderer, canvas);
        Redraw(screen, false, draw, fill);
        return true;
    }
    for (const SDL_Rect& r : regions) DrawAround(r, renderer, canvas, draw, fill);
    return true;
}

// A part of the kept picture drawn again where what stands still there changed, or copied from the
// memo where it went back to a look it had before: into the canvas alone where nothing moves over it, as
// the kept picture can take it from there when it is needed.
void KeptPicture::Mend(const SDL_Rect& r, const RegionMemo::Looks& looks, const RegionMemo::Picture* found,
                       bool alone, SDL_Renderer* renderer, SDL_Surface* canvas, const DrawOne& draw,
                       const Fill& fill) {
    const PixelRect at = Pixels(r);
    SDL_RenderFlush(renderer);
    if (found != nullptr && alone && RegionMemo::Put(*found, {canvas})) {
        Behind(r, renderer, canvas);
        return;
    }
    if (found != nullptr && RegionMemo::Put(*found, {picture_, canvas})) return;
    // What changed may lie beneath items that did not: the picture under those, remembered apart, comes
    // back while they stay (units that swell as before under a banner with new words).
    const std::vector<std::size_t>& shown = spots_.Touching(at, Spots::kSettled, scratch_);
    std::size_t under = shown.size();
    while (under > 0 && still_[shown[under - 1]] != 0) --under;
    if (under > 0 && under < shown.size()) {
        const RegionMemo::Looks beneath(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(under));
        const RegionMemo::Picture* base = memo_.Find(at, beneath);
        if (base == nullptr || !RegionMemo::Put(*base, {canvas})) {
            fill(r);
            for (std::size_t k = 0; k < under; ++k) draw(shown[k], r);
            SDL_RenderFlush(renderer);
            memo_.Keep(at, beneath, canvas);
        }
        for (std::size_t k = under; k < shown.size(); ++k) draw(shown[k], r);
    } else {
        Redraw(r, true, draw, fill);
    }
    SDL_RenderFlush(renderer);
    CopyRect(canvas, picture_, r);
    memo_.Keep(at, looks, picture_);
}

// Moving items laid over the kept picture; only where a settled item is drawn over one of them is that
// part drawn again whole.
void KeptPicture::DrawAround(const SDL_Rect& r, SDL_Renderer* renderer, SDL_Surface* canvas,
                             const DrawOne& draw, const Fill& fill) {
    CatchUp(r, renderer, canvas);
    const PixelRect at = Pixels(r);
    spots_.Touching(at, Spots::kSettled | Spots::kMoving, here_);
    // The kept picture has its items in the wrong order only there.
    PixelRect clash{};
    for (std::size_t k = 0; k < here_.size(); ++k) {
        if (spots_.kind[here_[k]] != Spots::kMoving) continue;
        const PixelRect low = spots_.Bounds(here_[k]);
        for (std::size_t l = k + 1; l < here_.size(); ++l) {
            const PixelRect high = spots_.Bounds(here_[l]);
            if (spots_.kind[here_[l]] != Spots::kSettled || !Overlap(low, high)) continue;
            const PixelRect both = Intersection(Intersection(low, high), at);
            clash = clash.w > 0 ? Union(clash, both) : both;
        }
    }
    auto lay = [&](const PixelRect& piece) {
        if (piece.w <= 0 || piece.h <= 0) return;
        const SDL_Rect p{piece.x, piece.y, piece.w, piece.h};
        SDL_RenderFlush(renderer);
        CopyRect(picture_, canvas, p);
        for (std::size_t i : here_)
            if (spots_.kind[i] == Spots::kMoving && Overlap(spots_.Bounds(i), piece)) draw(i, p);
    };
    if (clash.w <= 0) {
        lay(at);
        return;
    }
    // Around the clash the kept picture still serves, unless the clash takes in most of the region.
    if (Area(clash) * 4 >= Area(at) * 3) clash = at;
    const SDL_Rect c{clash.x, clash.y, clash.w, clash.h};
    fill(c);
    for (std::size_t i : here_)
        if (Overlap(spots_.Bounds(i), clash)) draw(i, c);
    lay({at.x, at.y, at.w, clash.y - at.y});
    lay({at.x, clash.y + clash.h, at.w, at.y + at.h - clash.y - clash.h});
    lay({at.x, clash.y, clash.x - at.x, clash.h});
    lay({clash.x + clash.w, clash.y, at.x + at.w - clash.x - clash.w, clash.h});
}

// Past a few dozen parts lagging behind, looking through them costs more than catching up.
void KeptPicture::Behind(const SDL_Rect& r, SDL_Renderer* renderer, SDL_Surface* canvas) {
    if (std::any_of(behind_.begin(), behind_.end(),
                    [&](const SDL_Rect& b) { return SDL_RectEquals(&b, &r); }))
        return;
    if (behind_.size() >= kMostBehind) CatchUp({0, 0, canvas->w, canvas->h}, renderer, canvas);
    behindAll_ = behind_.empty() ? r : behindAll_;
    SDL_UnionRect(&behindAll_, &r, &behindAll_);
    behind_.push_back(r);
}

// Copies into the kept picture the parts of the canvas it lags behind in that meet `area`.
void KeptPicture::CatchUp(const SDL_Rect& area, SDL_Renderer* renderer, SDL_Surface* canvas) {
    const PixelRect at = Pixels(area);
    if (behind_.empty() || !Overlap(Pixels(behindAll_), at)) return;
    SDL_RenderFlush(renderer);
    std::erase_if(behind_, [&](const SDL_Rect& b) {
        if (!Overlap(Pixels(b), at)) return false;
        CopyRect(canvas, picture_, b);
        return true;
    });
    behindAll_ = {};
    for (const SDL_Rect& b : behind_) SDL_UnionRect(&behindAll_, &b, &behindAll_);
}

// For a new canvas: the whole kept picture drawn afresh.
bool KeptPicture::Make(SDL_Renderer* renderer, SDL_Surface* canvas, const render::Letterbox& box,
                       const SDL_Rect& screen, const DrawOne& draw, const Fill& fill) {
    if (picture_ == nullptr || picture_->w != canvas->w || picture_->h != canvas->h ||
        picture_->format->format != canvas->format->format) {
        SDL_FreeSurface(picture_);
        picture_ = SDL_CreateRGBSurfaceWithFormat(0, canvas->w, canvas->h, 32, canvas->format->format);
    }
    canvas_ = picture_ != nullptr ? canvas : nullptr;
    box_ = box;
    memo_.Clear();
    behind_.clear();
    if (picture_ == nullptr) return false;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    Redraw(screen, true, draw, fill);
    SDL_RenderFlush(renderer);
    CopyRect(canvas, picture_, {0, 0, canvas->w, canvas->h});
    return true;
}

}  // namespace sdl
