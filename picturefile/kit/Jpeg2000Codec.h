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
// cancelled it stops between tiles. A read that can stop (inside a loop scope with a cancellation source) has the
// library decode on a thread of its own and waits for it: once cancelled, the read ends at once and leaves the decode
// to end on its own thread, which then frees what it holds. The library cannot stop inside a tile, so a read that
// starts while a decode left by another is still running (as in a row of quick changes) decodes a picture of one tile
// band by band where it can, and what it leaves ends with its band. The samples of the decodes left count against the
// decoder's budget: a decode that would not fit beside them waits, cancellably, for them to end, and so does a decode
// that cannot stop part way while another such is left.

#include "picturefile/kit/KitCodec.h"

#include <functional>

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

    // Called before each read of the file's bytes once decoding has begun, with the position read from, on the thread
    // that decodes; never once the read has left its decode. The decoder reads each tile-part from its start when it
    // comes to it, after the tiles before it are decoded. Does nothing here: tests override it to stop a read part way.
    virtual void BeforeDecodeRead(uint64_t position);
    // Called on the decoding thread before each band of a picture decoded band by band, with the band's first row;
    // never once the read has left its decode. Does nothing here: tests override it (without asking for the left
    // decodes, which the leaving read holds).
    virtual void BeforeDecodeBand(int32_t row);
    // Called on the reading thread once the header is read, before decoding, with the number of threads the library
    // decodes on (1: the thread that decodes alone). Does nothing here: tests override it.
    virtual void BeforeDecode(int32_t threads);

    // How many decodes left by their reads have not ended yet, and a wait until none is left: for tests and benchmarks.
    static int32_t GetLeftDecodeCount();
    static void WaitForLeftDecodes();

protected:
    // The bytes the samples of a picture and of a decode left beside it may take together (4 per sample); the
    // decoder's budget here, tests make it smaller.
    virtual uint64_t SampleBudget() const;
    // The pixels of a band where a picture is decoded band by band; the decoder's own here, tests make it smaller.
    virtual uint64_t BandPixels() const;
    // Whether a read that can stop decodes band by band where its picture allows: here while a decode left by another
    // read is still running.
    virtual bool PrefersBands() const;
    // Asked on the reading thread when a read that can stop has the library decode on a thread of its own: what it
    // returns runs first on that thread and goes with it, even once the read has ended. Nothing here: tests hold the
    // decode with it.
    virtual std::function<void()> OnDecodingThread();

private:
    int32_t m_formatId;
};

}  // namespace PictureFile
