#pragma once
// The fixture of the skin's drawing tests: a skin of one look with the probe palette applied, so
// that a pixel names the palette entry it was drawn with.

#include "painter/PictureDC_win.h"
#include "skin/ColorSet.h"
#include "SkinProbes_win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace SkinTest
{

template <class Look> class cProbeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        probe = ProbePalette();
        Use(probe);
    }

    // The skin takes the palette; At and Count name the entries of it.
    void Use(const Skin::cColorSet& colours)
    {
        palette = colours;
        skin.ApplySettings(&palette);
    }

    // A picture DC filled with one colour (white unless given).
    void Blank(GDI::cPictureDC& pic, int32_t w, int32_t h, uint32_t colour = 0xFFFFFFFF)
    {
        ASSERT_TRUE(pic.Create(w, h));
        pic.GetBuffer().Fill(colour);
    }

    // The entry a pixel was drawn with ("none" for white or anything else).
    std::string At(const Painter::cPicture& picture, int32_t x, int32_t y, int32_t tolerance = 2)
    {
        return EntryName(EntryOf(palette, Rgb(picture, x, y), tolerance));
    }

    std::string Name(int32_t index) { return EntryName(index); }

    // Pixels of the rectangle with the entry's colour (within the tolerance).
    int32_t Count(const Painter::cPicture& picture, const cRect& r, int32_t entry, int32_t tolerance = 2)
    {
        return CountEntry(palette, picture, r, entry, tolerance);
    }

    Skin::cColorSet probe;
    Skin::cColorSet palette;
    Look skin;
};

}  // namespace SkinTest
