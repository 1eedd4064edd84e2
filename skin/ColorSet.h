#pragma once
// The skin's palette of 27 named colours (0xAARRGGBB) and the four base colours it is derived from.

#include <cstdint>

namespace Skin
{

// Face, Caption, SelectedBack and ControlLine, in that order.
class cBaseColors
{
public:
    uint32_t face = 0xFFEAEAEA;
    uint32_t caption = 0xFF4682B4;
    uint32_t selectedBack = 0xFFA1BCD6;
    uint32_t controlLine = 0xFF0066CC;
};

class cColorSet
{
public:
    enum Index : int32_t
    {
        WindowBack = 0,
        WindowBackAlt,
        WindowText,
        GrayText,
        DialogBack,
        Light,
        Midlight,
        Face,
        Shadow,
        DarkShadow,
        FaceText,
        LinkText,
        ShadowText,
        DisabledText,
        Caption,
        CaptionDark,
        CaptionLight,
        CaptionText,
        CaptionTextDim,
        Border,
        SelectedText,
        SelectedBack,
        Focus,
        HotBack,
        ControlLine,
        Checker1,
        Checker2,
        Count
    };

    // The defaults.
    cColorSet() { SetDefaults(); }

    uint32_t& operator[](int32_t index) { return colours[index]; }
    uint32_t operator[](int32_t index) const { return colours[index]; }

    // The fixed default palette (a light grey face with black text and a black selection).
    void SetDefaults();
    // Every entry from the base colours by HLS and HSV rules on the face, caption and selection;
    // GrayText follows the FaceText this palette held before the call.
    void Derive(const cBaseColors& base);
#ifdef _WIN32
    // Derive over the system's button face, active caption and highlight colours, with the
    // default control line.
    void FromSystemColors();
#endif

    // The entry's name as it appears in code ("WindowBack"); null outside 0..26.
    static const char* NameOf(int32_t index);

    uint32_t colours[Count] = {};
};

}  // namespace Skin
