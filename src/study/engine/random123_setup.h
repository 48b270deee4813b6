// The counter-based generators' headers, set up for every compiler the
// program is built with.  Their own set-up refuses a processor it was not
// tested on, WebAssembly among them, though the generators used here need
// only 32-bit multiplications of portable C++; for WebAssembly the settings
// the set-up would make for GCC-like compilers are made here, every
// processor-specific path (assembly, SIMD, 128-bit products) turned off.
#pragma once

#if defined(__wasm__)
#define __gccfeatures_dot_hpp  // NOLINT(bugprone-reserved-identifier): the set-up's own include guard
#include <cassert>
#include <cstdint>
#define R123_STATIC_INLINE static inline
#define R123_FORCE_INLINE(decl) decl __attribute__((always_inline))
#define R123_CUDA_DEVICE
#define R123_ASSERT(x) assert(x)
#define R123_BUILTIN_EXPECT(expr, likely) __builtin_expect(expr, likely)
#define R123_USE_ASM_GNU 0
#define R123_USE_GNU_UINT128 0
#define R123_USE_SSE 0
#define R123_USE_AES_NI 0
#define R123_USE_MULHILO32_ASM 0
#define R123_USE_MULHILO64_ASM 0
#define R123_USE_MULHILO64_MSVC_INTRIN 0
#define R123_USE_MULHILO64_CUDA_INTRIN 0
#define R123_USE_MULHILO64_OPENCL_INTRIN 0
#endif

#include <Random123/philox.h>
