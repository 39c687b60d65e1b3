#include "platform/sdl/painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/art.h"
#include "platform/sdl/fonts.h"

namespace sdl {

namespace {

constexpr std::int64_t kTextKeepFrames = 120;  // a label unseen this long gives its texture back

struct AtlasEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    int slice = 0;
};

struct TextEntry {
    std::string text;
    int pixelSize = 0;
    int wrap = 0;
    ui::Align align = ui::Align::Center;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::int64_t lastUsed = 0;
};

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Texture* TextureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

SDL_Surface* SurfaceOf(const render::Bitmap& bitmap) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba*>(bitmap.Data()), bitmap.Width(),
                                              bitmap.Height(), 32, bitmap.Width() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

SDL_Texture* TextureFrom(SDL_Renderer* renderer, const render::Bitmap& bitmap) {
    SDL_Surface* surface = SurfaceOf(bitmap);
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = TextureFrom(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// The image resampled once to the size it is drawn at.
SDL_Texture* ScaledTextureFrom(SDL_Renderer* renderer, const render::Bitmap& bitmap, int w, int h) {
    SDL_Surface* source = SurfaceOf(bitmap);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = nullptr;
    if (source != nullptr && scaled != nullptr &&
        SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0)
        texture = TextureFrom(renderer, scaled);
    SDL_FreeSurface(source);
    SDL_FreeSurface(scaled);
    return texture;
}

constexpr std::size_t kMostScaledImages = 512;

}  // namespace

struct Painter::Impl {
    SDL_Renderer* renderer;
    std::map<std::string, AtlasEntry, std::less<>> atlas;
    std::unordered_map<const ui::Label*, TextEntry> texts;
    std::int64_t frame = 0;
    render::Letterbox box;
    std::vector<SDL_Rect> clips;
    // A software renderer stretches every image on every frame; there, images keep a copy at the
    // size they are drawn at, so a frame mostly blends pixels one to one.
    bool software = false;
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> scaled;

    explicit Impl(SDL_Renderer* r) : renderer(r) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    ~Impl() {
        DropScaled();
        for (auto& [name, entry] : atlas)
            if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        for (auto& [label, entry] : texts)
            if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }

    const AtlasEntry& Image(const std::string& name) {
        if (auto it = atlas.find(name); it != atlas.end()) return it->second;
        const render::ArtImage& art = render::Art(name);
        AtlasEntry entry{TextureFrom(renderer, art.bitmap), art.bitmap.Width(), art.bitmap.Height(),
                         art.slice};
        return atlas.emplace(name, entry).first->second;
    }

    void DropScaled() {
        for (auto& [key, texture] : scaled)
            if (texture != nullptr) SDL_DestroyTexture(texture);
        scaled.clear();
    }

    SDL_Texture* Scaled(const std::string& name, int w, int h) {
        const auto key = std::make_tuple(name, w, h);
        if (auto it = scaled.find(key); it != scaled.end()) return it->second;
        if (scaled.size() >= kMostScaledImages) DropScaled();
        SDL_Texture* texture = ScaledTextureFrom(renderer, render::Art(name).bitmap, w, h);
        scaled.emplace(key, texture);
        return texture;
    }

    SDL_FRect Output(const render::Box& b) const {
        const render::Point c = box.ToOutput(b.centre);
        const float w = b.width * box.scale;
        const float h = b.height * box.scale;
        return {c.x - w / 2, c.y - h / 2, w, h};
    }

    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, float rotation, bool flipX,
              bool flipY) {
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (rotation == 0 && flip == 0) {
            SDL_RenderCopyF(renderer, texture, source, &dest);
            return;
        }
        // On screen y points down, so a counter-clockwise turn is a negative SDL angle.
        SDL_RenderCopyExF(renderer, texture, source, &dest, -rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

    void DrawImage(const render::DrawItem& item) {
        const AtlasEntry& entry = Image(*item.image);
        if (entry.texture == nullptr) return;
        const SDL_FRect dest = Output(item.box);
        const bool straight = item.box.rotation == 0 && !item.flipX && !item.flipY;
        if (software && straight && entry.slice == 0 && DrawPrescaled(*item.image, item.color, dest)) return;
        Tint(entry.texture, item.color);
        if (entry.slice > 0 && straight)
            NineSlice(entry, dest);
        else
            Copy(entry.texture, nullptr, dest, item.box.rotation, item.flipX, item.flipY);
    }

    static void Tint(SDL_Texture* texture, ui::Color color) {
        SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(texture, Channel(color.a));
    }

    bool DrawPrescaled(const std::string& name, ui::Color color, const SDL_FRect& dest) {
        const int w = static_cast<int>(std::lround(dest.w));
        const int h = static_cast<int>(std::lround(dest.h));
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
        SDL_Texture* texture = Scaled(name, w, h);
        if (texture == nullptr) return false;
        Tint(texture, color);
        const SDL_Rect at{static_cast<int>(std::lround(dest.x)), static_cast<int>(std::lround(dest.y)), w, h};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        return true;
    }

    // Corners keep their size, edges stretch one way, the middle both ways.
    void NineSlice(const AtlasEntry& entry, const SDL_FRect& dest) {
        const int s = entry.slice;
        const float border = std::min({s * box.scale, dest.w / 2, dest.h / 2});
        const int sx[4] = {0, s, entry.width - s, entry.width};
        const int sy[4] = {0, s, entry.height - s, entry.height};
        const float dx[4] = {dest.x, dest.x + border, dest.x + dest.w - border, dest.x + dest.w};
        const float dy[4] = {dest.y, dest.y + border, dest.y + dest.h - border, dest.y + dest.h};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const SDL_Rect source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                const SDL_FRect part{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
                if (part.w > 0 && part.h > 0) SDL_RenderCopyF(renderer, entry.texture, &source, &part);
            }
    }

    void DrawFill(const render::DrawItem& item) {
        const SDL_FRect dest = Output(item.box);
        if (item.box.rotation == 0) {
            SDL_SetRenderDrawColor(renderer, Channel(item.color.r), Channel(item.color.g),
                                   Channel(item.color.b), Channel(item.color.a));
            SDL_RenderFillRectF(renderer, &dest);
            return;
        }
        FillRotated(item, dest);
    }

    // A turned rectangle as two triangles.
    void FillRotated(const render::DrawItem& item, const SDL_FRect& dest) {
        const SDL_Color colour{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                               Channel(item.color.a)};
        const float cx = dest.x + dest.w / 2;
        const float cy = dest.y + dest.h / 2;
        const float a = -item.box.rotation * static_cast<float>(M_PI) / 180;
        const float c = std::cos(a);
        const float s = std::sin(a);
        SDL_Vertex v[4];
        const float hx[4] = {-dest.w / 2, dest.w / 2, dest.w / 2, -dest.w / 2};
        const float hy[4] = {-dest.h / 2, -dest.h / 2, dest.h / 2, dest.h / 2};
        for (int i = 0; i < 4; ++i)
            v[i] = {{cx + hx[i] * c - hy[i] * s, cy + hx[i] * s + hy[i] * c}, colour, {0, 0}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
    }

    void DrawText(const render::DrawItem& item) {
        const ui::Label& label = *item.label;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(item.fontPx * box.scale)));
        const int wrap = std::max(0, static_cast<int>(std::lround(item.box.width * box.scale)));
        TextEntry& entry = texts[&label];
        entry.lastUsed = frame;
        if (entry.texture == nullptr || entry.text != label.text || entry.pixelSize != pixelSize ||
            entry.wrap != wrap || entry.align != label.align) {
            if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
            entry = TextEntry{label.text, pixelSize, wrap, label.align, nullptr, 0, 0, frame};
            TTF_Font* font = Fonts::At(pixelSize);
            if (font == nullptr) return;
            TTF_SetFontWrappedAlign(font, label.align == ui::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : label.align == ui::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_CENTER);
            // Rendered white and coloured at draw time, so a colour change costs no new texture.
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended_Wrapped(font, label.text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
            if (surface == nullptr) return;
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture == nullptr) return;
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        if (entry.texture == nullptr) return;
        SDL_SetTextureColorMod(entry.texture, Channel(label.color.r), Channel(label.color.g),
                               Channel(label.color.b));
        SDL_SetTextureAlphaMod(entry.texture, Channel(label.color.a));

        // Aligned along the box's own horizontal axis, centred across it.
        const float boxW = item.box.width * box.scale;
        const float w = static_cast<float>(entry.width);
        const float h = static_cast<float>(entry.height);
        float along = 0;
        if (label.align == ui::Align::Left) along = (w - boxW) / 2;
        if (label.align == ui::Align::Right) along = (boxW - w) / 2;
        const render::Point c = box.ToOutput(item.box.centre);
        const float a = item.box.rotation * static_cast<float>(M_PI) / 180;
        const float cx = c.x + along * std::cos(a);
        const float cy = c.y - along * std::sin(a);
        const SDL_FRect dest{cx - w / 2, cy - h / 2, w, h};
        Copy(entry.texture, nullptr, dest, item.box.rotation, false, false);
    }

    void PushClip(const render::Rect& clip) {
        const render::Point a = box.ToOutput({clip.x, clip.y});
        const render::Point b = box.ToOutput({clip.x + clip.w, clip.y + clip.h});
        const int x0 = static_cast<int>(std::floor(a.x));
        const int y0 = static_cast<int>(std::floor(a.y));
        SDL_Rect rect{x0, y0, std::max(0, static_cast<int>(std::ceil(b.x)) - x0),
                      std::max(0, static_cast<int>(std::ceil(b.y)) - y0)};
        clips.push_back(rect);
        SDL_RenderSetClipRect(renderer, &rect);
    }

    void PopClip() {
        if (clips.size() > 1) clips.pop_back();
        SDL_RenderSetClipRect(renderer, &clips.back());
    }

    void PruneTexts() {
        if (frame % kTextKeepFrames != 0) return;
        for (auto it = texts.begin(); it != texts.end();) {
            if (frame - it->second.lastUsed > kTextKeepFrames) {
                if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Painter::Painter(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

Painter::~Painter() = default;

void Painter::Draw(const render::DrawList& list, const render::Letterbox& box) {
    Impl& p = *impl_;
    ++p.frame;
    p.box = box;
    SDL_Renderer* r = p.renderer;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);

    p.clips.clear();
    p.PushClip({0, 0, static_cast<float>(render::kVirtualWidth), static_cast<float>(render::kVirtualHeight)});
    SDL_SetRenderDrawColor(r, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderFillRect(r, &p.clips.back());
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    for (const render::DrawItem& item : list.items) {
        switch (item.kind) {
            case render::DrawItem::Kind::Image:
                p.DrawImage(item);
                break;
            case render::DrawItem::Kind::Fill:
                p.DrawFill(item);
                break;
            case render::DrawItem::Kind::Text:
                p.DrawText(item);
                break;
            case render::DrawItem::Kind::PushClip:
                p.PushClip(item.clip);
                break;
            case render::DrawItem::Kind::PopClip:
                p.PopClip();
                break;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    p.PruneTexts();
}

}  // namespace sdl
