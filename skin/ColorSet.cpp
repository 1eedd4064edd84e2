/*
 * Fills a skin's table of named colours, either with fixed defaults or by deriving the entries
 * from a few base colours. Derive converts the face colour to hue, lightness and saturation and
 * scales the lightness by fixed percentages for backgrounds, highlights and shadows. For text it
 * picks black or a lighter grey, depending on whether the backing lightness is above 128. It
 * darkens and desaturates the caption colour in HSV. GrayText reads the table's existing FaceText,
 * so SetDefaults or an earlier Derive should run first. NameOf maps an index to its entry name.
 */
#include "skin/ColorSet.h"

#include "painter/ColorModels.h"

#include <algorithm>

namespace Skin
{

namespace
{

uint32_t FromHls(int32_t hue, int32_t saturation, int32_t lightness)
{
    Painter::cHLS hls;
    hls.hue = static_cast<int16_t>(hue);
    // Clamped so that a scaled value outside 0..255 saturates instead of wrapping in the uint8_t
    // cast; the hue passes through unclamped as int16_t.
    hls.saturation = static_cast<uint8_t>(std::clamp(saturation, 0, 255));
    hls.lightness = static_cast<uint8_t>(std::clamp(lightness, 0, 255));
    return hls.ToRGB(255);
}

uint32_t Grey(int32_t lightness)
{
    return FromHls(0, 0, lightness);
}

// Kept in the order of the colour indices, because NameOf looks names up by index.
const char* const kNames[cColorSet::Count] = {
    "WindowBack",   "WindowBackAlt", "WindowText",   "GrayText",      "DialogBack",     "Light",
    "Midlight",     "Face",          "Shadow",       "DarkShadow",    "FaceText",       "LinkText",
    "ShadowText",   "DisabledText",  "Caption",      "CaptionDark",   "CaptionLight",   "CaptionText",
    "CaptionTextDim", "Border",      "SelectedText", "SelectedBack",  "Focus",          "HotBack",
    "ControlLine",  "Checker1",      "Checker2",
};

}  // namespace

void cColorSet::SetDefaults()
{
    static const uint32_t kDefaults[Count] = {
        0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF777777, 0xFF999999, 0xFFEEEEEE, 0xFFDDDDDD,
        0xFFCCCCCC, 0xFF333333, 0xFF222222, 0xFF000000, 0xFF0000FF, 0xFF000000, 0xFF777777,
        0xFF555555, 0xFF444444, 0xFF999999, 0xFFFFFFFF, 0xFFCCCCCC, 0xFF333333, 0xFFFFFFFF,
        0xFF000000, 0xFF00FF00, 0xFFFFFF00, 0xFF0066CC, 0xFFFFFFFF, 0xFF808080,
    };
    std::copy(kDefaults, kDefaults + Count, colours);
}

void cColorSet::Derive(const cBaseColors& base)
{
    const Painter::cHLS face(base.face);
    const int32_t H = face.hue, S = face.saturation, L = face.lightness;

    // Example: a face lightness of 200 gives l0 = 255 (300 capped) and l1 = 239, and since l1 is
    // above 128 the window text is black.
    const int32_t l0 = std::min(L * 150 / 100, 255);
    colours[WindowBack] = FromHls(H, S * 50 / 100, l0);
    const int32_t l1 = std::min(l0 * 94 / 100, 255);
    colours[WindowBackAlt] = FromHls(H, S * 50 / 100, l1);
    colours[WindowText] = Grey(l1 > 128 ? 0 : std::min(L + 128, 255));

    // GrayText moves the previous FaceText's lightness 80 toward the middle.
    const Painter::cHLS text(colours[FaceText]);
    // FaceText is reassigned only further down, so this uses the value from before the call; with
    // the default black FaceText, lightness 0 becomes 80.
    const int32_t lt = text.lightness > 127 ? text.lightness - 80 : text.lightness + 80;
    colours[GrayText] = FromHls(text.hue, text.saturation, lt);

    colours[DialogBack] = face.ToRGB(255);
    colours[Light] = FromHls(H, S, std::min(L * 140 / 100, 255));
    // Capped at 248 rather than 255.
    colours[Midlight] = FromHls(H, S, std::min(L * 115 / 100, 248));
    colours[Face] = base.face;
    const int32_t l8 = std::min(L * 60 / 100, 255);
    colours[Shadow] = FromHls(H, S >> 1, l8);
    colours[DarkShadow] = FromHls(H, S >> 1, std::min(L * 20 / 100, 255));
    colours[Border] = colours[Shadow];
    colours[FaceText] = Grey(L > 128 ? 0 : std::min(L + 100, 255));
    colours[LinkText] = FromHls(240, 204, L > 128 ? std::max(L - 100, 0) : std::min(L + 100, 255));
    colours[ShadowText] = Grey(l8 > 128 ? 0 : std::min(l8 + 100, 255));
    colours[DisabledText] = Grey(L > 128 ? 80 : std::min(L + 80, 255));

    const int32_t Lc = Painter::cHLS(base.caption).lightness;
    colours[Caption] = base.caption;
    Painter::cHSV hsv;
    // The caption is taken as red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    // CaptionDark then halves the HSV value, and CaptionLight halves the saturation.
    hsv.FromRGB(static_cast<uint8_t>(base.caption >> 16), static_cast<uint8_t>(base.caption >> 8),
                static_cast<uint8_t>(base.caption));
    Painter::cHSV dark = hsv;
    dark.value = static_cast<uint8_t>(dark.value >> 1);
    colours[CaptionDark] = dark.ToRGB(255);
    Painter::cHSV light = hsv;
    light.saturation = static_cast<uint8_t>(light.saturation >> 1);
    colours[CaptionLight] = light.ToRGB(255);
    colours[CaptionText] = Grey(Lc > 128 ? 0 : std::min(Lc + 100, 255));
    colours[CaptionTextDim] = Grey(Lc > 128 ? 64 : std::min(Lc + 64, 255));

    Painter::cHLS selected(base.selectedBack);
    colours[SelectedBack] = base.selectedBack;
    colours[SelectedText] = Grey(selected.lightness > 128 ? 0 : std::min(selected.lightness + 128, 255));
    // Focus keeps the selection's hue and lightness at full saturation.
    selected.saturation = 255;
    colours[Focus] = selected.ToRGB(255);

    // Example: dark faces are lightened by 20 percent with a floor of 30 (L 20 gives 30), and
    // light faces are darkened by 20 percent (L 200 gives 160).
    colours[HotBack] = FromHls(H, S, L < 128 ? std::max(L * 120 / 100, 30) : L * 80 / 100);
    colours[ControlLine] = base.controlLine;
    colours[Checker1] = colours[WindowBack];
    colours[Checker2] = colours[Shadow];
}

const char* cColorSet::NameOf(int32_t index)
{
    return index >= 0 && index < Count ? kNames[index] : nullptr;
}

}  // namespace Skin
