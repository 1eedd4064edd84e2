#pragma once
// PNG fixtures written straight through libpng, so that the codec adapter's reader is not checked only against
// its own writer.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <memory>
#include <vector>

namespace KitTest
{

struct cPngSpec
{
    int32_t width = 1;
    int32_t height = 1;
    int colourType = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    bool interlace = false;
    // Red, green, blue triples for palette pictures.
    std::vector<uint8_t> palette;
    // Alpha of the first palette entries.
    std::vector<uint8_t> paletteAlpha;
    // The transparent grey level or colour of grey and colour pictures.
    bool keyed = false;
    png_color_16 key{};
    // Packed rows as PNG stores them (16-bit samples big-endian).
    std::vector<std::vector<uint8_t>> rows;
};

struct cPngOut
{
    std::vector<uint8_t> bytes;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
    ~cPngOut()
    {
        if (png != nullptr)
            png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    }
};

inline void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<cPngOut*>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + length);
}

inline void PngFlush(png_structp) {}

inline bool WritePngCore(cPngOut* out, const cPngSpec* spec)
{
    if (setjmp(png_jmpbuf(out->png)))
        return false;
    png_set_write_fn(out->png, out, PngWrite, PngFlush);
    png_set_IHDR(out->png, out->info, png_uint_32(spec->width), png_uint_32(spec->height), spec->depth,
                 spec->colourType, spec->interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!spec->palette.empty())
        png_set_PLTE(out->png, out->info, reinterpret_cast<png_const_colorp>(spec->palette.data()),
                     int(spec->palette.size() / 3));
    if (!spec->paletteAlpha.empty())
        png_set_tRNS(out->png, out->info, spec->paletteAlpha.data(), int(spec->paletteAlpha.size()), nullptr);
    if (spec->keyed)
        png_set_tRNS(out->png, out->info, nullptr, 0, &spec->key);
    png_write_info(out->png, out->info);
    png_write_image(out->png, out->rows.data());
    png_write_end(out->png, out->info);
    return true;
}

// The file's bytes; empty when libpng refused the description.
inline std::vector<uint8_t> WritePng(const cPngSpec& spec)
{
    auto out = std::make_unique<cPngOut>();
    out->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    out->info = png_create_info_struct(out->png);
    for (const auto& row : spec.rows)
        out->rows.push_back(const_cast<png_bytep>(row.data()));
    if (!WritePngCore(out.get(), &spec))
        return {};
    return out->bytes;
}

}  // namespace KitTest
