#pragma once
// Marble: a sine displacement constant over blocks of 256 columns and 256 rows. The columns of
// block j shift by xOffsets[j] horizontally and the rows of block i by yOffsets[i] vertically;
// the tables hold turbulence sine periods over their 256 entries.

#include "filters/TransformFilter.h"

namespace Quorvane
{

class cMarbleFilter : public cTransformFilter
{
public:
    // Displacement in pixels.
    int32_t amount = 3;
    // Number of sine periods over the 256 table entries.
    int32_t turbulence = 1;
    // Carried with the parameters; the mapping does not read it.
    int32_t scale = 100;
    // Built by PrepareTransform.
    float xOffsets[256] = {};
    float yOffsets[256] = {};

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: amount 3; turbulence and scale are kept.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    void PrepareTransform() override;
    void MapPoint(int32_t x, int32_t y, float& fx, float& fy) override;
    bool MapsPointsAlone() const override { return true; }
};

}  // namespace Quorvane
