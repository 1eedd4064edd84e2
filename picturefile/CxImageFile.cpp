// The codec adapter: pictures to and from the kit image, and the kit's codecs by format id.
#include "picturefile/CxImageFile.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/WideString.h"
#include "painter/Picture.h"
#include "picturefile/BitmapFile.h"
#include "picturefile/PictureFileFactory.h"
#include "picturefile/TGAFile.h"
#include "picturefile/kit/KitCodec.h"
#include "picturefile/kit/KitImage.h"
#include "picturefile/kit/OctreeQuantizer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using Painter::cPicture;
using Painter::PixelFormat;

namespace PictureFile
{

namespace
{

// Format ids, compared with the result of GetCxImageFormat and passed to cKitCodec::Create.
constexpr int32_t kBmpId = 1;
constexpr int32_t kGifId = 2;
constexpr int32_t kPngId = 4;
constexpr int32_t kTgaId = 7;
constexpr int32_t kPgxId = 13;
constexpr int32_t kSkaId = 18;

// Compares two null-terminated strings, folding only ASCII A to Z to lower case, so "BMP" equals
// "bmp". Strings of different length differ where one reaches its terminator.
bool EqualsNoCase(const char16_t* a, const char16_t* b)
{
    for (;; ++a, ++b) {
        char16_t ca = *a;
        char16_t cb = *b;
        if (ca >= u'A' && ca <= u'Z')
            ca = char16_t(ca + (u'a' - u'A'));
        if (cb >= u'A' && cb <= u'Z')
            cb = char16_t(cb + (u'a' - u'A'));
        if (ca != cb)
            return false;
        // ca equals cb here, so both strings ended together.
        if (ca == 0)
            return true;
    }
}

// The adapter's picture as the rows a codec decodes into.
class cPictureRows final : public cKitRows
{
public:
    // Holds a reference, so the picture must outlive these rows.
    explicit cPictureRows(cPicture& picture) : m_picture(picture) {}

    // Alpha selects Bgra32, else Bgr24. Metadata is cleared so none carries over from the
    // picture's earlier contents.
    bool Create(int32_t width, int32_t height, bool alpha) override
    {
        if (!m_picture.Create(alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24, width, height))
            return false;
        m_picture.SetMetadata(nullptr);
        return true;
    }
    uint8_t* GetRow(int32_t y) override { return m_picture.GetRow(y); }

private:
    cPicture& m_picture;
};

// An 8-bit image through its palette: Bgra32 when it has an alpha plane (which decides alone) or a transparent
// index, else Bgr24. The decoded index decides transparency, not its colour, which other entries may share.
bool LoadIndexed(const cKitImage& image, cPicture& picture)
{
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();
    const bool plane = image.HasAlpha();
    const int32_t transparent = image.GetTransparentIndex();
    // A transparent index outside 0..255 counts as none.
    const bool alpha = plane || (transparent >= 0 && transparent < 256);
    // Indices beyond the palette read as black.
    uint8_t table[256][4] = {};
    // At most 256 palette entries are used; entries the palette lacks keep the zeroed colour.
    for (uint32_t i = 0; i < std::min<uint32_t>(image.GetPaletteCount(), 256); ++i) {
        const cKitColour c = image.GetPalette()[i];
        table[i][0] = c.blue;
        table[i][1] = c.green;
        table[i][2] = c.red;
    }
    // With an alpha plane every entry is opaque and the plane fills alpha later. Otherwise only
    // the transparent index gets 0; for index 5, only table[5][3] is 0.
    for (int32_t i = 0; i < 256; ++i)
        table[i][3] = plane || i != transparent ? 255 : 0;
    if (!picture.Create(alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24, width, height))
        return false;
    picture.SetMetadata(nullptr);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* source = image.GetRow(y);
        uint8_t* target = picture.GetRow(y);
        // Without alpha each pixel takes the first three bytes, blue, green and red, of its entry.
        if (!alpha) {
            for (int32_t x = 0; x < width; ++x)
                std::memcpy(target + size_t(x) * 3, table[source[x]], 3);
            continue;
        }
        for (int32_t x = 0; x < width; ++x)
            std::memcpy(target + size_t(x) * 4, table[source[x]], 4);
        // The plane's value replaces whatever alpha the table gave.
        if (plane) {
            const uint8_t* planeRow = image.GetAlphaRow(y);
            for (int32_t x = 0; x < width; ++x)
                target[size_t(x) * 4 + 3] = planeRow[x];
        }
    }
    return true;
}

// Bits per pixel for CreateFromArray; Bgrx32 counts as 32, and any format not listed gives 16.
int32_t PictureBits(const cPicture& picture)
{
    switch (picture.GetFormat()) {
    case PixelFormat::Bgra32:
    case PixelFormat::Bgrx32:
        return 32;
    case PixelFormat::Bgr24:
        return 24;
    case PixelFormat::Indexed8:
        return 8;
    case PixelFormat::Indexed4:
        return 4;
    default:
        return 16;
    }
}

}  // namespace

