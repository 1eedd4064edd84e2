#include "window/ToolWindowRules.h"

#include <algorithm>

namespace Window
{

// The walk keeps the layout's long-standing behaviour, orientation quirks included: with the
// orientation flag set buttons advance in x while separators and wrapping move y, and a button's
// extra size uses padY for both axes. Tool windows are laid out exactly as they always were.

void cToolLayoutWalk::Start(const cToolLayoutView& view, bool horizontalFlag, const cRect& area)
{
    m_view = view;
    m_area = area;
    m_h = horizontalFlag;

    // Free room shared among the spacers, only for one item per line.
    m_share = 0;
    if (m_view.itemsPerLine <= 1) {
        int64_t sum = 0;
        int32_t spacers = 0;
        for (const cToolLayoutItem& item : m_view.items) {
            if (item.command == -1)
                ++spacers;
            else
                sum += m_h ? item.height : item.width;
        }
        const int64_t extent = m_h ? int64_t(area.bottom) - area.top : int64_t(area.right) - area.left;
        if (spacers > 0 && sum < extent)
            m_share = static_cast<int32_t>((extent - sum) / spacers);
    }

    m_index = 0;
    m_x = m_y = 0;
    m_lineCount = m_lineExtent = m_lineThickness = 0;
    m_lineBreak = false;
    m_rect = cRect();

    while (m_index < Count() && (Hidden(m_index) || !IsButton(m_index)))
        ++m_index;
    if (m_index < Count())
        ComputeRect();
}

void cToolLayoutWalk::ComputeRect()
{
    const cToolLayoutItem& item = Item();
    if (item.command > 0) {
        const int32_t pad = m_h ? m_view.padY : m_view.padX;
        m_rect = cRect(m_x, m_y, m_x + item.width + 2 * pad, m_y + item.height + 2 * m_view.padY);
    } else if (m_h) {
        m_rect = cRect(0, m_y, m_lineExtent, m_y + 2);
    } else {
        m_rect = cRect(m_x, 0, m_x + 2, m_lineExtent);
    }
    m_rect = cRect(m_rect.left + m_view.marginX, m_rect.top + m_view.marginY, m_rect.right + m_view.marginX,
                   m_rect.bottom + m_view.marginY);
}

void cToolLayoutWalk::Next()
{
    if (Done())
        return;
    const int32_t padX = m_view.padX;
    const int32_t padY = m_view.padY;

    // 1. The current item joins the line, or a separator or spacer ends it.
    const cToolLayoutItem& current = Item();
    const bool currentIsButton = current.command > 0;
    if (currentIsButton) {
        if (m_h) {
            m_lineExtent = std::max(m_lineExtent, m_x + current.width + 2 * padX);
            m_lineThickness = std::max(m_lineThickness, current.height + 2 * padY);
            m_x += current.width + 2 * padX;
        } else {
            m_lineExtent = std::max(m_lineExtent, m_y + current.height + 2 * padY);
            m_lineThickness = std::max(m_lineThickness, current.width + 2 * padX);
            m_y += current.height + 2 * padY;
        }
        ++m_lineCount;
    } else {
        if (m_h) {
            m_x = 0;
            m_y += current.height + 2 * padY;
        } else {
            m_y = 0;
            m_x += current.width + 2 * padX;
        }
        m_lineThickness = 0;
        m_lineCount = 0;
    }

    // 2. The next item: hidden ones are skipped, and two non-buttons never follow each other;
    // spacers are passed over (adding their share) while there is a share.
    int32_t next = Count();
    bool crossedSpacer = false;
    for (int32_t j = m_index + 1; j < Count(); ++j) {
        if (Hidden(j))
            continue;
        if (m_view.items[static_cast<size_t>(j)].command == -1 && m_share != 0) {
            crossedSpacer = true;
            continue;
        }
        if (currentIsButton || IsButton(j)) {
            next = j;
            break;
        }
    }
    if (crossedSpacer)
        (m_h ? m_y : m_x) += m_share;

    // 3. Wrapping.
    m_lineBreak = false;
    if ((m_view.style & 0x2) && next < Count()) {
        const cToolLayoutItem& following = m_view.items[static_cast<size_t>(next)];
        if (m_h && int64_t(m_y) + following.height >= m_area.bottom) {
            m_x += m_lineExtent;
            m_y = 0;
            m_lineBreak = true;
        } else if (!m_h && int64_t(m_x) + following.width >= m_area.right) {
            m_y += m_lineExtent;
            m_x = 0;
            m_lineBreak = true;
        }
    }

    // 4. After a break the walk continues at the next visible button.
    if (m_lineBreak) {
        while (next < Count() && (Hidden(next) || !IsButton(next)))
            ++next;
        m_lineCount = 0;
    }
    m_index = next;

    // 5. A separator, a spacer or a full line ends the line.
    if (Done())
        return;
    if (!IsButton(m_index) || m_lineCount >= m_view.itemsPerLine) {
        if (m_h) {
            m_y += m_lineThickness;
            m_x = 0;
        } else {
            m_x += m_lineThickness;
            m_y = 0;
        }
        m_lineThickness = 0;
        m_lineCount = 0;
    }

    // 6.
    ComputeRect();
}

}  // namespace Window
