/*
 * Turns named art into images of an exact pixel size, tint and target format, and keeps each
 * result until it has gone unused for a while. Image stretches a whole picture and Pieced
 * assembles one from parts; both work on an RGBA surface in memory, then hand it to Tinted or
 * Untinted and measure its solid core. Every request stamps its entry with `frame_`, which
 * EndFrame advances and measures age by. The cache owns the surfaces and textures it returns, so
 * callers must not free them or keep them past pruning.
 */
#include "platform/sdl/image_cache.h"

#include "platform/render/art.h"

namespace sdl {

namespace {

constexpr std::int64_t kKeepFrames = 120;  // an image unseen this long gives its texture back

// The surface borrows the bitmap's pixels rather than copying them: the bitmap must outlive it,
// and freeing the surface leaves the bitmap alone. The const_cast holds only as long as the
// surface is just read from.
SDL_Surface* SurfaceOf(const render::Bitmap& bitmap) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba*>(bitmap.Data()), bitmap.Width(),
                                              bitmap.Height(), 32, bitmap.Width() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

bool Opaque(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* p =
            static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        // RGBA32 names the order of bytes in memory, so alpha is byte 3 of a pixel on any
        // processor.
        for (int x = 0; x < surface->w; ++x)
            if (p[x * 4 + 3] != 255) return false;
    }
    return true;
}

// Steps of (1, 0) walk along a row and (0, 1) down a column; the caller keeps all `n` pixels
// inside the surface.
bool SolidLine(const SDL_Surface* s, int x0, int y0, int dx, int dy, int n) {
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i * dx;
        const int y = y0 + i * dy;
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        if (row[std::ptrdiff_t{x} * 4 + 3] != 255) return false;
    }
    return true;
}

// A fully opaque rectangle grown from the centre one line at a time, so panels and buttons can hide
// what moves behind them; not the largest, but it takes in the body of a framed or plain image.
SDL_Rect SolidCore(const SDL_Surface* s) {
    if (s == nullptr || s->w <= 0 || s->h <= 0) return {};
    SDL_Rect r{s->w / 2, s->h / 2, 1, 1};
    // A centre pixel that is not opaque gives an empty core, however solid the rest may be.
    if (!SolidLine(s, r.x, r.y, 1, 0, 1)) return {};
    for (bool grew = true; grew;) {
        grew = false;
        // Growing left or up moves the origin and the size together, so the opposite edge stays
        // put. In a 5×5 image with a clear rim one pixel wide, the core starts at (2, 2), reaches
        // {1, 1, 3, 3} in the first pass, and the second pass finds no side to grow and ends the
        // loop.
        if (r.x > 0 && SolidLine(s, r.x - 1, r.y, 0, 1, r.h)) --r.x, ++r.w, grew = true;
        if (r.x + r.w < s->w && SolidLine(s, r.x + r.w, r.y, 0, 1, r.h)) ++r.w, grew = true;
        if (r.y > 0 && SolidLine(s, r.x, r.y - 1, 1, 0, r.w)) --r.y, ++r.h, grew = true;
        if (r.y + r.h < s->h && SolidLine(s, r.x, r.y + r.h, 1, 0, r.w)) ++r.h, grew = true;
    }
    return r;
}

