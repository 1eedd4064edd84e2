#pragma once
// Helpers for tests that build, compare and look at pictures.

#include "painter/Picture.h"
#include "painter/PictureMetadata.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace PainterTest
{

// A Bgra32 picture from its pixels given row by row as 0xAARRGGBB values.
Painter::cPicture MakePicture(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
// A Bgra32 picture with every pixel set to colour.
Painter::cPicture MakeFilled(int32_t width, int32_t height, uint32_t colour);
// A Bgra32 picture drawn as text: one string per row, one character per pixel, each
// character looked up in legend.
Painter::cPicture MakeFromText(const std::vector<std::string>& rows, const std::map<char, uint32_t>& legend);

// The pixels of a Bgra32 picture row by row.
std::vector<uint32_t> PixelsOf(const Painter::cPicture& picture);
uint32_t PixelAt(const Painter::cPicture& picture, int32_t x, int32_t y);
// The picture as text through legend (colours not in it show as '?').
std::vector<std::string> TextOf(const Painter::cPicture& picture, const std::map<char, uint32_t>& legend);

// Readable difference of two Bgra32 pictures: empty when they are equal; otherwise the
// sizes, the number of differing pixels, the first few with both values and, for small
// pictures, a map with 'X' on every differing pixel.
std::string DiffPictures(const Painter::cPicture& expected, const Painter::cPicture& actual);
// Whether two Bgra32 pictures have the same size and the same pixels, row by row (two empty pictures are the
// same): the quick test for whole screens and previews, where a readable difference is not wanted.
bool SameBgraPixels(const Painter::cPicture& a, const Painter::cPicture& b);
// For EXPECT_TRUE(SamePixels(expected, actual)).
::testing::AssertionResult SamePixels(const Painter::cPicture& expected, const Painter::cPicture& actual);

// Whether KW_DUMP_DIR names a folder for the pictures. A gallery test that only writes pictures and checks nothing
// about them skips without one:
//   if (!PainterTest::DumpDirSet()) GTEST_SKIP() << "gallery: KW_DUMP_DIR is not set";
bool DumpDirSet();
// Writes name.bmp into the folder named by KW_DUMP_DIR (created when missing): the picture
// flattened over a grey checker, as a 24-bit BMP. Writes nothing when the variable is unset.
// Returns the path written, or an empty string.
std::string dump(const std::string& name, const Painter::cPicture& picture);
// Writes name.png into the folder named by KW_DUMP_DIR (created when missing): an opaque copy of
// the picture. Writes nothing when the variable is unset. Returns the path written, or an empty
// string.
std::string DumpPng(const std::string& name, const Painter::cPicture& picture);
// The BMP writer behind dump: a 24-bit bottom-up BMP of the picture's B, G, R bytes.
bool WriteBmp24(const std::string& path, const Painter::cPicture& picture);

// Metadata whose orientation a test chooses; counts the live objects so that tests can see
// that every one is deleted exactly once.
class cFakeMetadata : public Painter::cPictureMetadata
{
public:
    explicit cFakeMetadata(uint32_t orientation = 1) : m_orientation(orientation) { ++s_live; }
    cFakeMetadata(const cFakeMetadata& other) : Painter::cPictureMetadata(other), m_orientation(other.m_orientation) { ++s_live; }
    ~cFakeMetadata() override { --s_live; }

    cPictureMetadata* Clone() const override { return new cFakeMetadata(*this); }
    uint32_t GetOrientation() const override { return m_orientation; }

    static int LiveCount() { return s_live; }

private:
    uint32_t m_orientation;
    static inline int s_live = 0;
};

}  // namespace PainterTest
