// The base look of edit frames, number edits, combo boxes, colour boxes, spin pairs and the
// angle dial, and the box routines that the looks share.
#include "skin/Skin_win.h"

#include "painter/ContourSet.h"
#include "painter/DC_win.h"
#include "painter/Fill.h"
#include "painter/GradationFill.h"
#include "painter/Pen.h"
#include "painter/PictureDC_win.h"
#include "painter/PictureList.h"
#include "painter/PixelFormat.h"
#include "painter/RenderContext.h"
#include "painter/SolidFill.h"
#include "skin/Glyphs.h"
#include "skin/SkinSteps_p.h"

#include <algorithm>
#include <cmath>

namespace Skin
{

namespace
{

// Converts the dial's angle from degrees to radians in DrawAngleDial.
constexpr double kPi = 3.14159265358979323846;

// A corner radius that fits the rectangle: at most half of either side.
float FitRadius(float radius, const cRect& r)
{
    // Widths are integers, so an odd side gives a half pixel: an 11 x 20 rectangle yields 5.5. A
    // radius of 8 on a 20 x 10 rectangle becomes 5, and a negative radius becomes 0.
    const float half = float(std::min(r.GetWidth(), r.GetHeight())) / 2.0f;
    return std::max(0.0f, std::min(radius, half));
}

// The edit background: Face when the control is disabled or read-only, else WindowBack.
bool IsInactiveEdit(uint32_t style)
{
    // Either bit is enough, so a read-only edit that is still enabled also gets the Face
    // background.
    return (style & (WS_DISABLED | ES_READONLY)) != 0;
}

// Which corners of a part are outer corners of the whole control: those it shares with the
// whole rectangle. With openLeft the whole's left side continues into a neighbour (a spin pair
// beside its edit box), so no left corner is outer.
struct cCorners
{
    // The fields run clockwise from the top left, the same order as the corner flags of
    // AddRoundRectCorners.
    bool topLeft, topRight, bottomRight, bottomLeft;
};

cCorners OuterCorners(const cRect& part, const cRect& whole, bool openLeft)
{
    // With openLeft set, the left flag stays false even when the part touches the whole's left
    // edge, so no left corner is ever rounded.
    const bool left = part.left == whole.left && !openLeft, right = part.right == whole.right;
    const bool top = part.top == whole.top, bottom = part.bottom == whole.bottom;
    // Example: the upper half of a spin pair shares the top and right edges of the whole, so only
    // topRight is set. The lower half likewise gets only bottomRight.
    return {left && top, right && top, right && bottom, left && bottom};
}

// A closed rectangle outline whose chosen corners are rounded (1-px outlines on integer
// coordinates: the pen covers the rectangle's edge pixels).
void AddRectOutline(Outline::cContourSet& path, const cRect& r, float radius, const cCorners& corners)
{
    // A radius clamped to zero (a zero radius, or an empty rectangle) takes the plain-rectangle
    // path, so AddRoundRectCorners only ever sees a positive radius.
    const float rr = FitRadius(radius, r);
    if (rr <= 0.0f)
        path.AddRect(float(r.left), float(r.top), float(r.right), float(r.bottom));
    else
        path.AddRoundRectCorners(rr, corners.topLeft, corners.topRight, corners.bottomRight, corners.bottomLeft,
                                 float(r.left), float(r.top), float(r.right), float(r.bottom));
}

// An open path along the bottom, left and top edges, from (right, bottom) to (right, top):
// filled it covers the rectangle, stroked it leaves the right side open. The left corners are
// rounded with the radius when asked.
void AddOpenFrame(Outline::cContourSet& path, const cRect& r, float radius, bool roundLeft)
{
    const float l = float(r.left), t = float(r.top), right = float(r.right), b = float(r.bottom);
    const float rr = roundLeft ? FitRadius(radius, r) : 0.0f;
    // The bounds are cleared before the contour is built and refreshed by UpdateBounds after its
    // last point. FillBoxFace and DrawButtonShape read them through GetBounds.
    path.bounds = cRectF();
    // The contour is open (false) and starts at the bottom-right point.
    Outline::cContour* contour = path.AddContour(cPointF(right, b), false);
    if (rr > 0.0f) {
        contour->LineTo(cPointF(l + rr, b));
        // Each corner is one quadratic curve with its control point on the corner. With l = 0, b =
        // 20 and rr = 5, the curve runs from (5, 20) through control (0, 20) to (0, 15).
        contour->QuadTo(cPointF(l, b), cPointF(l, b - rr));
        contour->LineTo(cPointF(l, t + rr));
        contour->QuadTo(cPointF(l, t), cPointF(l + rr, t));
    } else {
        contour->LineTo(cPointF(l, b));
        contour->LineTo(cPointF(l, t));
    }
    // The path ends at the top-right point, so a stroke never draws the right side.
    contour->LineTo(cPointF(right, t));
    path.UpdateBounds();
}

}  // namespace

void cSkin::FillBoxFace(Painter::cRenderContext& context, const Outline::cContourSet& outline, uint32_t colour,
                        const cBoxStyle& style, const Painter::cPen* pen)
{
    // Both fills live on the stack, and fill points at whichever one the style selects.
    Painter::cSolidFill solid;
    Painter::cGradationFill shaded;
    Painter::cFill* fill = &solid;
    if (style.shadedFaces) {
        // The float bounds of the outline are wrapped in a contour set only to get an integer
        // rectangle through GetIntBounds for the gradient.
        Outline::cContourSet bounds;
        bounds.bounds = outline.GetBounds();
        // Both flags are false (not horizontal, not sunken), the same arguments FillHighlightBand
        // passes for its band.
        SetShadedGradientDir(shaded, colour, bounds.GetIntBounds(), false, false);
        fill = &shaded;
    } else {
        solid.colour = colour;
    }
    // DrawColorBoxWith passes a null pen for a face with no outline stroke.
    context.FillPath(outline, fill, pen);
}

// ---- Edit frames.

void cSkin::DrawEditFrame(Painter::cRenderContext& context, const cRect& rect, uint32_t style, uint32_t exStyle,
                          bool joined, bool focused)
{
    Painter::cSolidFill back;
    // The background follows IsInactiveEdit, so disabled and read-only edits share the Face
    // colour.
    back.colour = IsInactiveEdit(style) ? Color(cColorSet::Face) : Color(cColorSet::WindowBack);
    const Painter::cPen shadow(Color(cColorSet::Shadow), 1.0f, 0.0f);
    const Painter::cPen focus(Color(cColorSet::Focus), 1.0f, 0.0f);
    Outline::cContourSet path;
    // A client-edge frame is stroked with the shadow pen in the same call that fills it.
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        // Joined to a neighbour on its right: the frame is open on that side.
        if (joined)
            AddOpenFrame(path, rect, 0.0f, false);
        else
            path.AddRect(float(rect.left), float(rect.top), float(rect.right), float(rect.bottom));
        // The path is filled with the background and stroked with the shadow pen in one call.
        context.FillPath(path, &back, &shadow);
        // Focus is a second, stroke-only pass over the same path, so it covers the shadow line and
        // leaves the fill alone.
        if (focused)
            context.FillPath(path, nullptr, &focus);
    } else if ((style & WS_BORDER) != 0) {
        // With a plain border there is one pass, and the pen itself switches to Focus when
        // focused.
        path.AddRect(float(rect.left), float(rect.top), float(rect.right), float(rect.bottom));
        context.FillPath(path, &back, focused ? &focus : &shadow);
    } else {
        // With neither edge style the rectangle is only filled, and focus is not shown.
        path.AddRect(float(rect.left), float(rect.top), float(rect.right), float(rect.bottom));
        context.FillPath(path, &back, nullptr);
    }
}

