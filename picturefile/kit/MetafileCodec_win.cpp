// Metafile reading through GDI: an enhanced metafile from its bytes, or a Windows metafile with the placeable
// header (converted to an enhanced one with its bounding box), played into a 32-bit picture filled with opaque
// white. The picture has the metafile's frame at 96 dots per inch, scaled down to fit the side limit and the
// pixel budget. Plain Windows metafiles without the placeable header carry no size and are refused.
#include "picturefile/kit/MetafileCodec.h"

#include "painter/PictureDC_win.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace PictureFile
{

namespace
{

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr size_t kPlaceableBytes = 22;
constexpr size_t kWmfHeaderBytes = 18;
constexpr size_t kEmfHeaderBytes = 88;
constexpr uint32_t kEmfSignature = 0x464D4520u;  // " EMF"
constexpr double kDotsPerInch = 96.0;
// At most this many pixels are rendered (a 256 MB picture); larger frames are scaled down.
constexpr int64_t kPixelBudget = int64_t(1) << 26;

uint32_t Get16(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

uint32_t Get32(const uint8_t* p)
{
    return Get16(p) | (Get16(p + 2) << 16);
}

int32_t GetSigned16(const uint8_t* p)
{
    return int32_t(int16_t(uint16_t(Get16(p))));
}

class cEnhMetafile
{
public:
    explicit cEnhMetafile(HENHMETAFILE handle) : m_handle(handle) {}
    ~cEnhMetafile()
    {
        if (m_handle != nullptr)
            DeleteEnhMetaFile(m_handle);
    }
    cEnhMetafile(const cEnhMetafile&) = delete;
    cEnhMetafile& operator=(const cEnhMetafile&) = delete;
    HENHMETAFILE Get() const { return m_handle; }

private:
    HENHMETAFILE m_handle;
};

// The picture size for a frame of width x height inches: 96 dots per inch, sides at least 1, scaled down
// proportionally into the side limit and the pixel budget. False for an empty or absurd frame.
bool RenderSize(double widthInches, double heightInches, int32_t& width, int32_t& height)
{
    if (!(widthInches > 0.0) || !(heightInches > 0.0) || !std::isfinite(widthInches) || !std::isfinite(heightInches))
        return false;
    double w = widthInches * kDotsPerInch;
    double h = heightInches * kDotsPerInch;
    double scale = std::min(1.0, double(cKitImage::kMaxSide) / std::max(w, h));
    if (w * h * scale * scale > double(kPixelBudget))
        scale = std::sqrt(double(kPixelBudget) / (w * h));
    w = std::clamp(std::floor(w * scale + 0.5), 1.0, double(cKitImage::kMaxSide));
    h = std::clamp(std::floor(h * scale + 0.5), 1.0, double(cKitImage::kMaxSide));
    while (int64_t(w) * int64_t(h) > kPixelBudget) {
        w = std::max(1.0, w - 1.0);
        h = std::max(1.0, h - 1.0);
    }
    width = int32_t(w);
    height = int32_t(h);
    return true;
}

// An enhanced metafile from the file bytes, and the picture size of its frame.
HENHMETAFILE OpenEnhanced(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height)
{
    const uint32_t headerSize = Get32(bytes + 4);
    const uint32_t fileSize = Get32(bytes + 48);
    if (headerSize < kEmfHeaderBytes || headerSize > length || fileSize < headerSize || fileSize > length ||
        length > UINT_MAX)
        return nullptr;
    // The frame, in hundredths of a millimetre, inclusive.
    const double frameWidth = double(int32_t(Get32(bytes + 32))) - double(int32_t(Get32(bytes + 24)));
    const double frameHeight = double(int32_t(Get32(bytes + 36))) - double(int32_t(Get32(bytes + 28)));
    if (!RenderSize(frameWidth / 2540.0, frameHeight / 2540.0, width, height))
        return nullptr;
    return SetEnhMetaFileBits(UINT(fileSize), bytes);
}

// A Windows metafile behind the placeable header, converted with its bounding box and units per inch.
HENHMETAFILE OpenPlaceable(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height)
{
    if (length < kPlaceableBytes + kWmfHeaderBytes || length > UINT_MAX)
        return nullptr;
    const double unitsPerInch = double(Get16(bytes + 14));
    const double boxWidth = std::abs(double(GetSigned16(bytes + 10)) - double(GetSigned16(bytes + 6)));
    const double boxHeight = std::abs(double(GetSigned16(bytes + 12)) - double(GetSigned16(bytes + 8)));
    const uint8_t* wmf = bytes + kPlaceableBytes;
    const uint32_t type = Get16(wmf);
    const uint32_t headerWords = Get16(wmf + 2);
    if ((type != 1 && type != 2) || headerWords != kWmfHeaderBytes / 2 || unitsPerInch == 0.0)
        return nullptr;
    if (!RenderSize(boxWidth / unitsPerInch, boxHeight / unitsPerInch, width, height))
        return nullptr;
    METAFILEPICT picture;
    picture.mm = MM_ANISOTROPIC;
    picture.xExt = LONG(std::lround(boxWidth * 2540.0 / unitsPerInch));
    picture.yExt = LONG(std::lround(boxHeight * 2540.0 / unitsPerInch));
    picture.hMF = nullptr;
    return SetWinMetaFileBits(UINT(length - kPlaceableBytes), wmf, nullptr, &picture);
}

}  // namespace

bool cMetafileCodec::Decode(cKitImage& image, const uint8_t* bytes, size_t length)
{
    image.Destroy();
    if (bytes == nullptr || length < kPlaceableBytes)
        return false;
    int32_t width = 0;
    int32_t height = 0;
    HENHMETAFILE handle = nullptr;
    if (Get32(bytes) == kPlaceableKey)
        handle = OpenPlaceable(bytes, length, width, height);
    else if (length >= kEmfHeaderBytes && Get32(bytes) == 1 && Get32(bytes + 40) == kEmfSignature)
        handle = OpenEnhanced(bytes, length, width, height);
    const cEnhMetafile metafile(handle);
    if (metafile.Get() == nullptr)
        return false;

    // GDI cannot be stopped while it plays the records: a read whose picture is no longer wanted stops before the
    // playback and after it.
    if (IsReadCancelled())
        return false;
    // A 32-bit top-down section selected into a memory context, filled with opaque white.
    GDI::cPictureDC dc;
    if (!dc.Create(width, height))
        return false;
    dc.GetBuffer().Fill(0xFFFFFFFFu);
    const RECT frame = {0, 0, width, height};
    // A metafile record GDI cannot play stops the playback; what was drawn so far is kept.
    PlayEnhMetaFile(dc.GetHandle(), metafile.Get(), &frame);

    if (IsReadCancelled() || !image.Create(width, height, 24))
        return false;
    // GetBuffer finishes GDI's pending drawing before the pixels are read.
    const GDI::cDIBPicture& buffer = dc.GetBuffer();
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* target = image.GetRow(y);
        const uint8_t* row = buffer.GetRow(y);
        for (int32_t x = 0; x < width; ++x) {
            target[x * 3] = row[x * 4];
            target[x * 3 + 1] = row[x * 4 + 1];
            target[x * 3 + 2] = row[x * 4 + 2];
        }
    }
    return true;
}

bool cMetafileCodec::Encode(cKitImage& image, std::FILE*)
{
    image.SetLastError("Metafiles cannot be written");
    return false;
}

}  // namespace PictureFile
