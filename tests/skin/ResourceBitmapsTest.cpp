// The generated resource bitmaps against the files committed under resources/.
#include "skin/ResourceBitmaps.h"

#include "painter/Picture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Every bitmap the generator returns must match, byte for byte, the file of the same name under
// resources/, which is found relative to the KW_TEST_DATA directory; on a mismatch the message
// names the command that rewrites the files.
TEST(ResourceBitmaps, CommittedFilesAreWhatTheGeneratorDraws)
{
    const std::vector<Skin::cGeneratedBitmap> bitmaps = Skin::GenerateResourceBitmaps();
    ASSERT_FALSE(bitmaps.empty());
    for (const Skin::cGeneratedBitmap& bitmap : bitmaps) {
        SCOPED_TRACE(bitmap.fileName);
        std::ifstream file(std::string(KW_TEST_DATA) + "/../../resources/" + bitmap.fileName, std::ios::binary);
        ASSERT_TRUE(file.is_open());
        // Reads the whole file as raw bytes; the extra parentheses around the first iterator keep
        // the declaration from parsing as a function.
        const std::vector<uint8_t> committed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(committed == bitmap.bytes) << "run: kwtool bitmaps resources";
    }
}

TEST(ResourceBitmaps, GlyphIsAnAlphaShapeInBlack)
{
    Painter::cPicture glyph;
    Skin::DrawGlyphBitmap(glyph);
    ASSERT_EQ(glyph.GetWidth(), 10);
    ASSERT_EQ(glyph.GetHeight(), 10);
    int32_t opaque = 0, partial = 0;
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            const uint8_t* p = glyph.GetPixel(x, y);
            // Every colour byte is zero, so the shape lives only in the alpha channel.
            EXPECT_EQ(p[0] | p[1] | p[2], 0) << x << "," << y;
            opaque += p[3] == 255;
            partial += p[3] != 0 && p[3] != 255;
        }
    }
    EXPECT_GE(opaque, 5);
    EXPECT_GT(partial, 10) << "anti-aliased edges";
    // The ring leaves its centre clear.
    EXPECT_EQ(glyph.GetPixel(4, 5)[3] | glyph.GetPixel(5, 5)[3], 0);

    // The file form: 14 + 40 header bytes, 32 bits, BI_RGB, bottom-up rows with alpha.
    const std::vector<uint8_t> file = Skin::EncodeBitmapFile(glyph);
    // 54 header bytes plus 10 rows of 10 pixels at 4 bytes each, 400 bytes, with no row padding.
    ASSERT_EQ(file.size(), 54u + 400u);
    EXPECT_EQ(file[0], 'B');
    // Byte 10 holds the offset of the pixel data (54), byte 14 the info header's size (40), byte
    // 28 the bits per pixel (32) and byte 30 the compression, 0 for BI_RGB.
    EXPECT_EQ(file[10], 54);
    EXPECT_EQ(file[14], 40);
    EXPECT_EQ(file[28], 32);
    EXPECT_EQ(file[30], 0);
    // Rows are stored bottom-up: the file's first pixel is the picture's (0, 9), and the picture's
    // row 0 is the file's last row, so pixel (4, 0) sits at 54 + 9 * 40 + 4 * 4, and + 3 reaches
    // its alpha byte.
    EXPECT_EQ(file[54 + 3], glyph.GetPixel(0, 9)[3]);
    EXPECT_EQ(file[54 + 9 * 40 + 4 * 4 + 3], glyph.GetPixel(4, 0)[3]);
}
