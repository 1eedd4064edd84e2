#pragma once
// How a look shapes the boxed controls that the looks draw with shared routines (the colour box
// and the spin pair): the radius of the control's outer corners, and whether plain face fills
// are shaded gradients or solid colours.

namespace Skin
{

struct cBoxStyle
{
    float cornerRadius = 0.0f;
    bool shadedFaces = false;
};

// The base look: outer corners rounded with radius 5, shaded faces.
inline constexpr cBoxStyle kRoundedShadedBox{5.0f, true};

}  // namespace Skin
