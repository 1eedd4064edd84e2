#include "window/PropertyRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

using Window::cPropertyTreeChild;
using Window::cPropertyTreeMetrics;
using Window::PropertyHit;

TEST(PropertyRows, ThreePartSplit)
{
    struct Case
    {
        int32_t width;
        int32_t left[3];
        int32_t span[3];  // one, two and three parts wide
    } cases[] = {
        // W' = 292: parts of 97 pixels with 4-pixel gaps; three parts fill the row.
        {300, {0, 101, 202}, {97, 198, 300}},
        // W' = -2: divisions truncate towards zero, so no part is negative.
        {6, {0, 4, 7}, {0, 3, 6}},
        // Narrower than the gaps: spans stop at zero.
        {0, {0, 2, 3}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        for (int32_t part = 0; part < 3; ++part) {
            EXPECT_EQ(10 + c.left[part], Window::PropertyPartLeft(10, c.width, part));
            EXPECT_EQ(c.span[part], Window::PropertyPartsWidth(c.width, part + 1));
        }
    }
    // The value part of a 300-wide row (number box) and parts 1 and 2 (reset button).
    EXPECT_EQ(cRect(101, 7, 198, 29), Window::PropertyPartRect(cRect(0, 7, 300, 29), 1, 1));
    EXPECT_EQ(cRect(101, 7, 299, 29), Window::PropertyPartRect(cRect(0, 7, 300, 29), 1, 2));
    // The largest row a window can report does not overflow.
    EXPECT_EQ(int32_t(2 * (INT32_MAX - 8LL) / 3 + 8), Window::PropertyPartLeft(0, INT32_MAX, 2));
}

TEST(PropertyRows, PanelRowTopsSkipHiddenRows)
{
    // Rows of 22 pixels: each visible row before this one moves it down by 22 + 4.
    EXPECT_EQ(0, Window::PropertyRowTop(0, {}));
    EXPECT_EQ(26, Window::PropertyRowTop(0, {{22, true}}));
    EXPECT_EQ(26, Window::PropertyRowTop(0, {{22, true}, {22, false}}));
    EXPECT_EQ(5 + 26 + 20, Window::PropertyRowTop(5, {{22, true}, {16, true}, {30, false}}));
    // The label is ItemHeight high, centred in the row.
    EXPECT_EQ(cRect(0, 2, 97, 20), Window::PropertyLabelRect(0, 0, 97, 22, 18));
    EXPECT_EQ(cRect(4, 11, 4, 29), Window::PropertyLabelRect(4, 10, 4, 31, 18));
}

TEST(PropertyRows, NumberAndButtonLayouts)
{
    struct NumberCase
    {
        cRect row;
        int32_t scroll;
        int32_t labelRight;
        cRect edit, slider;
    } numbers[] = {
        // d = 292, w = 97: label to 97, edit from 101 to 101 + 97 - 17, slider at 8 + 194.
        {cRect(0, 0, 300, 22), 17, 97, cRect(101, 0, 181, 22), cRect(202, 0, 299, 22)},
        // A bar wider than the part: the edit keeps zero width at x.
        {cRect(0, 0, 300, 22), 120, 97, cRect(101, 0, 101, 22), cRect(202, 0, 299, 22)},
        // 6 pixels: d is taken as 0, so the label and the slider have zero width.
        {cRect(10, 5, 16, 27), 17, 10, cRect(14, 5, 14, 27), cRect(18, 5, 18, 27)},
        {cRect(10, 5, 10, 27), 17, 10, cRect(14, 5, 14, 27), cRect(18, 5, 18, 27)},
    };
    for (const NumberCase& c : numbers) {
        SCOPED_TRACE(c.row.GetWidth());
        const Window::cNumberPropertyLayout layout =
            Window::NumberPropertyLayout(c.row.left, c.row.top, c.row.right, c.row.bottom, c.scroll);
        EXPECT_EQ(c.row.left, layout.labelLeft);
        EXPECT_EQ(c.labelRight, layout.labelRight);
        EXPECT_EQ(c.edit, layout.edit);
        EXPECT_EQ(c.slider, layout.slider);
        EXPECT_GE(layout.edit.GetWidth(), 0);
        EXPECT_GE(layout.slider.GetWidth(), 0);
    }

    struct ButtonCase
    {
        cRect row;
        int32_t labelRight;
        cRect button;
    } buttons[] = {
        // b' = 292: the button from 101, 2 * 292 / 3 + 4 = 198 wide, the row's end less one.
        {cRect(0, 0, 300, 22), 97, cRect(101, 0, 299, 22)},
        // b' = -2: the label is empty, the button 3 pixels wide.
        {cRect(10, 5, 16, 27), 10, cRect(14, 5, 17, 27)},
        // b' = -8: neither gets a negative width.
        {cRect(10, 5, 10, 27), 10, cRect(12, 5, 12, 27)},
    };
    for (const ButtonCase& c : buttons) {
        SCOPED_TRACE(c.row.GetWidth());
        const Window::cButtonPropertyLayout layout =
            Window::ButtonPropertyLayout(c.row.left, c.row.top, c.row.right, c.row.bottom);
        EXPECT_EQ(c.row.left, layout.labelLeft);
        EXPECT_EQ(c.labelRight, layout.labelRight);
        EXPECT_EQ(c.button, layout.button);
    }
}

// Listed panels: A captioned and expanded (50 high), B captioned and collapsed (60), C expanded
// without a caption (30); then a visible child that is no panel (10) and an unlisted panel.
std::vector<cPropertyTreeChild> Children()
{
    using namespace Window;
    return {
        {true, PanelListed | PanelHasCaption | PanelExpanded, true, 200, 50},
        {true, PanelListed | PanelHasCaption, false, 200, 60},
        {true, PanelListed | PanelExpanded, true, 200, 30},
        {false, 0, true, 80, 10},
        {true, PanelHasCaption | PanelExpanded, true, 200, 40},
    };
}

TEST(PropertyTreeLayout, ExtentCountsCaptionsExpandedBodiesAndSpacing)
{
    cPropertyTreeMetrics metrics;
    metrics.captionHeight = 20;
    std::vector<cPropertyTreeChild> children = Children();
    // 20 + 50 + 4, 20 + 4, 30 + 4, then the plain child's 10; the unlisted panel's visible body
    // counts like any visible child.
    EXPECT_EQ(182, Window::PropertyTreeExtent(metrics, 300, 200, children).height);
    EXPECT_EQ(300, Window::PropertyTreeExtent(metrics, 300, 200, children).width);
    // Hidden unlisted children add nothing; the last listed panel adds no spacing.
    children[3].visible = false;
    children[4].visible = false;
    EXPECT_EQ(132, Window::PropertyTreeExtent(metrics, 300, 200, children).height);
    children.resize(3);
    EXPECT_EQ(128, Window::PropertyTreeExtent(metrics, 300, 200, children).height);
    // Margins and insets: twice the margin, twice the inset per panel.
    metrics.marginY = 3;
    metrics.insetY = 2;
    EXPECT_EQ(128 + 6 + 3 * 4, Window::PropertyTreeExtent(metrics, 300, 200, children).height);
    // Horizontal trees mirror it with their own values (widths, spacing 1, margin 16).
    cPropertyTreeMetrics across;
    across.vertical = false;
    across.captionHeight = 20;
    const Window::cPropertyTreeExtent mirrored = Window::PropertyTreeExtent(across, 300, 200, children);
    EXPECT_EQ(200, mirrored.height);
    EXPECT_EQ(32 + 20 + 200 + 1 + 20 + 1 + 200, mirrored.width);
    EXPECT_EQ(300, Window::PropertyTreeExtent(metrics, 300, 200, {}).width);
    EXPECT_EQ(6, Window::PropertyTreeExtent(metrics, 300, 200, {}).height);
}

TEST(PropertyTreeLayout, PanelPlacesAndWidths)
{
    cPropertyTreeMetrics metrics;
    metrics.captionHeight = 20;
    // Scrolled down by 10 and right by 3.
    const std::vector<Window::cPropertyTreePlace> places = Window::PropertyTreePlaces(metrics, 3, 10, Children());
    ASSERT_EQ(5u, places.size());
    struct Expect
    {
        bool move;
        int32_t x, y;
        bool setVisibility, show;
    } expected[] = {
        {true, 13, 10, true, true},    // below its caption: 0 - 10 + 20
        {true, 13, 84, true, false},   // 10 + 50 + 4 + 20; collapsed: hidden
        {true, 13, 88, true, true},    // no caption: right after B's caption and the spacing
        {false, 0, 0, false, false},   // not a panel: left alone
        {false, 0, 0, true, false},    // an unlisted panel: hidden where it is
    };
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].move, places[i].move);
        EXPECT_EQ(expected[i].setVisibility, places[i].setVisibility);
        EXPECT_EQ(expected[i].show, places[i].show);
        if (expected[i].move) {
            EXPECT_EQ(expected[i].x, places[i].x);
            EXPECT_EQ(expected[i].y, places[i].y);
        }
    }
    // With an inset the panel sits inside it on every side.
    metrics.insetX = 2;
    metrics.insetY = 3;
    const std::vector<Window::cPropertyTreePlace> inset = Window::PropertyTreePlaces(metrics, 0, 0, Children());
    EXPECT_EQ(18, inset[0].x);
    EXPECT_EQ(23, inset[0].y);
    EXPECT_EQ(23 + 50 + 3 + 4 + 3 + 20, inset[1].y);

    // Panel widths: the client less twice (margin + inset), never negative.
    EXPECT_EQ(300 - 36, Window::PropertyTreePanelSize(metrics, 300, 200));
    EXPECT_EQ(0, Window::PropertyTreePanelSize(metrics, 20, 200));
}

