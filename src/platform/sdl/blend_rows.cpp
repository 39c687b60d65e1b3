#include "platform/sdl/blend_rows.h"

#include "platform/compat/wider_vectors.h"

#if ZIBBET_AVX2_CODE
#include <immintrin.h>
#endif

namespace sdl {

namespace {

// Two channels at once, each in a 16-bit half of `x`, times `f` (0 to 255) and cut to a whole value.
Uint32 HalvesTimes(Uint32 x, Uint32 f) {
    return ((x & 0x00ff00ffu) * f >> 8) & 0x00ff00ffu;
}

// Two channels at once, each of 0 to 255 * 255 in a 16-bit half of `x`, divided by 255 and cut to a
// whole value: no carry crosses from one half to the other.
Uint32 HalvesBy255(Uint32 x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

ZIBBET_WIDER_VECTORS void PortableHalves(Uint32* d, const Uint32* s, int n) {
    for (int k = 0; k < n; ++k) d[k] = Halves(s[k], d[k]);
}

ZIBBET_WIDER_VECTORS void PortableToward(Uint32* d, const Uint32* s, int n) {
    for (int k = 0; k < n; ++k) d[k] = Toward(s[k], d[k]);
}

ZIBBET_WIDER_VECTORS void PortableOver(Uint32* d, const Uint32* s, int n, unsigned alphaShift) {
    for (int k = 0; k < n; ++k) d[k] = Over(s[k], d[k], alphaShift);
}

#if ZIBBET_AVX2_CODE

// The same sums on eight pixels, in the 16-bit halves of each pixel where no product exceeds them. Each
// loop ends with the pixels left over, one by one.

ZIBBET_AVX2_ONLY __m256i Load(const Uint32* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

ZIBBET_AVX2_ONLY void Store(Uint32* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Where the picture's alpha (under `top`) is 255 in all eight pixels.
ZIBBET_AVX2_ONLY bool AllSolid(__m256i s, __m256i top) {
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, top), top)) == -1;
}

// The alpha of each pixel in both its 16-bit halves.
ZIBBET_AVX2_ONLY __m256i InHalves(__m256i a) {
    return _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
}

ZIBBET_AVX2_ONLY __m256i TimesCut(__m256i channels, __m256i f) {
    return _mm256_srli_epi16(_mm256_mullo_epi16(channels, f), 8);
}

// d keeps its pixels where the picture is clear and takes the picture's where it is solid.
ZIBBET_AVX2_ONLY __m256i Pick(__m256i blended, __m256i s, __m256i d, __m256i a) {
    const __m256i clear = _mm256_cmpeq_epi32(a, _mm256_setzero_si256());
    const __m256i solid = _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255));
    return _mm256_blendv_epi8(_mm256_blendv_epi8(blended, d, clear), s, solid);
}

// Eight pixels at a time: where the picture has nothing under `clear` the canvas is left alone, where it
// has all of `solid` it is copied, and the rest is blended by `eight`; what is left over by `one`.
template <typename Eight, typename One>
ZIBBET_AVX2_ONLY void Avx2Rows(Uint32* d, const Uint32* s, int n, Uint32 clear, Uint32 solid, Eight eight,
                               One one) {
    const __m256i clearMask = _mm256_set1_epi32(static_cast<int>(clear));
    const __m256i solidMask = _mm256_set1_epi32(static_cast<int>(solid));
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256i sv = Load(s + k);
        if (_mm256_testz_si256(sv, clearMask)) continue;
        if (AllSolid(sv, solidMask)) {
            Store(d + k, sv);
            continue;
        }
        Store(d + k, eight(sv, Load(d + k)));
    }
    for (; k < n; ++k) d[k] = one(s[k], d[k]);
}

struct HalvesEight {
    ZIBBET_AVX2_ONLY __m256i operator()(__m256i sv, __m256i dv) const {
        const __m256i top = _mm256_set1_epi32(static_cast<int>(0xff000000u));
        const __m256i low = _mm256_set1_epi32(0x00ff00ff);
        const __m256i a = _mm256_srli_epi32(sv, 24);
        const __m256i a16 = InHalves(a);
        const __m256i rest16 = _mm256_sub_epi16(_mm256_set1_epi16(255), a16);
        const __m256i solid = _mm256_or_si256(sv, top);
        const __m256i even = _mm256_add_epi16(TimesCut(_mm256_and_si256(solid, low), a16),
                                              TimesCut(_mm256_and_si256(dv, low), rest16));
        const __m256i odd = _mm256_add_epi16(TimesCut(_mm256_srli_epi16(solid, 8), a16),
                                             TimesCut(_mm256_srli_epi16(dv, 8), rest16));
        return Pick(_mm256_or_si256(even, _mm256_slli_epi16(odd, 8)), sv, dv, a);
    }
};

ZIBBET_AVX2_ONLY __m256i Towards(__m256i s, __m256i d, __m256i a, __m256i keep) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(d, keep), _mm256_mullo_epi16(s, a)), 8);
}

