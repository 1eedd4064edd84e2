/*
 * Checks cAcceleratorList against its built-in tables. Loading the main table replaces whatever
 * the list held, and appending adds the extra table's entries behind it. Find returns a pointer
 * into the list for the first entry with the command, or null.
 */
#include "window/AcceleratorList.h"

#include <gtest/gtest.h>

namespace
{

using Window::cAcceleratorList;

TEST(AcceleratorList, LoadReplacesAndAppendAdds)
{
    cAcceleratorList list;
    EXPECT_EQ(list.Find(1093), nullptr);
    ASSERT_TRUE(list.LoadMainTable());
    ASSERT_TRUE(list.AppendExtraTable());
    ASSERT_EQ(list.GetCount(), Window::kMainAcceleratorCount + Window::kExtraAcceleratorCount);
    EXPECT_EQ(list.GetAt(0).command, 1073);
    // The extra table's entries start right after the main ones, so its first command sits at
    // index kMainAcceleratorCount.
    EXPECT_EQ(list.GetAt(Window::kMainAcceleratorCount).command, 32956);
    // Loading again starts over with the main table alone.
    ASSERT_TRUE(list.LoadMainTable());
    ASSERT_EQ(list.GetCount(), Window::kMainAcceleratorCount);
    EXPECT_EQ(list.Find(32956), nullptr);
}

TEST(AcceleratorList, FindTakesTheFirstEntryOfTheCommand)
{
    cAcceleratorList list;
    list.LoadMainTable();
    list.AppendExtraTable();
    struct Case
    {
        int32_t command;
        int32_t index;  // -1: none
    } cases[] = {
        {1264, 11},  // Ctrl+Numpad +, not Ctrl+= (19)
        {1073, 0},   {1265, 18}, {307, 13},
        {1263, 7},   // the main table's Ctrl+Shift+0 before the second table's "/"
        {32956, 24}, {32955, 25},
        {1093 + 0x10000, 9},  // compared as 16-bit
        {4242, -1},  {0, -1},
    };
    // Comparing addresses checks that Find hands back the list's own entry at that index.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Window::cAcceleratorEntry* entry = list.Find(c.command);
        if (c.index < 0)
            EXPECT_EQ(entry, nullptr);
        else
            EXPECT_EQ(entry, &list.GetAt(c.index));
    }
}

}  // namespace
