/*
 * Draws a frame picture around or over the layer. GetExtent and Render share InsetGrowth, so the
 * picture Render makes matches the reported extent. In nine-slice mode, Render fills the member
 * pieces through CutPieces when the top piece is empty. It then draws the four edges between the
 * corner pieces, then the corners. Mode 0 instead stretches the whole frame picture over the
 * source, or uses that picture's alpha as a mask.
 */
#include "document/Frame.h"

#include "document/StyleItems_p.h"
#include "painter/BlendMode.h"
#include "painter/Channel.h"
#include "painter/RenderContext.h"

#include <algorithm>

namespace Style
{

namespace
{

// Frame pixels count only when the picture is non-empty and in Bgra32 format.
bool HasPixels(const Painter::cPicture& picture)
{
    return !picture.IsEmpty() && picture.GetFormat() == Painter::PixelFormat::Bgra32;
}

// The growth of the four sides in mode 1: each inset * scale / 100, fitted.
void InsetGrowth(const int32_t insets[4], int32_t scale, int64_t width, int64_t height, int64_t grow[4])
{
    // For example, an inset of 20 at scale 150 grows that side by 30. The division truncates
    // toward zero.
    for (int i = 0; i < 4; ++i)
        grow[i] = int64_t(insets[i]) * scale / 100;
    Detail::FitGrowth(width, height, grow);
}

}  // namespace

cStyle::cItem* cStyle::cFrame::Clone() const
{
    return new cFrame(*this);
}

void cStyle::cFrame::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    if (mode != 1) {
        out = cRect(left, top, right, bottom);
        return;
    }
    int64_t grow[4];
    InsetGrowth(insets, scale, int64_t(right) - left, int64_t(bottom) - top, grow);
    out = Detail::GrownRect(left, top, right, bottom, grow[0], grow[1], grow[2], grow[3]);
}

void cStyle::cFrame::CutPieces()
{
    // On this early return the pieces cut earlier are kept.
    if (mode != 1 || !HasPixels(framePicture) ||
        (margins[0] == 0 && margins[1] == 0 && margins[2] == 0 && margins[3] == 0))
        return;
    // Freed first, so that regions that fail or are rejected below are left empty rather than
    // holding older pieces.
    for (Painter::cPicture& piece : pieces)
        piece.Free();

    int64_t m[4];
    for (int i = 0; i < 4; ++i)
        m[i] = std::max(0, margins[i]);
    Painter::cPicture scaled;
    const Painter::cPicture* work = &framePicture;
    // Outside 10..200, or at exactly 100, the unscaled picture and unscaled margins are used.
    if (scale != 100 && scale >= 10 && scale <= 200) {
        // For example, a 200x100 frame picture at scale 150 becomes 300x150.
        const int64_t width = int64_t(framePicture.GetWidth()) * scale / 100;
        const int64_t height = int64_t(framePicture.GetHeight()) * scale / 100;
        if (!Detail::CreateOut(scaled, width, height))
            return;
        // Cleared to transparent so the stretched blend starts from empty pixels.
        scaled.Fill(0);
        Painter::cRenderContext context(&scaled);
        context.BlendPictureStretched(&framePicture, Painter::BlendMode::Normal, 255, scaled.GetRect(),
                                      framePicture.GetRect());
        for (int i = 0; i < 4; ++i)
            m[i] = static_cast<int64_t>(double(m[i]) * (double(scale) / 100.0));
        work = &scaled;
    }

    const int64_t W = work->GetWidth();
    const int64_t H = work->GetHeight();
    const int64_t L = m[0], T = m[1], R = m[2], B = m[3];
    // If the left and right margins, or the top and bottom margins, meet or cross, all pieces stay
    // freed.
    if (L + R >= W || T + B >= H)
        return;
    // Each row is x0, y0, x1, y1, listed in Piece order clockwise from the top-left. With W 100, H
    // 80 and margins 10, 10, 20, 15, the Top region is 10,0 to 80,10 and the Right region is 80,10
    // to 100,65.
    const int64_t regions[PieceCount][4] = {
        {0, 0, L, T},         {L, 0, W - R, T},         {W - R, 0, W, T},         {W - R, T, W, H - B},
        {W - R, H - B, W, H}, {L, H - B, W - R, H},     {0, H - B, L, H},         {0, T, L, H - B},
    };
    for (int i = 0; i < PieceCount; ++i) {
        const int64_t* r = regions[i];
        if (!Detail::CreateOut(pieces[i], r[2] - r[0], r[3] - r[1]))
            continue;
        pieces[i].Fill(0xFFFF0000);
        pieces[i].CopyRect(0, 0, *work,
                           cRect(static_cast<int32_t>(r[0]), static_cast<int32_t>(r[1]), static_cast<int32_t>(r[2]),
                                 static_cast<int32_t>(r[3])));
    }
}

