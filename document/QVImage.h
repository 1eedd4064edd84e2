#pragma once
// A picture layer: a graphic whose raster is its own pixels.

#include "document/QVGraphic.h"

#include <cstdint>

namespace Quorvane
{

class cQVImage : public cQVGraphic
{
public:
    // An empty layer without a name.
    cQVImage() = default;
    ~cQVImage() override = default;

    cQVObject* Clone() const override;
    // The graphic's bake, then style dirty and the cache freed.
    void BakeTransform(uint32_t fill) override;
    // Style dirty, cache freed, raster dirty cleared.
    void Update() override;
    // The picture's crop. A rectangle that misses the raster leaves it empty (0 x 0). True.
    bool Crop(const cRect& rect) override;
    // Bakes a turned placement, scales position and style, then the raster.
    void Resize(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight, int32_t quality) override;
    // No effect: an image's raster is not generated.
    void SetSize(int32_t width, int32_t height) override;

protected:
    cQVImage(const cQVImage& other) = default;
};

}  // namespace Quorvane
