#pragma once
// How a static control's style becomes the DrawTextW flags of its text, as a pure function of the
// style bits so that it builds and tests everywhere.

#include <cstdint>

namespace Window
{

// The static style bits read here (the system's SS_* values).
namespace StaticBits
{
constexpr uint32_t TypeMask = 0x1Fu;        // SS_TYPEMASK
constexpr uint32_t Left = 0x0u;             // SS_LEFT
constexpr uint32_t Center = 0x1u;           // SS_CENTER
constexpr uint32_t Right = 0x2u;            // SS_RIGHT
constexpr uint32_t Simple = 0xBu;           // SS_SIMPLE
constexpr uint32_t LeftNoWordWrap = 0xCu;   // SS_LEFTNOWORDWRAP
constexpr uint32_t NoPrefix = 0x80u;        // SS_NOPREFIX
constexpr uint32_t Notify = 0x100u;         // SS_NOTIFY
constexpr uint32_t Sunken = 0x1000u;        // SS_SUNKEN
constexpr uint32_t EndEllipsis = 0x4000u;   // SS_ENDELLIPSIS
constexpr uint32_t PathEllipsis = 0x8000u;  // SS_PATHELLIPSIS
constexpr uint32_t WordEllipsis = 0xC000u;  // SS_WORDELLIPSIS
}  // namespace StaticBits

// The DrawTextW flags produced (the system's DT_* values).
namespace TextFlags
{
constexpr uint32_t Center = 0x1u;           // DT_CENTER
constexpr uint32_t Right = 0x2u;            // DT_RIGHT
constexpr uint32_t VCenter = 0x4u;          // DT_VCENTER
constexpr uint32_t Bottom = 0x8u;           // DT_BOTTOM
constexpr uint32_t WordBreak = 0x10u;       // DT_WORDBREAK
constexpr uint32_t SingleLine = 0x20u;      // DT_SINGLELINE
constexpr uint32_t NoPrefix = 0x800u;       // DT_NOPREFIX
constexpr uint32_t PathEllipsis = 0x4000u;  // DT_PATH_ELLIPSIS
constexpr uint32_t EndEllipsis = 0x8000u;   // DT_END_ELLIPSIS
constexpr uint32_t WordEllipsis = 0x40000u; // DT_WORD_ELLIPSIS
}  // namespace TextFlags

// Where a static's text sits vertically.
enum cVerticalPlacement : int32_t
{
    PlaceByStyle = 0,  // as the style has it, wrapping where the style allows
    PlaceCentered = 1, // one line, centred vertically
    PlaceBottom = 2,   // one line at the bottom
};

// The DrawTextW flags for a static's text: word breaks unless the static type has bit 0x4 or
// 0x8 (SS_SIMPLE, SS_LEFTNOWORDWRAP and the non-text types), the type's alignment, the
// ellipsis and prefix bits, and the placement's vertical position on one line. Either ellipsis
// bit also adds word ellipses.
uint32_t StaticStyleToDrawTextFlags(uint32_t style, int32_t placement);

}  // namespace Window
