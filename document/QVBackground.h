#pragma once
// The scene's bottom layer: an image named "Background" that is drawn by copying, without
// opacity, blend mode, style or mask.

#include "document/QVImage.h"

#include <cstdint>

namespace Quorvane
{

class cQVBackground : public cQVImage
{
public:
    // An empty layer named "Background".
    cQVBackground();
    ~cQVBackground() override = default;

    cQVObject* Clone() const override;
    // Turns the raster itself a quarter turn (sides swapped); the placement is not changed.
    // False when the turned raster could not be created.
    bool Rotate90(bool clockwise, int32_t a, int32_t b, int32_t c, int32_t d) override;
    // Copies the raster through the object's matrix followed by `matrix`; blend mode and
    // opacity are ignored.
    void DrawWithOpacity(Painter::cRenderContext& context, const cMatrix3& matrix, int32_t blendMode,
                         uint8_t opacity) override;

protected:
    cQVBackground(const cQVBackground& other) = default;
};

}  // namespace Quorvane
