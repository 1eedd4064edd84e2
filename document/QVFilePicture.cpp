#include "document/QVFile.h"

#include "document/Rle.h"
#include "painter/Picture.h"
#include "picturefile/PictureFile.h"

#include <cstring>
#include <memory>
#include <vector>

// The picture block: a raster as four byte planes (byte k of every 32-bit pixel, row by row, no padding), each
// run-length coded.

namespace Quorvane
{

namespace
{

constexpr uint16_t kPictureVersion = 2;
constexpr uint32_t kWorkingFormat = uint32_t(Painter::PixelFormat::Bgra32);

// Byte `k` of every pixel of the picture into `plane`.
void SplitPlane(uint8_t* plane, const Painter::cPicture& picture, int32_t k)
{
    const int32_t width = picture.GetWidth();
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        const uint8_t* row = picture.GetRow(y) + k;
        uint8_t* out = plane + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x)
            out[x] = row[4 * size_t(x)];
    }
}

// The four planes back into 32-bit pixels: plane k gives byte k.
void MergePlanes(Painter::cPicture& picture, const uint8_t* const planes[4])
{
    const size_t width = size_t(picture.GetWidth());
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        const size_t start = size_t(y) * width;
        const uint8_t* p0 = planes[0] + start;
        const uint8_t* p1 = planes[1] + start;
        const uint8_t* p2 = planes[2] + start;
        const uint8_t* p3 = planes[3] + start;
        uint8_t* row = picture.GetRow(y);
        for (size_t x = 0; x < width; ++x) {
            row[4 * x] = p0[x];
            row[4 * x + 1] = p1[x];
            row[4 * x + 2] = p2[x];
            row[4 * x + 3] = p3[x];
        }
    }
}

}  // namespace

bool cQVFile::WritePicture(const Painter::cPicture& picture)
{
    const bool empty = picture.IsEmpty() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0;
    // The planes hold the bytes of 32-bit pixels.
    if (!empty && picture.GetFormat() != Painter::PixelFormat::Bgra32)
        return false;
    const int32_t width = empty ? 0 : picture.GetWidth();
    const int32_t height = empty ? 0 : picture.GetHeight();
    if (!WriteU16(kPictureVersion) || !WriteI32(width) || !WriteI32(height) ||
        !WriteU32(kWorkingFormat) || !WriteU8(1))
        return false;
    if (empty)
        return true;
    const size_t count = size_t(width) * size_t(height);
    std::unique_ptr<uint8_t[]> plane(new uint8_t[count]);
    std::unique_ptr<uint8_t[]> packets(new uint8_t[count * 2]);
    for (int32_t k = 0; k < 4; ++k) {
        SplitPlane(plane.get(), picture, k);
        const size_t length = RleEncode(packets.get(), plane.get(), count);
        if (!WriteU32(uint32_t(length)) || !WriteBytes(packets.get(), length))
            return false;
    }
    return true;
}

bool cQVFile::ReadPicture(Painter::cPicture& picture)
{
    uint16_t version;
    int32_t width, height;
    uint32_t format;
    if (!ReadBlockVersion(version, kPictureVersion) || !ReadI32(width) || !ReadI32(height) || !ReadU32(format))
        return false;
    if (version == 0)
        format = kWorkingFormat;
    if (width < 0 || height < 0 || width > Painter::cPicture::kMaxSide || height > Painter::cPicture::kMaxSide ||
        !PictureFile::FitsPixelBudget(width, height) || format != kWorkingFormat)
        return false;
    uint8_t compressed = 0;
    if (version >= 2 && !ReadU8(compressed))
        return false;
    if (width == 0 || height == 0) {
        picture.Free();
        return true;
    }

    // Before anything is allocated, the bytes left must be able to hold the planes: at least one two-byte run
    // per 129 pixels and a length per compressed plane, or every byte when stored raw.
    const uint64_t count = uint64_t(width) * uint64_t(height);
    const uint64_t least = version >= 2 && compressed ? 4 * (4 + 2 * ((count + 128) / 129)) : 4 * count;
    if (BytesLeft() < least)
        return false;
    if (!picture.Create(Painter::PixelFormat::Bgra32, width, height))
        return false;

    if (version < 2) {
        for (int32_t y = 0; y < height; ++y) {
            if (!ReadBytes(picture.GetRow(y), uint64_t(width) * 4))
                return false;
        }
        return true;
    }

    std::unique_ptr<uint8_t[]> storage(new uint8_t[size_t(count) * 4]);
    const uint8_t* planes[4];
    std::vector<uint8_t> scratch;
    for (int32_t k = 0; k < 4; ++k) {
        uint8_t* plane = storage.get() + size_t(count) * size_t(k);
        planes[k] = plane;
        if (!compressed) {
            if (!ReadBytes(plane, count))
                return false;
            continue;
        }
        uint32_t length;
        if (!ReadU32(length) || length > 2 * count || length > BytesLeft())
            return false;
        // The packets are decoded where they lie when reading from memory, otherwise after one bulk read.
        const uint8_t* packets;
        if (m_memory) {
            packets = m_memory + m_memoryPos;
            m_memoryPos += length;
        } else {
            scratch.resize(length);
            if (!ReadBytes(scratch.data(), length))
                return false;
            packets = scratch.data();
        }
        const int64_t produced = RleDecode(plane, size_t(count), packets, length);
        if (produced < 0)
            return false;
        // A stream that ends early leaves the rest of the plane 0.
        std::memset(plane + produced, 0, size_t(count) - size_t(produced));
    }
    MergePlanes(picture, planes);
    return true;
}

}  // namespace Quorvane
