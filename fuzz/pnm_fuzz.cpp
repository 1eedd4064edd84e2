// Fuzz target: a PNM file held in memory, decoded by the codec adapter's PNM codec. A decoded image must come
// back with the same colours through the encoder, and decoding straight into 24-bit rows must agree with it:
// raw files give the same colours, plain ones are left to the image path, refused files are refused by both.
#include "fuzz/KitCodecFuzz.h"
#include "picturefile/kit/PnmCodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using KitFuzz::Require;
using PictureFile::cKitCodec;

namespace
{

// 24-bit blue, green, red rows in one buffer.
class cRows final : public PictureFile::cKitRows
{
public:
    bool Create(int32_t width, int32_t height, bool alpha) override
    {
        if (alpha || width < 1 || height < 1)
            return false;
        m_width = width;
        m_height = height;
        m_bytes.assign(size_t(width) * 3 * size_t(height), 0);
        return true;
    }
    uint8_t* GetRow(int32_t y) override { return m_bytes.data() + size_t(y) * size_t(m_width) * 3; }

    // Every pixel row by row as 0xFFRRGGBB.
    std::vector<uint32_t> Pixels() const
    {
        std::vector<uint32_t> out;
        for (size_t i = 0; i + 2 < m_bytes.size(); i += 3)
            out.push_back(0xFF000000u | m_bytes[i] | (uint32_t(m_bytes[i + 1]) << 8) | (uint32_t(m_bytes[i + 2]) << 16));
        return out;
    }

    int32_t m_width = 0;
    int32_t m_height = 0;

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cPnmCodec codec;
    PictureFile::cKitImage image;
    const bool decoded = codec.Decode(image, data, size);
    cRows rows;
    const cKitCodec::eDirect direct = codec.DecodeRows(rows, data, size);
    const bool plain = size >= 2 && data[1] >= '1' && data[1] <= '3';
    if (direct == cKitCodec::eDirect::kNotSupported) {
        Require(plain);
    } else {
        Require((direct == cKitCodec::eDirect::kDecoded) == decoded);
        if (decoded)
            Require(rows.m_width == image.GetWidth() && rows.m_height == image.GetHeight() &&
                    rows.Pixels() == KitFuzz::Pixels(image));
    }
    if (!decoded)
        return 0;
    KitFuzz::RequireColourRoundTrip(codec, image);
    return 0;
}
