/*
 * Draws the effect sprites, and makes the greyed create buttons from the coloured ones. Glow is
 * computed pixel by pixel, the sun and spark are drawn with a pen, and a greyed button is
 * ButtonArt's picture run through Drain.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "app/art/art_kit.h"
#include "app/art/catalogue_parts.h"

namespace art {

namespace {

// Grey as the buttons that cannot act: the colours drained, a little lighter, the shape kept.
void Drain(Bitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            Rgba& p = bitmap.At(x, y);
            const float luma = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            // Black becomes 40 and white 244, so nothing ends fully dark or bright. Blue {64, 132,
            // 226} has a luma of about 122 and becomes 137.
            const auto grey = static_cast<std::uint8_t>(std::clamp(luma * 0.8f + 40, 0.0f, 255.0f));
            p = {grey, grey, grey, p.a};
        }
}

// A ring of light with soft edges: drawn over what it answers, it leaves the middle clear.
ArtImage Glow() {
    ArtImage art = Icon(96);
    Bitmap& b = art.bitmap;
    const float r = static_cast<float>(b.Width()) / 2;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            // Here d is 0 in the centre and 1 at the middle of each side. The light peaks at 0.8
            // and is gone at 0.64 and 0.96, so the ring never touches the border. The factor 1.6
            // below keeps it at full strength from 0.74 to 0.86.
            const float a = std::clamp(1 - std::abs(d - 0.8f) / 0.16f, 0.0f, 1.0f);
            b.At(x, y) = {255, 236, 150, static_cast<std::uint8_t>(255 * std::min(1.0f, a * 1.6f))};
        }
    return art;
}

}  // namespace

std::optional<ArtImage> EffectArt(std::string_view name) {
    if (name == "Glow") return Glow();
    if (name == "TitleSun") {
        ArtImage art = Icon(256);
        Pen pen(art.bitmap);
        pen.Circle({128, 128}, 126, {255, 196, 120, 90});
        pen.Circle({128, 128}, 112, {255, 214, 130, 255});
        pen.Circle({118, 116}, 88, {255, 226, 156, 255});
        return art;
    }
    if (name == "Spark") {
        ArtImage art = Icon(64);
        Pen pen(art.bitmap);
        pen.Star({32, 32}, 30, 12, 4, Shade(kGold, 1.2f), -90);
        pen.Circle({32, 32}, 7, kWhiteInk);
        return art;
    }
    if (name.ends_with("_Off") && name.starts_with("SprBtnCreateNemo")) {
        // Cuts the four characters of "_Off", so the greyed look follows any change to the
        // coloured button.
        auto art = ButtonArt(name.substr(0, name.size() - 4));
        if (art) Drain(art->bitmap);
        return art;
    }
    return std::nullopt;
}

}  // namespace art
