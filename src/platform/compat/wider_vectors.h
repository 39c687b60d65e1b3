// Marks a hot loop to be built twice on x86-64, once for AVX2, and picked at start by the processor;
// elsewhere (wasm) it is built once.
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#define ZIBBET_WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define ZIBBET_WIDER_VECTORS
#endif
