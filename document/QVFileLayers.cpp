/*
 * Reads and writes the layer blocks of a document: the fields every graphic layer shares, the
 * older field layout of early image, text and shape blocks, the layer mask, the image and the
 * background. Writers always write the newest layout, and readers choose the layout from each
 * block's version. An image block holds the graphic common block (the object common block,
 * opacity, blend, style and an optional mask), then the raster. A background puts one more version
 * word in front of an image block.
 */
#include "document/QVFile.h"

#include "document/QVBackground.h"
#include "document/QVGraphic.h"
#include "document/QVImage.h"
#include "document/QVLayerMask.h"
#include "painter/Picture.h"

// Layer blocks: graphic common, legacy graphic common, layer mask, image and background.

namespace Quorvane
{

namespace
{

constexpr uint16_t kGraphicCommonVersion = 1;
constexpr uint16_t kLegacyGraphicCommonVersion = 4;
constexpr uint16_t kLayerMaskVersion = 0;
constexpr uint16_t kImageVersion = 1;

constexpr double kPi = 3.141592653589793;

}  // namespace

// ---- Graphic common.

bool cQVFile::WriteGraphicCommon(const cQVGraphic& graphic)
{
    const cQVLayerMask* mask = graphic.GetLayerMask();
    // The second uint16 is a reserved version word that readers of version 1 on read and discard.
    // The mask flag tells the reader whether a mask block and its enabled byte follow.
    if (!WriteU16(kGraphicCommonVersion) || !WriteU16(0) || !WriteObjectCommon(graphic) ||
        !WriteU8(graphic.GetOpacity()) || !WriteU8(uint8_t(graphic.GetBlendMode())) ||
        !WriteStyle(graphic.GetStyle()) || !WriteU8(mask ? 1 : 0))
        return false;
    if (mask)
        return WriteLayerMask(*mask) && WriteU8(graphic.IsMaskEnabled() ? 1 : 0);
    return true;
}

bool cQVFile::ReadGraphicCommon(cQVGraphic& graphic)
{
    uint16_t version;
    if (!ReadBlockVersion(version, kGraphicCommonVersion))
        return false;
    // Version 0 blocks have no reserved second word.
    if (version >= 1) {
        uint16_t ignored;
        if (!ReadBlockVersion(ignored))
            return false;
    }
    if (!ReadObjectCommon(graphic))
        return false;
    // Blend and opacity start from the layer's current values, so a short read sets them back
    // unchanged.
    uint8_t blend = uint8_t(graphic.GetBlendMode());
    uint8_t opacity = graphic.GetOpacity();
    // Version 0 stored blend before opacity; version 1 stores opacity first.
    if (version == 0) {
        ReadU8(blend);
        ReadU8(opacity);
    } else {
        ReadU8(opacity);
        ReadU8(blend);
    }
    graphic.SetBlendMode(blend);
    graphic.SetOpacity(opacity);
    if (!ReadStyle(graphic.GetStyle()))
        return false;
    graphic.SetStyleDirty();
    // Version 0 blocks end after the style; the mask fields arrived with version 1.
    if (version == 0)
        return true;

    uint8_t hasMask = 0;
    ReadU8(hasMask);
    if (!hasMask)
        return true;
    graphic.CreateLayerMask();
    // A mask that cannot be read makes the document unreadable, like any other damaged picture.
    if (!ReadLayerMask(*graphic.GetLayerMask()))
        return false;
    uint8_t enabled;
    // The style is marked dirty only when the stored flag differs from the state the new mask
    // started with; a failed read keeps that state.
    if (ReadU8(enabled) && (enabled != 0) != graphic.IsMaskEnabled()) {
        graphic.SetMaskEnabled(enabled);
        graphic.SetStyleDirty();
    }
    return true;
}

bool cQVFile::ReadLegacyGraphicCommon(cQVGraphic& graphic)
{
    uint16_t version;
    Container::cWideString name;
    if (!ReadBlockVersion(version, kLegacyGraphicCommonVersion) || !ReadWide(name))
        return false;
    graphic.SetName(name);
    // The position is taken from the current transform, so a short read keeps it.
    int32_t x = graphic.GetTransform().x;
    int32_t y = graphic.GetTransform().y;
    ReadI32(x);
    ReadI32(y);
    if (version >= 2) {
        int32_t width, height;
        if (ReadI32(width) && ReadI32(height))
            graphic.SetSize(width, height);
    }
    if (version >= 3) {
        int32_t degrees;
        // Degrees become radians; for example, 90 gives 90 × π / 180 ≈ 1.5708.
        if (ReadI32(degrees))
            graphic.SetAngle(float(double(degrees) * kPi / 180.0));
    }
    uint8_t value;
    if (version >= 1) {
        if (ReadU8(value))
            graphic.SetVisible(value);
        if (ReadU8(value))
            graphic.SetKeptFlag(value);
    }
    if (ReadU8(value))
        graphic.SetBlendMode(value);
    if (ReadU8(value))
        graphic.SetOpacity(value);
    // Only version 4 of the legacy layout carries a style list.
    if (version == 4) {
        if (!ReadStyle(graphic.GetStyle()))
            return false;
        graphic.SetStyleDirty();
    }
    // The position comes last, after the size that may have regenerated the layer.
    graphic.SetPosition(x, y);
    return true;
}

// ---- Layer mask.

bool cQVFile::WriteLayerMask(const cQVLayerMask& mask)
{
    return WriteU16(kLayerMaskVersion) && WriteU16(0) && WriteObjectCommon(mask) && WritePicture(mask.GetRaster()) &&
           WriteU8(mask.GetOpacity());
}

bool cQVFile::ReadLayerMask(cQVLayerMask& mask)
{
    uint16_t version, ignored;
    if (!ReadBlockVersion(version, kLayerMaskVersion) || !ReadBlockVersion(ignored) || !ReadObjectCommon(mask))
        return false;
    // The raster is read into a local picture and handed over only once it was read in full.
    Painter::cPicture raster;
    if (!ReadPicture(raster))
        return false;
    mask.TakePicture(raster);
    uint8_t opacity;
    if (ReadU8(opacity))
        mask.SetOpacity(opacity);
    return true;
}

// ---- Image and background.

bool cQVFile::WriteImage(const cQVImage& image)
{
    return WriteU16(kImageVersion) && WriteGraphicCommon(image) && WritePicture(image.GetRaster());
}

bool cQVFile::ReadImage(cQVImage& image)
{
    uint16_t version;
    if (!ReadBlockVersion(version, kImageVersion))
        return false;
    // Image version 0 uses the legacy field layout; version 1 uses the current one.
    if (!(version == 0 ? ReadLegacyGraphicCommon(image) : ReadGraphicCommon(image)))
        return false;
    Painter::cPicture raster;
    if (!ReadPicture(raster))
        return false;
    image.TakePicture(raster);
    return true;
}

bool cQVFile::WriteBackground(const cQVBackground& background)
{
    // The 0 is the background's own block version, which ReadBackground reads and ignores.
    return WriteU16(0) && WriteImage(background);
}

bool cQVFile::ReadBackground(cQVBackground& background)
{
    uint16_t ignored;
    return ReadBlockVersion(ignored) && ReadImage(background);
}

}  // namespace Quorvane
