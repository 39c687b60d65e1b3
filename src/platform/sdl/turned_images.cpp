#include "platform/sdl/turned_images.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/art.h"
#include "platform/sdl/tinted_blend.h"

namespace sdl {

namespace {

constexpr std::int64_t kKeepFrames = 120;  // an image unseen this long is given back
constexpr int kMargin = 8;                 // around the turned picture, for SDL's rounding of its box

// The picture with every alpha made opaque (its colours), or with its alpha copied into the colours
// and made opaque: turned by SDL, each channel is interpolated on its own, so the two together give
// the turned picture's colours and alpha exactly.
SDL_Surface* ChannelPicture(const render::Bitmap& bitmap, bool alphaAsColour) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, bitmap.Width(), bitmap.Height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < bitmap.Height(); ++y) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const render::Rgba p = bitmap.At(x, y);
            Uint8* out = row + std::ptrdiff_t{x} * 4;
            out[0] = alphaAsColour ? p.a : p.r;
            out[1] = alphaAsColour ? p.a : p.g;
            out[2] = alphaAsColour ? p.a : p.b;
            out[3] = 255;
        }
    }
    return s;
}

SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* picture) {
    SDL_Texture* texture = picture != nullptr ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(picture);
    return texture;
}

// Both channel pictures drawn turned into the cleared scratch canvas at once, the colours into the square
// of `side` pixels at its corner and the alpha into the square beside it.
bool DrawTurned(SDL_Renderer* scratch, SDL_Surface* canvas, SDL_Texture* colours, SDL_Texture* alphas,
                const SDL_FRect& at, float angle, int flip, int side) {
    FillPlain(canvas, {0, 0, 2 * side, side}, 0);
    const SDL_FRect beside{at.x + static_cast<float>(side), at.y, at.w, at.h};
    const auto turn = static_cast<SDL_RendererFlip>(flip);
    const bool drawn = SDL_RenderCopyExF(scratch, colours, nullptr, &at, angle, nullptr, turn) == 0 &&
                       SDL_RenderCopyExF(scratch, alphas, nullptr, &beside, angle, nullptr, turn) == 0;
    SDL_RenderFlush(scratch);
    return drawn;
}

// SDL_MapRGBA of a layout without a palette, without a call a pixel.
Uint32 Mapped(const SDL_PixelFormat& f, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    return (r >> f.Rloss) << f.Rshift | (g >> f.Gloss) << f.Gshift | (b >> f.Bloss) << f.Bshift |
           ((a >> f.Aloss) << f.Ashift & f.Amask);
}

// The turned picture from its two channel pictures on the scratch canvas (ARGB), cut to where it is not
// clear, in `format`.
TurnedImages::Turned Combine(const SDL_Surface* scratch, int side, Uint32 format, SDL_Point corner) {
    auto row = [scratch](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(scratch->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * scratch->pitch);
    };
    auto alphaAt = [side](const Uint32* r, int x) {
        // Only where the turned picture lies is the scratch canvas opaque.
        return (r[x] >> 24) == 255 ? (r[x + side] >> 16) & 0xff : 0u;
    };
    int x0 = side;
    int y0 = side;
    int x1 = 0;
    int y1 = 0;
    // Each row looked through from both ends, up to its first and last pixel that is not clear.
    for (int y = 0; y < side; ++y) {
        const Uint32* r = row(y);
        int first = 0;
        while (first < side && alphaAt(r, first) == 0) ++first;
        if (first == side) continue;
        int last = side;
        while (alphaAt(r, last - 1) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x1 <= x0) x0 = y0 = 0, x1 = y1 = 1;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, format);
    if (image == nullptr) return {};
    const SDL_PixelFormat& f = *image->format;
    for (int y = y0; y < y1; ++y) {
        const Uint32* from = row(y);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) +
                                             static_cast<std::ptrdiff_t>(y - y0) * image->pitch);
        for (int x = x0; x < x1; ++x) {
            const Uint32 c = from[x];
            const Uint32 a = alphaAt(from, x);
            to[x - x0] = a == 0 ? 0 : Mapped(f, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff, a);
        }
    }
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    return {image, {x0 - corner.x, y0 - corner.y}};
}

}  // namespace

TurnedImages::~TurnedImages() {
    for (auto& [key, entry] : entries_) SDL_FreeSurface(entry.turned.image);
    FreeScratch();
}

void TurnedImages::FreeScratch() {
    for (auto& [name, channels] : channels_) {
        if (channels.colours != nullptr) SDL_DestroyTexture(channels.colours);
        if (channels.alphas != nullptr) SDL_DestroyTexture(channels.alphas);
    }
    channels_.clear();
    if (scratchRenderer_ != nullptr) SDL_DestroyRenderer(scratchRenderer_);
    SDL_FreeSurface(scratch_);
    scratchRenderer_ = nullptr;
    scratch_ = nullptr;
}

