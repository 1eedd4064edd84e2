#pragma once
// The frame effect: a picture frame drawn around or over the layer, either one frame picture
// stretched over the layer (mode 0) or a nine-slice frame whose corners, edges and insets are
// cut from the frame picture by its slice margins (mode 1).

#include "base/WideString.h"
#include "document/Style.h"
#include "painter/Picture.h"

#include <cstdint>

class Style::cStyle::cFrame : public Style::cStyle::cItem
{
public:
    // The pieces in their order.
    enum Piece
    {
        TopLeft = 0,
        Top,
        TopRight,
        Right,
        BottomRight,
        Bottom,
        BottomLeft,
        Left,
        PieceCount
    };

    cFrame() = default;

    // A deep copy, pictures and pieces included.
    cItem* Clone() const override;
    // Mode 1: the input grown by inset * scale / 100 on each side (insets below 0 count as 0;
    // no growth at all when a side would pass the largest picture side). Other modes: the
    // input.
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override;
    // out is cleared; without frame pixels nothing more is drawn. Mode 1 copies the source at
    // the scaled insets and draws the edges between the corners (stretched or tiled), then the
    // corners; mode 0 stretches the frame picture over the source or, as a cut-out, masks the
    // source with the frame picture's alpha.
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override;
    uint32_t GetSize() const override;

    // Cuts the eight pieces from the frame picture (mode 1, frame pixels and a non-zero
    // margin; otherwise the pieces stay as they are). Scales from 10 to 200 other than 100
    // stretch the frame picture and the margins first. Margins below 0 count as 0; margins
    // that meet or cross give no pieces, and a piece without width or height stays empty.
    void CutPieces();

    Painter::cPicture pieces[PieceCount];
    Container::cWideString name;           // stored in files
    int32_t mode = 1;                      // 0 stretch the whole frame picture, 1 nine-slice
    bool stretchEdges = false;             // nine-slice: stretch the edges instead of tiling them
    bool cutOut = false;                   // mode 0: the frame's alpha masks the layer
    Container::cWideString otherNames[2];  // copied with the item, not stored in files
    int32_t blendMode = 0;                 // Painter::BlendMode of the pieces
    int32_t opacity = 255;                 // 0-255
    int32_t scale = 100;                   // percent for the frame picture, margins and insets
    int32_t margins[4] = {0, 0, 0, 0};     // left, top, right, bottom, in frame-picture pixels
    int32_t insets[4] = {0, 0, 0, 0};      // left, top, right, bottom, in pixels before scaling
    Painter::cPicture framePicture;
};
