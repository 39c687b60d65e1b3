#include "platform/sdl/painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/art.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/tinted_blend.h"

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
    SDL_Texture* texture = nullptr;  // white, coloured while drawing
    SDL_Surface* white = nullptr;    // kept where the colour is multiplied in once
    SDL_Surface* inked = nullptr;
    std::uint32_t inkedColour = 0;
    int width = 0;
    int height = 0;
    std::int64_t lastUsed = 0;

    void Free() {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        SDL_FreeSurface(white);
        SDL_FreeSurface(inked);
        texture = nullptr;
        white = nullptr;
        inked = nullptr;
    }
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

SDL_Texture* TextureFrom(SDL_Renderer* renderer, const render::Bitmap& bitmap) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<render::Rgba*>(bitmap.Data()), bitmap.Width(),
                                           bitmap.Height(), 32, bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = TextureFrom(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

Tint TintOf(ui::Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

int FlipOf(const render::DrawItem& item) {
    return (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
}

}  // namespace

struct Painter::Impl {
    SDL_Renderer* renderer;
    std::map<std::string, AtlasEntry, std::less<>> atlas;
    std::unordered_map<const ui::Label*, TextEntry> texts;
    std::int64_t frame = 0;
    render::Letterbox box;
    std::vector<SDL_Rect> clips;
    // A software renderer stretches, tints and turns every image on every frame at a high price per
    // pixel; there, images are kept the way they are drawn, so a frame mostly copies pixels one to one.
    bool prepared = false;
    ImageCache images;
    // What the software renderer draws into, written directly where tinting is done beforehand: given,
    // or else the window's own surface. Null where the renderer is not a software one.
    SDL_Surface* target;
    SDL_Surface* canvas = nullptr;

    Impl(SDL_Renderer* r, SDL_Surface* t, Drawing drawing) : renderer(r), images(r), target(t) {
        SDL_RendererInfo info{};
        const bool software =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        prepared = software && drawing == Drawing::Prepared;
    }

    ~Impl() {
        for (auto& [name, entry] : atlas)
            if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        for (auto& [label, entry] : texts) entry.Free();
    }

    const AtlasEntry& Image(const std::string& name) {
        if (auto it = atlas.find(name); it != atlas.end()) return it->second;
        const render::ArtImage& art = render::Art(name);
        AtlasEntry entry{TextureFrom(renderer, art.bitmap), art.bitmap.Width(), art.bitmap.Height(),
                         art.slice};
        return atlas.emplace(name, entry).first->second;
    }

    SDL_FRect Output(const render::Box& b) const {
        const render::Point c = box.ToOutput(b.centre);
        const float w = b.width * box.scale;
        const float h = b.height * box.scale;
        return {c.x - w / 2, c.y - h / 2, w, h};
    }

    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, float rotation, int flip) {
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
        const bool straight = item.box.rotation == 0 && FlipOf(item) == 0;
        if (prepared && straight && entry.slice == 0 && DrawPrescaled(*item.image, item.color, dest)) return;
        Modulate(entry.texture, item.color);
        if (entry.slice > 0 && straight)
            NineSlice(entry, dest);
        else
            Copy(entry.texture, nullptr, dest, item.box.rotation, FlipOf(item));
    }

    static void Modulate(SDL_Texture* texture, ui::Color color) {
        SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(texture, Channel(color.a));
    }

    // Whole pixels as the software renderer takes them from a rectangle: cut towards zero.
    bool DrawPrescaled(const std::string& name, ui::Color color, const SDL_FRect& dest) {
        const int w = static_cast<int>(dest.w);
        const int h = static_cast<int>(dest.h);
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
        const Resampled image = images.Image(name, w, h, TintOf(color));
        const SDL_Rect at{static_cast<int>(dest.x), static_cast<int>(dest.y), w, h};
        if (image.texture != nullptr) {
            SDL_RenderCopy(renderer, image.texture, nullptr, &at);
            return true;
        }
        if (image.tinted == nullptr || canvas == nullptr) return false;
        SDL_RenderFlush(renderer);
        BlendOver(canvas, image.tinted, {at.x, at.y}, clips.back());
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
            entry.Free();
            entry = TextEntry{label.text, pixelSize, wrap, label.align};
            entry.lastUsed = frame;
            TTF_Font* font = Fonts::At(pixelSize);
            if (font == nullptr) return;
            TTF_SetFontWrappedAlign(font, label.align == ui::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : label.align == ui::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                            : TTF_WRAPPED_ALIGN_CENTER);
            // Rendered white and coloured afterwards, so a colour change costs no new rendering.
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended_Wrapped(font, label.text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
            if (surface == nullptr) return;
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            if (prepared)
                entry.white = surface;
            else
                SDL_FreeSurface(surface);
            if (entry.texture == nullptr) return;
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        if (entry.texture == nullptr) return;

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
        if (item.box.rotation == 0 && DrawInked(entry, label.color, dest)) return;
        Modulate(entry.texture, label.color);
        Copy(entry.texture, nullptr, dest, item.box.rotation, 0);
    }

    bool DrawInked(TextEntry& entry, ui::Color color, const SDL_FRect& dest) {
        if (canvas == nullptr || entry.white == nullptr) return false;
        const Tint ink = TintOf(color);
        if (entry.inked == nullptr || entry.inkedColour != ink.Packed()) {
            SDL_FreeSurface(entry.inked);
            entry.inked = Tinted(entry.white, ink);
            entry.inkedColour = ink.Packed();
        }
        if (entry.inked == nullptr) return false;
        SDL_RenderFlush(renderer);
        BlendOver(canvas, entry.inked, {static_cast<int>(dest.x), static_cast<int>(dest.y)}, clips.back());
        return true;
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
                it->second.Free();
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
    }
};

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* target, Drawing drawing)
    : impl_(std::make_unique<Impl>(renderer, target, drawing)) {}

Painter::~Painter() = default;

void Painter::Draw(const render::DrawList& list, const render::Letterbox& box) {
    Impl& p = *impl_;
    ++p.frame;
    p.box = box;
    SDL_Renderer* r = p.renderer;
    p.canvas = nullptr;
    if (p.prepared) p.canvas = p.target != nullptr ? p.target : SDL_GetWindowSurface(SDL_RenderGetWindow(r));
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
    p.images.EndFrame();
}

}  // namespace sdl
