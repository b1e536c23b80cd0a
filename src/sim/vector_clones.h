// TROX_VECTOR_CLONES: GCC gives a function a second, AVX2 copy, chosen when
// the program loads: eight floats or four doubles per vector operation
// instead of four and two. Every operation is rounded alike at any width, and
// no multiply-add is ever fused, so both copies give the same bits. (Clang
// does not clone templates.)
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define TROX_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TROX_VECTOR_CLONES
#endif
