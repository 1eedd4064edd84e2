/*
 * Declares the type 0 wireless bitmap codec; Decode yields 8-bit indices 0 and 1 with entry 1
 * white, and Encode thresholds luma.
 */
#pragma once
// Wireless bitmap (type 0).

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cWbmpCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 9;

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;
};

}  // namespace PictureFile
