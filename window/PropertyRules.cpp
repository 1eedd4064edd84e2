/*
 * Layout arithmetic over plain values for property rows, the property tree and the tree panel.
 * Rows split into thirds separated by gaps, and rows stack downwards by the heights of the visible
 * ones. Tree panels stack along one axis: each listed panel takes an inset, an optional caption,
 * its size when expanded, and another inset. Every result is worked out in 64 bits and saturated
 * back to 32, so extreme coordinates clamp instead of overflowing.
 */
#include "window/PropertyRules.h"
#include "window/Clamp.h"

#include "base/Narrowing.h"

#include <algorithm>
#include <climits>

namespace Window
{

namespace
{

// The width of a row without its two gaps: W' = width + 4 - 3 * 4.
int64_t InnerWidth(int32_t width)
{
    return int64_t(width) + kPropertyGap - 3 * kPropertyGap;
}

}  // namespace

// ---- Property rows.

int32_t PropertyPartLeft(int32_t left, int32_t width, int32_t part)
{
    // Each part gets a third of the inner width plus one gap per earlier part, with division
    // rounding down. For example, an inner width of 92 and part 1 give left + 30 + one gap.
    return SaturateToInt32(int64_t(left) + part * InnerWidth(width) / 3 + int64_t(kPropertyGap) * part);
}

int32_t PropertyPartsWidth(int32_t width, int32_t count)
{
    // count parts span count thirds plus the gaps between them, one fewer than count, and a
    // negative result clamps to 0.
    return SaturateToInt32(
        std::max<int64_t>(count * InnerWidth(width) / 3 + int64_t(kPropertyGap) * count - kPropertyGap, 0));
}

cRect PropertyPartRect(const cRect& row, int32_t part, int32_t count)
{
    const int32_t width = row.GetWidth();
    const int32_t left = PropertyPartLeft(row.left, width, part);
    return cRect(left, row.top, SaturateToInt32(int64_t(left) + PropertyPartsWidth(width, count)), row.bottom);
}

int32_t PropertyRowTop(int32_t top, const std::vector<cPropertyRowState>& before)
{
    int64_t y = top;
    // Each visible earlier row adds its height and one gap; hidden rows take no space.
    for (const cPropertyRowState& row : before)
        if (row.visible)
            y += int64_t(row.height) + kPropertyGap;
    return SaturateToInt32(y);
}

cRect PropertyLabelRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t itemHeight)
{
    // The label is centred vertically: for example, top 0, bottom 24 and item height 16 give y =
    // 4. The right edge never falls left of left.
    const int64_t y = int64_t(top) + (int64_t(bottom) - top - itemHeight) / 2;
    return cRect(left, SaturateToInt32(y), std::max(left, right), SaturateToInt32(y + itemHeight));
}

cNumberPropertyLayout NumberPropertyLayout(int32_t l, int32_t t, int32_t r, int32_t b, int32_t scrollWidth)
{
    // A row narrower than its two gaps gives the label and the slider no width rather than a
    // negative one.
    const int64_t d = std::max<int64_t>(int64_t(r) - l - 8, 0);
    // For example, l 0 and r 98 give d 90 and w 30: the label runs 0 to 30, the edit starts at 34,
    // and the slider runs from 68 to 98.
    const int64_t w = d / 3;
    cNumberPropertyLayout out;
    out.labelLeft = l;
    out.labelRight = SaturateToInt32(l + w);
    const int64_t x = l + w + 4;
    // The edit is w wide less scrollWidth, and never narrower than nothing.
    out.edit = cRect(SaturateToInt32(x), t, SaturateToInt32(std::max(x, x + w - scrollWidth)), b);
    const int64_t sliderLeft = l + 8 + 2 * d / 3;
    out.slider = cRect(SaturateToInt32(sliderLeft), t, SaturateToInt32(sliderLeft + w), b);
    return out;
}

cButtonPropertyLayout ButtonPropertyLayout(int32_t l, int32_t t, int32_t r, int32_t b)
{
    // inner is not clamped here; labelRight and the button width clamp instead. For example, l 0
    // and r 98 give a label from 0 to 30 and a button from 34 to 98.
    const int64_t inner = int64_t(r) - l - 8;
    cButtonPropertyLayout out;
    out.labelLeft = l;
    out.labelRight = SaturateToInt32(std::max<int64_t>(l + inner / 3, l));
    const int64_t x = l + inner / 3 + 4;
    out.button = cRect(SaturateToInt32(x), t, SaturateToInt32(x + std::max<int64_t>(2 * inner / 3 + 4, 0)), b);
    return out;
}

