#pragma once
// The look of every window of the toolkit (Windows builds only): the palette, the fonts made
// from the system's message font, the brushes of the WM_CTLCOLOR* replies, item heights and
// spacing metrics, the glyph picture, and the drawing operations that every control calls to
// paint itself. Looks derive from cSkin and replace some operations.
//
// Targets: operations on a render context draw into its target picture (target coordinates);
// operations on a picture DC make a render context over its buffer; operations on a DC draw
// with GDI or through a temporary picture copied to the DC.

#include <vector>

#include "base/Rect.h"
#include "base/WideString.h"
#include "painter/FontInfo.h"
#include "painter/GdiObject_win.h"
#include "painter/Picture.h"
#include "painter/Windows_win.h"
#include "skin/BarCaption.h"
#include "skin/BoxStyle.h"
#include "skin/ColorSet.h"
#include "skin/DrawState.h"
#include "skin/Gradients.h"
#include "skin/ItemRecords.h"
#include "skin/TintedGlyphCache.h"

#include <cstdint>

namespace Application
{
class cWinApp;
}
namespace GDI
{
class cDC;
class cPictureDC;
}  // namespace GDI
namespace Outline
{
class cContourSet;
}
namespace Painter
{
class cFill;
class cGradationFill;
class cPen;
class cPictureList;
class cRenderContext;
}  // namespace Painter

namespace Skin
{

class cSkin
{
public:
    // Default palette, glyph id 0, no fonts, brushes or glyph picture; metrics 6, 6, 7, 7, 4, 4.
    cSkin();
    // A copy with its own handles: every font is made again from the source handle's
    // LOGFONTW and every brush from its LOGBRUSH; a null handle stays null.
    cSkin(const cSkin& other);
    cSkin& operator=(const cSkin&) = delete;
    virtual ~cSkin();

    // A new skin of the same look, a copy of this one; null when memory runs out.
    virtual cSkin* Clone() const;

    // ---- Data.
    // Replaces the brushes and the palette (the given colours, else the system's); makes the
    // fonts and the list font from the system's message font when they do not exist yet.
    void ApplySettings(const cColorSet* colours);
    // ApplySettings with the palette derived from base (over the defaults), or with the system
    // colours without base; then stores the glyph id and loads the glyph picture from the
    // application's resource module, else its program module.
    void ApplyBaseColors(Application::cWinApp& application, const cBaseColors* base, int32_t glyphId);
    // Makes the seven fonts, the three font descriptions and the item heights from lf.
    void SetFonts(const LOGFONTW& lf);
    // Makes the list font and its height from lf.
    void SetListFont(const LOGFONTW& lf);
    // Deletes the Normal, Vertical and Bold fonts and the three brushes.
    void FreeHandles();

    cColorSet& GetColors() { return m_colors; }
    const cColorSet& GetColors() const { return m_colors; }
    uint32_t Color(int32_t index) const { return m_colors[index]; }
    int32_t GetGlyphId() const { return m_glyphId; }
    const Painter::cPicture& GetGlyphPicture() const { return m_glyph; }
    const LOGFONTW& GetLogFont() const { return m_logFont; }
    const LOGFONTW& GetListLogFont() const { return m_listLogFont; }
    HFONT GetNormalFont() const { return m_normalFont.Get(); }
    HFONT GetLargeFont() const { return m_largeFont.Get(); }
    HFONT GetSmallFont() const { return m_smallFont.Get(); }
    HFONT GetBoldFont() const { return m_boldFont.Get(); }
    HFONT GetItalicFont() const { return m_italicFont.Get(); }
    HFONT GetBoldItalicFont() const { return m_boldItalicFont.Get(); }
    HFONT GetVerticalFont() const { return m_verticalFont.Get(); }
    HFONT GetListFont() const { return m_listFont.Get(); }
    const Painter::cFontInfo& GetNormalFontInfo() const { return m_normalInfo; }
    const Painter::cFontInfo& GetBoldFontInfo() const { return m_boldInfo; }
    const Painter::cFontInfo& GetVerticalFontInfo() const { return m_verticalInfo; }
    int32_t GetItemHeight() const { return m_itemHeight; }
    int32_t GetTallItemHeight() const { return m_tallItemHeight; }
    int32_t GetListFontHeight() const { return m_listFontHeight; }
    HBRUSH GetWindowBrush() const { return m_windowBrush.Get(); }
    HBRUSH GetDialogBrush() const { return m_dialogBrush.Get(); }
    HBRUSH GetFaceBrush() const { return m_faceBrush.Get(); }

