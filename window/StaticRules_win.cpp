// The portable static-style and text-flag values must be the system's.
#include "window/StaticRules.h"

#include <windows.h>

namespace Window
{

// Each assertion stops a Windows build whose SDK value differs, so the portable rules can read a
// raw GWL_STYLE value.
static_assert(StaticBits::TypeMask == SS_TYPEMASK);
static_assert(StaticBits::Left == SS_LEFT);
static_assert(StaticBits::Center == SS_CENTER);
static_assert(StaticBits::Right == SS_RIGHT);
static_assert(StaticBits::Simple == SS_SIMPLE);
static_assert(StaticBits::LeftNoWordWrap == SS_LEFTNOWORDWRAP);
static_assert(StaticBits::NoPrefix == SS_NOPREFIX);
static_assert(StaticBits::Notify == SS_NOTIFY);
static_assert(StaticBits::Sunken == SS_SUNKEN);
static_assert(StaticBits::EndEllipsis == SS_ENDELLIPSIS);
static_assert(StaticBits::PathEllipsis == SS_PATHELLIPSIS);
// The SDK's SS_WORDELLIPSIS is likewise the union of the end and path bits, which the flag mapping
// relies on.
static_assert(StaticBits::WordEllipsis == SS_WORDELLIPSIS);

// These make the computed flags usable by DrawTextW without translation.
static_assert(TextFlags::Center == DT_CENTER);
static_assert(TextFlags::Right == DT_RIGHT);
static_assert(TextFlags::VCenter == DT_VCENTER);
static_assert(TextFlags::Bottom == DT_BOTTOM);
static_assert(TextFlags::WordBreak == DT_WORDBREAK);
static_assert(TextFlags::SingleLine == DT_SINGLELINE);
static_assert(TextFlags::NoPrefix == DT_NOPREFIX);
static_assert(TextFlags::PathEllipsis == DT_PATH_ELLIPSIS);
static_assert(TextFlags::EndEllipsis == DT_END_ELLIPSIS);
static_assert(TextFlags::WordEllipsis == DT_WORD_ELLIPSIS);

}  // namespace Window