cCxImageFile::~cCxImageFile() = default;

// Dispatches on the path's extension. BMP and TGA go to their own readers, whose failure reason is
// recorded here through FailRead. Any other id needs a kit codec, which reads the size and alpha
// from the whole file's bytes.
bool cCxImageFile::ReadInfo(cPictureInfo& info, const char16_t* path)
{
    BeginRead();
    if (path == nullptr)
        return false;
    try {
        const Container::cWideString extension = Storage::GetFileExtension(path);
        const int32_t id = extension.IsEmpty() ? 0 : GetCxImageFormat(extension.GetText());
        if (id == kBmpId) {
            cBitmapFile bmp;
            return bmp.ReadInfo(info, path) || FailRead(bmp.GetReadFailure());
        }
        if (id == kTgaId) {
            cTGAFile tga;
            return tga.ReadInfo(info, path) || FailRead(tga.GetReadFailure());
        }
        const auto codec = cKitCodec::Create(id);
        if (codec == nullptr)
            return false;
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(path, bytes))
            return false;
        int32_t width = 0;
        int32_t height = 0;
        bool alpha = false;
        if (!codec->DecodeInfo(bytes.data(), bytes.size(), width, height, alpha))
            return FailRead(codec->GetFailure());
        info.width = width;
        info.height = height;
        // Only Bgra32 or Bgr24 is reported, the same formats LoadPicture creates on the kit codec
        // paths.
        info.format = alpha ? PixelFormat::Bgra32 : PixelFormat::Bgr24;
        return true;
    } catch (const std::bad_alloc&) {
        return FailRead(ReadFailure::OutOfMemory);
    }
}

// Wraps LoadPicture. When the read was cancelled, the picture is freed, so neither a partial
// result nor the earlier contents remain.
bool cCxImageFile::Load(cPicture& picture, const char16_t* path)
{
    if (LoadPicture(picture, path))
        return true;
    // A read stopped because its picture is no longer wanted leaves nothing of it, nor of an earlier picture.
    if (IsReadCancelled())
        picture.Free();
    return false;
}

