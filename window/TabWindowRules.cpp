/*
 * Computes the tab strip's layout in strip coordinates. Parts lays the tabs left to right from a
 * start offset, each sized by margins, text, icon and close box; Shifted moves them by scrollX and
 * scrollY into client coordinates. Buttons places the add, scroll and menu buttons, and the scroll
 * methods change scrollX so that tabs clear those buttons. Free helpers adjust rectangles, shorten
 * long titles and tell drags from clicks.
 */
#include "window/TabWindowRules.h"

#include <algorithm>

namespace Window
{

namespace
{

// Two rectangles share at least one pixel; an empty rectangle meets nothing.
bool Overlaps(const cRect& a, const cRect& b)
{
    if (a.left >= a.right || a.top >= a.bottom || b.left >= b.right || b.top >= b.bottom)
        return false;
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int64_t DistanceSquared(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // In 64 bits the squares cannot overflow, even across the whole int32 range.
    const int64_t dx = int64_t(x1) - x0;
    const int64_t dy = int64_t(y1) - y0;
    return dx * dx + dy * dy;
}

}  // namespace

cTabParts cTabGeometry::Parts(int32_t index) const
{
    cTabParts parts;
    // An index out of range gets default parts.
    if (index < 0 || index >= Count())
        return parts;
    const int32_t h = metrics.itemHeight;
    const int32_t mx = metrics.marginX;
    const int32_t my = metrics.marginY;
    const bool closeBoxes = (metrics.flags & TabFlagCloseBoxes) != 0;

    // Example: marginX 6, text 50, icon 16 gives 12 + 50 + 16 + 2 = 80, and a close box with
    // height 20 makes it 100.
    auto width = [&](const cTabEntry& tab) {
        int32_t w = 2 * mx + tab.textWidth;
        if (metrics.hasImageList && tab.image >= 0)
            w += metrics.iconWidth + metrics.iconWidth / 8;
        if (closeBoxes && tab.closeBox)
            w += h;
        return w;
    };

    // Tabs start after the add button (h + 7) or at 6; each call sums every earlier width, so the
    // cost grows with the index.
    int32_t x = (metrics.flags & TabFlagAddButton) ? h + 7 : 6;
    for (int32_t i = 0; i < index; ++i)
        x += width(tabs[i]);

    const cTabEntry& tab = tabs[index];
    parts.tab = cRect(x, 0, x + width(tab), h + 2 * my);

    const bool icon = metrics.hasImageList && tab.image >= 0;
    const int32_t iconW = icon ? metrics.iconWidth : 0;
    if (icon) {
        // Centres the icon: height 20, marginY 3 and icon 16 give top 10 + 3 - 8 = 5.
        const int32_t top = h / 2 + my - metrics.iconHeight / 2;
        parts.image = cRect(x + mx, top, x + mx + metrics.iconWidth, top + metrics.iconHeight);
    } else {
        // Without an icon the image rectangle has zero width, so the text starts at the margin.
        parts.image = cRect(x + mx, my, x + mx, my + h);
    }
    const int32_t textLeft = parts.image.right + iconW / 8;
    parts.text = cRect(textLeft, my, textLeft + tab.textWidth, my + h);
    // The close box sits at the tab's left, and the text moves right by h - 2 to clear it.
    if (closeBoxes && tab.closeBox) {
        parts.close = cRect(x + 4, my + 2, x + h + 2, my + h - 2);
        parts.text.left += h - 2;
        parts.text.right += h - 2;
    }
    return parts;
}

cRect cTabGeometry::Shifted(int32_t index) const
{
    cRect r = TabRect(index);
    // An out-of-range index returns TabRect's result unshifted.
    if (index < 0 || index >= Count())
        return r;
    return r.Offset(-scrollX, -scrollY);
}

cTabButtons cTabGeometry::Buttons() const
{
    const int32_t h = metrics.itemHeight;
    const int32_t top = client.top + 3;

    cTabButtons b;
    // With client.right 500 and h 20: menu 477-497, right button 455-475, left button 433-453, all
    // 3 px below the client top.
    b.menu = cRect(client.right - h - 3, top, client.right - 3, top + h);
    b.menuInner = b.menu.Inset(2);
    const int32_t edge = client.right - h - 5;
    b.left = cRect(edge - 2 * h - 2, top, edge - h - 2, top + h);
    b.leftInner = b.left.Inset(2);
    b.right = cRect(edge - h, top, edge, top + h);
    b.rightInner = b.right.Inset(2);
    // Without the add button b.add is a small rectangle at the origin; its right edge 3 still sets
    // the home offset used by the scroll methods.
    b.add = (metrics.flags & TabFlagAddButton) ? cRect(4, 3, h + 4, h + 3) : cRect(0, 0, 3, 5);
    return b;
}

int32_t cTabGeometry::TabAt(int32_t x, int32_t y) const
{
    // The point is moved into strip coordinates; a miss returns Count().
    const int32_t px = static_cast<int32_t>(int64_t(x) + scrollX);
    const int32_t py = static_cast<int32_t>(int64_t(y) + scrollY);
    for (int32_t i = 0; i < Count(); ++i)
        if (TabRect(i).ContainsXY(px, py))
            return i;
    return Count();
}

bool cTabGeometry::Blocked(const cRect& shifted) const
{
    const cTabButtons b = Buttons();
    return Overlaps(shifted, b.ScrollArea()) || Overlaps(shifted, b.menu) || Overlaps(shifted, b.add);
}

bool cTabGeometry::NeedsButtons() const
{
    if (metrics.flags & TabFlagAlwaysButtons)
        return true;
    for (int32_t i = 0; i < Count(); ++i) {
        const cRect r = Shifted(i);
        // Buttons are needed as soon as any tab leaves the client or lies under a button.
        if (r.left < client.left || r.right > client.right || Blocked(r))
            return true;
    }
    return false;
}

void cTabGeometry::ScrollToTab(int32_t index)
{
    if (index < 0 || index >= Count())
        return;
    const cTabButtons b = Buttons();
    // With h 20 and the add button, add.right is 24 and home 27; without it, home is 6.
    const int32_t home = b.add.right + 3;  // where the first visible tab begins
    // Each round moves the strip by at most one tab, so the count of tabs bounds the rounds.
    for (int32_t round = 0; round <= Count(); ++round) {
        const cRect r = Shifted(index);
        // The tab fits when its right edge is 3 px left of the left scroll button; if it also
        // starts at or before the add button's right edge, it is moved to begin at home.
        if (r.right <= b.left.left - 3) {
            if (r.left <= b.add.right)
                scrollX += r.left - home;
            return;
        }
        // Otherwise the first tab starting right of 0 is scrolled so its right edge lands at home,
        // taking it out of view.
        int32_t first = -1;
        for (int32_t i = 0; i < Count() && first < 0; ++i)
            if (Shifted(i).left > 0)
                first = i;
        if (first < 0)
            return;
        const int32_t shift = Shifted(first).right - home;
        if (shift == 0)
            return;
        scrollX += shift;
        // An unchanged rectangle means the strip did not move, so further rounds would loop.
        if (Shifted(index) == r)
            return;
    }
}

void cTabGeometry::ScrollLeft()
{
    const cTabButtons b = Buttons();
    for (int32_t i = 0; i < Count(); ++i) {
        const cRect r = Shifted(i);
        // The first tab under the add button is moved to begin at home, which lowers scrollX and
        // shows it whole.
        if (Overlaps(r, b.add)) {
            scrollX += r.left - (b.add.right + 3);
            return;
        }
    }
}

void cTabGeometry::ScrollRight()
{
    const cTabButtons b = Buttons();
    const cRect area = b.ScrollArea();
    int32_t firstVisible = -1;
    int32_t meeting = -1;
    for (int32_t i = 0; i < Count(); ++i) {
        const cRect r = Shifted(i);
        // firstVisible is the first tab right of 0 and clear of the add button; meeting is the
        // first tab that reaches the scroll buttons.
        if (firstVisible < 0 && r.left > 0 && !Overlaps(r, b.add))
            firstVisible = i;
        if (Overlaps(r, area)) {
            meeting = i;
            break;
        }
    }
    // Nothing moves when no tab reaches the buttons, or when the first visible tab itself does.
    if (meeting < 0 || meeting <= firstVisible)
        return;
    // The tab after the first visible one becomes the first at home; with none visible, tab 0
    // does.
    const int32_t target = firstVisible < 0 ? 0 : firstVisible + 1;
    scrollX = TabRect(target).left - (b.add.right + 3);
}

void cTabGeometry::OnSize(int32_t current)
{
    if (tabs.empty())
        return;
    // A gap right of the last tab lowers scrollX by that gap, not below 0, before the current tab
    // is brought into view.
    const int32_t gap = client.right - Shifted(Count() - 1).right;
    if (gap > 0)
        scrollX = std::max(0, scrollX - gap);
    ScrollToTab(current);
}

cRect TabAdjustRect(bool toWindow, const cRect& rect, int32_t itemHeight, int32_t marginY, uint32_t style)
{
    const int32_t border = (style & TabStyleBorderless) ? 0 : 4;
    // Example: itemHeight 20 and marginY 3 give a 32-px header.
    const int32_t header = itemHeight + 4 * marginY;
    if (toWindow)
        return cRect(rect.left - border, rect.top - header, rect.right + border, rect.bottom + border);
    return cRect(rect.left + border, rect.top + header, rect.right - border, rect.bottom - border);
}

bool ShortenTabText(std::u16string& text)
{
    // Titles of up to 23 characters stay; a 30-character title becomes 20 characters plus "...",
    // 23 in all.
    if (text.size() <= 23)
        return false;
    text.resize(20);
    text += u"...";
    return true;
}

bool TabDragStarted(int32_t pressX, int32_t pressY, int32_t x, int32_t y)
{
    // Squared distance above 9 means more than 3 px: (3, 0) is no drag, (3, 1) at 10 is one.
    return DistanceSquared(pressX, pressY, x, y) > 9;
}

bool TabClickRelease(int32_t pressX, int32_t pressY, int32_t x, int32_t y)
{
    // A release less than 20 px from the press (squared distance under 400) counts as a click.
    return DistanceSquared(pressX, pressY, x, y) < 400;
}

}  // namespace Window