void cSkin::DrawNumberEdit(GDI::cPictureDC& target, const cRect& rect, uint32_t style, uint32_t exStyle,
                           bool focused, bool joined)
{
    // An empty buffer means nothing is drawn, and no render context is created.
    if (target.GetBuffer().IsEmpty())
        return;
    Painter::cRenderContext context(&target.GetBuffer());
    // The whole view is cleared to the dialog colour first, so the area outside the rounded
    // corners shows the dialog.
    context.FillView(Color(cColorSet::DialogBack));
    Painter::cSolidFill back;
    back.colour = IsInactiveEdit(style) ? Color(cColorSet::Face) : Color(cColorSet::WindowBack);
    const Painter::cPen shadow(Color(cColorSet::Shadow), 1.0f, 0.0f);
    const Painter::cPen focus(Color(cColorSet::Focus), 1.0f, 0.0f);
    Outline::cContourSet path;
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        // Joined to its spin pair on the right: open there, rounded on the left.
        if (joined)
            AddOpenFrame(path, rect, 5.0f, true);
        else
            AddRectOutline(path, rect, 5.0f, {true, true, true, true});
        context.FillPath(path, &back, &shadow);
        if (focused)
            context.FillPath(path, nullptr, &focus);
    } else if ((style & WS_BORDER) != 0) {
        // A bordered number edit is square. With neither WS_EX_CLIENTEDGE nor WS_BORDER, only the
        // dialog background from the FillView call remains and no edit background is painted.
        path.AddRect(float(rect.left), float(rect.top), float(rect.right), float(rect.bottom));
        context.FillPath(path, &back, focused ? &focus : &shadow);
    }
}

