/*
 * Draws the game's art by name through render::Art and checks both sides of the catalogue. Names
 * from GameArtNames must give pictures that are known, visibly filled and distinct, while names
 * outside it must share none of that and get a magenta placeholder instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/art/game_art.h"

namespace {

// Size first, then a hash over four bytes a pixel, so equal bytes in another shape still differ.
// Each byte is mixed in before the multiplication, which makes its position count; the unsigned
// product simply wraps.
std::string Fingerprint(const render::Bitmap& b) {
    std::uint64_t hash = 1469598103934665603ULL;
    const auto* bytes = reinterpret_cast<const unsigned char*>(b.Data());
    for (std::size_t i = 0; i < std::size_t(b.Width()) * b.Height() * 4; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    return std::to_string(b.Width()) + "x" + std::to_string(b.Height()) + ":" + std::to_string(hash);
}

TEST(Art, EveryNameHasItsOwnPicture) {
    std::map<std::string, std::string> seen;  // fingerprint -> name
    for (const std::string& name : art::GameArtNames()) {
        SCOPED_TRACE(name);
        const render::ArtImage& art = render::Art(name);
        EXPECT_TRUE(art.known);
        ASSERT_GT(art.bitmap.Width(), 0);
        int opaque = 0;
        for (int y = 0; y < art.bitmap.Height(); ++y)
            for (int x = 0; x < art.bitmap.Width(); ++x) opaque += art.bitmap.At(x, y).a > 200;
        // Integer division sets the bar: a 64 by 64 picture needs more than 409 pixels with alpha
        // above 200.
        EXPECT_GT(opaque, art.bitmap.Width() * art.bitmap.Height() / 10) << "mostly empty";
        // On a repeated fingerprint emplace keeps the older entry, so the message names the
        // earlier twin.
        const auto [it, fresh] = seen.emplace(Fingerprint(art.bitmap), name);
        EXPECT_TRUE(fresh) << "looks the same as " << it->second;
    }
    for (const char* name : {"Mon00", "Mon24", "Rank01_Clear", "Rank38_Clear", "RankNemo38_Clear", "Castle",
                             "SprBtnCreateNemoReLoad", "IconAd", "ButtonDisabled"})
        EXPECT_TRUE(render::Art(name).known) << name;
}

TEST(Art, UnknownNamesGetThePlaceholderOnce) {
    for (const char* name : {"NoSuchImage", "Mon25", "Rank00_Clear", "Rank39_Clear", "RankNemo1_Clear", ""}) {
        SCOPED_TRACE(name);
        const render::ArtImage& art = render::Art(name);
        EXPECT_FALSE(art.known);
        EXPECT_EQ(art.bitmap.At(2, 2), (render::Rgba{255, 0, 255, 255})) << "magenta check";
        // Compares addresses, not pixels: a second request must return the same stored object.
        EXPECT_EQ(&render::Art(name), &art) << "drawn once";
    }
}

}  // namespace
