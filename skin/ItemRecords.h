#pragma once
// The records the item views hand to the skin when they paint: a header column, the tab strip's
// outline, one tab, the tab strip's buttons, a tool button, the rectangles of a tree row and a
// property row; and how a look shapes the tab parts. Plain values filled by the controls; handles
// are pointers, so that the records hold them whole in 64-bit builds too.

#include "base/Point.h"
#include "base/Rect.h"
#include "skin/DrawState.h"

#include <cstdint>

// The common controls' image list (HIMAGELIST is a pointer to it).
struct _IMAGELIST;

namespace GDI
{
class cPictureDC;
}
namespace Painter
{
class cPicture;
}

namespace Skin
{

// One column of a header. The header sets the text colour and the font before the call.
struct cHeaderItem
{
    cRect column;          // the column rectangle
    cRect textRect;        // where the title is drawn
    uint32_t format = 0;   // DrawTextW flags of the title
    bool hot = false;      // a press on this column is being tracked
    bool pressed = false;  // the press is down over the column
    const char16_t* title = nullptr;
    bool sortColumn = false;  // the column is the sort column and has a sort state
    bool ascending = false;
};

// The outline of a tab strip: the strip from stripLeft to stripRight between stripTop (the bottom of
// the tab row) and baseLine, with the current tab from tabLeft to tabRight rising to tabTop when it is
// raised. Without a raised tab the strip's top is ItemHeight + 2 * extraHeight.
struct cTabGeometry
{
    int32_t stripLeft = 0;
    int32_t stripRight = 0;
    int32_t baseLine = 0;
    int32_t stripTop = 0;
    int32_t tabLeft = 0;
    int32_t tabRight = 0;
    int32_t tabTop = 0;
    bool raised = false;
    int32_t extraHeight = 0;
};

// One tab of a tab strip, with the strip's state that decides its look.
struct cTabItem
{
    int32_t index = 0;
    int32_t hotTab = -1;        // the tab under the mouse
    int32_t dropPosition = -1;  // where a dragged tab would land
    cRect rect;                 // the tab
    cRect imageRect;
    cRect textRect;
    cRect closeRect;            // the close box
    _IMAGELIST* imageList = nullptr;
    int32_t currentTab = -1;
    uint32_t format = 0;        // DrawTextW flags of the caption
    int32_t imageIndex = -1;    // negative: no image
    const char16_t* text = nullptr;
    int32_t pressedTab = -1;    // the tab being dragged
    uint32_t style = 0;         // the strip's window style
    bool closeBox = false;      // this tab shows a close box when the strip has them
    uint32_t flags = 0;         // the strip's flags: 0x1 close boxes on tabs
    cPoint mouse;               // the cursor in the strip's client coordinates
    bool leftButtonDown = false;
};

// The buttons of a tab strip.
struct cTabButtons
{
    cRect client;
    cRect addRect;
    cRect leftRect;  // the scroll buttons and their glyph rectangles
    cRect leftInner;
    cRect rightRect;
    cRect rightInner;
    cPoint mouse;  // the cursor in the strip's client coordinates
    bool leftButtonDown = false;
    bool addShown = false;
    bool mouseOnAdd = false;
    bool scrollShown = false;  // the tabs do not fit: the scroll buttons are shown
    cRect menuRect;
    cRect menuInner;
    uint32_t flags = 0;  // the strip's flags: 0x8 shows the menu button also when the tabs fit
};

// One item of a tool window: a picture button with an optional caption and drop-down mark, or a
// separator line.
struct cToolItem
{
    GDI::cPictureDC* target = nullptr;
    bool button = true;   // false: a separator
    cDrawState state;     // the button's state; its text is the caption
    bool showCaption = false;
    bool dropDown = false;
    cRect dropRect;       // the drop-down mark
    const Painter::cPicture* picture = nullptr;  // the image strip
    cRect sourceRect;     // the button's image in the strip
    cRect rect;           // the button, or the separator's item
    cRect captionRect;    // where the caption goes (vertically centred on the button)
    int32_t separatorOffset = 0;  // the separator line lies this + 1 pixels below the item's top (or right of its left)
    bool horizontal = false;      // a horizontal separator line
};

// The rectangles of a tree row, in the tree's logical coordinates.
struct cTreeItemRects
{
    cRect row;
    cRect back;  // from the item's indent to the row's end: the selection band
    cRect glyph;
    cRect stateBox;
    cRect image;
    cRect text;
};

// The caption row of a property panel.
struct cPropertyRow
{
    cRect band;   // the row, down to the bottom of its expanded group
    cRect glyph;  // the expand glyph
    cRect checkBox;
    cRect text;
    bool expanded = false;
    bool showCheckBox = false;
    int32_t checked = 0;
    const char16_t* caption = nullptr;
    cRect* bandOut = nullptr;  // receives the band rectangle when given
};

// How a look shapes the tab strip's highlights and buttons, shared by the looks: corner radii
// (0: square) and whether fills are shaded gradients or solid colours.
struct cTabLook
{
    float buttonRadius = 0.0f;   // the strip's buttons and the close box
    float currentRadius = 0.0f;  // the current tab's highlight
    float otherRadius = 0.0f;    // another tab's highlight and the drop marker
    bool shaded = false;
};

// The base look: rounded and shaded.
inline constexpr cTabLook kRoundedShadedTabs{5.0f, 5.0f, 3.0f, true};

}  // namespace Skin
