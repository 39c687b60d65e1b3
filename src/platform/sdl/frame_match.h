// What stayed the same between two frames: drawn items matched by how they look, in drawing order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

// A rectangle of whole output pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Everything an item's pixels depend on, in output pixels.
struct Look {
    int kind = 0;
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    float rotation = 0;
    int flip = 0;
    std::uint32_t colour = 0;
    std::string content;  // an image's name or a text
    int textSize = 0;
    int wrap = 0;
    int align = 0;
    int textStyle = 0;  // the rim's pixels and boldness
    PixelRect clip;

    bool operator==(const Look& other) const;
    std::size_t Hash() const;
};

struct Drawn {
    Look look;
    PixelRect bounds;  // every pixel the item can touch, inside its clip
    PixelRect solid;   // where it hides whatever is drawn before it; may be empty
    // look.Hash(), taken once the look is complete, as each frame is matched against the last twice over.
    // Items only ever match with an equal look, so a hash left unset costs time, never pixels.
    std::size_t hash = 0;
};

// The solid parts of a frame's items, to tell what lies wholly behind one drawn after it.
class Solids {
  public:
    // In drawing order; an empty part hides nothing and is left out.
    void Add(std::size_t index, const PixelRect& solid);
    // Whether `bounds`, of item `index`, lies wholly inside the solid part of an item drawn after it.
    bool Hide(const PixelRect& bounds, std::size_t index) const;

  private:
    std::vector<std::size_t> index_;
    std::vector<int> left_, top_, right_, bottom_;
};

// For each item of `now`, the index of the item of `before` it continues unchanged, or -1 when it is new,
// changed, or drawn in another order relative to the items before it.
std::vector<int> Match(const std::vector<Drawn>& before, const std::vector<Drawn>& now);

// Where `now` can differ from `before` given their match: the bounds of items that appeared, vanished,
// changed or changed places, each merged only with those it nearly holds, so that a thing that changes
// back finds the same rectangle again; a change wholly behind the solid part of an item drawn after it
// is left out, as it cannot be seen.
std::vector<PixelRect> Changes(const std::vector<Drawn>& before, const std::vector<Drawn>& now,
                               const std::vector<int>& match);

enum class Merge {
    Unwasted,  // where their union takes in no more than the two of them, so a chain of small ones does
               // not become one large one
    Nested,    // only where the union is at most a quarter larger than the larger of the two
};
std::vector<PixelRect> Merged(std::vector<PixelRect> rects, Merge merge = Merge::Unwasted);

bool Overlap(const PixelRect& a, const PixelRect& b);
PixelRect Union(const PixelRect& a, const PixelRect& b);

}  // namespace sdl
