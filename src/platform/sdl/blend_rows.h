// Rows of a picture laid over a canvas with SDL's own sums, eight pixels at a time where the processor
// has AVX2: clear runs are left alone and solid ones copied, as each sum leaves and copies those pixels.
#pragma once

#include <SDL.h>

namespace sdl {

// One pixel of each sum. Halves and Toward take straight alpha in the picture's top byte: each channel's
// share of the picture and of the canvas cut to whole values apart, or the canvas moved towards the
// picture by the cut share of their difference. Over takes colours already times alpha, with the alpha
// at `alphaShift`.
Uint32 Halves(Uint32 s, Uint32 d);
Uint32 Toward(Uint32 s, Uint32 d);
Uint32 Over(Uint32 s, Uint32 d, unsigned alphaShift);

// Portable rows give the same pixels everywhere; the fastest are the processor's widest where it has
// them, and else the portable ones.
enum class Rows { Portable, Fastest };

void HalvesRow(Uint32* d, const Uint32* s, int n, Rows rows = Rows::Fastest);
void TowardRow(Uint32* d, const Uint32* s, int n, Rows rows = Rows::Fastest);
void OverRow(Uint32* d, const Uint32* s, int n, unsigned alphaShift, Rows rows = Rows::Fastest);

}  // namespace sdl
