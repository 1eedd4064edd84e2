#pragma once
// Curves: like the levels filter, with each record's table taken from a tone curve (a natural
// cubic spline through control points) instead of a gamma. R, G and B go through records 0, 1
// and 2, then through record 3 (the master). A is copied. Parallel rows.

#include "base/Spline.h"
#include "filters/Filter.h"

namespace Quorvane
{

class cCurvesFilter : public cFilter
{
public:
    struct sCurve
    {
        int32_t inputBlack = 0;
        int32_t inputWhite = 255;
        int32_t outputBlack = 0;
        int32_t outputWhite = 255;
        cSpline spline;
    };

    // 0 red, 1 green, 2 blue, 3 the master; each starts as the identity curve with clamping on.
    sCurve curves[4];
    // Spline table of each record, rebuilt by every Apply.
    int32_t table[4][256] = {};

    cCurvesFilter();

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    bool GetClassFlag() const override;
    // The S-curve (0, 0), (89, 64), (163, 191), (255, 255) in all four records.
    void SetSampleParameters() override;
    // The identity curve (0, 0), (255, 255) in all four records.
    void SetDefaultParameters() override;
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
               cRect sourceRect, Pattern::cProgress& progress) override;

private:
    // Sets every record's limits to {0, 255, 0, 255} and its points to the given ones, emptying
    // the spline's cache; the clamping flag stays.
    void SetAllCurves(const cPointF* points, int32_t count);
};

}  // namespace Quorvane
