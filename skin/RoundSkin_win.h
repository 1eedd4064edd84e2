#pragma once
// The round look (Windows builds only): the base look with rounded, shaded button faces, check
// boxes and radio marks, and a scroll bar that shows its hot and pressed parts with a capsule
// thumb. It is also the base of the flat look.

#include "skin/Skin_win.h"

#include <cstdint>

namespace Skin
{

class cRoundSkin : public cSkin
{
public:
    // The base look's construction with corner radius 0.
    cRoundSkin() = default;
    // The base look's copy (own handles) with the same corner radius.
    cRoundSkin(const cRoundSkin& other) = default;
    cRoundSkin& operator=(const cRoundSkin&) = delete;
    ~cRoundSkin() override = default;

    // A new round skin copied from this one; null when memory runs out.
    cRoundSkin* Clone() const override;

    // The colour of a checked mark's inner part by draw state: 0 SelectedBack when checked, else
    // Face; 1 HotBack when checked, else SelectedBack; 2 DarkShadow; 3 Shadow; other states give
    // no colour (0).
    uint32_t StateColor(int32_t state, int32_t checked) const;

    // The face is a rectangle with quadratic corners of cornerRadius (held to half the shorter
    // side), drawn by DrawButtonShape.
    void DrawButtonFace(Painter::cRenderContext& context, const cRect& rect, const cDrawState& state,
                        bool horizontal) override;
    // A rounded box of Face, shaded sunken when not checked and raised when checked, outlined in
    // Shadow (disabled) or DarkShadow; when checked, a rounded inner square of StateColor.
    void DrawCheckBox(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked) override;
    // A shaded circle of Face outlined in DarkShadow (Shadow when disabled); when checked, an inner
    // circle of StateColor with the same outline.
    void DrawRadioMark(Painter::cRenderContext& context, const cRect& rect, int32_t state, int32_t checked) override;
    // DrawRadioMark on a temporary picture of the rectangle's size holding the DC's pixels
    // there, copied back to the DC.
    void DrawRadioMarkDC(GDI::cDC& dc, const cRect& rect, int32_t state, int32_t checked) override;
    // A DialogBack bar whose hot or pressed arrow or page area is highlighted, with a capsule
    // thumb (a thin Shadow one while the thumb is neither hot nor pressed) and the arrow glyphs.
    void DrawScrollBar(Painter::cRenderContext& context, const cRect& rect, const SCROLLINFO& info, bool vertical,
                       bool pressed, int32_t part) override;

    // The corner radius of the button face; the program's skin has 0.
    int32_t cornerRadius = 0;
};

}  // namespace Skin
