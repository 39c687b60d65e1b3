#include "platform/sdl/image_cache.h"

#include "platform/render/art.h"

namespace sdl {

namespace {

constexpr std::int64_t kKeepFrames = 120;  // an image unseen this long gives its texture back

SDL_Surface* SurfaceOf(const render::Bitmap& bitmap) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba*>(bitmap.Data()), bitmap.Width(),
                                              bitmap.Height(), 32, bitmap.Width() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

bool Opaque(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* p =
            static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            if (p[x * 4 + 3] != 255) return false;
    }
    return true;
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

ImageCache::~ImageCache() {
    for (auto& [key, entry] : entries_) Free(entry);
}

Resampled ImageCache::Image(const std::string& name, int w, int h, Tint tint) {
    Key key{name, w, h, tint.Packed()};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        SDL_Surface* source = SurfaceOf(render::Art(name).bitmap);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (source != nullptr && scaled != nullptr &&
            SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0) {
            if (tint.White())
                entry.image.texture = TextureFrom(renderer_, scaled, Opaque(scaled));
            else
                entry.image.tinted = Tinted(scaled, tint);
        }
        SDL_FreeSurface(source);
        SDL_FreeSurface(scaled);
        it = entries_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image;
}

void ImageCache::Free(Entry& entry) {
    if (entry.image.texture != nullptr) SDL_DestroyTexture(entry.image.texture);
    SDL_FreeSurface(entry.image.tinted);
}

void ImageCache::EndFrame() {
    ++frame_;
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
