#pragma once
// A scoped wait cursor (Windows builds only): the hourglass while the object lives, the previous
// cursor again afterwards.

#include "painter/Windows_win.h"

namespace Window
{

class cWaitCursor
{
public:
    cWaitCursor();
    ~cWaitCursor();

    cWaitCursor(const cWaitCursor&) = delete;
    cWaitCursor& operator=(const cWaitCursor&) = delete;

private:
    HCURSOR m_previous = nullptr;
};

}  // namespace Window