void cStyle::cFrame::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    if (source.IsEmpty()) {
        out.Free();
        return;
    }
    const int32_t w = source.GetWidth();
    const int32_t h = source.GetHeight();
    int64_t grow[4] = {0, 0, 0, 0};
    if (mode == 1)
        InsetGrowth(insets, scale, w, h, grow);
    if (!Detail::CreateOut(out, w + grow[0] + grow[2], h + grow[1] + grow[3]))
        return;
    // Without frame pixels the result stays fully transparent, and in mode 1 the source has not
    // yet been copied either.
    out.Fill(0);
    if (!HasPixels(framePicture))
        return;

    const auto pieceMode = static_cast<Painter::BlendMode>(blendMode);
    const uint8_t pieceOpacity = Detail::ClampByte(opacity);
    Painter::cRenderContext context(&out);
    if (mode != 1) {
        // Mode 0 adds no growth, so out has the source's size and the frame picture covers all of
        // it.
        if (!cutOut) {
            out.CopyRect(0, 0, source, source.GetRect());
            context.BlendPictureStretched(&framePicture, pieceMode, pieceOpacity, out.GetRect(), framePicture.GetRect());
            return;
        }
        // The frame picture is stretched at Normal and full opacity into a picture of out's size,
        // so its alpha lines up with out pixel for pixel. The item's blend mode and opacity are
        // not used in this branch.
        Painter::cPicture stretched;
        Painter::cChannel mask(out.GetWidth(), out.GetHeight());
        if (mask.IsEmpty() || !Detail::CreateOut(stretched, out.GetWidth(), out.GetHeight()))
            return;
        stretched.Fill(0);
        Painter::cRenderContext stretchContext(&stretched);
        stretchContext.BlendPictureStretched(&framePicture, Painter::BlendMode::Normal, 255, stretched.GetRect(),
                                             framePicture.GetRect());
        stretched.AlphaToChannel(mask);
        context.SetMask(&mask, 0, 0);
        context.BlendPicture(0, 0, &source, source.GetRect(), Painter::BlendMode::Normal, 255);
        return;
    }

    // The source sits at the scaled left and top insets, and the pieces are drawn over it.
    out.CopyRect(static_cast<int32_t>(grow[0]), static_cast<int32_t>(grow[1]), source, source.GetRect());
    // The pieces are cut on demand. While the top piece stays empty, this cut is tried again on
    // every render.
    if (pieces[Top].IsEmpty())
        CutPieces();

    const int32_t outWidth = out.GetWidth();
    const int32_t outHeight = out.GetHeight();
    // A piece along a span from `from` to `to` (x for the top and bottom edges, y for the
    // sides), its other coordinate fixed at `at`: stretched over the span or tiled along it,
    // the last tile cut to fit. Pieces without pixels and empty spans draw nothing.
    const auto drawEdge = [&](const Painter::cPicture& piece, bool horizontal, int32_t from, int32_t to, int32_t at) {
        if (piece.IsEmpty() || to <= from)
            return;
        const int32_t pw = piece.GetWidth();
        const int32_t ph = piece.GetHeight();
        if (stretchEdges) {
            const cRect dest = horizontal ? cRect(from, at, to, at + ph) : cRect(at, from, at + pw, to);
            context.BlendPictureStretched(&piece, pieceMode, pieceOpacity, dest, piece.GetRect());
            return;
        }
        // With tiling, a span from 10 to 75 with a piece 30 wide places tiles at 10 and 40 of
        // width 30, and a last tile of width 5 at 70.
        const int32_t step = horizontal ? pw : ph;
        for (int32_t p = from; p < to; p += step) {
            const int32_t length = std::min(step, to - p);
            if (horizontal)
                context.BlendPicture(p, at, &piece, cRect(0, 0, length, ph), pieceMode, pieceOpacity);
            else
                context.BlendPicture(at, p, &piece, cRect(0, 0, pw, length), pieceMode, pieceOpacity);
        }
    };
    const Painter::cPicture& tl = pieces[TopLeft];
    const Painter::cPicture& tr = pieces[TopRight];
    const Painter::cPicture& br = pieces[BottomRight];
    const Painter::cPicture& bl = pieces[BottomLeft];
    // Each edge spans the gap between its two corner pieces. The right and bottom edges sit flush
    // with out's far sides.
    drawEdge(pieces[Top], true, tl.GetWidth(), outWidth - tr.GetWidth(), 0);
    drawEdge(pieces[Right], false, tr.GetHeight(), outHeight - br.GetHeight(), outWidth - pieces[Right].GetWidth());
    drawEdge(pieces[Bottom], true, bl.GetWidth(), outWidth - br.GetWidth(), outHeight - pieces[Bottom].GetHeight());
    drawEdge(pieces[Left], false, tl.GetHeight(), outHeight - bl.GetHeight(), 0);

    const auto drawCorner = [&](const Painter::cPicture& piece, int32_t x, int32_t y) {
        if (!piece.IsEmpty())
            context.BlendPicture(x, y, &piece, piece.GetRect(), pieceMode, pieceOpacity);
    };
    // The corners are drawn after the edges, so they lie on top wherever the two overlap.
    drawCorner(tl, 0, 0);
    drawCorner(tr, outWidth - tr.GetWidth(), 0);
    drawCorner(br, outWidth - br.GetWidth(), outHeight - br.GetHeight());
    drawCorner(bl, 0, outHeight - bl.GetHeight());
}

uint32_t cStyle::cFrame::GetSize() const
{
    return sizeof(*this);
}

}  // namespace Style