// ---- The property tree.

namespace
{

bool IsListed(const cPropertyTreeChild& child)
{
    // A child is listed only when it is a panel carrying the listed flag.
    return child.panel && (child.flags & PanelListed) != 0;
}

}  // namespace

cPropertyTreeExtent PropertyTreeExtent(const cPropertyTreeMetrics& metrics, int32_t clientWidth, int32_t clientHeight,
                                       const std::vector<cPropertyTreeChild>& children)
{
    const bool v = metrics.vertical;
    const int64_t margin = v ? metrics.marginY : metrics.marginX;
    const int64_t inset = v ? metrics.insetY : metrics.insetX;
    const int64_t spacing = v ? metrics.spacingY : metrics.spacingX;
    int64_t length = 2 * margin;
    for (size_t i = 0; i < children.size(); ++i) {
        const cPropertyTreeChild& child = children[i];
        const int64_t size = v ? child.height : child.width;
        if (IsListed(child)) {
            if ((child.flags & PanelHasCaption) != 0)
                length += metrics.captionHeight;
            if ((child.flags & PanelExpanded) != 0)
                length += size;
            length += 2 * inset;
            // Spacing follows every listed child except the one at the vector's last index,
            // whatever kind the children around it are.
            if (i + 1 < children.size())
                length += spacing;
        } else if (child.visible) {
            // Any other visible child takes its size and two insets, with no caption or spacing.
            length += size + 2 * inset;
        }
    }
    cPropertyTreeExtent out;
    // Across the stacking direction the extent is simply the client's.
    out.width = v ? clientWidth : SaturateToInt32(length);
    out.height = v ? SaturateToInt32(length) : clientHeight;
    return out;
}

int32_t PropertyTreePanelSize(const cPropertyTreeMetrics& metrics, int32_t clientWidth, int32_t clientHeight)
{
    const bool v = metrics.vertical;
    const int64_t client = v ? clientWidth : clientHeight;
    const int64_t margin = v ? metrics.marginX : metrics.marginY;
    const int64_t inset = v ? metrics.insetX : metrics.insetY;
    // The client across the stack, less two margins and two insets, clamped at 0.
    return SaturateToInt32(std::max<int64_t>(client - 2 * (margin + inset), 0));
}

std::vector<cPropertyTreePlace> PropertyTreePlaces(const cPropertyTreeMetrics& metrics, int32_t scrollX,
                                                   int32_t scrollY, const std::vector<cPropertyTreeChild>& children)
{
    const bool v = metrics.vertical;
    // Along the stacking direction and across it.
    const int64_t marginAlong = v ? metrics.marginY : metrics.marginX;
    const int64_t marginAcross = v ? metrics.marginX : metrics.marginY;
    const int64_t insetAlong = v ? metrics.insetY : metrics.insetX;
    const int64_t insetAcross = v ? metrics.insetX : metrics.insetY;
    const int64_t spacing = v ? metrics.spacingY : metrics.spacingX;
    const int64_t scrollAlong = v ? scrollY : scrollX;
    const int64_t scrollAcross = v ? scrollX : scrollY;

    std::vector<cPropertyTreePlace> places(children.size());
    // The across offset is the same for every panel.
    const int64_t across = marginAcross + insetAcross - scrollAcross;
    int64_t along = marginAlong - scrollAlong;
    for (size_t i = 0; i < children.size(); ++i) {
        const cPropertyTreeChild& child = children[i];
        cPropertyTreePlace& place = places[i];
        // Children that are not panels keep default-constructed places.
        if (!child.panel)
            continue;
        place.setVisibility = true;
        // An unlisted panel stops here: its visibility is set but it is not moved.
        if ((child.flags & PanelListed) == 0)
            continue;
        const bool expanded = (child.flags & PanelExpanded) != 0;
        along += insetAlong;
        if ((child.flags & PanelHasCaption) != 0)
            along += metrics.captionHeight;
        place.move = true;
        place.x = SaturateToInt32(v ? across : along);
        place.y = SaturateToInt32(v ? along : across);
        // A collapsed panel is placed but hidden and adds no length. Its insets and spacing still
        // advance the position, after every listed panel including the last.
        place.show = expanded;
        if (expanded)
            along += v ? child.height : child.width;
        along += insetAlong + spacing;
    }
    return places;
}

