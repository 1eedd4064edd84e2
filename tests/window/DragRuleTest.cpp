#include "window/DragRule.h"

#include <gtest/gtest.h>

namespace
{

TEST(DragRule, AMoveToTheSamePointCountsOnce)
{
    cPoint current(10, 20);
    int32_t moved = 0;
    EXPECT_FALSE(Window::MoveDragPoint(current, moved, 10, 20));  // not moved yet
    EXPECT_EQ(0, moved);
    EXPECT_TRUE(Window::MoveDragPoint(current, moved, 11, 20));
    EXPECT_FALSE(Window::MoveDragPoint(current, moved, 11, 20));
    EXPECT_EQ(cPoint(11, 20), current);
    EXPECT_EQ(Window::kDragMoved, moved);
    // Other bits of the flags belong to the caller and stay.
    moved = 4;
    EXPECT_TRUE(Window::MoveDragPoint(current, moved, 11, -5));
    EXPECT_EQ(4 | Window::kDragMoved, moved);
    EXPECT_EQ(cPoint(11, -5), current);
}

}  // namespace
