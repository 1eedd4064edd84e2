#pragma once
// JPEG 2000 over OpenJPEG 2: JP2 files and raw code streams.

#include "picturefile/kit/KitCodec.h"

namespace PictureFile
{

class cJpeg2000Codec : public cKitCodec
{
public:
    // The JP2 file format and the raw code stream.
    static constexpr int32_t kFileFormatId = 11;
    static constexpr int32_t kStreamFormatId = 12;

    explicit cJpeg2000Codec(int32_t formatId) : m_formatId(formatId) {}

    bool Decode(cKitImage& image, const uint8_t* bytes, size_t length) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;

private:
    int32_t m_formatId;
};

}  // namespace PictureFile
