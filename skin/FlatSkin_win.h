#pragma once
// The flat look (Windows builds only), the look the program paints every control with: square
// shapes, solid colours and gentle gradients of +-10 lightness where the base look fills
// rounded, strongly shaded shapes. It derives from the round look and keeps the round radio mark
// on a DC and the base look's other operations.

#include "skin/RoundSkin_win.h"

#include <cstdint>

namespace Skin
{

class cFlatSkin : public cRoundSkin
{
public:
    // The round look's construction; the flat look never reads the corner radius.
    cFlatSkin() = default;
    // The round look's copy (own handles, the same corner radius).
    cFlatSkin(const cFlatSkin& other) = default;
    cFlatSkin& operator=(const cFlatSkin&) = delete;
    ~cFlatSkin() override = default;

    // A new flat skin copied from this one; null when memory runs out.
    cFlatSkin* Clone() const override;

    // The colour of a checked mark's inner part by draw state: 0 and 1 SelectedBack when
    // checked, else WindowBack; 2 DarkShadow; 3 Shadow; other states give no colour (0).
    uint32_t StateColor(int32_t state, int32_t checked) const;

    // ---- Gradients and bands.
    // Three stops of +10, 0 and -10 lightness (raised) or -10, 0 and +10 (sunken).
    void SetShadedGradient(Painter::cGradationFill& fill, uint32_t colour, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2, bool sunken) override;
    // The rectangle filled with the colour and a 1-px Shadow line on its last row.
    void FillHighlightBand(Painter::cRenderContext& context, const cRect& rect, uint32_t colour) override;

    // ---- Buttons and marks (FlatSkin_win.cpp).
    // The base look's button with a square focus rectangle beside a check box or radio.
    void DrawButton(GDI::cPictureDC& target, const cRect& rect, uint32_t style, bool enabled, bool focused,
                    const Container::cWideString& text, HFONT font, int32_t checkState, const cDrawState& state,
                    const Painter::cPicture* picture, bool textWithPicture, bool tintPicture) override;
    // The rectangle's square outline drawn by DrawButtonShape: with the flat gradients a Face
    // face (Light when hot, Shadow sunken when pressed, flat Face when disabled) edged in Shadow,
    // or Focus when focused.
    void DrawButtonFace(Painter::cRenderContext& context, const cRect& rect, const cDrawState& state,
                        bool horizontal) override;
    // The base look's drawing, with the flat gradients.
    void DrawButtonShape(Painter::cRenderContext& context, const Outline::cContourSet& outline,
                         const cDrawState& state, bool horizontal) override;
    // A square box by state (0 WindowBack edged in Shadow, 1 HotBack in Focus, 2 Face in
    // DarkShadow, 3 Face in Shadow); checked (any nonzero value) adds the check mark in FaceText,
    // Shadow when disabled.
    void DrawCheckBox(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked) override;
    // A circle (Face edged in Shadow when disabled; Shadow edged in SelectedBack when hot; else
    // WindowBack edged in DarkShadow); checked adds an inner circle of StateColor edged in DarkShadow.
    void DrawRadioMark(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked) override;

    // ---- Statics and boxes (FlatSkinBoxes_win.cpp).
    // A text static (types 0 to 2) on a band fading from Face through Midlight to Face, its text
    // moved right by ItemHeight; other types as DrawStatic.
    void DrawStaticText(GDI::cDC& dc, const cRect& rect, uint32_t style, bool enabled,
                        const Container::cWideString& text, uint32_t format, HFONT font, HBITMAP bitmap,
                        const Painter::cPicture* picture) override;
    // DialogBack; with a caption, a square Shadow frame through the caption's middle and the
    // caption on DialogBack. Without a caption no frame.
    void DrawGroupBox(GDI::cPictureDC& target, const cRect& rect, const Container::cWideString& text) override;
    // Square frames; joined, the frame's right column is covered with the background so that
    // the box opens towards its spin pair.
    void DrawNumberEdit(GDI::cPictureDC& target, const cRect& rect, uint32_t style, uint32_t exStyle, bool focused,
                        bool joined) override;
    // The shared colour box and spin pair with square corners and solid faces.
    void DrawColorBox(Painter::cRenderContext& context, const cRect& rect, const cRect& buttonRect,
                      const cRect& swatchRect, bool hasButton, bool focused, const cDrawState& buttonState,
                      Painter::cFill* swatchFill) override;
    void DrawSpinButton(Painter::cRenderContext& context, const cRect& rect, const cRect& upperRect,
                        const cRect& lowerRect, const cDrawState& upperState, const cDrawState& lowerState,
                        bool hasBuddy, bool disabled, bool buddyFocused) override;