// ---- Combo boxes.

void cSkin::DrawComboBox(GDI::cPictureDC& target, const cRect& rect, uint32_t style, const cDrawState& state,
                         const cRect& editRect, const cRect& buttonRect)
{
    if (target.GetBuffer().IsEmpty())
        return;
    Painter::cRenderContext context(&target.GetBuffer());
    // Unlike the edit routines, only rect is cleared here, not the whole view.
    context.FillRect(rect, Color(cColorSet::DialogBack));
    Painter::cSolidFill back;
    // Only WS_DISABLED is tested, so a read-only style does not change the combo's background.
    back.colour = (style & WS_DISABLED) != 0 ? Color(cColorSet::Face) : Color(cColorSet::WindowBack);
    const Painter::cPen shadow(Color(cColorSet::Shadow), 1.0f, 0.0f);
    Outline::cContourSet edit;
    // The edit part is square and open on its right, where the button continues it.
    AddOpenFrame(edit, editRect, 0.0f, false);
    context.FillPath(edit, &back, &shadow);
    // The state is copied so the caller's glyph is left untouched, and the button always shows a
    // down arrow.
    cDrawState button = state;
    button.glyph = GlyphArrowDown;
    Outline::cContourSet outline;
    outline.AddRect(float(buttonRect.left), float(buttonRect.top), float(buttonRect.right), float(buttonRect.bottom));
    // DrawButtonShape picks the fill from the button state and draws the arrow glyph on top.
    DrawButtonShape(context, outline, button, false);
    // The focus outline goes round the whole control and is drawn last, so it covers the edit and
    // button edges.
    if (state.focused != 0) {
        const Painter::cPen focus(Color(cColorSet::Focus), 1.0f, 0.0f);
        Outline::cContourSet frame;
        frame.AddRect(float(rect.left), float(rect.top), float(rect.right), float(rect.bottom));
        context.FillPath(frame, nullptr, &focus);
    }
}

void cSkin::DrawComboButton(GDI::cPictureDC& target, uint32_t style, const cRect& faceRect, const cRect& glyphRect,
                            const cDrawState& state)
{
    if (target.GetBuffer().IsEmpty())
        return;
    Painter::cRenderContext context(&target.GetBuffer());
    // The face is painted into the buffer, and the glyph is then drawn through the GDI handle of
    // the same target.
    DrawButtonFace(context, faceRect, state, false);
    // The glyph rectangle shrinks by 3 pixels on each side: a 17 x 17 area gives an 11 x 11 arrow.
    DrawGlyphDC(target, glyphRect.Inset(3), GlyphArrowDown,
                (style & WS_DISABLED) != 0 ? Color(cColorSet::DisabledText) : Color(cColorSet::FaceText));
}