SDL_Texture* TextureFrom(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

// In the target's own format an opaque image is copied row by row as it stands; one that lets things show
// through is blended by our own rows where SDL's sums for it are known, and else drawn by SDL.
Resampled ImageCache::Untinted(SDL_Surface* image, bool opaque, Uint32 targetFormat) const {
    Resampled out;
    out.sums = opaque ? PlainSums::None : SumsFor(image->format->format, targetFormat);
    out.opaque = opaque;
    if (opaque || out.sums != PlainSums::None)
        out.plain = SDL_ConvertSurfaceFormat(image, opaque ? targetFormat : BlendFormat(targetFormat), 0);
    // Reached both when no sum of ours fits and when the conversion failed, so the renderer's
    // texture stands in for either.
    if (out.plain == nullptr) out.texture = TextureFrom(renderer_, image, opaque);
    return out;
}

// Destroying a renderer also frees its textures, so the cache has to go before `renderer_` does.
ImageCache::~ImageCache() {
    for (auto& [key, entry] : entries_) Free(entry);
    for (auto& [key, entry] : pieced_) Free(entry);
}

Resampled ImageCache::Image(const std::string& name, int w, int h, Tint tint, Uint32 targetFormat) {
    Key key{name, w, h, tint.Packed(), targetFormat};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        SDL_Surface* source = SurfaceOf(render::Art(name).bitmap);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (source != nullptr && scaled != nullptr &&
            SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0) {
            if (!tint.White())
                entry.image.tinted = Tinted(scaled, tint, targetFormat);
            else
                entry.image = Untinted(scaled, Opaque(scaled), targetFormat);
            // Set after the branches, since assigning the result of Untinted replaces the whole
            // image. A tint with less than full alpha lets the background through everywhere, so
            // the core then stays empty.
            if (tint.a == 255) entry.image.solid = SolidCore(scaled);
        }
        SDL_FreeSurface(source);
        SDL_FreeSurface(scaled);
        // The entry is stored even when a step above failed, so a failure is not tried again on
        // each draw, only after pruning.
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image;
}

void ImageCache::Free(Entry& entry) {
    if (entry.image.texture != nullptr) SDL_DestroyTexture(entry.image.texture);
    // SDL_FreeSurface accepts null, so the surfaces an entry never had need no test.
    SDL_FreeSurface(entry.image.tinted);
    SDL_FreeSurface(entry.image.plain);
}

// Each piece copied, not blended, into a clear image by a software renderer of its own, so every piece
// is stretched as it would be when drawn straight onto the screen.
Resampled ImageCache::Pieced(const std::string& name, const std::vector<Piece>& pieces, int w, int h,
                             const SDL_Rect& clip, Tint tint, Uint32 targetFormat) {
    PiecedKey key{name, {w, h, clip.x, clip.y, clip.w, clip.h}, tint.Packed(), targetFormat};
    // Each piece adds exactly nine numbers after the six for size and clip, so two pieces make 24
    // and different layouts cannot run together into the same key.
    for (const Piece& piece : pieces)
        std::get<1>(key).insert(std::get<1>(key).end(),
                                {piece.source.x, piece.source.y, piece.source.w, piece.source.h, piece.dest.x,
                                 piece.dest.y, piece.dest.w, piece.dest.h, piece.cut ? 1 : 0});
    auto it = pieced_.find(key);
    if (it == pieced_.end()) {
        Entry entry;
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* source = SurfaceOf(render::Art(name).bitmap);
        SDL_Renderer* maker = image != nullptr ? SDL_CreateSoftwareRenderer(image) : nullptr;
        SDL_Texture* art =
            maker != nullptr && source != nullptr ? SDL_CreateTextureFromSurface(maker, source) : nullptr;
        if (art != nullptr) {
            // Pixels that no piece covers must stay fully transparent.
            SDL_FillRect(image, nullptr, 0);
            SDL_SetTextureBlendMode(art, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(art, SDL_ScaleModeLinear);
            for (const Piece& piece : pieces) {
                // Set anew for each piece, because the clip would otherwise carry over from a cut
                // piece to an uncut one.
                SDL_RenderSetClipRect(maker, piece.cut ? &clip : nullptr);
                SDL_RenderCopy(maker, art, &piece.source, &piece.dest);
            }
            // The renderer may queue its copies, so they have to be carried out before the pixels
            // of `image` are read below.
            SDL_RenderFlush(maker);
            if (tint.White())
                entry.image = Untinted(image, false, targetFormat);
            else
                entry.image.tinted = Tinted(image, tint, targetFormat);
            if (tint.a == 255) entry.image.solid = SolidCore(image);
            SDL_DestroyTexture(art);
        }
        // The order matters: the texture goes before its renderer, and the renderer before the
        // surface it draws into.
        if (maker != nullptr) SDL_DestroyRenderer(maker);
        SDL_FreeSurface(source);
        SDL_FreeSurface(image);
        it = pieced_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image;
}

template <typename K>
void ImageCache::Prune(std::unordered_map<K, Entry, KeyHash>& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void ImageCache::EndFrame() {
    ++frame_;
    // Pruning runs only on every 120th frame, so an unused entry lasts between 121 and 240 frames:
    // one last used at frame 119 goes at 240, one last used at 120 stays until 360.
    if (frame_ % kKeepFrames != 0) return;
    Prune(entries_);
    Prune(pieced_);
}

}  // namespace sdl