// Uses the same dispatch as ReadInfo. A kit codec is first offered the picture's rows directly;
// only if it does not support that does it decode into a kit image, which is converted here from 8
// or 24 bits.
bool cCxImageFile::LoadPicture(cPicture& picture, const char16_t* path)
{
    BeginRead();
    if (path == nullptr)
        return false;
    try {
        const Container::cWideString extension = Storage::GetFileExtension(path);
        const int32_t id = extension.IsEmpty() ? 0 : GetCxImageFormat(extension.GetText());
        if (id == kBmpId) {
            cBitmapFile bmp;
            return bmp.Load(picture, path) || FailRead(bmp.GetReadFailure());
        }
        if (id == kTgaId) {
            cTGAFile tga;
            return tga.Load(picture, path) || FailRead(tga.GetReadFailure());
        }
        const auto codec = cKitCodec::Create(id);
        if (codec == nullptr)
            return false;
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(path, bytes))
            return false;
        // Codecs that can write the picture's rows themselves spare the copy through a kit image.
        cPictureRows rows(picture);
        // A codec that supports direct rows either decoded into the picture or failed;
        // kNotSupported falls through to the kit image path.
        const cKitCodec::eDirect direct = codec->DecodeRows(rows, bytes.data(), bytes.size());
        if (direct != cKitCodec::eDirect::kNotSupported)
            return direct == cKitCodec::eDirect::kDecoded || FailRead(codec->GetFailure());
        cKitImage image;
        if (!codec->Decode(image, bytes.data(), bytes.size()))
            return FailRead(codec->GetFailure());
        if (!image.IsValid())
            return false;
        // Only 8-bit and 24-bit kit images are converted; any other depth fails without recording
        // a failure.
        if (image.GetBitsPerPixel() == 8)
            return LoadIndexed(image, picture);
        if (image.GetBitsPerPixel() != 24)
            return false;
        // A 24-bit image with a transparent index but no alpha plane carries only the index's colour: every pixel
        // of that colour becomes transparent.
        PixelFormat format = image.HasAlpha() ? PixelFormat::Bgra32 : PixelFormat::Bgr24;
        bool keyed = false;
        cKitColour key;
        // Keying happens only without an alpha plane. A plane decides alone, as it does in
        // LoadIndexed.
        if (format == PixelFormat::Bgr24 && image.GetTransparentIndex() >= 0) {
            format = PixelFormat::Bgra32;
            keyed = true;
            key = image.GetTransparentColour();
        }
        const int32_t width = image.GetWidth();
        const int32_t height = image.GetHeight();
        if (!picture.Create(format, width, height))
            return false;
        picture.SetMetadata(nullptr);
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* source = image.GetRow(y);
            uint8_t* target = picture.GetRow(y);
            // Both layouts are three bytes per pixel, so rows copy whole.
            if (format == PixelFormat::Bgr24) {
                std::memcpy(target, source, size_t(width) * 3);
                continue;
            }
            // The alpha row is read only when the image has a plane, since keyed images have none.
            const uint8_t* alpha = keyed ? nullptr : image.GetAlphaRow(y);
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t blue = source[x * 3];
                const uint8_t green = source[x * 3 + 1];
                const uint8_t red = source[x * 3 + 2];
                target[x * 4] = blue;
                target[x * 4 + 1] = green;
                target[x * 4 + 2] = red;
                // A pixel exactly equal to the key in all three channels gets alpha 0, and every
                // other pixel gets 255.
                if (keyed)
                    target[x * 4 + 3] = blue == key.blue && green == key.green && red == key.red ? 0 : 255;
                else
                    target[x * 4 + 3] = alpha[x];
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        return FailRead(ReadFailure::OutOfMemory);
    }
}

// Copies the picture into the kit image at its own bit depth, then prepares it for the format
// given by the extension. For the kSkaId format it overwrites m_options, and those settings stay
// on this object for later saves.
bool cCxImageFile::MakeKitImage(const cPicture& picture, const char16_t* extension, cKitImage& image)
{
    image.Destroy();
    if (picture.IsEmpty() || extension == nullptr)
        return false;
    const int32_t id = GetCxImageFormat(extension);
    if (!image.CreateFromArray(picture.GetPixels(), picture.GetWidth(), picture.GetHeight(), PictureBits(picture),
                               picture.GetStride()))
        return false;

    if (id == kSkaId) {
        m_options.bitsPerPixel = 8;
        m_options.paletteColours = 256;
        m_options.errorDiffusion = true;
        m_options.quantize = 1;
    }
    if (id == kGifId || id == kSkaId) {
        cKitColour key;
        // Index 0 is marked transparent first. A transparentColour of 0 selects the fixed key
        // {2,2,2} instead.
        if (m_options.keepTransparency) {
            image.SetTransparentIndex(0);
            const uint32_t colour = m_options.transparentColour;
            if (colour != 0)
                key = cKitColour{uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), 0};
            else
                key = cKitColour{2, 2, 2, 0};
            image.SetBackgroundColour(key);
            // Only fully transparent pixels are keyed; half-transparent ones blend towards the key and stay
            // opaque. Without such a pixel no index is transparent.
            if (!image.RecordTransparentMask())
                image.SetTransparentIndex(-1);
            image.AlphaStrip();
        }
        // The palette size is clamped to 1..256.
        const int32_t colours = std::clamp(m_options.paletteColours, 1, 256);
        // With a transparent mask and a paletted depth, one slot is kept free, so the quantizer is
        // asked for one colour fewer; 256 becomes 255, and 1 stays 1.
        const bool reserve = image.HasTransparentMask() && m_options.bitsPerPixel >= 1 && m_options.bitsPerPixel <= 8;
        std::vector<cKitColour> palette;
        // Only with quantize 1 is a palette made here. Otherwise DecreaseBpp gets no palette and
        // chooses its own colours.
        if (m_options.quantize == 1) {
            cOctreeQuantizer quantizer(reserve ? std::max(colours - 1, 1) : colours, colours <= 16 ? 8 : 7);
            quantizer.ProcessImage(image);
            palette.assign(256, cKitColour{});
            quantizer.GetColourTable(palette.data());
        }
        image.DecreaseBpp(m_options.bitsPerPixel, m_options.errorDiffusion, palette.empty() ? nullptr : palette.data(),
                          uint32_t(colours));
        if (!image.IsAlphaPaletteValid())
            image.SetAlphaPaletteEnabled(false);
        // A reduction with a mask set the transparent index to the slot it kept; a 24-bit image keeps index 0
        // and its mask for the writer.
        if (image.GetTransparentIndex() >= 0 && !image.HasTransparentMask()) {
            const int32_t nearest = image.GetNearestIndex(key);
            image.SetTransparentIndex(uint32_t(nearest) < image.GetPaletteCount() ? nearest : 0);
        }
    }
    // kPgxId output is converted to grey.
    if (id == kPgxId)
        image.GrayScale();
    if (id == kPngId)
        image.SetPngInterlace(m_options.pngInterlace == 1 ? 1 : 0);
    // A decrease to 24 bits leaves a GIF writer's own reduction to do; it dithers as the options ask.
    if (id == kGifId)
        image.SetErrorDiffusion(m_options.errorDiffusion);
    return true;
}

