#pragma once
// The record that travels with a decoded picture (the Exif data). The painting engine only
// copies it, deletes it and reads its orientation; the picture-file layer derives the real
// record from this base.

#include <cstdint>

namespace Painter
{

class cPictureMetadata
{
public:
    virtual ~cPictureMetadata() = default;

    // A new object of the same kind holding the same data; the caller owns it.
    virtual cPictureMetadata* Clone() const = 0;

    // The 32-bit value of the Orientation tag (IFD0 tag 274), or 0 when the tag is missing.
    virtual uint32_t GetOrientation() const = 0;

protected:
    cPictureMetadata() = default;
    cPictureMetadata(const cPictureMetadata&) = default;
    cPictureMetadata& operator=(const cPictureMetadata&) = default;
};

}  // namespace Painter
