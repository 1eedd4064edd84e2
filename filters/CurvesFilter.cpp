#include "filters/CurvesFilter.h"

#include "filters/RowLoops.h"
#include "filters/ToneMapping_p.h"

#include <new>

namespace Quorvane
{

namespace
{

const cPointF kIdentity[] = {{0.0f, 0.0f}, {255.0f, 255.0f}};
const cPointF kSample[] = {{0.0f, 0.0f}, {89.0f, 64.0f}, {163.0f, 191.0f}, {255.0f, 255.0f}};

// Table values are not limited to 0..255 (the stretch and the final clamp take care of them);
// this bound only keeps the float-to-int conversion defined for curves whose points lie far
// outside (or are not numbers, which give 0). It is wide enough that no result changes for
// output limits within 0..255.
constexpr int32_t kTableBound = 1 << 20;

}  // namespace

cCurvesFilter::cCurvesFilter()
{
    for (sCurve& curve : curves)
        curve.spline.clamp = 1;
    SetAllCurves(kIdentity, 2);
}

cFilter* cCurvesFilter::Clone() const { return CloneOf(*this); }

void cCurvesFilter::Assign(const cFilter& other) { AssignOf(*this, other); }

bool cCurvesFilter::GetClassFlag() const { return true; }

void cCurvesFilter::SetAllCurves(const cPointF* points, int32_t count)
{
    for (sCurve& curve : curves) {
        curve.inputBlack = 0;
        curve.inputWhite = 255;
        curve.outputBlack = 0;
        curve.outputWhite = 255;
        curve.spline.points.assign(points, points + count);
        curve.spline.secondDerivatives.clear();
    }
}

void cCurvesFilter::SetSampleParameters() { SetAllCurves(kSample, 4); }

void cCurvesFilter::SetDefaultParameters() { SetAllCurves(kIdentity, 2); }

bool cCurvesFilter::Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
                          Pattern::cProgress& progress)
{
    if (!CanFilter(destination, source))
        return false;
    uint8_t tables[3][256];
    try {
        sToneRecord records[4];
        for (int32_t j = 0; j < 4; ++j) {
            for (int32_t i = 0; i < 256; ++i)
                table[j][i] = TruncateClamped(curves[j].spline.Evaluate(static_cast<float>(i)), -kTableBound,
                                              kTableBound);
            records[j] = sToneRecord{HoldInputLimit(curves[j].inputBlack), HoldInputLimit(curves[j].inputWhite),
                                     curves[j].outputBlack, curves[j].outputWhite, table[j]};
        }
        BuildChannelTables(records, tables);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return ParallelRowLoop(progress, source.GetHeight(),
                           [&](int32_t y) { MapRowThroughChannelTables(destination, source, y, tables); });
}

}  // namespace Quorvane
