// Marks a hot loop to be built twice on x86-64, once for AVX2, and picked at start by the processor;
// elsewhere (wasm) it is built once. A loop written with AVX2's own instructions is built for AVX2 alone
// and called only where the processor has it, beside a portable loop that gives the same results.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#define ZIBBET_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#define ZIBBET_AVX2_CODE 1
#define ZIBBET_AVX2_ONLY __attribute__((target("avx2")))
#else
#define ZIBBET_WIDER_VECTORS
#define ZIBBET_AVX2_CODE 0
#endif

namespace compat {

inline bool HasAvx2() {
#if ZIBBET_AVX2_CODE
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
#else
    return false;
#endif
}

}  // namespace compat
