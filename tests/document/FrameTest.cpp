/*
 * Checks the frame style item. In nine-slice mode, CutPieces cuts the frame picture by its margins
 * into corner and edge pieces, optionally scaled. Render then places the layer at the insets and
 * tiles or stretches the edges around it. Mode 0 lays the whole picture over the layer or cuts the
 * layer out with it. Margins that leave no pieces fall back to the layer alone, and Clone copies
 * the pictures.
 */
#include "document/Frame.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

using PainterTest::MakeFilled;
using PainterTest::MakeFromText;
using PainterTest::MakePicture;
using PainterTest::PixelAt;
using PainterTest::SamePixels;
using PainterTest::TextOf;

namespace
{

// Letters stand for colours so that pictures can be written and read back as rows of text; '.' is
// transparent and 'o' is the grey of the test layers.
const std::map<char, uint32_t> kLegend = {
    {'.', 0x00000000}, {'o', 0xFF808080}, {'A', 0xFFFF0000}, {'B', 0xFF00FF00}, {'b', 0xFF008000},
    {'C', 0xFF0000FF}, {'D', 0xFFFFFF00}, {'d', 0xFF808000}, {'E', 0xFF00FFFF}, {'F', 0xFFFF00FF},
    {'G', 0xFF000000}, {'H', 0xFFFFFFFF}, {'h', 0xFF404040},
};

// A 6 x 6 frame picture for 2-pixel margins: corners A C E G, edges B/b, D/d, F, H/h.
Style::cStyle::cFrame NineSlice(int32_t margin, int32_t inset)
{
    Style::cStyle::cFrame frame;
    // With 2-pixel margins each corner is a 2 x 2 block. The top edge is "Bb", the left edge
    // alternates H and h rows, the right edge D and d rows, and the bottom edge is plain F.
    frame.framePicture = MakeFromText({"AABbCC", "AABbCC", "HH..DD", "hh..dd", "GGFFEE", "GGFFEE"}, kLegend);
    for (int i = 0; i < 4; ++i) {
        frame.margins[i] = margin;
        frame.insets[i] = inset;
    }
    return frame;
}

TEST(Frame, NineSliceTilesTheEdgesBetweenTheCorners)
{
    Style::cStyle::cFrame frame = NineSlice(2, 2);
    Painter::cPicture out;
    // A 7 x 3 layer with insets of 2 gives an 11 x 7 output.
    frame.Render(out, MakeFilled(7, 3, 0xFF808080));
    // Edges tiled from the corner on, the last tile cut; the layer at the insets.
    const std::vector<std::string> expected = {
        "AABbBbBbBCC",
        "AABbBbBbBCC",
        "HHoooooooDD",
        "hhooooooodd",
        "HHoooooooDD",
        "GGFFFFFFFEE",
        "GGFFFFFFFEE",
    };
    EXPECT_EQ(expected, TextOf(out, kLegend));

    frame.stretchEdges = true;
    frame.Render(out, MakeFilled(7, 3, 0xFF808080));
    EXPECT_EQ("HHoooooooDD", TextOf(out, kLegend)[2]);
    EXPECT_EQ("GGFFFFFFFEE", TextOf(out, kLegend)[6]);
}

TEST(Frame, ScaledPiecesAndExtent)
{
    Style::cStyle::cFrame frame = NineSlice(2, 0);
    frame.scale = 200;
    frame.insets[0] = 1;
    frame.insets[1] = 2;
    frame.insets[2] = 3;
    frame.insets[3] = -4;  // below 0 counts as 0
    // At scale 200, the 2-pixel pieces of the 6 x 6 picture come out 4 x 4.
    frame.CutPieces();
    for (const Painter::cPicture& piece : frame.pieces) {
        EXPECT_EQ(4, piece.GetWidth());
        EXPECT_EQ(4, piece.GetHeight());
    }
    cRect extent;
    frame.GetExtent(extent, 0, 0, 10, 10);
    EXPECT_EQ(cRect(-2, -4, 16, 10), extent);
    frame.mode = 0;
    frame.GetExtent(extent, 0, 0, 10, 10);
    // Mode 0 adds nothing around the input.
    EXPECT_EQ(cRect(0, 0, 10, 10), extent);

    // Scales outside 10..200 and 100 itself cut at the picture's own size.
    for (int32_t scale : {100, 9, 201, -100, INT32_MAX}) {
        Style::cStyle::cFrame plain = NineSlice(2, 0);
        plain.scale = scale;
        plain.CutPieces();
        EXPECT_EQ(2, plain.pieces[Style::cStyle::cFrame::BottomRight].GetWidth()) << scale;
    }
}

TEST(Frame, MarginsThatGiveNoPiecesDrawTheLayerAlone)
{
    const Painter::cPicture source = MakePicture(2, 2, {0xFF808080, 0x80102030, 0x00000000, 0xFF0000FF});
    struct
    {
        int32_t margins[4];
    } const cases[] = {
        {{0, 0, 0, 0}},
        {{3, 0, 3, 0}},    // left and right meet
        {{0, 4, 0, 9}},    // top and bottom cross
        {{-2, -2, -2, -2}},  // below 0 counts as 0
        {{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}},
        {{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN}},
    };
    for (const auto& c : cases) {
        Style::cStyle::cFrame frame = NineSlice(0, 0);
        std::copy(c.margins, c.margins + 4, frame.margins);
        Painter::cPicture out;
        // In the {3, 0, 3, 0} case, left and right take all 6 columns, leaving no middle to cut.
        frame.Render(out, source);
        EXPECT_TRUE(SamePixels(source, out)) << c.margins[0] << " " << c.margins[1];
        for (const Painter::cPicture& piece : frame.pieces)
            EXPECT_TRUE(piece.IsEmpty());
    }
}

TEST(Frame, EmptyEdgePiecesAreSkipped)
{
    // Side pieces without pixels are left out; the rest of the frame is drawn.
    Style::cStyle::cFrame frame = NineSlice(2, 2);
    frame.CutPieces();
    // Render keeps the pieces already cut, so the freed sides stay blank rather than being cut
    // again.
    frame.pieces[Style::cStyle::cFrame::Right].Free();
    frame.pieces[Style::cStyle::cFrame::Left].Free();
    Painter::cPicture out;
    frame.Render(out, MakeFilled(1, 1, 0xFF808080));
    // A 1 x 1 layer with insets of 2 gives a 5 x 5 output, and the top and bottom edges are cut to
    // one pixel each, "B" and "F".
    const std::vector<std::string> expected = {
        "AABCC", "AABCC", "..o..", "GGFEE", "GGFEE",
    };
    EXPECT_EQ(expected, TextOf(out, kLegend));
}

TEST(Frame, StretchModeDrawsOverOrCutsOut)
{
    const Painter::cPicture source = MakePicture(2, 1, {0xFF808080, 0xFF808080});
    Style::cStyle::cFrame frame;
    frame.mode = 0;
    frame.framePicture = MakePicture(2, 1, {0xFFFF0000, 0x00000000});
    Painter::cPicture out;
    frame.Render(out, source);
    EXPECT_EQ(0xFFFF0000u, PixelAt(out, 0, 0));
    EXPECT_EQ(0xFF808080u, PixelAt(out, 1, 0));

    frame.cutOut = true;
    // With cutOut set, the frame's alpha decides which layer pixels remain: under the opaque red
    // pixel the grey stays, and under the transparent one it is cleared.
    frame.Render(out, source);
    EXPECT_EQ(0xFF808080u, PixelAt(out, 0, 0));
    EXPECT_EQ(0u, PixelAt(out, 1, 0) >> 24);

    // Without a frame picture nothing is drawn.
    frame.framePicture.Free();
    frame.Render(out, source);
    EXPECT_EQ(0u, PixelAt(out, 0, 0));
}

TEST(Frame, CloneCopiesThePictures)
{
    Style::cStyle::cFrame frame = NineSlice(2, 1);
    frame.CutPieces();
    Style::cStyle::cItem* copy = frame.Clone();
    // The originals are cleared after cloning, so the checks below pass only if the clone holds
    // its own pixels; (0, 0) of both pictures is the red corner A.
    frame.framePicture.Fill(0);
    frame.pieces[0].Fill(0);
    const auto* clone = static_cast<const Style::cStyle::cFrame*>(copy);
    EXPECT_EQ(0xFFFF0000u, PixelAt(clone->framePicture, 0, 0));
    EXPECT_EQ(0xFFFF0000u, PixelAt(clone->pieces[0], 0, 0));
    delete copy;
}

}  // namespace