    int32_t dockGapX = 6;
    int32_t dockGapY = 6;
    int32_t splitterWidth = 7;
    int32_t splitterHeight = 7;
    int32_t checkerCellWidth = 4;
    int32_t checkerCellHeight = 4;

    // ---- Gradients.
    // Stops (0, colour1) and (255, colour2) along (x1, y1) -> (x2, y2).
    virtual void SetLinearGradient(Painter::cGradationFill& fill, uint32_t colour1, uint32_t colour2, int32_t x1,
                                   int32_t y1, int32_t x2, int32_t y2);
    // Three stops from one colour with the look's lightness steps.
    virtual void SetShadedGradient(Painter::cGradationFill& fill, uint32_t colour, int32_t x1, int32_t y1, int32_t x2,
                                   int32_t y2, bool sunken);
    // SetShadedGradient down the left edge, or along the top edge when horizontal.
    void SetShadedGradientDir(Painter::cGradationFill& fill, uint32_t colour, const cRect& rect, bool horizontal,
                              bool sunken);

    // ---- Edges and frames.
    // Outer frame Focus (active) or Shadow; inside it Focus, or WindowBack top and left and
    // Midlight bottom and right.
    virtual void DrawClientEdge(GDI::cDC& dc, const cRect& rect, bool active);
    // A 1-px frame, Focus when active, else Shadow.
    virtual void DrawStaticEdge(GDI::cDC& dc, const cRect& rect, bool active);
    virtual void DrawBorder(GDI::cDC& dc, const cRect& rect, bool active);
    // Two-part luma gradient on a picture, on a DC, and from two colours on a DC.
    virtual void FillShadedRect(Painter::cPicture& picture, const cRect& rect, uint32_t colour, bool vertical);
    virtual void FillShadedRect2(GDI::cDC& dc, const cRect& rect, uint32_t colour1, uint32_t colour2, bool vertical);
    virtual void FillShadedRectDC(GDI::cDC& dc, const cRect& rect, uint32_t colour, bool vertical);
    // A raised shaded band of the colour with a 1-px Shadow line on its last row.
    virtual void FillHighlightBand(Painter::cRenderContext& context, const cRect& rect, uint32_t colour);
    // A Shadow pixel at every even offset.
    virtual void FillGripDots(Painter::cRenderContext& context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              bool masked);
    // A 3-px line across the middle: Light top and left, Shadow bottom and right.
    virtual void DrawEtchedLine(GDI::cDC& dc, const cRect& rect, bool vertical);
    // A 1-px frame whose rows are inset by insetX and columns by insetY; with insetX 2 the
    // pixels diagonally inside the corners are set too.
    virtual void DrawInsetFrame(GDI::cDC& dc, const cRect& rect, int32_t insetX, int32_t insetY, uint32_t colour1,
                                uint32_t colour2);

