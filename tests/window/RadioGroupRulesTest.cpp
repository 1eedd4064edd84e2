#include "window/RadioGroupRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A row of siblings written one letter each: R a radio button, r a hidden or disabled one, x any other window
// (label, box, button, edit); a leading '|' marks the window that starts a group (WS_GROUP).
std::vector<Window::cGroupSibling> Siblings(const std::string& row)
{
    std::vector<Window::cGroupSibling> siblings;
    bool start = false;
    for (char c : row) {
        if (c == '|') {
            start = true;
            continue;
        }
        Window::cGroupSibling sibling;
        sibling.groupStart = start;
        sibling.radio = c == 'R' || c == 'r';
        sibling.available = c != 'r';
        siblings.push_back(sibling);
        start = false;
    }
    return siblings;
}

TEST(RadioGroupRules, ArrowsMoveAmongTheRadiosOfTheGroupOnly)
{
    struct Case
    {
        const char* row;
        int32_t from;
        bool forward;
        int32_t expected;
    } cases[] = {
        // Three folder radios, then the edit boxes and a button in groups of their own: wrapping at both ends.
        {"|RRR|xx|xxx", 0, true, 1},
        {"|RRR|xx|xxx", 2, true, 0},
        {"|RRR|xx|xxx", 0, false, 2},
        {"|RRR|xx|xxx", 1, false, 0},
        // Two sample radios followed in their group by a push button and scroll bars; the group before them
        // holds labels, boxes and a check box: neither is ever reached.
        {"|xxxxxxxx|RRxxx", 8, true, 9},
        {"|xxxxxxxx|RRxxx", 9, true, 8},
        {"|xxxxxxxx|RRxxx", 8, false, 9},
        // A group box inside the run between two groups of radios is passed over, and the next group is not
        // entered.
        {"|RRRx|RRR|x", 2, true, 0},
        {"|RRRx|RRR|x", 4, false, 6},
        // Nine radios in one group, then windows the page adds after them without a group of their own.
        {"|RRRRRRRRRxxx", 8, true, 0},
        {"|RRRRRRRRRxxx", 0, false, 8},
        // Hidden or disabled radios are passed over.
        {"|RrR", 0, true, 2},
        {"|RrR", 2, false, 0},
        // The first sibling starts a group without WS_GROUP.
        {"RRx|RR", 1, true, 0},
        {"RRx|RR", 3, false, 4},
        // No other available radio in the group: no move.
        {"|Rrx|RR", 0, true, -1},
        {"|R|R", 0, false, -1},
        {"|R", 0, true, -1},
        // Not an index of the list.
        {"|RR", -1, true, -1},
        {"|RR", 2, true, -1},
        {"", 0, true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Window::NextRadioInGroup(Siblings(c.row), c.from, c.forward))
            << c.row << " from " << c.from << (c.forward ? " forward" : " back");
}

}  // namespace
