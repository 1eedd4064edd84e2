#pragma once
// The three shapes of a filter's row loop, shared by every filter that works row by row.
//
// Each shape announces its work with Begin, takes its starting position from GetPos (so that a
// slave progress nests it inside a larger operation), tests IsCancelled before each row and
// reports each row with SetPos. The loops return !IsCancelled() read once after the last row,
// and false when a row body runs out of memory (std::bad_alloc).

#include "base/Progress.h"
#include "painter/Picture.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// SSE2 is there on every x86 build (the 32-bit one is compiled with -msse2); other processors
// take the plain loops.
#if defined(__SSE2__)
#define KW_FILTER_SSE2 1
#include <emmintrin.h>
#else
#define KW_FILTER_SSE2 0
#endif

namespace Quorvane
{

// A non-owning reference to a callable taking a row number; the callable must outlive it.
class cRowFunction
{
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, cRowFunction>>>
    cRowFunction(F&& function)  // NOLINT: converts from any callable on purpose
        : m_context(const_cast<void*>(static_cast<const void*>(&function))),
          m_call([](void* context, int32_t y) { (*static_cast<std::remove_reference_t<F>*>(context))(y); })
    {
    }

    void operator()(int32_t y) const { m_call(m_context, y); }

private:
    void* m_context;
    void (*m_call)(void*, int32_t);
};

// Sequential: Begin(height, 0), then RunSequentialRows.
bool SequentialRowLoop(Pattern::cProgress& progress, int32_t height, cRowFunction row);

// Steps after Begin of the sequential loop: base = GetPos(); for each row, leave when
// cancelled, SetPos(base + y + 1), run the row. Returns !IsCancelled().
bool RunSequentialRows(Pattern::cProgress& progress, int32_t height, cRowFunction row);

// Parallel: Begin(height, 0), one ParallelRowPass, then !IsCancelled().
bool ParallelRowLoop(Pattern::cProgress& progress, int32_t height, cRowFunction row);

// One pass of parallel rows on the pool, without Begin (a two-pass filter calls Begin with its
// total once and then runs two passes). Rows run in any order on several threads; each row
// moves the position forward by one, so the progress sees GetPos() + 1, GetPos() + 2, ... up to
// GetPos() + height, one SetPos each, in that order and from one thread at a time (not always
// the row's own thread). A row that finds the progress cancelled stops the loop and writes
// nothing. Returns !IsCancelled(); an allocation failure in a row
// propagates as std::bad_alloc once the started rows have finished.
bool ParallelRowPass(Pattern::cProgress& progress, int32_t height, cRowFunction row);

// A non-owning reference to a callable taking a run of rows [first, end); the callable must
// outlive it.
class cRowRunFunction
{
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, cRowRunFunction>>>
    cRowRunFunction(F&& function)  // NOLINT: converts from any callable on purpose
        : m_context(const_cast<void*>(static_cast<const void*>(&function))),
          m_call([](void* context, int32_t first, int32_t end) {
              (*static_cast<std::remove_reference_t<F>*>(context))(first, end);
          })
    {
    }