    // ---- Buttons, glyphs and marks.
    // Shadow frame, a shaded inside and a 3D frame by state.
    virtual void DrawButtonFace(Painter::cRenderContext& context, const cRect& rect, const cDrawState& state,
                                bool horizontal);
    // The state's glyph in a square of 8/10 of the smaller side, coloured by state.
    virtual void DrawStateGlyph(Painter::cRenderContext& context, const cRect& rect, const cDrawState& state);
    // Fills an outline path as a button by state and kind, strokes the focus, draws the glyph.
    virtual void DrawButtonShape(Painter::cRenderContext& context, const Outline::cContourSet& outline,
                                 const cDrawState& state, bool horizontal);
    virtual void DrawCheckBox(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked);
    // DrawCheckBox on a DialogBack picture copied to the DC.
    virtual void DrawCheckBoxDC(GDI::cDC& dc, const cRect& rect, int32_t state, int32_t checked);
    // DrawCheckBox on an item's background (WindowBack, SelectedBack or HotBack) copied to the DC.
    virtual void DrawItemCheckBoxDC(GDI::cDC& dc, const cRect& rect, int32_t state, int32_t checked, bool selected,
                                    bool hot);
    virtual void DrawRadioMark(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked);
    virtual void DrawRadioMarkDC(GDI::cDC& dc, const cRect& rect, int32_t state, int32_t checked);
    // A button face with sourceRect of the picture tinted to FaceText centred on it.
    virtual void DrawPictureButton(GDI::cPictureDC& target, const cRect& rect, const cDrawState& state,
                                   bool horizontal, const Painter::cPicture& picture, const cRect& sourceRect);
    // A built-in glyph (codes 0 to 6) anti-aliased on a render context.
    virtual void DrawGlyph(Painter::cRenderContext& context, const cRect& rect, int32_t glyph, uint32_t colour);
    // A built-in glyph (codes 0 to 3 and 5 to 8) with GDI.
    virtual void DrawGlyphDC(GDI::cDC& dc, const cRect& rect, int32_t glyph, uint32_t colour);

    // ---- Fills and pictures.
    // The fill (and the picture at the top-left) on a temporary picture of the rectangle's
    // size, copied to the DC.
    virtual void FillRectDC(GDI::cDC& dc, const cRect& rect, Painter::cFill* fill, const Painter::cPicture* picture);
    // The fill and one centred text in the Normal font description, copied to the DC.
    virtual void DrawTextOnFillDC(GDI::cDC& dc, const cRect& rect, Painter::cFill* fill,
                                  const Container::cWideString& text, uint32_t colour);
    // The target filled with Face and the picture tinted to WindowText over it.
    virtual void DrawTintedPicture(GDI::cPictureDC& target, const Painter::cPicture& picture);
    // A checkerboard of 4 x 4 cells (when checker) and the picture stretched into the rectangle.
    virtual void DrawCheckerPicture(GDI::cPictureDC& target, const cRect& rect, const Painter::cPicture& picture,
                                    bool checker);
    virtual void FillStatusBar(GDI::cPictureDC& target, const cRect& rect);
    virtual void FillColorRect(GDI::cPictureDC& target, const cRect& rect, uint32_t colour);
    virtual void FillToolWindow(GDI::cPictureDC& target, const cRect& rect);
    virtual void DrawToolSeparator();
    virtual void FillTreeBack(GDI::cPictureDC& target, const cRect& rect);
    // The 1-px column line filled with GrayText.
    virtual void DrawTreeColumnLine(GDI::cDC& dc, const cRect& rect);
    virtual void FillListBack(GDI::cPictureDC& target, const cRect& rect);
    // A 1-px WindowText frame.
    virtual void DrawListFrame(GDI::cDC& dc, const cRect& rect);
    // Face with a 1-px Shadow line on side 0 bottom, 1 left, 2 right or 3 top.
    virtual void DrawEdgedRect(GDI::cPictureDC& target, const cRect& rect, int32_t side);
    // DrawPictureButton with the horizontal flag inverted.
    virtual void DrawPictureButton2(GDI::cPictureDC& target, const cRect& rect, const cDrawState& state,
                                    bool horizontal, const Painter::cPicture& picture, const cRect& sourceRect);
    // 1-px Midlight lines along the top and left edges.
    virtual void DrawCornerLines(GDI::cDC& dc, const cRect& rect);
    virtual void FillPropertyTree(GDI::cPictureDC& target, const cRect& rect);
    virtual void FillPropertyLine(GDI::cPictureDC& target, const cRect& rect);

