#include "window/RadioGroupRules.h"

namespace Window
{

int32_t NextRadioInGroup(const std::vector<cGroupSibling>& siblings, int32_t from, bool forward)
{
    const int64_t count = static_cast<int64_t>(siblings.size());
    if (from < 0 || from >= count)
        return -1;
    // The group's run [first, end): back to the window that starts it, on to the next that starts another.
    int64_t first = from;
    while (first > 0 && !siblings[static_cast<size_t>(first)].groupStart)
        --first;
    int64_t end = int64_t(from) + 1;
    while (end < count && !siblings[static_cast<size_t>(end)].groupStart)
        ++end;
    const int64_t length = end - first;
    for (int64_t step = 1; step < length; ++step) {
        const int64_t offset = (int64_t(from) - first + (forward ? step : length - step)) % length;
        const cGroupSibling& sibling = siblings[static_cast<size_t>(first + offset)];
        if (sibling.radio && sibling.available)
            return static_cast<int32_t>(first + offset);
    }
    return -1;
}

}  // namespace Window