cPropertyPanelParts PropertyPanelParts(const cPropertyTreeMetrics& metrics, const cRect& panel, int32_t itemHeight,
                                       bool hasCheckBox)
{
    const int64_t k = itemHeight;
    const int64_t left = int64_t(panel.left) - metrics.insetX;
    const int64_t right = int64_t(panel.right) + metrics.insetX;
    // The caption bar lies outside the panel's insets: it is captionHeight tall and ends insetY
    // above panel.top.
    const int64_t barBottom = int64_t(panel.top) - metrics.insetY;
    const int64_t barTop = barBottom - metrics.captionHeight;
    const int64_t middle = barTop + metrics.captionHeight / 2;

    cPropertyPanelParts parts;
    parts.bar =
        cRect(SaturateToInt32(left), SaturateToInt32(barTop), SaturateToInt32(right), SaturateToInt32(barBottom));
    // The expander is a square centred k/2 from the left and on the bar's middle; for example, k
    // 16 gives a 12-wide square.
    const int64_t half = std::max<int64_t>(k / 2 - 2, 0);
    const int64_t cx = left + k / 2;
    parts.expander = cRect(SaturateToInt32(cx - half), SaturateToInt32(middle - half), SaturateToInt32(cx + half),
                           SaturateToInt32(middle + half));
    if (hasCheckBox) {
        // The check box side is k - 2 and starts one pixel past the expander's cell. Its right
        // edge is never left of its left edge.
        const int64_t side = std::max<int64_t>(k - 2, 0);
        const int64_t top = middle - side / 2;
        parts.checkBox = cRect(SaturateToInt32(left + k + 1), SaturateToInt32(top),
                               SaturateToInt32(std::max(left + 2 * k - 1, left + k + 1)), SaturateToInt32(top + side));
    }
    // The text starts after one cell, or two with a check box, plus 2 pixels.
    const int64_t textLeft = left + (hasCheckBox ? 2 * k : k) + 2;
    parts.text = cRect(SaturateToInt32(textLeft), SaturateToInt32(barTop), SaturateToInt32(std::max(textLeft, right)),
                       SaturateToInt32(barBottom));
    return parts;
}

PropertyHit PropertyPanelHit(const cPropertyPanelParts& parts, bool hasCheckBox, int32_t x, int32_t y)
{
    // Parts are tested in order (expander, check box, text, bar) and the first match wins, so the
    // smaller parts take precedence over the text and the bar.
    if (parts.expander.ContainsXY(x, y))
        return PropertyHit::Expander;
    if (hasCheckBox && parts.checkBox.ContainsXY(x, y))
        return PropertyHit::CheckBox;
    if (parts.text.ContainsXY(x, y))
        return PropertyHit::Text;
    if (parts.bar.ContainsXY(x, y))
        return PropertyHit::Bar;
    return PropertyHit::None;
}

cPropertyTreeHit PropertyTreeHitTest(const std::vector<cPropertyHitPanel>& panels, int32_t x, int32_t y)
{
    cPropertyTreeHit out;
    // The first panel whose parts contain the point wins; when none does, out keeps its defaults.
    for (size_t i = 0; i < panels.size(); ++i) {
        const PropertyHit hit = PropertyPanelHit(panels[i].parts, panels[i].hasCheckBox, x, y);
        if (hit != PropertyHit::None) {
            out.index = static_cast<int32_t>(i);
            out.hit = hit;
            return out;
        }
    }
    return out;
}

// ---- The tree panel.

cPropertyTreePanelLayout PropertyTreePanelLayout(int32_t width, int32_t height, const cRect& margins,
                                                 int32_t scrollWidth, int32_t scrollHeight)
{
    // Negative sizes count as 0.
    const int64_t W = std::max(width, 0), H = std::max(height, 0);
    const int64_t barLeft = std::max<int64_t>(W - scrollWidth, 0);
    cPropertyTreePanelLayout out;
    const int64_t left = margins.left, top = margins.top;
    // The tree's right edge stays at least half the width from left, and its bottom never rises
    // above its top, so large margins cannot invert it.
    const int64_t right = std::max(barLeft - margins.right, left + W / 2);
    const int64_t bottom = std::max(H - margins.bottom, top);
    out.tree = cRect(SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(right), SaturateToInt32(bottom));
    out.vertical = cRect(SaturateToInt32(barLeft), 0, SaturateToInt32(W), SaturateToInt32(H));
    // The horizontal bar runs along the bottom and stops where the vertical bar begins.
    out.horizontal =
        cRect(0, SaturateToInt32(std::max<int64_t>(H - scrollHeight, 0)), SaturateToInt32(barLeft), SaturateToInt32(H));
    return out;
}

}  // namespace Window
