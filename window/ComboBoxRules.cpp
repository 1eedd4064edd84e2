/*
 * Computes the combo box's layout and behaviour rules from plain values, without touching any
 * window. These cover the drop-down list's style, the face's part rectangles, where the list
 * opens, the wheel step, the edit part's arrow-key test, the draw state and the routing of
 * messages while the list is open. Each function is stateless, so the window class measures
 * values, passes them in and applies the results. Coordinate sums are taken in 64 bits and clamped
 * back with SaturateToInt32.
 */
#include "window/ComboBoxRules.h"

#include "base/Narrowing.h"

#include <algorithm>

namespace Window
{

namespace
{

// Key and message numbers as the system defines them.
constexpr uint32_t kKeyPageUp = 0x21;
constexpr uint32_t kKeyPageDown = 0x22;
constexpr uint32_t kKeyUp = 0x26;
constexpr uint32_t kKeyDown = 0x28;
constexpr uint32_t kMouseFirst = 0x200;
constexpr uint32_t kLButtonDown = 0x201;
constexpr uint32_t kRButtonDown = 0x204;
constexpr uint32_t kMouseHWheel = 0x20E;
constexpr uint32_t kNcMouseFirst = 0xA0;
constexpr uint32_t kNcLButtonDown = 0xA1;
constexpr uint32_t kNcRButtonDown = 0xA4;
constexpr uint32_t kNcMouseLast = 0xA9;
constexpr uint32_t kNcMouseHover = 0x2A0;

}  // namespace

uint32_t ComboListStyle(uint32_t comboStyle)
{
    uint32_t style = 3 | 0x80 | 0x1000 | 0x2000;
    if (comboStyle & kComboOwnerDraw)
        style |= 0x4000;
    return style;
}

cComboParts ComboPartRects(const cRect& client, int32_t scrollWidth, bool editPlaced)
{
    // The split is the button's left edge: a client right of 200 and a scroll width of 17 give
    // 183, so the button spans 183 to 200 and the text 0 to 183.
    const int32_t split = SaturateToInt32(int64_t(client.right) - scrollWidth);
    cComboParts parts;
    parts.button = cRect(split, client.top, client.right, client.bottom);
    parts.text = cRect(client.left, client.top, split, client.bottom);
    // With editPlaced the inset is 2, the same as ComboEditPlacement, so the edit rectangle
    // matches the placed edit window.
    const int32_t inset = editPlaced ? 2 : 1;
    parts.edit =
        cRect(SaturateToInt32(int64_t(parts.text.left) + inset), SaturateToInt32(int64_t(parts.text.top) + inset),
              SaturateToInt32(int64_t(parts.text.right) - inset), SaturateToInt32(int64_t(parts.text.bottom) - inset));
    return parts;
}

cRect ComboEditPlacement(const cRect& text)
{
    return cRect(SaturateToInt32(int64_t(text.left) + 2), SaturateToInt32(int64_t(text.top) + 2),
                 SaturateToInt32(int64_t(text.right) - 2), SaturateToInt32(int64_t(text.bottom) - 2));
}

cRect CalcDropDownRect(const cRect& combo, int32_t itemCount, const cRect& work, int32_t frameHeight,
                       int32_t lastItemBottom, int32_t width, int32_t maxHeight)
{
    if (itemCount <= 0)
        return combo;
    const int64_t comboHeight = int64_t(combo.bottom) - combo.top;
    const int64_t workHeight = int64_t(work.bottom) - work.top;
    // Example: a work height of 900 and a combo height of 24 give a default limit of 900 * 2 / 3 -
    // 24 = 576.
    const int64_t limit = maxHeight != 0 ? int64_t(maxHeight) : workHeight * 2 / 3 - comboHeight;
    // A last item bottom of 300 plus a frame of 2 gives 302, which is under 576, so every item
    // shows.
    const int64_t height = std::min(limit, int64_t(lastItemBottom) + frameHeight);

    cRect result;
    result.left = combo.left;
    result.right = width != 0 ? SaturateToInt32(int64_t(combo.left) + width) : combo.right;
    const int64_t below = int64_t(combo.bottom) + height;
    // The list goes below first, then above if it fits above coordinate 0, else below again, cut
    // at the work area's bottom.
    if (below <= work.bottom) {
        result.top = combo.bottom;
        result.bottom = SaturateToInt32(below);
    } else if (int64_t(combo.top) - height >= 0) {
        result.top = SaturateToInt32(int64_t(combo.top) - height);
        result.bottom = combo.top;
    } else {
        result.top = combo.bottom;
        result.bottom = work.bottom;
    }
    return result;
}

int32_t ComboWheelIndex(int32_t current, int32_t count, int32_t delta)
{
    if (count <= 0)
        return -1;
    // A current of -1 or any other out-of-range value selects the first item, whatever the delta.
    if (current < 0 || current >= count)
        return 0;
    if (delta < 0)
        return current + 1 < count ? current + 1 : -1;
    return current > 0 ? current - 1 : -1;
}

bool ComboEditKeyTakesItem(uint32_t key, const Container::cWideString& editText, const Container::cWideString* item)
{
    // Any key other than these four returns false before the texts are looked at.
    if (key != kKeyPageUp && key != kKeyPageDown && key != kKeyUp && key != kKeyDown)
        return false;
    if (editText.IsEmpty() || item == nullptr)
        return false;
    // Only a strictly lower edit text takes the item; a text equal apart from case does not.
    return editText.CompareNoCase(item->GetText()) < 0;
}

int32_t ComboDrawState(bool enabled, bool buttonOn, bool capturing)
{
    // Disabled outranks any button state.
    if (!enabled)
        return 3;
    if (buttonOn)
        return capturing ? 2 : 1;
    return 0;
}

ComboListRoute RouteComboListMessage(uint32_t message, bool ownWindow)
{
    // The horizontal wheel is tested before ownWindow, so the list handles it wherever it is
    // aimed.
    if (message == kMouseHWheel)
        return ComboListRoute::ListWheel;
    if (ownWindow)
        return ComboListRoute::ListTranslate;
    // Presses elsewhere are tested before the mouse ranges below, which would only swallow them
    // and leave the list open.
    if (message == kLButtonDown || message == kRButtonDown || message == kNcLButtonDown || message == kNcRButtonDown)
        return ComboListRoute::HideAndSwallow;
    // Other client and non-client mouse messages, hover included, are dropped; keyboard and other
    // messages fall through.
    if ((message >= kMouseFirst && message <= kMouseHWheel) || (message >= kNcMouseFirst && message <= kNcMouseLast) ||
        message == kNcMouseHover)
        return ComboListRoute::Swallow;
    return ComboListRoute::ListTranslate;
}

}  // namespace Window
