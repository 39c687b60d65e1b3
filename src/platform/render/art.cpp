/*
 * Serves pictures from one map keyed by name, asking the installed catalogue when a name is
 * absent. Art returns references into that map, so they last until SetArtCatalogue installs a
 * different catalogue and empties it.
 */
#include "platform/render/art.h"

#include <iostream>
#include <map>
#include <string>

namespace render {

namespace {

ArtCatalogue catalogue = nullptr;

std::map<std::string, ArtImage, std::less<>>& Cache() {
    static std::map<std::string, ArtImage, std::less<>> cache;
    return cache;
}

// A magenta check no catalogue would draw, so a missing picture stands out on screen.
ArtImage Placeholder() {
    ArtImage art{Bitmap(64, 64), 0, false};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            art.bitmap.At(x, y) =
                ((x / 16 + y / 16) % 2 == 0) ? Rgba{255, 0, 255, 255} : Rgba{24, 0, 24, 255};
    Pen pen(art.bitmap);
    pen.Text("?", {32, 32}, 30, 6, {250, 248, 240, 255});
    return art;
}

}  // namespace

void SetArtCatalogue(ArtCatalogue drawer) {
    // Setting the same catalogue again keeps the drawn pictures, and with them the references
    // callers hold.
    if (drawer == catalogue) return;
    catalogue = drawer;
    Cache().clear();
}

const ArtImage& Art(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::optional<ArtImage> drawn = catalogue != nullptr ? catalogue(name) : std::nullopt;
    if (!drawn) {
        std::cerr << "image \"" << name << "\" has no picture; showing the placeholder\n";
        drawn = Placeholder();
    }
    // The placeholder is stored like a real picture, so a missing name isn't asked for again. Map
    // nodes stay put when others are added, so earlier references remain valid.
    return cache.emplace(std::string(name), std::move(*drawn)).first->second;
}

}  // namespace render
