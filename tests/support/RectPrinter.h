#pragma once
// GoogleTest support for rectangles: failures show {left,top,right,bottom}.

#include <ostream>

#include "base/Rect.h"

inline std::ostream& operator<<(std::ostream& out, const cRect& r)
{
    return out << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
}
