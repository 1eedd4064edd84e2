#pragma once
// JPEG fixtures for the tests, made through libjpeg in memory, and helpers that read and splice marker segments.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace JpegTest {

using Bytes = std::vector<uint8_t>;

struct cEncodeSettings {
    int quality = 95;
    bool progressive = false;
    // Components of the samples given: 1 grey, 3 RGB, 4 CMYK.
    int components = 3;
    // For 4 components: the colour space stored (JCS_CMYK or JCS_YCCK) and whether an Adobe segment is written.
    J_COLOR_SPACE stored = JCS_CMYK;
    bool adobe = true;
};

// A JPEG of interleaved samples, row by row, through libjpeg's own memory destination.
inline Bytes Encode(int width, int height, const std::vector<uint8_t>& samples, const cEncodeSettings& s = {})
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = s.components;
    cinfo.in_color_space = s.components == 1 ? JCS_GRAYSCALE : s.components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    if (s.components == 4) {
        jpeg_set_colorspace(&cinfo, s.stored);
        cinfo.write_Adobe_marker = s.adobe ? TRUE : FALSE;
    }
    jpeg_set_quality(&cinfo, s.quality, TRUE);
    if (s.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t(cinfo.next_scanline) * width * s.components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// One marker segment as found in a file: its marker byte, where it starts (at 0xFF) and its length field.
struct cSegment {
    uint8_t marker = 0;
    size_t at = 0;
    uint32_t length = 0;
};

// The segments from SOI up to and including SOS (SOI itself has no length).
inline std::vector<cSegment> Segments(const Bytes& jpeg)
{
    std::vector<cSegment> list;
    size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
        cSegment s;
        s.marker = jpeg[i + 1];
        s.at = i;
        s.length = (uint32_t(jpeg[i + 2]) << 8) | jpeg[i + 3];
        list.push_back(s);
        if (s.marker == 0xDA)
            break;
        i += 2 + s.length;
    }
    return list;
}

inline const cSegment* FindSegment(const std::vector<cSegment>& list, uint8_t marker)
{
    for (const cSegment& s : list)
        if (s.marker == marker)
            return &s;
    return nullptr;
}

// A segment: 0xFF, the marker, the big-endian length (payload + 2) and the payload. A length can be forced.
inline Bytes Segment(uint8_t marker, const Bytes& payload, int forcedLength = -1)
{
    const uint32_t length = forcedLength >= 0 ? uint32_t(forcedLength) : uint32_t(payload.size() + 2);
    Bytes b(4 + payload.size());
    b[0] = 0xFF;
    b[1] = marker;
    b[2] = uint8_t(length >> 8);
    b[3] = uint8_t(length);
    std::copy(payload.begin(), payload.end(), b.begin() + 4);
    return b;
}

inline Bytes Join(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The file with `segments` inserted after SOI and APP0.
inline Bytes InsertAfterApp0(const Bytes& jpeg, const Bytes& segments)
{
    const auto list = Segments(jpeg);
    size_t at = 2;
    if (!list.empty() && list[0].marker == 0xE0)
        at = list[0].at + 2 + list[0].length;
    Bytes out(jpeg.begin(), jpeg.begin() + ptrdiff_t(at));
    out.insert(out.end(), segments.begin(), segments.end());
    out.insert(out.end(), jpeg.begin() + ptrdiff_t(at), jpeg.end());
    return out;
}

} // namespace JpegTest
