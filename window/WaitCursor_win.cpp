/*
 * Swaps in the system wait cursor on construction and puts the saved cursor back on destruction.
 */
#include "window/WaitCursor_win.h"

namespace Window
{

cWaitCursor::cWaitCursor() : m_previous(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)))
{
}

cWaitCursor::~cWaitCursor()
{
    ::SetCursor(m_previous);
}

}  // namespace Window