    void operator()(int32_t first, int32_t end) const { m_call(m_context, first, end); }

private:
    void* m_context;
    void (*m_call)(void*, int32_t, int32_t);
};

// ParallelRowPass for bodies that work on runs of consecutive rows (a pass that keeps the rows
// around a run in cache across it). The rows are cut into runs of runLength rows (the last may
// be shorter); a worker takes one run at a time. Each row of a run still polls cancellation
// and moves the position by one, as in ParallelRowPass, before the run's body starts; a row
// that finds the progress cancelled stops the loop, and the body is then called with only the
// rows before it (or not at all). Returns !IsCancelled(); std::bad_alloc propagates as there.
bool ParallelRowRunPass(Pattern::cProgress& progress, int32_t height, int32_t runLength, cRowRunFunction run);

// The measuring rows of an analysis loop: measure(y) for every row, testing IsCancelled before
// each and reporting nothing. False when cancelled or out of memory.
bool MeasureRows(Pattern::cProgress& progress, int32_t height, cRowFunction measure);

// Analysis then sequential output: Begin(height, 0); measure every row (MeasureRows; false when
// cancelled, no row written); prepare() once (the tables the output rows need); then
// RunSequentialRows with the output rows.
template <class Measure, class Prepare, class Row>
bool AnalysisRowLoop(Pattern::cProgress& progress, int32_t height, Measure&& measure, Prepare&& prepare, Row&& row)
{
    progress.Begin(height, 0);
    if (!MeasureRows(progress, height, measure))
        return false;
    try {
        prepare();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return RunSequentialRows(progress, height, row);
}

// Calls op(sourcePixel, destinationPixel) for every pixel of row y of the source and the same
// pixel of the destination; op reads all four source bytes before writing, so the pictures may be
// one and the same.
template <class PixelOp>
inline void MapRowPixels(Painter::cPicture& destination, const Painter::cPicture& source, int32_t y, PixelOp&& op)
{
    const uint8_t* s = source.GetRow(y);
    uint8_t* d = destination.GetRow(y);
    const int32_t width = source.GetWidth();
    for (int32_t x = 0; x < width; ++x, s += 4, d += 4)
        op(s, d);
}

// A Bgra32 pixel read from memory as one 32-bit word is 0xAARRGGBB on the little-endian machines
// the program runs on.
static_assert(std::endian::native == std::endian::little, "pixel words are read little-endian");

constexpr uint32_t kAlphaMask = 0xFF000000u;

// Calls op(source pixel) -> 0xAARRGGBB for every pixel of row y and writes the word to the same
// pixel of the destination; op reads the four source bytes before the word is written, so the
// pictures may be one and the same. For ops that look the channels up in tables, which SSE2
// cannot do several at a time.
template <class PixelOp>
inline void MapRowToWords(Painter::cPicture& destination, const Painter::cPicture& source, int32_t y, PixelOp&& op)
{
    const uint8_t* s = source.GetRow(y);
    uint8_t* d = destination.GetRow(y);
    const int32_t width = source.GetWidth();
    for (int32_t x = 0; x < width; ++x, s += 4, d += 4) {
        const uint32_t word = op(s);
        std::memcpy(d, &word, sizeof word);
    }
}

// Calls op(word) -> word for every pixel of row y of the source, as 0xAARRGGBB, and writes the
// result to the same pixel of the destination. For arithmetic ops: the pixels go through a small
// local block, read whole before any of it is written, so the pictures may be one and the same
// and the compiler vectorises op across the block.
template <class WordOp>
inline void MapRowWordBlocks(Painter::cPicture& destination, const Painter::cPicture& source, int32_t y,
                             WordOp&& op)
{
    constexpr int32_t kBlock = 8;
    const uint8_t* s = source.GetRow(y);
    uint8_t* d = destination.GetRow(y);
    const int32_t width = source.GetWidth();
    int32_t x = 0;
    for (; x + kBlock <= width; x += kBlock) {
        uint32_t block[kBlock];
        std::memcpy(block, s + 4 * ptrdiff_t(x), sizeof block);
        for (int32_t i = 0; i < kBlock; ++i)
            block[i] = op(block[i]);
        std::memcpy(d + 4 * ptrdiff_t(x), block, sizeof block);
    }
    for (; x < width; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, s + 4 * ptrdiff_t(x), sizeof pixel);
        pixel = op(pixel);
        std::memcpy(d + 4 * ptrdiff_t(x), &pixel, sizeof pixel);
    }
}

#if KW_FILTER_SSE2
// Calls quad(four pixels) -> four pixels for each group of four pixels of row y of the source
// (as 0xAARRGGBB in the four 32-bit lanes) and single(word) -> word for the last width % 4, and
// writes the results to the same pixels of the destination; a group is read whole before it is
// written, so the pictures may be one and the same. quad and single must compute the same thing.
template <class Quad, class Single>
inline void MapRowQuads(Painter::cPicture& destination, const Painter::cPicture& source, int32_t y, Quad&& quad,
                        Single&& single)
{
    const uint8_t* s = source.GetRow(y);
    uint8_t* d = destination.GetRow(y);
    const int32_t width = source.GetWidth();
    int32_t x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * ptrdiff_t(x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * ptrdiff_t(x)), quad(pixels));
    }
    for (; x < width; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, s + 4 * ptrdiff_t(x), sizeof pixel);
        pixel = single(pixel);
        std::memcpy(d + 4 * ptrdiff_t(x), &pixel, sizeof pixel);
    }
}
#endif

// The pixel at s with B, G and R looked up in their own tables (blue, green, red) and A kept.
inline uint32_t LookUpChannels(const uint8_t* blue, const uint8_t* green, const uint8_t* red, const uint8_t* s)
{
    return uint32_t(blue[s[0]]) | uint32_t(green[s[1]]) << 8 | uint32_t(red[s[2]]) << 16 | uint32_t(s[3]) << 24;
}

// Replaces B, G and R of every pixel of row y by table[value]; A is copied.
inline void MapRowThroughTable(Painter::cPicture& destination, const Painter::cPicture& source, int32_t y,
                               const uint8_t table[256])
{
    MapRowToWords(destination, source, y, [table](const uint8_t* s) { return LookUpChannels(table, table, table, s); });
}

inline uint8_t ClampByte(int64_t value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// The truncation of a floating-point value into lo..hi; NaN gives 0 (then limited).
template <class Real>
inline int32_t TruncateClamped(Real value, int32_t lo, int32_t hi)
{
    if (!(value == value))
        value = 0;
    if (value <= static_cast<Real>(lo))
        return lo;
    if (value >= static_cast<Real>(hi))
        return hi;
    return static_cast<int32_t>(value);
}

}  // namespace Quorvane