    // ---- Bars, ranges and frame parts (FlatSkinBars_win.cpp).
    // DialogBack with solid arrows (HotBack when hot, Shadow when pressed) and a thumb of HotBack
    // made lighter the less it is the mouse's part; glyphs in the arrows.
    void DrawScrollBar(Painter::cRenderContext& context, const cRect& rect, const SCROLLINFO& info, bool vertical,
                       bool pressed, int32_t part) override;
    // A square groove with the value bar and a square thumb, edged in Focus when focused, and
    // the reset button with square corners.
    void DrawSlider(GDI::cPictureDC& target, const cRect& clientRect, const cRect& trackRect, int32_t position,
                    int32_t minimum, int32_t maximum, bool enabled, bool focused, bool resetButton,
                    const cRect& resetRect, int32_t thumbState, int32_t buttonState) override;
    // A Shadow frame with the filled part in solid SelectedBack and the rest Face.
    void DrawProgress(GDI::cPictureDC& target, const cRect& rect, int32_t position, int32_t minimum,
                      int32_t maximum) override;
    // The base look's caption without its edge lines.
    void DrawBarCaption(GDI::cDC& dc, const cBarCaption& caption) override;
    // A Midlight band between two Face lines along its long sides, with a grip of half the
    // grip length.
    void DrawSplitter(GDI::cPictureDC& target, const cRect& rect, bool vertical, int32_t gripLength) override;
    // DialogBack.
    void DrawFrameBack(GDI::cDC& dc, const cRect& rect) override;

    // ---- Item views (FlatSkinItems_win.cpp).
    // Face.
    void DrawHeaderBack(GDI::cPictureDC& target, const cRect& rect) override;
    // A Shadow line in the pixel column left of the column, a solid fill while a press is
    // tracked, the title and the sort arrow.
    void DrawHeaderItem(GDI::cPictureDC& target, const cHeaderItem& item) override;
    // Nothing.
    void DrawHeaderDivider(GDI::cPictureDC& target, const cRect& rect) override;
    // The strip's square outline: DialogBack edged in Shadow, or SelectedBack without an edge in
    // a borderless strip (style 0x100).
    void DrawTab(Painter::cRenderContext& context, uint32_t style, const cTabGeometry& geometry) override;
    // The shared tab parts with square, solid highlights (SelectedBack 20 lighter or darker).
    void DrawTabText(GDI::cPictureDC& target, uint32_t style, const cTabItem& tab) override;
    void DrawTabButton(GDI::cPictureDC& target, const cTabButtons& buttons) override;
    // The 1-px column line filled with Shadow.
    void DrawTreeColumnLine(GDI::cDC& dc, const cRect& rect) override;
    // Solid bands and highlights; a highlight reaches the row's right edge.
    void DrawTreeItem(GDI::cPictureDC& target, uint32_t style, const cTreeItemRects& rects, bool group,
                      bool gridStyle, bool selected, bool hot, int32_t row, bool alternateRows, bool fullRow,
                      bool gridLines) override;
    // A solid square band, edged in SelectedBack when current.
    void DrawListItemBack(GDI::cPictureDC& target, const cRect& rect, bool selected, bool current) override;
    // The band fading from Face through Light to Face, the text in the Normal font.
    void DrawPropertyRow(GDI::cPictureDC& target, const cPropertyRow& row) override;
};

}  // namespace Skin