    // ---- Bars, ranges and frame parts.
    // A scroll bar of the given SCROLLINFO: arrows, page areas and thumb from its part
    // rectangles (pressed: the thumb follows nTrackPos); part is the hot or pressed part.
    virtual void DrawScrollBar(Painter::cRenderContext& context, const cRect& rect, const SCROLLINFO& info,
                               bool vertical, bool pressed, int32_t part);
    // A size box (SBS_SIZEBOX or SBS_SIZEGRIP) filled with Face, else DrawScrollBar with
    // SBS_VERT; nothing for an empty rectangle.
    virtual void DrawScrollBarControl(GDI::cPictureDC& target, const cRect& rect, uint32_t style,
                                      const SCROLLINFO& info, bool pressed, int32_t part);
    // The slider's groove and thumb on the track and its reset button; the states are
    // cDrawState's.
    virtual void DrawSlider(GDI::cPictureDC& target, const cRect& clientRect, const cRect& trackRect,
                            int32_t position, int32_t minimum, int32_t maximum, bool enabled, bool focused,
                            bool resetButton, const cRect& resetRect, int32_t thumbState, int32_t buttonState);
    // A Shadow frame with the filled part of minimum..maximum inside.
    virtual void DrawProgress(GDI::cPictureDC& target, const cRect& rect, int32_t position, int32_t minimum,
                              int32_t maximum);
    // A control bar's caption: background, title or button arrow, grip.
    virtual void DrawBarCaption(GDI::cDC& dc, const cBarCaption& caption);
    // A frame splitter.
    virtual void DrawSplitter(GDI::cPictureDC& target, const cRect& rect, bool vertical, int32_t gripLength);
    // The frame window's background.
    virtual void DrawFrameBack(GDI::cDC& dc, const cRect& rect);

    // ---- Buttons, statics, boxes and edit frames.
    // A whole button by its BS_* type (style & 0xF): check boxes and radios as a mark and a
    // text, push buttons (and push-like marks) as a face with a picture and a text. Group
    // boxes, user and owner-drawn buttons (7, 8, 11) draw nothing.
    virtual void DrawButton(GDI::cPictureDC& target, const cRect& rect, uint32_t style, bool enabled, bool focused,
                            const Container::cWideString& text, HFONT font, int32_t checkState,
                            const cDrawState& state, const Painter::cPicture* picture, bool textWithPicture,
                            bool tintPicture);
    // A static control by its SS_* type (style & 0x1F): texts (0 to 2), a picture or bitmap
    // (14), etched lines and frames (16 to 18); other types draw nothing.
    virtual void DrawStatic(GDI::cDC& dc, const cRect& rect, uint32_t style, bool enabled,
                            const Container::cWideString& text, uint32_t format, HFONT font, HBITMAP bitmap,
                            const Painter::cPicture* picture);
    // The base look draws it as DrawStatic.
    virtual void DrawStaticText(GDI::cDC& dc, const cRect& rect, uint32_t style, bool enabled,
                                const Container::cWideString& text, uint32_t format, HFONT font, HBITMAP bitmap,
                                const Painter::cPicture* picture);
    // A text static's text as an underlined link, with a rounded focus frame; other static
    // types draw nothing.
    virtual void DrawLink(GDI::cDC& dc, const cRect& rect, uint32_t style, bool enabled, bool focused,
                          const Container::cWideString& text, uint32_t format);
    // The group frame and its caption in the font selected into the target.
    virtual void DrawGroupBox(GDI::cPictureDC& target, const cRect& rect, const Container::cWideString& text);
    // An edit box's background and border by its styles; joined: open on the right side.
    virtual void DrawEditFrame(Painter::cRenderContext& context, const cRect& rect, uint32_t style, uint32_t exStyle,
                               bool joined, bool focused);
    // A number edit's frame; joined: open on the right towards its spin pair.
    virtual void DrawNumberEdit(GDI::cPictureDC& target, const cRect& rect, uint32_t style, uint32_t exStyle,
                                bool focused, bool joined);
    // A combo box with an edit area: the area open towards the drop button, the button with its
    // arrow, the focus frame.
    virtual void DrawComboBox(GDI::cPictureDC& target, const cRect& rect, uint32_t style, const cDrawState& state,
                              const cRect& editRect, const cRect& buttonRect);
    // A drop-down list combo's face and arrow.
    virtual void DrawComboButton(GDI::cPictureDC& target, uint32_t style, const cRect& faceRect,
                                 const cRect& glyphRect, const cDrawState& state);
    // One item of a combo's list: the list's picture at index (when the list has one there)
    // before the text; nothing for an empty text. The pictures are the list box's own.
    virtual void DrawComboItem(GDI::cPictureDC& target, uint32_t style, int32_t index, const cRect& rect,
                               const std::vector<Painter::cPicture*>* pictures, const Container::cWideString& text);
    // A colour box: the swatch filled with swatchFill, the drop button when it has one, the
    // focus frame.
    virtual void DrawColorBox(Painter::cRenderContext& context, const cRect& rect, const cRect& buttonRect,
                              const cRect& swatchRect, bool hasButton, bool focused, const cDrawState& buttonState,
                              Painter::cFill* swatchFill);
    // A spin pair, alone or as one box beside its buddy edit box.
    virtual void DrawSpinButton(Painter::cRenderContext& context, const cRect& rect, const cRect& upperRect,
                                const cRect& lowerRect, const cDrawState& upperState, const cDrawState& lowerState,
                                bool hasBuddy, bool disabled, bool buddyFocused);
    // An angle dial in the largest square at the rectangle's top-left: mode 0 a diameter,
    // 1 a radius, 2 a dot at distance percent of the radius, along the angle in degrees.
    virtual void DrawAngleDial(Painter::cRenderContext& context, const cRect& rect, int32_t mode, double angle,
                               int32_t distance);

