// An RGBA image in memory and the flat, anti-aliased shapes the procedural art is made of.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace render {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Straight (not premultiplied) alpha, rows top to bottom, bytes R, G, B, A.
class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * height, Rgba{0, 0, 0, 0}) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    Rgba& At(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const Rgba* Data() const { return pixels_.data(); }
    Rgba* Data() { return pixels_.data(); }

    // Lays `colour` over the pixel with a coverage in [0, 1].
    void Blend(int x, int y, Rgba colour, float coverage);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

struct Vec2 {
    float x = 0;
    float y = 0;
};

// Shapes take pixel coordinates with y down; edges are smoothed over one pixel.
class Pen {
  public:
    explicit Pen(Bitmap& target) : target_(target) {}
    // Draws a picture made for one size at another: a point p lands on origin + p * scale.
    Pen(Bitmap& target, float scale, Vec2 origin) : target_(target), scale_(scale), origin_(origin) {}

    // Any shape given as a signed distance (negative inside) within a bounding box.
    void Shape(float x0, float y0, float x1, float y1, Rgba colour,
               const std::function<float(Vec2)>& distance);

    void Circle(Vec2 c, float r, Rgba colour);
    void Ring(Vec2 c, float r, float thickness, Rgba colour);
    void Ellipse(Vec2 c, float rx, float ry, Rgba colour);
    void RoundRect(float x0, float y0, float x1, float y1, float radius, Rgba colour);
    void Line(Vec2 a, Vec2 b, float thickness, Rgba colour);
    void Polygon(const std::vector<Vec2>& points, Rgba colour);
    void Star(Vec2 c, float outer, float inner, int points, Rgba colour, float turnDegrees = -90);
    // A shape drawn twice: an outline colour grown by `outline`, then the fill.
    void Outlined(float outline, Rgba edge, Rgba fill,
                  const std::function<void(float grow, Rgba colour)>& draw);

    // Stroke lettering for the few words and all the digits the art needs; `height` is the cap height.
    void Text(std::string_view text, Vec2 centre, float height, float thickness, Rgba colour);
    static float TextWidth(std::string_view text, float height);

  private:
    Bitmap& target_;
    float scale_ = 1;
    Vec2 origin_;
};

Rgba Shade(Rgba colour, float factor);  // factor < 1 darkens, > 1 lightens towards white
Rgba FromHsv(float hueDegrees, float saturation, float value);

}  // namespace render
