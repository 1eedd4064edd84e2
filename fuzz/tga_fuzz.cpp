// Fuzz target: a TGA file held in memory, decoded and converted into the working format; every
// decoded row must come back unchanged through the run-length packet codec.
#include "painter/Picture.h"
#include "picturefile/TGAFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictureFile::cPictureInfo info;
    // The header answer is kept but only checked once the full load succeeds, since a header may
    // parse for a file whose pixels fail to load.
    const bool header = cTGAFile::ParseInfo(info, data, size);

    Painter::cPicture picture;
    if (!cTGAFile::LoadFromBytes(picture, data, size))
        return 0;
    // A file that loads must also have a header that parses and agrees with the picture in width,
    // height and pixel format.
    if (!header || info.width != picture.GetWidth() || info.height != picture.GetHeight() ||
        info.format != picture.GetFormat())
        __builtin_trap();

    const int32_t bits = Painter::BitsPerPixel(picture.GetFormat());
    const int32_t width = picture.GetWidth();
    // Bytes per row at bits / 8 per pixel: 24 bits and width 10 give 30 bytes.
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(bits / 8);
    // One packet buffer, sized by the encoder's bound for one row of this width, is reused for
    // every row.
    std::vector<uint8_t> packets(cTGAFile::TgaRleBound(bits, width));
    std::vector<uint8_t> row(rowBytes);
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        const size_t length = cTGAFile::TgaRleEncode(picture.GetRow(y), bits, width, packets.data());
        // Each row must encode within that bound, decode by consuming exactly the encoded length,
        // and give back the same bytes.
        if (length > packets.size() ||
            cTGAFile::TgaRleDecode(packets.data(), length, bits, width, row.data()) != static_cast<int64_t>(length) ||
            std::memcmp(row.data(), picture.GetRow(y), rowBytes) != 0)
            __builtin_trap();
    }

    Painter::cPicture work;
    work.CopyFrom(picture);
    return 0;
}
