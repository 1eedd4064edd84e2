// Fuzz target: a JPEG file held in memory, decoded with its Exif and comment segments whatever size the reader
// accepts (within the pixel budget, under the allocation cap); small pictures are encoded again (options taken from
// the input) and the result must decode.
#include "fuzz/AllocationCap.h"
#include "painter/Picture.h"
#include "picturefile/JpegFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cJpegFile file;
    PictureFile::cPictureInfo info;
    if (!file.ReadInfoFromMemory(info, data, size))
        return 0;

    delete file.ReadExifFromMemory(info, data, size);

    Painter::cPicture picture;
    if (!file.LoadFromMemory(picture, data, size))
        return 0;
    if (picture.GetFormat() != Painter::PixelFormat::Bgr24 || picture.GetWidth() != info.width ||
        picture.GetHeight() != info.height)
        __builtin_trap();
    if (int64_t(info.width) * info.height > 256 * 256)
        return 0;

    const uint8_t flags = data[size - 1];
    file.GetOptions().quality = flags % 101;
    file.GetOptions().jpegMode = (flags >> 2) % 3;
    file.GetOptions().jpegSubsampling = (flags >> 4) % 3;
    std::vector<uint8_t> encoded;
    if (!file.SaveToMemory(picture, encoded))
        __builtin_trap();
    Painter::cPicture again;
    if (!file.LoadFromMemory(again, encoded.data(), encoded.size()) || again.GetWidth() != picture.GetWidth())
        __builtin_trap();
    return 0;
}
