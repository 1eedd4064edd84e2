#pragma once
// The state of one button-like part, filled by the control that asks the skin to draw it.

#include <cstdint>

namespace Skin
{

class cDrawState
{
public:
    // Flags: bits 0-3 the kind, bit 4 borderless (no face when normal or disabled, a plain face
    // when hot).
    enum : uint32_t
    {
        KindMask = 0xF,
        KindPlain = 0,
        KindToggle = 1,  // a push-like check box or radio: Checked colours the face
        Borderless = 0x10,
    };
    // State values.
    enum : int32_t
    {
        Normal = 0,
        Hot = 1,
        Pressed = 2,
        Disabled = 3,
    };

    uint32_t Kind() const { return flags & KindMask; }
    bool IsToggle() const { return Kind() == KindToggle; }
    bool IsBorderless() const { return (flags & Borderless) != 0; }

    uint32_t flags = 0;
    int32_t state = Normal;
    int32_t checked = 0;
    int32_t focused = 0;
    const char16_t* text = nullptr;  // a caption; only tool buttons show it
    int32_t glyph = -1;              // a built-in glyph code, -1 for none
    int32_t reserved[2] = {};
};

}  // namespace Skin
