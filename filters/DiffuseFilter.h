#pragma once
// Diffuse: every pixel takes its colour from a random point at most amount pixels away, drawn from
// the calling thread's ThreadRandom (two draws per pixel in the Apply's pixel order), so a given
// picture is scattered the same way every time.

#include "filters/TransformFilter.h"

namespace Quorvane
{

class cDiffuseFilter : public cTransformFilter
{
public:
    // The largest displacement in pixels.
    int32_t amount = 3;
    // Built by PrepareTransform: the displacement at angle i × pi / 256, scaled by amount.
    float xOffsets[256] = {};
    float yOffsets[256] = {};

    cFilter* Clone() const override;
    void Assign(const cFilter& other) override;
    // Both presets: amount 3.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
    // The input widened by 2 × amount on every side.
    cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const override;
    void PrepareTransform() override;
    // Draws t in -1..1, then a table entry 0..254; the point is (x, y) + t × that entry.
    void MapPoint(int32_t x, int32_t y, float& fx, float& fy) override;
};

}  // namespace Quorvane