TEST(PropertyTreeLayout, TreePanelPlacesTreeAndBars)
{
    const Window::cPropertyTreePanelLayout plain = Window::PropertyTreePanelLayout(300, 200, cRect(), 17, 17);
    EXPECT_EQ(cRect(0, 0, 283, 200), plain.tree);
    EXPECT_EQ(cRect(283, 0, 300, 200), plain.vertical);
    EXPECT_EQ(cRect(0, 183, 283, 200), plain.horizontal);
    // Wide margins: the tree keeps half the client's width.
    const Window::cPropertyTreePanelLayout margins = Window::PropertyTreePanelLayout(300, 200, cRect(10, 5, 200, 5), 17, 17);
    EXPECT_EQ(cRect(10, 5, 160, 195), margins.tree);
}

TEST(PropertyHitCodes, PartsAndHitTable)
{
    cPropertyTreeMetrics metrics;
    metrics.captionHeight = 20;
    // k = 18: the bar above the panel, its middle at 30; expander half-size 7 around x = 25.
    const Window::cPropertyPanelParts withBox = Window::PropertyPanelParts(metrics, cRect(16, 40, 216, 90), 18, true);
    EXPECT_EQ(cRect(16, 20, 216, 40), withBox.bar);
    EXPECT_EQ(cRect(18, 23, 32, 37), withBox.expander);
    EXPECT_EQ(cRect(35, 22, 51, 38), withBox.checkBox);
    EXPECT_EQ(cRect(54, 20, 216, 40), withBox.text);
    const Window::cPropertyPanelParts noBox = Window::PropertyPanelParts(metrics, cRect(16, 40, 216, 90), 18, false);
    EXPECT_TRUE(noBox.checkBox.IsEmpty());
    EXPECT_EQ(cRect(36, 20, 216, 40), noBox.text);

    struct Case
    {
        int32_t x, y;
        bool box;
        PropertyHit hit;
    } cases[] = {
        {25, 30, true, PropertyHit::Expander},
        {18, 23, true, PropertyHit::Expander},
        {32, 30, true, PropertyHit::Bar},  // between the expander and the check box
        {40, 30, true, PropertyHit::CheckBox},
        {40, 30, false, PropertyHit::Text},  // without a check box the text starts at 36
        {54, 25, true, PropertyHit::Text},
        {215, 39, true, PropertyHit::Text},
        {17, 21, true, PropertyHit::Bar},
        {216, 30, true, PropertyHit::None},  // right and bottom are outside
        {25, 40, true, PropertyHit::None},   // the panel's body is no caption
        {25, 19, true, PropertyHit::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.box ? " box" : ""));
        EXPECT_EQ(c.hit, Window::PropertyPanelHit(c.box ? withBox : noBox, c.box, c.x, c.y));
    }

    // Panels are tried in window order: a caption drawn over an earlier panel's does not win.
    const Window::cPropertyPanelParts lower = Window::PropertyPanelParts(metrics, cRect(16, 120, 216, 150), 18, false);
    const std::vector<Window::cPropertyHitPanel> panels = {{withBox, true}, {lower, false}, {withBox, false}};
    EXPECT_EQ(1, Window::PropertyTreeHitTest(panels, 25, 110).index);
    EXPECT_EQ(PropertyHit::Expander, Window::PropertyTreeHitTest(panels, 25, 110).hit);
    EXPECT_EQ(0, Window::PropertyTreeHitTest(panels, 40, 30).index);
    EXPECT_EQ(PropertyHit::CheckBox, Window::PropertyTreeHitTest(panels, 40, 30).hit);
    EXPECT_EQ(-1, Window::PropertyTreeHitTest(panels, 25, 60).index);
}

}  // namespace