// The portable sum's borrows between halves never reach the bits it keeps: each channel comes out as
// (d * (256 - a) + s * a) >> 8, which fits a 16-bit half, and the alpha as a + (d * (255 - a) >> 8).
struct TowardEight {
    ZIBBET_AVX2_ONLY __m256i operator()(__m256i sv, __m256i dv) const {
        const __m256i low = _mm256_set1_epi32(0x00ff00ff);
        const __m256i a = _mm256_srli_epi32(sv, 24);
        const __m256i a16 = InHalves(a);
        const __m256i keep16 = _mm256_sub_epi16(_mm256_set1_epi16(256), a16);
        const __m256i dOdd = _mm256_srli_epi16(dv, 8);
        const __m256i even = Towards(_mm256_and_si256(sv, low), _mm256_and_si256(dv, low), a16, keep16);
        const __m256i green = Towards(_mm256_srli_epi16(sv, 8), dOdd, a16, keep16);
        const __m256i alpha =
            _mm256_add_epi16(a16, TimesCut(dOdd, _mm256_sub_epi16(_mm256_set1_epi16(255), a16)));
        // The upper half of each pixel holds its alpha.
        const __m256i odd = _mm256_blend_epi16(green, alpha, 0xaa);
        return Pick(_mm256_or_si256(even, _mm256_slli_epi16(odd, 8)), sv, dv, a);
    }
};

ZIBBET_AVX2_ONLY __m256i By255(__m256i v) {
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, one), _mm256_srli_epi16(v, 8)), 8);
}

struct OverEight {
    unsigned alphaShift;
    ZIBBET_AVX2_ONLY __m256i operator()(__m256i sv, __m256i dv) const {
        const __m256i low = _mm256_set1_epi32(0x00ff00ff);
        const __m256i byte = _mm256_set1_epi32(0xff);
        const __m128i shift = _mm_cvtsi32_si128(static_cast<int>(alphaShift));
        const __m256i rest = _mm256_sub_epi32(byte, _mm256_and_si256(_mm256_srl_epi32(sv, shift), byte));
        const __m256i rest16 = InHalves(rest);
        const __m256i even = By255(_mm256_mullo_epi16(_mm256_and_si256(dv, low), rest16));
        const __m256i odd = By255(_mm256_mullo_epi16(_mm256_srli_epi16(dv, 8), rest16));
        return _mm256_add_epi32(sv, _mm256_or_si256(even, _mm256_slli_epi16(odd, 8)));
    }
};

ZIBBET_AVX2_ONLY void Avx2Halves(Uint32* d, const Uint32* s, int n) {
    Avx2Rows(d, s, n, 0xff000000u, 0xff000000u, HalvesEight{}, Halves);
}

ZIBBET_AVX2_ONLY void Avx2Toward(Uint32* d, const Uint32* s, int n) {
    Avx2Rows(d, s, n, 0xff000000u, 0xff000000u, TowardEight{}, Toward);
}

// Nothing is added where the picture is all zero, and nothing let through where it is solid.
ZIBBET_AVX2_ONLY void Avx2Over(Uint32* d, const Uint32* s, int n, unsigned alphaShift) {
    Avx2Rows(d, s, n, 0xffffffffu, 0xffu << alphaShift, OverEight{alphaShift},
             [alphaShift](Uint32 sp, Uint32 dp) { return Over(sp, dp, alphaShift); });
}

bool Widest(Rows rows) {
    return rows == Rows::Fastest && compat::HasAvx2();
}

#endif

}  // namespace

Uint32 Halves(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    const Uint32 rest = 255 - a;
    const Uint32 solid = s | 0xff000000u;
    const Uint32 even = HalvesTimes(solid, a) + HalvesTimes(d, rest);
    const Uint32 odd = HalvesTimes(solid >> 8, a) + HalvesTimes(d >> 8, rest);
    const Uint32 blended = even | odd << 8;
    return a == 0 ? d : a == 255 ? s : blended;
}

Uint32 Toward(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    const Uint32 even = (d & 0xff00ffu) + (((s & 0xff00ffu) - (d & 0xff00ffu)) * a >> 8);
    const Uint32 green = (d & 0xff00u) + (((s & 0xff00u) - (d & 0xff00u)) * a >> 8);
    const Uint32 alpha = a + ((d >> 24) * (a ^ 0xffu) >> 8);
    const Uint32 blended = (even & 0xff00ffu) | (green & 0xff00u) | alpha << 24;
    return a == 0 ? d : a == 255 ? s : blended;
}

// Each channel of the canvas becomes the picture's plus what the picture's alpha lets through of the
// canvas's; with colours already times alpha, one sum serves the colours and the alpha alike, no channel
// overflows into the next, and clear pixels and solid ones come out as skipped and copied.
Uint32 Over(Uint32 s, Uint32 d, unsigned alphaShift) {
    const Uint32 rest = 255u - ((s >> alphaShift) & 0xffu);
    const Uint32 even = HalvesBy255((d & 0x00ff00ffu) * rest);
    const Uint32 odd = HalvesBy255(((d >> 8) & 0x00ff00ffu) * rest);
    return s + even + (odd << 8);
}

void HalvesRow(Uint32* d, const Uint32* s, int n, [[maybe_unused]] Rows rows) {
#if ZIBBET_AVX2_CODE
    if (Widest(rows)) {
        Avx2Halves(d, s, n);
        return;
    }
#endif
    PortableHalves(d, s, n);
}

void TowardRow(Uint32* d, const Uint32* s, int n, [[maybe_unused]] Rows rows) {
#if ZIBBET_AVX2_CODE
    if (Widest(rows)) {
        Avx2Toward(d, s, n);
        return;
    }
#endif
    PortableToward(d, s, n);
}

void OverRow(Uint32* d, const Uint32* s, int n, unsigned alphaShift, [[maybe_unused]] Rows rows) {
#if ZIBBET_AVX2_CODE
    if (Widest(rows)) {
        Avx2Over(d, s, n, alphaShift);
        return;
    }
#endif
    PortableOver(d, s, n, alphaShift);
}

}  // namespace sdl
