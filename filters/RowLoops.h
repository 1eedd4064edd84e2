#pragma once
// The three shapes of a filter's row loop, shared by every filter that works row by row.
//
// Each shape announces its work with Begin, takes its starting position from GetPos (so that a
// slave progress nests it inside a larger operation), tests IsCancelled before each row and
// reports each row with SetPos. The loops return !IsCancelled() read once after the last row,
// and false when a row body runs out of memory (std::bad_alloc).

#include "base/Progress.h"
#include "painter/Picture.h"

#include <cstdint>
#include <new>
#include <type_traits>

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
// GetPos() + height, one call each and in that order. A row that finds the progress cancelled
// stops the loop and writes nothing. Returns !IsCancelled(); an allocation failure in a row
// propagates as std::bad_alloc once the started rows have finished.
bool ParallelRowPass(Pattern::cProgress& progress, int32_t height, cRowFunction row);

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

// Replaces B, G and R of every pixel of row y by table[value]; A is copied.
void MapRowThroughTable(Painter::cPicture& destination, const Painter::cPicture& source, int32_t y,
                        const uint8_t table[256]);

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
