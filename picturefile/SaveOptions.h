#pragma once
// The writer options every picture-file object carries: ten 32-bit words in a fixed order, so that a
// standalone record can be copied over an object's options as one block.

#include <cstddef>
#include <cstdint>

namespace PictureFile
{

struct cSaveOptions
{
    // Target depth of the codec adapter's bit-depth reduction.
    int32_t bitsPerPixel = 24;
    // Colours of the quantizer and of the reduction.
    int32_t paletteColours = 26;
    // Dithering of the reduction; a bool in the low byte of its word.
    bool errorDiffusion = false;
    uint8_t errorDiffusionPad[3] = {};
    // JPEG quality 0..100; TGA writes run-length packets when non-zero.
    int32_t quality = 100;
    // A bool in the low byte of its word: BMP output through the codec adapter is flattened onto
    // white when false; GIF and SKA output get a transparent colour when true.
    bool keepTransparency = true;
    uint8_t keepTransparencyPad[3] = {};
    // 0xAARRGGBB: the transparent colour of GIF and SKA output.
    uint32_t transparentColour = 0xFFFFFFFFu;
    // 0 baseline, 1 optimised Huffman tables, 2 progressive with optimised tables.
    int32_t jpegMode = 2;
    // 1: luma sampled 2 x 1; 2: no subsampling; anything else 2 x 2.
    int32_t jpegSubsampling = 0;
    // 1 builds the palette with the octree quantizer before the reduction.
    int32_t quantize = 1;
    // 1 writes interlaced PNG.
    int32_t pngInterlace = 0;
};

static_assert(sizeof(cSaveOptions) == 40, "the save options are ten 32-bit words");
static_assert(offsetof(cSaveOptions, errorDiffusion) == 8 && offsetof(cSaveOptions, quality) == 12 &&
                  offsetof(cSaveOptions, keepTransparency) == 16 && offsetof(cSaveOptions, pngInterlace) == 36,
              "the save options keep their word order");

}  // namespace PictureFile