// BMP with keepTransparency is written unflattened. BMP and JPEG extensions are composited onto
// opaque white. BMP and TGA go to their own writers, and every other id goes through a kit codec
// and MakeKitImage.
bool cCxImageFile::Save(const cPicture& picture, const char16_t* path)
{
    if (path == nullptr)
        return false;
    try {
        const Container::cWideString extension = Storage::GetFileExtension(path);
        if (extension.IsEmpty())
            return false;
        const char16_t* ext = extension.GetText();
        const bool isBmp = EqualsNoCase(ext, u"bmp");
        if (isBmp && m_options.keepTransparency)
            return cBitmapFile().Save(picture, path);

        // JPEG and opaque BMP output is flattened onto white first.
        const cPicture* source = &picture;
        cPicture flat;
        // Pictures in any format other than Bgra32 are first copied with CopyFrom, and that copy
        // is composited.
        if (isBmp || EqualsNoCase(ext, u"jpe") || EqualsNoCase(ext, u"jpg") || EqualsNoCase(ext, u"jpeg")) {
            cPicture converted;
            const cPicture* over = &picture;
            if (picture.GetFormat() != PixelFormat::Bgra32) {
                if (!converted.CopyFrom(picture))
                    return false;
                over = &converted;
            }
            if (over->IsEmpty() || !flat.Create(PixelFormat::Bgra32, over->GetWidth(), over->GetHeight()))
                return false;
            // The fill is opaque white, so transparent areas come out white after the composite.
            flat.Fill(0xFFFFFFFFu);
            flat.Composite(0, 0, *over, over->GetRect());
            source = &flat;
        }
        // A flattened BMP reaches cBitmapFile here, now as an opaque Bgra32 picture.
        const int32_t id = GetCxImageFormat(ext);
        if (id == kBmpId)
            return cBitmapFile().Save(*source, path);
        if (id == kTgaId) {
            cTGAFile tga;
            tga.SetOptions(m_options);
            return tga.Save(*source, path);
        }
        const auto codec = cKitCodec::Create(id);
        if (codec == nullptr)
            return false;
        cKitImage image;
        if (!MakeKitImage(*source, ext, image))
            return false;
        Storage::cFile file;
        if (!file.Open(path, "wb"))
            return false;
        // The file is closed even when Encode failed. Success needs both the encoder's result and
        // a close that returns 0.
        const bool written = codec->Encode(image, file.GetStream());
        return file.Close() == 0 && written;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace PictureFile
