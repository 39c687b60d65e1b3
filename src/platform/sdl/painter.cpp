/*
 * Turns a draw list into pixels through an SDL renderer. Painter::Draw sets up the frame's scale
 * and canvas, and Resolve then turns the list into two parallel vectors: `placed` for drawing and
 * `shown` for comparing with the kept picture. KeptPicture is offered the frame first and calls
 * back for the items and background it wants. If it declines or there is no suitable canvas,
 * DrawEverything paints the whole output. With a canvas, much of the drawing writes straight into
 * its pixels, so SDL's queued commands have to be flushed before each such write.
 */
#include "platform/sdl/painter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/art.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame_match.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/kept_picture.h"
#include "platform/sdl/plain_blend.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/tinted_blend.h"
#include "platform/sdl/turned_images.h"

namespace sdl {

namespace {

// An image of the atlas with its size in its own pixels; the texture is null when SDL could not
// make it, and drawing code tests for that.
struct AtlasEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Width of the unstretched border in image pixels; 0 means the image is stretched as a whole.
    int slice = 0;
};

// Values outside 0 to 1 are clamped before scaling, so 1.2 gives 255; 0.5 gives 127.5, which
// rounds to 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Null when SDL fails; the surface still belongs to the caller. Later copies rely on the blend and
// scale modes set here.
SDL_Texture* TextureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

SDL_Texture* TextureFrom(SDL_Renderer* renderer, const render::Bitmap& bitmap) {
    // The surface only borrows the bitmap's pixels, hence the cast and the pitch of four bytes a
    // pixel. The bitmap must live until the texture has been made from it; freeing the surface
    // leaves the pixels alone.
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

// The two flips combine as bits, so 0 means unflipped, which callers test before taking a straight
// path.
int FlipOf(const render::DrawItem& item) {
    return (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
}

PixelRect Pixels(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

// Rectangles that do not meet give a zero size at a's corner, so callers test the width and
// height.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) return {a.x, a.y, 0, 0};
    return out;
}

// The whole pixels a rectangle turned about its centre can touch, with a margin for the rounding of
// SDL's turned copies.
SDL_Rect Around(const SDL_FRect& r, float rotationDegrees) {
    // A 100x50 box turned by 90 degrees has half sizes 25 and 50. Unturned, x 10.5 and width 20
    // span 10 to 31 after rounding outwards, and 9 to 32 with the margin.
    const float a = rotationDegrees * static_cast<float>(M_PI) / 180;
    const float c = std::abs(std::cos(a));
    const float s = std::abs(std::sin(a));
    const float halfW = rotationDegrees == 0 ? r.w / 2 : (r.w * c + r.h * s) / 2;
    const float halfH = rotationDegrees == 0 ? r.h / 2 : (r.w * s + r.h * c) / 2;
    const float cx = r.x + r.w / 2;
    const float cy = r.y + r.h / 2;
    const int margin = rotationDegrees == 0 ? 1 : 3;
    const int x0 = static_cast<int>(std::floor(cx - halfW)) - margin;
    const int y0 = static_cast<int>(std::floor(cy - halfH)) - margin;
    const int x1 = static_cast<int>(std::ceil(cx + halfW)) + margin;
    const int y1 = static_cast<int>(std::ceil(cy + halfH)) + margin;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// One item of the draw list, resolved for this frame; what the kept picture needs of it is in the
// `Shown` of the same index.
struct Placed {
    // Points into the draw list handed to Draw, so it is good only while that call runs.
    const render::DrawItem* item = nullptr;
    SDL_Rect clip{};
    SDL_FRect dest{};  // images and fills: the box; text: the text's own rectangle
    TextCache::Text* text = nullptr;
    bool ready = false;  // drawn from `image` at `at`
    Resampled image;
    SDL_Rect at{};
    TurnedImages::Turned turned;  // drawn from this when set
};

// Holds what lasts between frames and the state of the frame in hand. The renderer is borrowed and
// must outlive this, because the destructor destroys textures that belong to it.
struct Painter::Impl {
    SDL_Renderer* renderer;
    // One entry per image name, kept until the painter is destroyed.
    std::unordered_map<std::string, AtlasEntry> atlas;
    render::Letterbox box;
    SDL_Rect screen{};  // the virtual screen in output pixels
    SDL_Rect clip{};    // the clip of the item being drawn
    std::vector<Placed> placed;
    // A software renderer stretches and tints every image on every frame at a high price per pixel;
    // there, images are kept the way they are drawn, so a frame mostly copies pixels one to one.
    bool prepared = false;
    // A GPU places copies at fractions of a pixel, where the software renderer cuts them to whole ones.
    bool gpu = false;
    ImageCache images;
    TextCache texts;
    TurnedImages turnedImages;
    // What the software renderer draws into, written directly where tinting is done beforehand: given,
    // or else the window's own surface.
    SDL_Surface* target;
    // Fetched again on each Draw, since a window's surface does not survive a resize. Null unless
    // images are prepared, and null sends all drawing through the renderer.
    SDL_Surface* canvas = nullptr;
    std::vector<Shown> shown;  // of the same index as `placed`
    // Optional so that emplace can throw the whole picture away and start with an empty one.
    std::optional<KeptPicture> kept{std::in_place};
    int fontGeneration = Fonts::Generation();

    // `texts` is given the member `prepared`, so `prepared` must stay declared before it: members
    // are initialised in the order of their declaration.
    Impl(SDL_Renderer* r, SDL_Surface* t, Drawing drawing)
        : renderer(r),
          prepared(Software(r) && drawing == Drawing::Prepared),
          gpu(!Software(r)),
          images(r),
          texts(r, prepared),
          target(t) {}

    // A renderer whose info cannot be read counts as not software, so it gets no canvas and has
    // its copies cut to whole pixels.
    static bool Software(SDL_Renderer* renderer) {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    ~Impl() {
        for (auto& [name, entry] : atlas)
            if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }

    const AtlasEntry& Image(const std::string& name) {
        if (auto it = atlas.find(name); it != atlas.end()) return it->second;
        const render::ArtImage& art = render::Art(name);
        AtlasEntry entry{TextureFrom(renderer, art.bitmap), art.bitmap.Width(), art.bitmap.Height(),
                         art.slice};
        // A failed texture is stored too, so it is not attempted again on each frame. References
        // handed out stay valid as the map grows, because an unordered_map does not move its
        // elements.
        return atlas.emplace(name, entry).first->second;
    }

    // The unturned box in output pixels. At scale 0.5 a 200x100 box whose centre lands on (300,
    // 400) becomes 100x50 at (250, 375); rotation is applied about that centre when drawing.
    SDL_FRect Output(const render::Box& b) const {
        const render::Point c = box.ToOutput(b.centre);
        const float w = b.width * box.scale;
        const float h = b.height * box.scale;
        return {c.x - w / 2, c.y - h / 2, w, h};
    }

    // Rounded outwards so that a partly covered pixel stays inside: edges at 10.3 and 20.2 give x
    // 10 and width 11. A negative size becomes 0.
    SDL_Rect ClipOf(const render::Rect& r) const {
        const render::Point a = box.ToOutput({r.x, r.y});
        const render::Point b = box.ToOutput({r.x + r.w, r.y + r.h});
        const int x0 = static_cast<int>(std::floor(a.x));
        const int y0 = static_cast<int>(std::floor(a.y));
        return {x0, y0, std::max(0, static_cast<int>(std::ceil(b.x)) - x0),
                std::max(0, static_cast<int>(std::ceil(b.y)) - y0)};
    }

    // The list as items with their clips, looks and bounds; text is laid out here, as its size is the
    // rendered text's.
    void Resolve(const render::DrawList& list) {
        placed.clear();
        shown.clear();
        // The screen is the bottom of the stack and is never popped, so back() is valid even when
        // the list pops more than it pushed.
        std::vector<SDL_Rect> clips{screen};
        for (const render::DrawItem& item : list.items) {
            if (item.kind == render::DrawItem::Kind::PushClip) {
                clips.push_back(ClipOf(item.clip));
                continue;
            }
            if (item.kind == render::DrawItem::Kind::PopClip) {
                if (clips.size() > 1) clips.pop_back();
                continue;
            }
            Placed p;
            Shown s;
            p.item = &item;
            p.clip = clips.back();
            s.source = item.source;
            // The look gathers what decides the item's pixels. A new drawing property has to be
            // entered here as well, or the hash taken below cannot tell the old picture from the
            // new one.
            Look& look = s.drawn.look;
            look.kind = static_cast<int>(item.kind);
            look.rotation = item.box.rotation;
            look.clip = Pixels(p.clip);
            if (item.kind == render::DrawItem::Kind::Text) {
                TextStyle style;
                p.text = LayOut(item, style, p.dest);
                // Skipped before either vector grows, so a text with nothing to draw leaves no gap
                // between them.
                if (p.text == nullptr) continue;
                look.colour = TintOf(item.label->color).Packed();
                look.content = item.label->text;
                look.textSize = style.pixelSize;
                look.wrap = style.wrap;
                look.align = static_cast<int>(style.align);
                // Both values in one number: outline 3 with bold gives 7, without bold 6.
                look.textStyle = style.outline * 2 + (style.bold ? 1 : 0);
            } else {
                p.dest = Output(item.box);
                look.colour = TintOf(item.color).Packed();
                look.flip = FlipOf(item);
                if (item.image != nullptr) look.content = *item.image;
            }
            look.x = p.dest.x;
            look.y = p.dest.y;
            look.w = p.dest.w;
            look.h = p.dest.h;
            // The area the item may touch, already cut to its clip.
            s.drawn.bounds = Pixels(Intersect(Around(p.dest, item.box.rotation), p.clip));
            // MakeReady reads the destination and clip set above and stores the finished image in
            // `p`, so it has to run before `p` is copied into the vector.
            if (item.kind == render::DrawItem::Kind::Image) s.drawn.solid = Pixels(MakeReady(p));
            s.drawn.hash = look.Hash();
            // Both vectors grow together and only here; the callbacks in Draw use an index of
            // `shown` to find the item in `placed`.
            placed.push_back(p);
            shown.push_back(std::move(s));
        }
    }

    // Keeps the member and SDL's clip the same. Code that writes the canvas itself does not pass
    // through SDL's clip and is handed this one.
    void SetClip(const SDL_Rect& r) {
        clip = r;
        SDL_RenderSetClipRect(renderer, &clip);
    }

    void FillBackground(const SDL_Rect& r) {
        SetClip(r);
        if (canvas != nullptr) {
            // SDL queues its commands; without the flush, earlier ones would run after this direct
            // write and paint over it.
            SDL_RenderFlush(renderer);
            FillPlain(canvas, r,
                      SDL_MapRGBA(canvas->format, kBackground.r, kBackground.g, kBackground.b, 255));
        } else {
            // No blending here, so the background replaces what was there.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
            SDL_RenderFillRect(renderer, &r);
        }
        // The fills set only a colour, so they blend through the mode left here.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    // Draws the part of an item that lies in `within`: the whole screen, or an area the kept
    // picture asks for. Only the clip shrinks and the destination stays, so a partial redraw lines
    // up with the pixels around it.
    void DrawPlaced(const Placed& p, const SDL_Rect& within) {
        const SDL_Rect c = Intersect(p.clip, within);
        if (c.w <= 0 || c.h <= 0) return;
        SetClip(c);
        switch (p.item->kind) {
            case render::DrawItem::Kind::Image:
                DrawImage(p);
                break;
            case render::DrawItem::Kind::Fill:
                DrawFill(*p.item, p.dest);
                break;
            case render::DrawItem::Kind::Text:
                DrawText(p);
                break;
            // Clip items never get here, as Resolve uses them up.
            default:
                break;
        }
    }

    // On a GPU, a straight copy's edges on whole pixels, cut towards zero as the software renderer cuts
    // them: fractions smear letters and edges over two pixels. Edges, not sizes, are cut, so the parts
    // of a nine-slice still meet at any scale.
    SDL_FRect WholePixels(const SDL_FRect& f) const {
        if (!gpu) return f;
        // With x 10.6 and width 20.6 the right edge is 31.2, giving 10 to 31 and a width of 21. A
        // neighbour starting at 31.2 is cut to 31 as well, so no gap opens.
        const float x = std::trunc(f.x);
        const float y = std::trunc(f.y);
        return {x, y, std::trunc(f.x + f.w) - x, std::trunc(f.y + f.h) - y};
    }

    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest, float rotation, int flip) {
        // Turned or flipped copies skip the cut to whole pixels and keep their fractional place.
        if (rotation == 0 && flip == 0) {
            const SDL_FRect whole = WholePixels(dest);
            SDL_RenderCopyF(renderer, texture, source, &whole);
            return;
        }
        // On screen y points down, so a counter-clockwise turn is a negative SDL angle.
        SDL_RenderCopyExF(renderer, texture, source, &dest, -rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

    // Tries the turned copy, then the ready one, and last the atlas texture stretched on the spot.
    // Only MakeReady sets the first two, so without preparation the last way is always taken.
    void DrawImage(const Placed& p) {
        if (p.turned.image != nullptr) {
            SDL_RenderFlush(renderer);
            TurnedImages::Lay(canvas, p.turned, p.dest, clip);
            return;
        }
        if (p.ready) {
            Lay(p.image, p.at);
            return;
        }
        const render::DrawItem& item = *p.item;
        const AtlasEntry& entry = Image(*item.image);
        if (entry.texture == nullptr) return;
        const bool straight = item.box.rotation == 0 && FlipOf(item) == 0;
        // The texture is shared by all items showing this image, so the tint of the previous one
        // has to be replaced before each copy.
        Modulate(entry.texture, item.color);
        // The nine parts are copied without an angle or a flip, so a turned or flipped image is
        // stretched whole instead.
        if (entry.slice > 0 && straight)
            NineSlice(entry, p.dest);
        else
            Copy(entry.texture, nullptr, p.dest, item.box.rotation, FlipOf(item));
    }

    // A straight image made ready at the size it is drawn, where that is possible; returns the part of
    // the screen it hides.
    SDL_Rect MakeReady(Placed& p) {
        const render::DrawItem& item = *p.item;
        if (!prepared) return {};
        // A turned or flipped image reports no hidden area, whether or not a copy was made for it.
        if (item.box.rotation != 0 || FlipOf(item) != 0) {
            MakeTurned(p);
            return {};
        }
        const AtlasEntry& entry = Image(*item.image);
        // Larger images are not kept and fall to DrawImage's last way. The negated comparison also
        // turns away a size that is not a number.
        if (entry.texture == nullptr || !(p.dest.w <= 4096 && p.dest.h <= 4096)) return {};
        std::vector<ImageCache::Piece> pieces = PiecesOf(entry, p.dest);
        if (pieces.empty()) return {};
        // `at` grows to the smallest rectangle around all pieces and becomes the place of the
        // finished image.
        SDL_Rect at = pieces[0].dest;
        for (const ImageCache::Piece& piece : pieces) SDL_UnionRect(&at, &piece.dest, &at);
        // A piece reaching beyond the canvas is stretched whole and cut afterwards, one inside it by
        // the clip while it is stretched.
        const SDL_Rect whole{0, 0, canvas != nullptr ? canvas->w : 0, canvas != nullptr ? canvas->h : 0};
        bool cut = false;
        for (ImageCache::Piece& piece : pieces) {
            piece.cut = Inside(piece.dest, whole) && !Inside(piece.dest, p.clip);
            cut = cut || piece.cut;
            // From here the piece counts from the corner of `at`. The test above compares with the
            // canvas and clip, so it must come before the move.
            piece.dest.x -= at.x;
            piece.dest.y -= at.y;
        }
        const Tint tint = TintOf(item.color);
        const Uint32 format = canvas != nullptr ? canvas->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
        // An uncut whole image depends only on its size, tint and format. Slices and cut pieces
        // also need the clip, passed relative to `at`.
        if (entry.slice == 0 && !cut)
            p.image = images.Image(*item.image, at.w, at.h, tint, format);
        else
            p.image = images.Pieced(*item.image, pieces, at.w, at.h,
                                    {p.clip.x - at.x, p.clip.y - at.y, p.clip.w, p.clip.h}, tint, format);
        p.at = at;
        // A texture can go through the renderer, but a tinted or plain surface is written into the
        // canvas by Lay and is of use only when there is one.
        p.ready = p.image.texture != nullptr ||
                  ((p.image.tinted != nullptr || p.image.plain != nullptr) && canvas != nullptr);
        if (!p.ready) return {};
        // The solid part is counted from the image's corner, so it is moved to the canvas and then
        // cut, as nothing outside the clip is hidden.
        const SDL_Rect solid{p.at.x + p.image.solid.x, p.at.y + p.image.solid.y, p.image.solid.w,
                             p.image.solid.h};
        return Intersect(solid, p.clip);
    }

    // Tinted turned copies are rare; SDL tints those while it turns them.
    void MakeTurned(Placed& p) {
        const render::DrawItem& item = *p.item;
        // Leaving `p.turned` empty makes DrawImage fall back to a copy turned by SDL.
        if (canvas == nullptr || !TintOf(item.color).White()) return;
        const AtlasEntry& entry = Image(*item.image);
        // Begins as the atlas texture's own format. The sizes below are compared after cutting, so
        // an image 64 wide drawn at 64.7 counts as unstretched.
        Uint32 format = 0;
        if (entry.texture == nullptr ||
            SDL_QueryTexture(entry.texture, &format, nullptr, nullptr, nullptr) != 0)
            return;
        // SDL turns a stretched picture from a stretched copy in its own format.
        if (static_cast<int>(p.dest.w) != entry.width || static_cast<int>(p.dest.h) != entry.height)
            format = SDL_PIXELFORMAT_ARGB8888;
        // The angle is negated as in Copy, so the kept copy turns the same way as one turned by
        // SDL.
        p.turned = turnedImages.Image(*item.image, format, canvas->format->format, p.dest, -item.box.rotation,
                                      FlipOf(item));
    }

    // Shared edges count as inside.
    static bool Inside(const SDL_Rect& r, const SDL_Rect& area) {
        return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
    }

    // The whole pixels the software renderer gives each part: cut towards zero.
    std::vector<ImageCache::Piece> PiecesOf(const AtlasEntry& entry, const SDL_FRect& dest) const {
        std::vector<ImageCache::Piece> pieces;
        auto add = [&](const SDL_Rect& source, const SDL_FRect& f) {
            if (!(f.w > 0 && f.h > 0)) return;
            // Position and size are cut separately: x 10.6 with width 20.6 gives 10 and 20, ending
            // at 30, where WholePixels ends at 31.
            const SDL_Rect d{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w),
                             static_cast<int>(f.h)};
            // A part thinner than a pixel, such as a border of 0.6, is cut to nothing and dropped.
            if (d.w > 0 && d.h > 0) pieces.push_back({source, d});
        };
        if (entry.slice == 0) {
            add({0, 0, entry.width, entry.height}, dest);
            return pieces;
        }
        const Slices slices = SlicesOf(entry, dest);
        for (std::size_t i = 0; i < 9; ++i) add(slices.sources[i], slices.parts[i]);
        return pieces;
    }

    static void Modulate(SDL_Texture* texture, ui::Color color) {
        SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(texture, Channel(color.a));
    }

    // `at` must have the image's own size, since the surface paths do not stretch. They also need
    // a canvas, which MakeReady has checked before setting `ready`.
    void Lay(const Resampled& image, const SDL_Rect& at) {
        if (image.texture != nullptr) {
            SDL_RenderCopy(renderer, image.texture, nullptr, &at);
            return;
        }
        SDL_RenderFlush(renderer);
        // An opaque image replaces what lies beneath it, so it can be copied without any blending.
        if (image.plain != nullptr && image.opaque)
            CopyPlain(canvas, image.plain, {at.x, at.y}, clip);
        else if (image.plain != nullptr)
            BlendPlain(image.sums, canvas, image.plain, {at.x, at.y}, clip);
        else
            BlendOver(canvas, image.tinted, {at.x, at.y}, clip);
    }

    // Corners keep their size, edges stretch one way, the middle both ways.
    struct Slices {
        // In image pixels; `parts` holds the matching places in output pixels, row by row from the
        // top left.
        std::array<SDL_Rect, 9> sources;
        std::array<SDL_FRect, 9> parts;
    };

    Slices SlicesOf(const AtlasEntry& entry, const SDL_FRect& dest) const {
        const int s = entry.slice;
        // At most half the box, so opposite corners never overlap. With slice 12, scale 2 and a
        // 100x30 box the border is 15 rather than 24, and the middle row gets height 0.
        const float border = std::min({s * box.scale, dest.w / 2, dest.h / 2});
        // An image 48 wide with slice 12 is divided at 0, 12, 36 and 48. The slice must not exceed
        // half the image, or the middle would have a negative size.
        const int sx[4] = {0, s, entry.width - s, entry.width};
        const int sy[4] = {0, s, entry.height - s, entry.height};
        const float dx[4] = {dest.x, dest.x + border, dest.x + dest.w - border, dest.x + dest.w};
        const float dy[4] = {dest.y, dest.y + border, dest.y + dest.h - border, dest.y + dest.h};
        Slices out;
        for (std::size_t row = 0; row < 3; ++row)
            for (std::size_t col = 0; col < 3; ++col) {
                const std::size_t i = row * 3 + col;
                out.sources[i] = {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                out.parts[i] = {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            }
        return out;
    }

    void NineSlice(const AtlasEntry& entry, const SDL_FRect& dest) {
        const Slices slices = SlicesOf(entry, dest);
        // Parts without area, as in a box no larger than its borders, are left out.
        for (std::size_t i = 0; i < 9; ++i)
            if (slices.parts[i].w > 0 && slices.parts[i].h > 0) {
                const SDL_FRect whole = WholePixels(slices.parts[i]);
                SDL_RenderCopyF(renderer, entry.texture, &slices.sources[i], &whole);
            }
    }

    void DrawFill(const render::DrawItem& item, const SDL_FRect& dest) {
        if (item.box.rotation == 0) {
            const SDL_Color colour{Channel(item.color.r), Channel(item.color.g), Channel(item.color.b),
                                   Channel(item.color.a)};
            if (canvas != nullptr) {
                // Placed as the software renderer places a filled rectangle: cut towards zero, at least a
                // pixel.
                const SDL_Rect whole{static_cast<int>(dest.x), static_cast<int>(dest.y),
                                     std::max(static_cast<int>(dest.w), 1),
                                     std::max(static_cast<int>(dest.h), 1)};
                SDL_RenderFlush(renderer);
                // BlendFill cuts only to the edges of the canvas, so the clip is applied here.
                // When it returns false it has drawn nothing, and SDL's fill below does the work.
                if (BlendFill(canvas, Intersect(whole, clip), colour)) return;
            }
            SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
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
        // Negated because y points down on screen. The top left corner of a 100x20 box turned by
        // 90 degrees lands 10 left of the centre and 50 below it.
        const float a = -item.box.rotation * static_cast<float>(M_PI) / 180;
        const float c = std::cos(a);
        const float s = std::sin(a);
        SDL_Vertex v[4];
        const float hx[4] = {-dest.w / 2, dest.w / 2, dest.w / 2, -dest.w / 2};
        const float hy[4] = {-dest.h / 2, -dest.h / 2, dest.h / 2, dest.h / 2};
        for (int i = 0; i < 4; ++i)
            v[i] = {{cx + hx[i] * c - hy[i] * s, cy + hx[i] * s + hy[i] * c}, colour, {0, 0}};
        // The two triangles share the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
    }

    // The label's text rendered in its style, and where it lands; null when there is nothing to draw.
    TextCache::Text* LayOut(const render::DrawItem& item, TextStyle& style, SDL_FRect& dest) {
        const ui::Label& label = *item.label;
        // Text is rendered at its final output size instead of being stretched: 20.4 at scale 1.5
        // gives 30.6 and so 31, and never less than 1.
        style.pixelSize = std::max(1, static_cast<int>(std::lround(item.fontPx * box.scale)));
        // A one-line label's box is far wider than any texture a GPU takes, and it wraps nothing.
        style.wrap =
            label.oneLine ? 0 : std::max(0, static_cast<int>(std::lround(item.box.width * box.scale)));
        style.align = label.align;
        // A wanted outline keeps at least one pixel, however small the scale.
        style.outline =
            label.outlinePx <= 0
                ? 0
                : std::max(1, static_cast<int>(std::lround(static_cast<float>(label.outlinePx) * box.scale)));
        style.bold = label.bold;
        TextCache::Text* text = texts.Get(label.text, style);
        if (text == nullptr) return nullptr;

        // Aligned along the box's own horizontal axis, centred across it.
        const float boxW = item.box.width * box.scale;
        const float w = static_cast<float>(text->width);
        const float h = static_cast<float>(text->height);
        // Offset of the text's centre from the box's. A left-aligned text 100 wide in a box 300
        // wide gets -100, which puts its left edge 150 left of the centre, on the box's edge.
        float along = 0;
        if (label.align == ui::Align::Left) along = (w - boxW) / 2;
        if (label.align == ui::Align::Right) along = (boxW - w) / 2;
        const render::Point c = box.ToOutput(item.box.centre);
        const float a = item.box.rotation * static_cast<float>(M_PI) / 180;
        const float cx = c.x + along * std::cos(a);
        // Subtracted because y points down: with a turn of 90 degrees the offset of -100 moves the
        // text 100 down, where a line reading upwards begins.
        const float cy = c.y - along * std::sin(a);
        dest = {cx - w / 2, cy - h / 2, w, h};
        return text;
    }

    void DrawText(const Placed& p) {
        TextCache::Text& text = *p.text;
        const ui::Color color = p.item->label->color;
        // The coloured copy can only be laid straight, so turned text goes through its texture, as
        // does text DrawInked declines.
        if (p.item->box.rotation == 0 && DrawInked(text, color, p.dest)) return;
        Modulate(text.texture, color);
        Copy(text.texture, nullptr, p.dest, p.item->box.rotation, 0);
    }

    // False means nothing was drawn, for want of a canvas or of a coloured copy, and the caller
    // must draw the text another way.
    bool DrawInked(TextCache::Text& text, ui::Color color, const SDL_FRect& dest) {
        if (canvas == nullptr) return false;
        SDL_Surface* inked = TextCache::Inked(text, TintOf(color), canvas->format->format);
        if (inked == nullptr) return false;
        SDL_RenderFlush(renderer);
        BlendOver(canvas, inked, {static_cast<int>(dest.x), static_cast<int>(dest.y)}, clip);
        return true;
    }

    // Repaints the whole output: black, which remains as the letterbox bars, then the background,
    // then the items in list order with later ones on top.
    void DrawEverything() {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        FillBackground(screen);
        for (const Placed& p : placed) DrawPlaced(p, screen);
    }
};

Painter::Painter(SDL_Renderer* renderer, SDL_Surface* target, Drawing drawing)
    : impl_(std::make_unique<Impl>(renderer, target, drawing)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
Painter::~Painter() = default;

void Painter::Draw(const render::DrawList& list, const render::Letterbox& box) {
    Impl& p = *impl_;
    // The order matters: ClipOf reads the box, and Resolve reads the screen and the canvas's pixel
    // format.
    p.box = box;
    p.canvas = nullptr;
    if (p.prepared)
        p.canvas = p.target != nullptr ? p.target : SDL_GetWindowSurface(SDL_RenderGetWindow(p.renderer));
    p.screen = p.ClipOf(
        {0, 0, static_cast<float>(render::kVirtualWidth), static_cast<float>(render::kVirtualHeight)});
    // A new font file draws every text again, the kept picture's as well.
    if (p.fontGeneration != Fonts::Generation()) {
        p.fontGeneration = Fonts::Generation();
        p.kept.emplace();
    }
    p.Resolve(list);
    // The kept picture is tried only on a canvas of four bytes a pixel; a false result means the
    // frame still has to be drawn in full.
    const bool kept = p.canvas != nullptr && p.canvas->format->BytesPerPixel == 4 &&
                      p.kept->Draw(
                          p.renderer, p.canvas, box, p.screen, p.shown,
                          [&p](std::size_t i, const SDL_Rect& within) { p.DrawPlaced(p.placed[i], within); },
                          [&p](const SDL_Rect& r) { p.FillBackground(r); });
    if (!kept) p.DrawEverything();
    // Leaves the renderer unclipped for whatever is drawn after the list.
    SDL_RenderSetClipRect(p.renderer, nullptr);
    // The caches end their frame only after the last draw, as `placed` refers to what they handed
    // out.
    p.texts.EndFrame();
    p.images.EndFrame();
    p.turnedImages.EndFrame();
}

}  // namespace sdl