void cSkin::DrawComboItem(GDI::cPictureDC& target, uint32_t style, int32_t index, const cRect& rect,
                          const std::vector<Painter::cPicture*>* pictures, const Container::cWideString& text)
{
    // An empty text returns before the picture is considered, so an item with a picture but no
    // text draws nothing.
    if (text.IsEmpty() || target.GetBuffer().IsEmpty())
        return;
    cRect textRect(rect.left + 2, rect.top, rect.right, rect.bottom);
    // The picture is looked up only for an index inside the vector. A null vector or a negative or
    // too-large index gives no picture.
    const Painter::cPicture* picture =
        pictures != nullptr && index >= 0 && index < static_cast<int32_t>(pictures->size()) ? (*pictures)[index] : nullptr;
    // Only 32-bit pictures are composited; other formats are skipped and the text keeps the
    // 2-pixel indent.
    if (picture != nullptr && !picture->IsEmpty() && Painter::BitsPerPixel(picture->GetFormat()) == 32) {
        // The picture is centred vertically: rows 0 to 20 with a 16-pixel picture give y = 10 - 8
        // = 2.
        const int32_t y = (rect.top + rect.bottom) / 2 - picture->GetHeight() / 2;
        target.GetBuffer().Composite(rect.left + 2, y, *picture, picture->GetRect());
        // The text starts 2 pixels after the picture: with rect.left 0 and a 16-pixel picture,
        // textRect.left = 20.
        textRect.left = rect.left + 2 + picture->GetWidth() + 2;
    }
    HDC hdc = target.GetHandle();
    // A transparent background keeps DrawText from painting a box over the picture. The mode and
    // text colour are restored after drawing.
    const int previousMode = ::SetBkMode(hdc, TRANSPARENT);
    const uint32_t previousColour = target.SetTextColor(
        (style & WS_DISABLED) != 0 ? Color(cColorSet::DisabledText) : Color(cColorSet::FaceText));
    target.DrawText(text, textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    target.SetTextColor(previousColour);
    ::SetBkMode(hdc, previousMode);
}

// ---- Colour box and spin pair.

void cSkin::DrawColorBox(Painter::cRenderContext& context, const cRect& rect, const cRect& buttonRect,
                         const cRect& swatchRect, bool hasButton, bool focused, const cDrawState& buttonState,
                         Painter::cFill* swatchFill)
{
    // The public routine always uses kRoundedShadedBox; DrawColorBoxWith takes any box style.
    DrawColorBoxWith(kRoundedShadedBox, context, rect, buttonRect, swatchRect, hasButton, focused, buttonState,
                     swatchFill);
}

void cSkin::DrawColorBoxWith(const cBoxStyle& style, Painter::cRenderContext& context, const cRect& rect,
                             const cRect& buttonRect, const cRect& swatchRect, bool hasButton, bool focused,
                             const cDrawState& buttonState, Painter::cFill* swatchFill)
{
    // The whole view is cleared, so the area outside rounded corners shows the dialog colour.
    context.FillView(Color(cColorSet::DialogBack));
    const Painter::cPen shadow(Color(cColorSet::Shadow), 1.0f, 0.0f);
    const float radius = style.cornerRadius;
    if (hasButton) {
        // The swatch opens towards the button beside it.
        const cCorners corners = OuterCorners(swatchRect, rect, false);
        Outline::cContourSet swatch;
        // If either left corner is outer, AddOpenFrame rounds both left corners.
        AddOpenFrame(swatch, swatchRect, radius, corners.topLeft || corners.bottomLeft);
        context.FillPath(swatch, swatchFill, &shadow);
        Outline::cContourSet button;
        // The outline is built even for an empty button rectangle, but it is only used when the
        // rectangle is non-empty.
        AddRectOutline(button, buttonRect, radius, OuterCorners(buttonRect, rect, false));
        if (!IsEmptyRect(buttonRect)) {
            // The style's face is painted first. DrawButtonShape then paints the state fill,
            // outline and glyph over it, and may add no fill for some states.
            FillBoxFace(context, button, Color(cColorSet::Face), style, nullptr);
            DrawButtonShape(context, button, buttonState, false);
        }
    } else {
        Outline::cContourSet swatch;
        // Without a button the swatch is a closed outline, rounded where it meets the control's
        // corners.
        AddRectOutline(swatch, swatchRect, radius, OuterCorners(swatchRect, rect, false));
        context.FillPath(swatch, swatchFill, &shadow);
    }
    if (focused) {
        const Painter::cPen focus(Color(cColorSet::Focus), 1.0f, 0.0f);
        Outline::cContourSet frame;
        // The focus frame rounds all four corners of the whole control, whichever parts lie under
        // them.
        AddRectOutline(frame, rect, radius, {true, true, true, true});
        context.FillPath(frame, nullptr, &focus);
    }
}

void cSkin::DrawSpinButton(Painter::cRenderContext& context, const cRect& rect, const cRect& upperRect,
                           const cRect& lowerRect, const cDrawState& upperState, const cDrawState& lowerState,
                           bool hasBuddy, bool disabled, bool buddyFocused)
{
    // The public routine always uses kRoundedShadedBox; DrawSpinButtonWith takes any box style.
    DrawSpinButtonWith(kRoundedShadedBox, context, rect, upperRect, lowerRect, upperState, lowerState, hasBuddy,
                       disabled, buddyFocused);
}

void cSkin::DrawSpinButtonWith(const cBoxStyle& style, Painter::cRenderContext& context, const cRect& rect,
                               const cRect& upperRect, const cRect& lowerRect, const cDrawState& upperState,
                               const cDrawState& lowerState, bool hasBuddy, bool disabled, bool buddyFocused)
{
    const float radius = style.cornerRadius;
    // A half drawn as a button, its outer corners rounded.
    auto drawHalf = [&](const cRect& half, const cDrawState& state) {
        // An empty half draws nothing, not even its glyph.
        if (IsEmptyRect(half))
            return;
        Outline::cContourSet outline;
        // With a buddy, hasBuddy opens the left side, so only the right corners that a half shares
        // with rect are rounded.
        AddRectOutline(outline, half, radius, OuterCorners(half, rect, hasBuddy));
        DrawButtonShape(context, outline, state, false);
    };
    // Without a buddy, each half is an independent button and the Normal or Disabled logic below
    // is not used.
    if (!hasBuddy) {
        drawHalf(upperRect, upperState);
        drawHalf(lowerRect, lowerState);
        return;
    }
    // With a buddy the pair is one box continuing the edit box on its left.
    Outline::cContourSet box;
    // OuterCorners of rect against itself, with the left open, gives only topRight and
    // bottomRight: the box is square where it meets the edit.
    AddRectOutline(box, rect, radius, OuterCorners(rect, rect, true));
    if (disabled) {
        const Painter::cPen shadow(Color(cColorSet::Shadow), 1.0f, 0.0f);
        // A disabled pair is one flat box with a shadow frame, and no half is drawn as a button.
        FillBoxFace(context, box, Color(cColorSet::Face), style, &shadow);
        // Each glyph moves one pixel toward the middle.
        DrawStateGlyph(context, upperRect.Offset(0, 1), upperState);
        DrawStateGlyph(context, lowerRect.Offset(0, -1), lowerState);
        return;
    }
    // The shared face is painted when at least one half is Normal. Its frame takes the Focus
    // colour when the buddy has focus, so the edit's focus frame continues round the pair.
    if (upperState.state == cDrawState::Normal || lowerState.state == cDrawState::Normal) {
        const Painter::cPen pen(buddyFocused ? Color(cColorSet::Focus) : Color(cColorSet::Shadow), 1.0f, 0.0f);
        FillBoxFace(context, box, Color(cColorSet::Face), style, &pen);
    }
    // The halves hold references, so no rectangle or state is copied, and the loop visits the
    // upper half before the lower one.
    const struct
    {
        const cRect& half;
        const cDrawState& state;
    } halves[] = {{upperRect, upperState}, {lowerRect, lowerState}};
    for (const auto& h : halves) {
        // Hot and Pressed halves are drawn as full buttons over the face. Normal and Disabled
        // halves draw only their glyph on the shared face, and any other state draws nothing.
        if (h.state.state == cDrawState::Hot || h.state.state == cDrawState::Pressed)
            drawHalf(h.half, h.state);
        else if (h.state.state == cDrawState::Normal || h.state.state == cDrawState::Disabled)
            DrawStateGlyph(context, h.half, h.state);
    }
}

// ---- Angle dial.

void cSkin::DrawAngleDial(Painter::cRenderContext& context, const cRect& rect, int32_t mode, double angle,
                          int32_t distance)
{
    Painter::cSolidFill face;
    face.colour = Color(cColorSet::Face);
    // The whole rectangle is filled with Face; the dial itself is drawn in a square inside it.
    context.FillRectWith(rect.left, rect.top, rect.right, rect.bottom, &face, nullptr);
    // A zero or negative side leaves only the Face fill.
    const int32_t side = std::min(rect.GetWidth(), rect.GetHeight());
    if (side <= 0)
        return;
    Painter::cSolidFill back;
    back.colour = Color(cColorSet::WindowBack);
    const Painter::cPen shadow(Color(cColorSet::Shadow), 1.0f, 0.0f);
    // The circle sits in the top-left side x side square of rect, not in its centre.
    context.FillEllipse(&back, &shadow, rect.left, rect.top, rect.left + side, rect.top + side);

    // With rect (0, 0, 31, 40), side = 31, so the centre is (15, 15).
    const int32_t cx = rect.left + side / 2, cy = rect.top + side / 2;
    // The integer division happens before the conversion: side 31 gives r = 15 - 1 = 14, which
    // keeps the marks inside the circle's outline.
    const double r = side / 2 - 1;
    // Since y = cy + r sin(a), an angle of 90 lands at cy + r, below the centre in picture rows.
    const double radians = angle * kPi / 180.0;
    // The point at a distance from the centre along an angle, to the nearest pixel.
    auto at = [&](double a, double length, int32_t& x, int32_t& y) {
        // Both coordinates are rounded to the nearest pixel with lround.
        x = cx + int32_t(std::lround(length * std::cos(a)));
        y = cy + int32_t(std::lround(length * std::sin(a)));
    };
    const uint32_t ink = Color(cColorSet::WindowText);
    // Antialiasing is forced on for the marks, and the caller's setting is restored after the
    // centre dot.
    const bool antiAlias = context.antiAlias;
    context.antiAlias = true;
    int32_t x = 0, y = 0;
    at(radians, r, x, y);
    // Mode 0 draws a line across the full diameter, from the angle's rim point to the opposite
    // one, pi radians away.
    if (mode == 0) {
        int32_t x2 = 0, y2 = 0;
        at(radians + kPi, r, x2, y2);
        context.DrawLine(ink, x, y, x2, y2);
    } else if (mode == 1) {
        // Mode 1 draws a single radius from the rim point to the centre.
        context.DrawLine(ink, x, y, cx, cy);
    } else if (mode == 2) {
        // Mode 2 places a dot at distance percent of the radius: distance 50 with r = 14 puts it 7
        // pixels out. The dot's box runs from x - 1 to x + 2.
        at(radians, double(distance) * r / 100.0, x, y);
        context.FillEllipseColor(ink, x - 1, y - 1, x + 2, y + 2);
    }
    // Every mode ends with this centre dot, including any mode other than 0, 1 and 2, which draws
    // nothing else.
    context.FillEllipseColor(ink, cx - 2, cy - 2, cx + 2, cy + 2);
    context.antiAlias = antiAlias;
}

}  // namespace Skin
