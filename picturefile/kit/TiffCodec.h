#pragma once
// TIFF over libtiff 4. Reading takes the first directory (page) only. Contiguous 8- and 16-bit RGB, RGBA, grey and
// grey+alpha and 8-bit palette strips or tiles in top-left orientation are read as they are stored, 16-bit samples
// rounded to 8 bits (palette pictures as 8-bit indices, grey ones as 8-bit indices over a grey ramp); every other
// layout goes through libtiff's RGBA interface in top-left orientation. Alpha arrives unassociated: associated
// alpha and the RGBA interface's premultiplied output are divided back. Writing produces 8-bit RGB, or RGBA with an unassociated-alpha extra
// sample when the image has an alpha plane, LZW-compressed with horizontal differencing, in strips.

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cTiffCodec : public cKitCodec
{
public:
    static constexpr int32_t kFormatId = 6;
    // Largest single block libtiff may allocate while reading one file; in the fuzz build, its allocation cap
    // (fuzz/AllocationCap.h), which does not see the library's own allocations.
#ifdef KW_FUZZ_BUILD
    static constexpr int64_t kMaxSingleAlloc = int64_t(256) << 20;
#else
    static constexpr int64_t kMaxSingleAlloc = int64_t(512) << 20;
#endif

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    // From the first directory alone, without reading pixel data.
    bool DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;
};

}  // namespace PictureFile
