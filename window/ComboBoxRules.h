#pragma once
// The combo box's computations over plain values: its kind and part rectangles, the style of its
// drop-down list, where the list opens, the sorted insertion index, the wheel step, the edit
// part's arrow-key rule, the face's draw state and what an open list does with the messages of
// the thread.
//
// Heights and coordinates are int32; sums are taken in 64 bits and clamped back.

#include "base/Rect.h"
#include "base/WideString.h"

#include <cstdint>

namespace Window
{

// The kind is the style's low four bits.
constexpr uint32_t kComboSimple = 1;
constexpr uint32_t kComboDropDown = 2;      // editable: has the edit part
constexpr uint32_t kComboDropDownList = 3;
constexpr uint32_t kComboSort = 0x100;      // added strings are sorted
constexpr uint32_t kComboOwnerDraw = 0x10;  // the list draws its items through its owner

inline uint32_t ComboKind(uint32_t style)
{
    return style & 0xF;
}

// The list's list-box style: report view (3), 0x80, activation following the focus and clicks
// (0x1000), no rubber band and hot tracking (0x2000); owner-drawn items (0x4000) with the combo's
// owner-draw bit.
uint32_t ComboListStyle(uint32_t comboStyle);

// The face's parts from the client rectangle: the button is the rightmost scroll-bar width, the
// text area the rest; the edit area is the text area inset 1, or 2 once the edit part is placed.
struct cComboParts
{
    cRect button;
    cRect text;
    cRect edit;
};
cComboParts ComboPartRects(const cRect& client, int32_t scrollWidth, bool editPlaced);
// Where the edit part goes: 2 pixels inside the text area.
cRect ComboEditPlacement(const cRect& text);

// The list's rectangle in screen coordinates.
//   combo: the combo's window rectangle; itemCount: the list's items (none: the combo rectangle);
//   work: the monitor's work area, or 0 to the screen height without a monitor (only its top and
//   bottom matter); frameHeight: the list frame's top and bottom borders together (the height of
//   an empty rectangle adjusted for the list's styles); lastItemBottom: the bottom of the last
//   item's rectangle; width, maxHeight: the set drop-down width and maximum height, 0 when not set.
// The height is the items plus the frame, so that a list whose items fit shows them all without a
// scroll bar; at most the maximum height or (work height x 2) / 3 minus the combo's height. The
// list opens below the combo; when that passes the work area's bottom it opens above when it fits
// above screen coordinate 0, else it stays below, cut at the work area's bottom.
cRect CalcDropDownRect(const cRect& combo, int32_t itemCount, const cRect& work, int32_t frameHeight,
                       int32_t lastItemBottom, int32_t width, int32_t maxHeight);

// Where a sorted combo inserts text: after every item whose text compares less or equal (A-Z
// folded), that is behind equal texts. text(i) gives item i's text.
template <typename TextAt>
int32_t ComboSortedIndex(const char16_t* value, int32_t count, TextAt text)
{
    int32_t index = 0;
    for (int32_t i = 0; i < count; ++i)
        if (text(i).CompareNoCase(value) <= 0)
            index = i + 1;
    return index;
}

// The item one wheel message on the closed face selects: a negative delta the next item, zero or
// positive the previous; the first item when none (or none valid) is current. -1 when nothing
// changes: no items, or already at that end.
int32_t ComboWheelIndex(int32_t current, int32_t count, int32_t delta);

// Whether an arrow key in the edit part takes the current item's text: Page Up, Page Down, Up or
// Down, with a non-empty edit text that compares below the current item's text (A-Z folded).
// item is null without a current item.
bool ComboEditKeyTakesItem(uint32_t key, const Container::cWideString& editText, const Container::cWideString* item);

// The face's draw state: 3 disabled, 2 pressed (button state on while the combo holds the
// capture), 1 hot (button state on otherwise), 0 normal.
int32_t ComboDrawState(bool enabled, bool buttonOn, bool capturing);

// What an open list does with a message of the thread before it is dispatched.
enum class ComboListRoute : int32_t
{
    ListWheel,        // the list's horizontal wheel handling; swallowed
    ListTranslate,    // the list box's own pre-translation
    HideAndSwallow,   // a press elsewhere: the list closes and the press is dropped
    Swallow           // other mouse input elsewhere is dropped
};
// ownWindow: the message is for the list, the combo or one of the list's scroll bars.
ComboListRoute RouteComboListMessage(uint32_t message, bool ownWindow);

}  // namespace Window
