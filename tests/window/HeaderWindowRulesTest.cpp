#include "window/HeaderWindowRules.h"
#include "support/RectPrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

namespace
{

using Window::cHeaderDrag;
using Window::cHeaderHit;
using Window::HeaderColumnRect;
using Window::HeaderHitTest;
using Window::HeaderTotalWidth;

TEST(HeaderGeometry, ColumnRectangles)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> widths;
        cHeaderDrag drag;
        std::vector<int32_t> edges;  // left of each column, then the right of the last
        int32_t draggedRight;         // the dragged column's right edge (-1: no drag)
    };
    const Case cases[] = {
        {"no drag", {100, 50, 80}, {}, {0, 100, 150, 230}, -1},
        // Column 1 dragged 30 px wider: it and the columns after it follow the live width.
        {"live drag", {100, 50, 80}, {1, 30}, {0, 100, 180, 260}, 180},
        {"live drag narrower", {100, 50, 80}, {1, -20}, {0, 100, 130, 210}, 130},
        // Dragged past its left edge: the column ends at its left, the later ones move left by
        // its whole width.
        {"negative live width", {100, 50, 80}, {1, -70}, {0, 100, 100, 180}, 100},
        {"last column dragged", {100, 50}, {1, 25}, {0, 100, 175}, 175},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t count = static_cast<int32_t>(c.widths.size());
        for (int32_t i = 0; i < count; ++i) {
            const cRect rect = HeaderColumnRect(c.widths, i, 0, 20, c.drag);
            EXPECT_EQ(c.edges[i], rect.left) << "column " << i;
            const int32_t right = i == c.drag.column ? c.draggedRight : c.edges[i] + c.widths[i];
            EXPECT_EQ(right, rect.right) << "column " << i;
            EXPECT_EQ(0, rect.top);
            EXPECT_EQ(20, rect.bottom);
        }
        // The total is the sum of the widths, whatever the drag.
        int32_t sum = 0;
        for (int32_t width : c.widths)
            sum += width;
        EXPECT_EQ(sum, HeaderTotalWidth(c.widths, 999));
    }
}

TEST(HeaderGeometry, TotalWidthAndExtremes)
{
    // Without columns the header is as wide as its client area.
    EXPECT_EQ(640, HeaderTotalWidth({}, 640));
    EXPECT_EQ(cRect(0, 0, 0, 20), HeaderColumnRect({}, 0, 0, 20, {}));
    const std::vector<int32_t> one = {30};
    EXPECT_EQ(cRect(30, 0, 30, 20), HeaderColumnRect(one, 5, 0, 20, {}));

    // Widths whose sum leaves 32 bits give far edges rather than wrapping to negative ones.
    const std::vector<int32_t> huge = {INT32_MAX, INT32_MAX, 10};
    EXPECT_EQ(INT32_MAX, HeaderTotalWidth(huge, 0));
    EXPECT_EQ(INT32_MAX, HeaderColumnRect(huge, 2, 0, 20, {}).left);
    EXPECT_EQ(INT32_MAX, HeaderColumnRect(huge, 0, 0, 20, cHeaderDrag{0, INT32_MAX}).right);
}

TEST(HeaderGeometry, HitTest)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> widths;
        cHeaderDrag drag;
        int32_t x, y;
        cHeaderHit::Kind kind;
        int32_t column;
    };
    const Case cases[] = {
        {"title", {100, 50, 80}, {}, 120, 5, cHeaderHit::Title, 1},
        {"first pixel", {100, 50, 80}, {}, 0, 0, cHeaderHit::Title, 0},
        {"divider from right - 2", {100, 50, 80}, {}, 98, 5, cHeaderHit::Divider, 0},
        {"divider up to right + 2", {100, 50, 80}, {}, 101, 5, cHeaderHit::Divider, 0},
        {"title at right + 2", {100, 50, 80}, {}, 102, 5, cHeaderHit::Title, 1},
        {"title at right - 3", {100, 50, 80}, {}, 97, 5, cHeaderHit::Title, 0},
        {"last divider outside the columns", {100, 50, 80}, {}, 231, 5, cHeaderHit::Divider, 2},
        {"past the columns", {100, 50, 80}, {}, 240, 5, cHeaderHit::Nothing, -1},
        {"below", {100, 50, 80}, {}, 120, 20, cHeaderHit::Nothing, -1},
        {"above", {100, 50, 80}, {}, 100, -1, cHeaderHit::Nothing, -1},
        // Two narrow columns: their dividers overlap and the later column wins.
        {"narrow later wins", {100, 3, 2}, {}, 103, 5, cHeaderHit::Divider, 2},
        {"narrow middle over first", {100, 3, 3}, {}, 101, 5, cHeaderHit::Divider, 1},
        {"narrow later wins at its left", {100, 3, 3}, {}, 104, 5, cHeaderHit::Divider, 2},
        {"narrow earlier alone", {100, 3, 3}, {}, 98, 5, cHeaderHit::Divider, 0},
        // The dragged column's divider follows the live width.
        {"live divider", {100, 50, 80}, {0, 40}, 141, 5, cHeaderHit::Divider, 0},
        {"no columns", {}, {}, 0, 5, cHeaderHit::Nothing, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cHeaderHit hit = HeaderHitTest(c.widths, 0, 20, c.drag, c.x, c.y);
        EXPECT_EQ(c.kind, hit.kind);
        EXPECT_EQ(c.column, hit.column);
    }
}

TEST(HeaderGeometry, RowTextSpans)
{
    // The first text starts where the row's text starts; the others keep 2 pixels off each edge.
    Window::cHeaderTextSpans spans(24, 3, 17);
    EXPECT_EQ(cRect(24, 3, 98, 17), spans.Next(100));
    EXPECT_EQ(cRect(102, 3, 148, 17), spans.Next(50));
    EXPECT_EQ(cRect(152, 3, 148, 17), spans.Next(0));  // a column without room gives an empty span

    // Columns whose sum leaves 32 bits give far edges, never edges wrapped to negative ones.
    Window::cHeaderTextSpans huge(0, 0, 10);
    EXPECT_EQ(INT32_MAX - 2, huge.Next(INT32_MAX).right);
    const cRect beyond = huge.Next(INT32_MAX);
    EXPECT_EQ(INT32_MAX, beyond.left);
    EXPECT_EQ(INT32_MAX, beyond.right);
}

}  // namespace
