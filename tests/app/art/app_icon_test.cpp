// native-only: runs the game's executable.
#include "app/art/app_icon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_process.h"

namespace {

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
    // Only the first 24 bytes are read: the 8-byte signature, the header chunk's length and type,
    // then width at byte 16 and height at byte 20.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 2, 0 give 2 << 8 = 512.
    auto word = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    // A missing file or one shorter than 24 bytes leaves the stream failed and gives {0, 0}, which
    // matches no size asked for. The letters "PNG" start at byte 1 of the signature.
    if (!in || std::string(reinterpret_cast<char*>(header) + 1, 3) != "PNG") return {0, 0};
    return {word(16), word(20)};
}

TEST(AppIcon, EverySizeShowsTheSamePictureInARoundedSquare) {
    const render::Bitmap large = art::DrawAppIcon(512);
    for (const int size : {48, 64, 256}) {
        SCOPED_TRACE(size);
        const render::Bitmap icon = art::DrawAppIcon(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        EXPECT_EQ(icon.At(0, 0).a, 0) << "the corners stay clear";
        EXPECT_EQ(icon.At(size - 1, size - 1).a, 0);
        // Spots inside single shapes (sky, tower, face, coat), given on the 128-unit layout.
        for (const auto& [x, y] : {std::pair{40, 50}, {17, 90}, {64, 72}, {54, 104}}) {
            // Integer division rounds down to a whole pixel: at size 48 the spot (17, 90) is read
            // at (6, 33).
            const render::Rgba small = icon.At(x * size / 128, y * size / 128);
            // The large icon has 512 / 128 = 4 pixels per layout unit.
            const render::Rgba big = large.At(x * 4, y * 4);
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(small.a, 255);
            // Each colour channel may differ by up to 16 of 255, as the sizes need not match
            // exactly.
            EXPECT_NEAR(small.r, big.r, 16);
            EXPECT_NEAR(small.g, big.g, 16);
            EXPECT_NEAR(small.b, big.b, 16);
        }
    }
}

TEST(AppIcon, TheExecutableWritesItWithoutAHomeFolder) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "app-icon";
    // A picture left by an earlier run would otherwise satisfy the size check even if nothing was
    // written.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GameProcess process;
    process.environment = {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}};
    for (const int size : {48, 512}) {
        SCOPED_TRACE(size);
        const std::filesystem::path png = dir / ("icon" + std::to_string(size) + ".png");
        process.arguments = {"--render-icon", std::to_string(size), png.string()};
        const GameResult result = RunGame(process);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(PngSize(png), std::pair(size, size));
    }

    // The parent folder does not exist, so the write has to fail; the run must report that and
    // must not create the folder.
    process.arguments = {"--render-icon", "48", (dir / "missing" / "icon.png").string()};
    const GameResult unwritable = RunGame(process);
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write the icon"), std::string::npos) << unwritable.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    std::filesystem::remove_all(dir);
}

}  // namespace
