#pragma once
// The area scaler's opaque shrinking loops in AVX2, eight output columns at a time. They exist in
// native x86-64 builds only: GCC does not align the 32-byte stack spills of AVX code on Windows
// x64, so the Windows builds keep the SSE2 loops. Each function is compiled for AVX2 by itself (the
// rest of the build stays SSE2), and the scaler calls them only when UseScaleAvx2() says the
// processor has it. They form the same integer sums and quotients as the plain loops.

#include "painter/ScaleDivide_p.h"

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && !defined(_WIN32)
#define KW_SCALE_AVX2 1
#else
#define KW_SCALE_AVX2 0
#endif

namespace Painter
{

// True when this build has the AVX2 loops, the processor runs them and they are switched on.
bool UseScaleAvx2();
// Switches the AVX2 loops off, or back on where the build and the processor have them, for
// comparing both paths. Takes effect from the next scale.
void EnableScaleAvx2(bool enable);

#if KW_SCALE_AVX2
namespace ScaleAvx2
{

// Source pixels each output column reads in the quad layout: whole groups of four.
constexpr int32_t kQuad = 4;

// The quad layout of the column weights of a shrinking row pass. Columns go in pairs (2c, 2c + 1);
// for quad q of the pair, 32 weights: the first two pixels of column 2c, then of 2c + 1, then the
// last two of 2c and of 2c + 1, each pixel pair as B0 B1 G0 G1 R0 R1 A0 A1. Column j reads
// quads * 4 pixels from first[j]. The arrays cover the columns rounded up to a multiple of eight:
// the extra columns have zero weights, read from pixel 0 and divide by one.
struct cQuadColumns
{
    const int16_t* weights;
    const int32_t* first;
    const uint32_t* multipliers;  // per column: the divider's multiplier and shift (cScaleDivider)
    const uint32_t* shifts;
    size_t quads;
};

// The row pass of an opaque row: for columns 0 .. columns rounded up to eight, b/g/r[j] =
// (coverage-weighted sum of the column's pixels) / the column box's total.
void RowPassQuads(const uint32_t* pixels, int32_t columns, const cQuadColumns& layout, uint32_t* b, uint32_t* g,
                  uint32_t* r);

// sums[k] += weight * values[k] for k < count, in 32 bits.
void AddWeighted(uint32_t* sums, const uint32_t* values, size_t count, uint32_t weight);

// dst[j] = B | G << 8 | R << 16 | 0xFF000000 with each colour divide(plane[j]), for j < count
// (numerators below 2^31).
void DividePack(const uint32_t* b, const uint32_t* g, const uint32_t* r, size_t count, const cScaleDivider& divide,
                uint32_t* dst);

// Every one of the count pixels has alpha 255.
bool IsOpaque(const uint32_t* pixels, int32_t count);

}  // namespace ScaleAvx2
#endif

}  // namespace Painter