// A scratch canvas of at least w x h pixels; a larger one is made, with its renderer and textures, when a
// picture does not fit.
bool TurnedImages::ScratchOf(int w, int h) {
    if (scratch_ != nullptr && scratch_->w >= w && scratch_->h >= h) return true;
    const int wide = std::max(w, scratch_ != nullptr ? scratch_->w * 2 : 256);
    const int high = std::max(h, scratch_ != nullptr ? scratch_->h * 2 : 128);
    FreeScratch();
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, wide, high, 32, SDL_PIXELFORMAT_ARGB8888);
    scratchRenderer_ = scratch_ != nullptr ? SDL_CreateSoftwareRenderer(scratch_) : nullptr;
    return scratchRenderer_ != nullptr;
}

// At another size SDL turns a copy it stretches first, in ARGB8888; stretched here once, every
// picture turned at that size is spared the stretching.
const TurnedImages::Channels* TurnedImages::ChannelsOf(const std::string& name, int w, int h) {
    const render::Bitmap& bitmap = render::Art(name).bitmap;
    if (w == bitmap.Width() && h == bitmap.Height()) w = h = 0;
    std::tuple key{name, w, h};
    if (auto it = channels_.find(key); it != channels_.end()) return &it->second;
    auto sized = [&](SDL_Surface* picture) -> SDL_Surface* {
        if (w == 0 || picture == nullptr) return picture;
        SDL_Surface* wide = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        const bool done = wide != nullptr && stretched != nullptr &&
                          SDL_SoftStretchLinear(wide, nullptr, stretched, nullptr) == 0;
        SDL_FreeSurface(picture);
        SDL_FreeSurface(wide);
        if (done) return stretched;
        SDL_FreeSurface(stretched);
        return nullptr;
    };
    Channels made{TextureOf(scratchRenderer_, sized(ChannelPicture(bitmap, false))),
                  TextureOf(scratchRenderer_, sized(ChannelPicture(bitmap, true)))};
    if (made.colours == nullptr || made.alphas == nullptr) {
        if (made.colours != nullptr) SDL_DestroyTexture(made.colours);
        if (made.alphas != nullptr) SDL_DestroyTexture(made.alphas);
        return nullptr;
    }
    return &channels_.emplace(std::move(key), made).first->second;
}

TurnedImages::Turned TurnedImages::Make(const std::string& name, Uint32 format, Uint32 targetFormat,
                                        const SDL_FRect& dest, float angle, int flip) {
    const render::Bitmap& bitmap = render::Art(name).bitmap;
    const int side = static_cast<int>(std::ceil(std::hypot(dest.w, dest.h))) + 2 * kMargin;
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0 || side > 2048 || !ScratchOf(2 * side, side)) return {};
    const Channels* channels = ChannelsOf(name, static_cast<int>(dest.w), static_cast<int>(dest.h));
    if (channels == nullptr) return {};
    // Placed at whole pixels, as only the whole-pixel corner of where it is drawn moves the picture.
    const SDL_Point corner{static_cast<int>((static_cast<float>(side) - dest.w) / 2),
                           static_cast<int>((static_cast<float>(side) - dest.h) / 2)};
    const SDL_FRect at{static_cast<float>(corner.x), static_cast<float>(corner.y), dest.w, dest.h};
    if (!DrawTurned(scratchRenderer_, scratch_, channels->colours, channels->alphas, at, angle, flip, side))
        return {};
    // Laid by our own rows, it is made in the canvas's layout.
    const PlainSums sums = SumsFor(format, targetFormat);
    Turned turned =
        Combine(scratch_, side, sums != PlainSums::None ? BlendFormat(targetFormat) : format, corner);
    turned.sums = turned.image != nullptr ? sums : PlainSums::None;
    return turned;
}

TurnedImages::Turned TurnedImages::Image(const std::string& name, Uint32 format, Uint32 targetFormat,
                                         const SDL_FRect& dest, float angle, int flip) {
    Key key{name, dest.w, dest.h, angle, flip, targetFormat};
    auto it = entries_.find(key);
    if (it == entries_.end())
        it = entries_.emplace(std::move(key), Entry{Make(name, format, targetFormat, dest, angle, flip)})
                 .first;
    it->second.lastUsed = frame_;
    return it->second.turned;
}

void TurnedImages::Lay(SDL_Surface* target, const Turned& turned, const SDL_FRect& dest,
                       const SDL_Rect& clip) {
    if (turned.sums != PlainSums::None) {
        BlendPlain(turned.sums, target, turned.image,
                   {static_cast<int>(dest.x) + turned.offset.x, static_cast<int>(dest.y) + turned.offset.y},
                   clip);
        return;
    }
    // The renderer keeps its own clip on its target and does not look at it again before its next draw.
    SDL_Rect rendererClip{};
    SDL_GetClipRect(target, &rendererClip);
    SDL_SetClipRect(target, &clip);
    SDL_Rect at{static_cast<int>(dest.x) + turned.offset.x, static_cast<int>(dest.y) + turned.offset.y,
                turned.image->w, turned.image->h};
    SDL_BlitSurface(turned.image, nullptr, target, &at);
    SDL_SetClipRect(target, &rendererClip);
}

void TurnedImages::EndFrame() {
    ++frame_;
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_FreeSurface(it->second.turned.image);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
