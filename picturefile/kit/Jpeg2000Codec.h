#pragma once
// JPEG 2000 over OpenJPEG 2: JP2 files and raw code streams.
//
// Reading tells a JP2 file from a code stream by its first bytes, whatever the format id. One component is grey,
// two grey and alpha, three or more colour, with the fourth (or the component the JP2 channel definitions mark)
// as alpha; sYCC pictures are turned to RGB. Samples of any precision are scaled to 8 bits (signed ones shifted
// first) and subsampled components repeated over the pixels they cover. Writing produces a JP2 file (format id 11)
// or a code stream (id 12): 8-bit RGB, or RGBA with the fourth component marked as alpha, lossless (reversible
// 5/3 wavelet with the reversible colour transform), one quality layer.
//
// A decode runs on threads of the library's own, as many as a loop started there would use. Once its loop scope is
// cancelled it stops between tiles, and a large picture of one tile coded with the reversible wavelet, read where the
// read can stop, is decoded in bands of rows with a stop between them where a band ends sooner than the whole decode
// would. A banded decode that fails (for want of memory among others) is decoded whole after all.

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
    // A picture above the pixel budget is refused from the header; any other is decoded to learn its alpha.
    bool DecodeInfo(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height, bool& alpha) override;
    bool Encode(cKitImage& image, std::FILE* stream) override;

    // The picture's size from the main header alone, without decoding; false when the header is unusable or the
    // decode would be refused for its size.
    static bool ReadHeader(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height);

    // Called on the decoding thread before each read of the file's bytes once decoding has begun, with the position
    // read from; the decoder reads each tile-part from its start when it comes to it, after the tiles before it are
    // decoded. Does nothing here: tests override it to stop a read part way.
    virtual void BeforeDecodeRead(uint64_t position);
    // Called on the decoding thread before each band of a picture of one tile that is decoded in bands, with the
    // band's first row. Does nothing here: tests override it to stop a read part way.
    virtual void BeforeDecodeBand(int32_t row);
    // Called on the decoding thread once the header is read, before decoding, with the number of threads the library
    // decodes on (1: the caller's alone). Does nothing here: tests override it.
    virtual void BeforeDecode(int32_t threads);

protected:
    // The pixels of a band when a picture of one tile is decoded in bands; tests make them fewer.
    virtual uint64_t BandPixels() const;
    // The largest block of samples the decoder allocates itself (a component's samples of a picture decoded in
    // bands); a larger one fails as for want of memory. The decoder's sample budget here; tests make it smaller.
    virtual uint64_t SampleBlockLimit() const;

private:
    int32_t m_formatId;
};

}  // namespace PictureFile
