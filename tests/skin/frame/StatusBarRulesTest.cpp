/*
 * Checks the pure status bar rules: an item height of 16 gives a bar 20 high, and the client part
 * starts one pixel lower.
 */
#include "skin/frame/StatusBarRules.h"

#include <gtest/gtest.h>

namespace
{

using namespace Window;

TEST(StatusBarRules, ItemHeightSixteenGivesTwentyHighAndClientFromOne)
{
    const cStatusBarSize size = StatusBarSize(16);
    EXPECT_EQ(10, size.width);
    EXPECT_EQ(20, size.height);
    // A 300 by 20 bar has a client part from y 1 to 20.
    const cRect client = StatusBarClientRect(cRect(0, 0, 300, 20));
    EXPECT_TRUE(cRect(0, 1, 300, 20) == client);
    // Only the top moves.
    EXPECT_TRUE(cRect(5, 8, 50, 30) == StatusBarClientRect(cRect(5, 7, 50, 30)));
}

}  // namespace
