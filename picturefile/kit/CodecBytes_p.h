#pragma once
// Byte helpers of the codec adapter's own codecs: fixed-width integers read from and written into file bytes in
// either byte order, whole buffers written to a stream, and the colour of a pixel of the images the encoders take.
#include "picturefile/kit/KitImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace PictureFile::KitBytes
{

inline uint32_t GetLittle16(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

inline uint32_t GetLittle32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline uint32_t GetBig32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Stores the low 16 bits of v at p, least significant byte first.
inline void SetLittle16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void PutLittle16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

inline void PutLittle32(std::vector<uint8_t>& b, uint32_t v)
{
    PutLittle16(b, v);
    PutLittle16(b, v >> 16);
}

inline void PutBig32(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(uint8_t(v >> 24));
    b.push_back(uint8_t(v >> 16));
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

// True when every byte was written.
inline bool WriteAll(std::FILE* stream, const std::vector<uint8_t>& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

// True for a stream and an image the encoders that take palette (8-bit) and BGR (24-bit) images can write.
inline bool CanEncode8Or24(const cKitImage& image, std::FILE* stream)
{
    return stream != nullptr && image.IsValid() && (image.GetBitsPerPixel() == 8 || image.GetBitsPerPixel() == 24);
}

// The colour of pixel x of a row of a palette (8-bit) or BGR (24-bit) image.
inline cKitColour RowColour(const cKitImage& image, const uint8_t* row, int32_t x)
{
    if (image.GetBitsPerPixel() == 8)
        return image.GetPaletteColour(row[x]);
    return cKitColour{row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 0};
}

}  // namespace PictureFile::KitBytes