    // ---- Item views: headers, tabs, tool buttons, trees, lists and property rows.
    // The operations that need pixels take the picture DC the control paints into.
    // The header's background.
    virtual void DrawHeaderBack(GDI::cPictureDC& target, const cRect& rect);
    // One column: its edges, the pressed look while a press is tracked, the title in the DC's
    // font and text colour, and the sort arrow at the right end of the sort column.
    virtual void DrawHeaderItem(GDI::cPictureDC& target, const cHeaderItem& item);
    // Light lines along the top and left edges, a Shadow line along the bottom.
    virtual void DrawHeaderDivider(GDI::cPictureDC& target, const cRect& rect);
    // The tab strip's outline with the current tab standing on it (style: the strip's window style).
    virtual void DrawTab(Painter::cRenderContext& context, uint32_t style, const cTabGeometry& geometry);
    // One tab's highlight, image, caption, close box and drop marker.
    virtual void DrawTabText(GDI::cPictureDC& target, uint32_t style, const cTabItem& tab);
    // The tab strip's add, scroll and menu buttons that are shown.
    virtual void DrawTabButton(GDI::cPictureDC& target, const cTabButtons& buttons);
    // A tool button (picture button, drop-down mark, caption) or a separator line, on the item's
    // target.
    virtual void DrawToolButton(const cToolItem& item);
    // A red double frame round a valid item to drop into, else a green insertion line.
    virtual void DrawTreeDropMark(GDI::cDC& dc, bool into, bool valid, const cRect& itemRect, const cRect& lineRect);
    // A tree row's background and highlight; the rectangles are converted with the DC's mapping.
    virtual void DrawTreeItem(GDI::cPictureDC& target, uint32_t style, const cTreeItemRects& rects, bool group,
                              bool gridStyle, bool selected, bool hot, int32_t row, bool alternateRows, bool fullRow,
                              bool gridLines);
    // The focus frame of a tree without a client or static edge; the DC's mapping is restored.
    virtual void DrawTreeFocusRect(GDI::cDC& dc, const cRect& rect, uint32_t style, uint32_t exStyle, bool show);
    // A list's 2-pixel insert mark inside the item rectangle.
    virtual void DrawListInsertMark(GDI::cDC& dc, const cRect& rect, bool after, bool verticalOrder);
    // A selected (or hot) list item's band, outlined in the selection colour when current.
    virtual void DrawListItemBack(GDI::cPictureDC& target, const cRect& rect, bool selected, bool current);
    // The focus frame of a list without a client or static edge; leaves the DC's mapping reset.
    virtual void DrawListFocusRect(GDI::cDC& dc, const cRect& rect, uint32_t style, uint32_t exStyle, bool show);
    // A property panel's caption row; the band rectangle goes to the row's out-rectangle.
    virtual void DrawPropertyRow(GDI::cPictureDC& target, const cPropertyRow& row);

protected:
    // DrawButton as the looks share it; squareFocus: the focus outline beside a check box or
    // radio is a square rectangle instead of one with corners of radius 5.
    void DrawButtonWith(bool squareFocus, GDI::cPictureDC& target, const cRect& rect, uint32_t style, bool enabled,
                        bool focused, const Container::cWideString& text, HFONT font, int32_t checkState,
                        const cDrawState& state, const Painter::cPicture* picture, bool textWithPicture,
                        bool tintPicture);
    // The bar caption as the looks share it; edgeLines: the Shadow lines along the right and
    // bottom edges.
    void DrawBarCaptionWith(GDI::cDC& dc, const cBarCaption& caption, bool edgeLines);
    // The slider's reset button, shared by the looks: a face of the button state (none in
    // state 0) on the rectangle with corners of the radius (0: square), drawn by
    // DrawButtonShape, and the glyph picture tinted to ShadowText (pressed, moved by 1, 1) or
    // FaceText, centred, at opacity 255, or 96 when the slider is disabled.
    void DrawSliderResetButton(Painter::cRenderContext& context, const cRect& rect, bool enabled,
                               int32_t buttonState, float cornerRadius);
    // The colour box and the spin pair as the looks share them, shaped by the look's box style.
    void DrawColorBoxWith(const cBoxStyle& style, Painter::cRenderContext& context, const cRect& rect,
                          const cRect& buttonRect, const cRect& swatchRect, bool hasButton, bool focused,
                          const cDrawState& buttonState, Painter::cFill* swatchFill);
    void DrawSpinButtonWith(const cBoxStyle& style, Painter::cRenderContext& context, const cRect& rect,
                            const cRect& upperRect, const cRect& lowerRect, const cDrawState& upperState,
                            const cDrawState& lowerState, bool hasBuddy, bool disabled, bool buddyFocused);
    // Fills the outline with the colour, shaded (raised, down the left edge) or solid by the
    // box style, and strokes it with the pen when one is given.
    void FillBoxFace(Painter::cRenderContext& context, const Outline::cContourSet& outline, uint32_t colour,
                     const cBoxStyle& style, const Painter::cPen* pen);
    // A tab's parts and the tab strip's buttons as the looks share them, shaped by the look's
    // corner radii and fills.
    void DrawTabTextWith(const cTabLook& look, GDI::cPictureDC& target, uint32_t style, const cTabItem& tab);
    void DrawTabButtonWith(const cTabLook& look, GDI::cPictureDC& target, const cTabButtons& buttons);
    // The look's lightness steps of SetShadedGradient.
    virtual cShadeSteps ShadeSteps() const { return kBaseShadeSteps; }
    // Draws on a temporary picture of the rectangle's size filled with background (the draw
    // function gets a context over it and the rectangle {0, 0, w, h}), then copies it to the DC.
    template <class Draw>
    void DrawThroughPicture(GDI::cDC& dc, const cRect& rect, uint32_t background, Draw draw);

private:
    // The system's message font, or the -12 "MS Shell Dlg" fallback.
    static LOGFONTW MessageFont();
    // The colour of a state glyph.
    uint32_t StateGlyphColour(const cDrawState& state) const;

    cColorSet m_colors;
    int32_t m_glyphId = 0;
    LOGFONTW m_logFont{};
    GDI::cFont m_normalFont;
    GDI::cFont m_largeFont;
    GDI::cFont m_smallFont;
    GDI::cFont m_boldFont;
    GDI::cFont m_italicFont;
    GDI::cFont m_boldItalicFont;
    GDI::cFont m_verticalFont;
    Painter::cFontInfo m_normalInfo;
    Painter::cFontInfo m_boldInfo;
    Painter::cFontInfo m_verticalInfo;
    int32_t m_itemHeight = 0;
    int32_t m_tallItemHeight = 0;
    LOGFONTW m_listLogFont{};
    GDI::cFont m_listFont;
    int32_t m_listFontHeight = 0;
    GDI::cBrush m_windowBrush;
    GDI::cBrush m_dialogBrush;
    GDI::cBrush m_faceBrush;
    Painter::cPicture m_glyph;
    // The glyph picture's tinted copies for the reset button; a copy of the skin starts empty.
    cTintedGlyphCache m_resetGlyphs;
};

}  // namespace Skin
