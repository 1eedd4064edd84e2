// The codec interface and the codecs by format id.
#include "picturefile/kit/KitCodec.h"

#include "picturefile/kit/GifCodec.h"
#include "picturefile/kit/IcoCodec.h"
#include "picturefile/kit/Jpeg2000Codec.h"
#include "picturefile/kit/MetafileCodec.h"
#include "picturefile/kit/PcxCodec.h"
#include "picturefile/kit/PgxCodec.h"
#include "picturefile/kit/PngCodec.h"
#include "picturefile/kit/PnmCodec.h"
#include "picturefile/kit/PsdCodec.h"
#include "picturefile/kit/RasCodec.h"
#include "picturefile/kit/SkaCodec.h"
#include "picturefile/kit/TiffCodec.h"
#include "picturefile/kit/WbmpCodec.h"

namespace PictureFile
{

cKitRows::~cKitRows() = default;

cKitCodec::~cKitCodec() = default;

// Codecs without a direct path keep this, so the adapter decodes into a kit image instead.
cKitCodec::eDirect cKitCodec::DecodeRows(cKitRows&, const uint8_t*, size_t)
{
    return eDirect::kNotSupported;
}

// Decodes the whole file and reads the answer off the image. A decode that succeeds but leaves an
// invalid image counts as failure. The failure reason is whatever Decode recorded.
bool cKitCodec::DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha)
{
    cKitImage image;
    if (!Decode(image, bytes, length) || !image.IsValid())
        return false;
    width = image.GetWidth();
    height = image.GetHeight();
    alpha = image.HasAlpha();
    return true;
}

bool cKitCodec::TellsOfMemory(const char* text)
{
    // Called from the libraries' error callbacks, possibly when memory is short: nothing is allocated here.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // Tries each word at every position of the text, so "Out of memory" matches where p reaches
    // 'm'. A null text skips the loop and gives false.
    for (const char* p = text; p != nullptr && *p != 0; ++p)
        for (const char* word : {"memory", "alloc", "no space"}) {
            size_t i = 0;
            // Only ASCII capitals of the text are folded, and the words are all lower case. The
            // text's terminating zero never equals a word's letter, so the comparison stops there
            // and never reads past the text.
            while (word[i] != 0 && lower(p[i]) == word[i])
                ++i;
            // The whole word matched, including "no space" across its blank.
            if (word[i] == 0)
                return true;
        }
    return false;
}

std::unique_ptr<cKitCodec> cKitCodec::Create(int32_t formatId)
{
    switch (formatId) {
    case cPngCodec::kFormatId:
        return std::make_unique<cPngCodec>();
    case cSkaCodec::kFormatId:
        return std::make_unique<cSkaCodec>();
    case cGifCodec::kFormatId:
        return std::make_unique<cGifCodec>();
    case cIcoCodec::kFormatId:
        return std::make_unique<cIcoCodec>();
    case cTiffCodec::kFormatId:
        return std::make_unique<cTiffCodec>();
    case cPcxCodec::kFormatId:
        return std::make_unique<cPcxCodec>();
    case cWbmpCodec::kFormatId:
        return std::make_unique<cWbmpCodec>();
    case cMetafileCodec::kFormatId:
        return std::make_unique<cMetafileCodec>();
    // Both JPEG 2000 ids share one class, which keeps the id to pick file or code stream when
    // writing.
    case cJpeg2000Codec::kFileFormatId:
    case cJpeg2000Codec::kStreamFormatId:
        return std::make_unique<cJpeg2000Codec>(formatId);
    case cPgxCodec::kFormatId:
        return std::make_unique<cPgxCodec>();
    case cPnmCodec::kFormatId:
        return std::make_unique<cPnmCodec>();
    case cRasCodec::kFormatId:
        return std::make_unique<cRasCodec>();
    case cPsdCodec::kFormatId:
        return std::make_unique<cPsdCodec>();
    // Unknown ids give null rather than a fallback codec.
    default:
        return nullptr;
    }
}

}  // namespace PictureFile
