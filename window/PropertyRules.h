#pragma once
// The property rows' and the property tree's geometry over plain values: the three-part split of
// a row, where a row starts on a property panel, the number and button rows' layouts, the tree's
// extent, where the tree places its panels, the parts of a panel's caption and what a point hits.
//
// Sums and products are taken in 64 bits and narrowed at the end, so that no rectangle a window
// can report overflows; widths never come out negative.

#include "base/Rect.h"

#include <cstdint>
#include <vector>

namespace Window
{

// The flags word of a property panel.
enum : uint32_t
{
    PanelHasCaption = 0x1,
    PanelExpanded = 0x2,
    PanelListed = 0x4,
    PanelHasCheckBox = 0x8,
    PanelChecked = 0x10,
};

// ---- Property rows.

// The gap between two parts of a row, and between two rows on a panel.
constexpr int32_t kPropertyGap = 4;

// Part a (0..2) of a row of the width starting at left: left + a * W' / 3 + 4a, W' = width - 8.
int32_t PropertyPartLeft(int32_t left, int32_t width, int32_t part);
// The width of count adjacent parts: count * W' / 3 + 4 * count - 4, at least 0.
int32_t PropertyPartsWidth(int32_t width, int32_t count);
// The parts [part, part + count) of the row's rectangle, its full height.
cRect PropertyPartRect(const cRect& row, int32_t part, int32_t count);

// A row as the panel's row list holds it.
struct cPropertyRowState
{
    int32_t height = 16;
    bool visible = true;
};
// The top of a row on a panel: top plus (height + 4) of every visible row before it.
int32_t PropertyRowTop(int32_t top, const std::vector<cPropertyRowState>& before);

// The label of a labelled row: from left to right, itemHeight high, centred in [top, bottom].
cRect PropertyLabelRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t itemHeight);

// A number row laid out in (l, t, r, b): d = max(r - l - 8, 0), w = d / 3; the label's span
// [l, l + w]; the edit from x = l + w + 4 to max(x, x + w - scrollWidth); the slider at
// l + 8 + 2d / 3, w wide. The edit and the slider take the full row height.
struct cNumberPropertyLayout
{
    int32_t labelLeft = 0;
    int32_t labelRight = 0;
    cRect edit;
    cRect slider;
};
cNumberPropertyLayout NumberPropertyLayout(int32_t l, int32_t t, int32_t r, int32_t b, int32_t scrollWidth);

// A button row laid out in (l, t, r, b): b' = r - l - 8; the label's span [l, l + b' / 3]; the
// button at l + b' / 3 + 4, 2b' / 3 + 4 wide (at least 0), full row height.
struct cButtonPropertyLayout
{
    int32_t labelLeft = 0;
    int32_t labelRight = 0;
    cRect button;
};
cButtonPropertyLayout ButtonPropertyLayout(int32_t l, int32_t t, int32_t r, int32_t b);

// ---- The property tree.

// The tree's spacing values.
struct cPropertyTreeMetrics
{
    bool vertical = true;
    int32_t captionHeight = 16;
    int32_t marginX = 16;
    int32_t marginY = 0;
    int32_t insetX = 0;
    int32_t insetY = 0;
    int32_t spacingX = 1;
    int32_t spacingY = 4;
};

// A child window of the tree, in window order.
struct cPropertyTreeChild
{
    bool panel = false;   // its object is a property panel
    uint32_t flags = 0;   // the panel's flags
    bool visible = false;
    int32_t width = 0;
    int32_t height = 0;
};

// The document size: the client's width (vertical) and twice the margin plus, per listed panel, its
// caption (when it has one), its body (when expanded), twice the inset and the spacing when another
// child follows; an unlisted visible child adds its size and twice the inset. Horizontal trees
// mirror this with the horizontal values.
struct cPropertyTreeExtent
{
    int32_t width = 0;
    int32_t height = 0;
};
cPropertyTreeExtent PropertyTreeExtent(const cPropertyTreeMetrics& metrics, int32_t clientWidth, int32_t clientHeight,
                                       const std::vector<cPropertyTreeChild>& children);

// The panels' cross size on a client of that size: client minus twice (margin + inset), at least 0.
int32_t PropertyTreePanelSize(const cPropertyTreeMetrics& metrics, int32_t clientWidth, int32_t clientHeight);

// Where the layout puts each child: listed panels go one after another (caption, body when
// expanded, spacing), in client coordinates (the scroll position subtracted), shown while
// expanded; other panels are hidden where they are; other children are left alone.
struct cPropertyTreePlace
{
    bool move = false;     // a listed panel: its top-left becomes (x, y)
    int32_t x = 0;
    int32_t y = 0;
    bool setVisibility = false;  // a panel: it is shown or hidden
    bool show = false;
};
std::vector<cPropertyTreePlace> PropertyTreePlaces(const cPropertyTreeMetrics& metrics, int32_t scrollX,
                                                   int32_t scrollY, const std::vector<cPropertyTreeChild>& children);

// The caption parts of a panel whose window rectangle (tree client coordinates) is panel, with k
// the skin's item height: the bar, the caption height high above the panel widened by the inset;
// the expander, a square of half-size k / 2 - 2 centred at (left + k / 2, bar middle); the check
// box [left + k + 1, left + 2k - 1) and k - 2 high around the middle (empty without one); the
// text from left + 2k + 2 (with a check box) or left + k + 2 to the bar's right.
struct cPropertyPanelParts
{
    cRect bar;
    cRect expander;
    cRect checkBox;
    cRect text;
};
cPropertyPanelParts PropertyPanelParts(const cPropertyTreeMetrics& metrics, const cRect& panel, int32_t itemHeight,
                                       bool hasCheckBox);

// What a point hits on a panel's caption.
enum class PropertyHit : int32_t
{
    None = 0,
    Bar = 1,
    Expander = 2,
    CheckBox = 3,
    Text = 4,
};
PropertyHit PropertyPanelHit(const cPropertyPanelParts& parts, bool hasCheckBox, int32_t x, int32_t y);

// A captioned, listed panel as the tree tests it.
struct cPropertyHitPanel
{
    cPropertyPanelParts parts;
    bool hasCheckBox = false;
};
// The first panel, in window order, whose caption the point hits: its index (-1 none) and the code.
struct cPropertyTreeHit
{
    int32_t index = -1;
    PropertyHit hit = PropertyHit::None;
};
cPropertyTreeHit PropertyTreeHitTest(const std::vector<cPropertyHitPanel>& panels, int32_t x, int32_t y);

// ---- The tree panel.

// Where the tree panel puts its tree and its two bars on a client of the size: the tree inside the
// margins, left of the vertical bar, never narrower than half the client; the vertical bar at the
// right edge, the horizontal bar along the bottom left of it.
struct cPropertyTreePanelLayout
{
    cRect tree;
    cRect vertical;
    cRect horizontal;
};
cPropertyTreePanelLayout PropertyTreePanelLayout(int32_t width, int32_t height, const cRect& margins,
                                                 int32_t scrollWidth, int32_t scrollHeight);

}  // namespace Window
