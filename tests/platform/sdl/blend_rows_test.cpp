/*
 * Compares the fastest row blenders with the portable ones, pixel by pixel, on generated pictures.
 * Noise makes a picture and a canvas of equal length; each case then blends the picture over two
 * copies of that canvas, once per implementation, and the copies must end up equal. The generator
 * starts from a fixed seed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/blend_rows.h"

namespace {

// Runs of clear, solid and see-through pixels of every length around the eight a wide step takes, over a
// canvas of any colours; `premultiplied` keeps each colour within its alpha, as the tinted pictures are.
struct Rows {
    std::vector<Uint32> picture;
    std::vector<Uint32> canvas;
};

Rows Noise(unsigned alphaShift, bool premultiplied) {
    Rows rows;
    Uint32 seed = 99;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int run = 0; run < 600; ++run) {
        // The top three bits give 0 to 7, so clear and solid runs each come up for three values
        // and mixed runs for two.
        const int kind = static_cast<int>(next() >> 29) % 3;
        // From 0 to 31 pixels; an empty run adds nothing.
        const int length = static_cast<int>(next() >> 27);
        for (int k = 0; k < length; ++k) {
            const Uint32 a = kind == 0 ? 0 : kind == 1 ? 255 : next() >> 24;
            Uint32 colours = next() & ~(0xffu << alphaShift);
            if (premultiplied) {
                Uint32 cut = 0;
                // Scales each colour byte by alpha and rounds down, so none exceeds it: 200 at
                // alpha 128 becomes 100. The alpha byte is skipped and put in below.
                for (unsigned shift = 0; shift < 32; shift += 8)
                    if (shift != alphaShift) cut |= (((colours >> shift) & 0xffu) * a / 255) << shift;
                colours = cut;
            }
            rows.picture.push_back(colours | a << alphaShift);
            rows.canvas.push_back(next());
        }
    }
    return rows;
}

// The widest rows the processor has give the portable rows' pixels, from every start and length.
TEST(BlendRows, WideRowsGiveThePortablePixels) {
    using Row = void (*)(Uint32*, const Uint32*, int, unsigned, sdl::Rows);
    struct Case {
        const char* name;
        Row row;
        unsigned alphaShift;
        bool premultiplied;
    };
    // These wrappers give the three functions one signature; halves and toward have no use for the
    // alpha position and drop it.
    const Row halves = [](Uint32* d, const Uint32* s, int n, unsigned, sdl::Rows rows) {
        sdl::HalvesRow(d, s, n, rows);
    };
    const Row toward = [](Uint32* d, const Uint32* s, int n, unsigned, sdl::Rows rows) {
        sdl::TowardRow(d, s, n, rows);
    };
    const Row over = [](Uint32* d, const Uint32* s, int n, unsigned alphaShift, sdl::Rows rows) {
        sdl::OverRow(d, s, n, alphaShift, rows);
    };
    const Case cases[] = {
        {"halves", halves, 24, false},
        {"toward", toward, 24, false},
        {"over, alpha on top", over, 24, true},
        {"over, alpha below", over, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rows rows = Noise(c.alphaShift, c.premultiplied);
        const int n = static_cast<int>(rows.picture.size());
        for (int start : {0, 1, 7}) {
            std::vector<Uint32> portable = rows.canvas;
            std::vector<Uint32> fastest = rows.canvas;
            // Stops three pixels before the end, and starts late for 1 and 7, so there are
            // untouched pixels on either side.
            c.row(portable.data() + start, rows.picture.data() + start, n - start - 3, c.alphaShift,
                  sdl::Rows::Portable);
            c.row(fastest.data() + start, rows.picture.data() + start, n - start - 3, c.alphaShift,
                  sdl::Rows::Fastest);
            int differ = 0;
            // Goes over the whole canvas, not just the blended part, so a pixel changed outside
            // the row by one version only is counted too.
            for (int k = 0; k < n; ++k) differ += portable[k] != fastest[k] ? 1 : 0;
            EXPECT_EQ(differ, 0) << "from " << start;
        }
    }
}

}  // namespace
