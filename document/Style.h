#pragma once
// The layer style: an ordered list of effects (shadows, glows, bevels, overlays, frames) that a
// layer with pixels and the scene itself own. The layer asks its style how far the effects reach
// beyond its pixels (GetExtent) and for the styled picture (Render), which it then draws in place
// of its own pixels.
//
// Every picture here is Bgra32 with straight alpha.

#include "base/Rect.h"
#include "base/WideString.h"
#include "painter/Picture.h"

#include <cstdint>
#include <vector>

namespace Style
{

class cStyle
{
public:
    // One effect. Rectangles are relative to the layer's pixels, right and bottom exclusive.
    class cItem
    {
    public:
        cItem() = default;
        virtual ~cItem() = default;

        // A new item of the same class with the same settings.
        virtual cItem* Clone() const = 0;
        // The rectangle this effect's output covers when its input covers the given one; kinds
        // that never reach outside their input return it unchanged.
        virtual void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const = 0;
        // Creates out (Bgra32) at the size of GetExtent(0, 0, source width, source height) and
        // fills it with the decorated source; source pixel (0, 0) lies at (-extent left,
        // -extent top) of out. out is never source.
        virtual void Render(Painter::cPicture& out, const Painter::cPicture& source) = 0;
        // The size of the item object in bytes.
        virtual uint32_t GetSize() const = 0;
        // Rescales the item's lengths when the layer is resized; the base does nothing.
        virtual void Scale(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight);

        bool enabled = true;

    protected:
        cItem(const cItem&) = default;
        cItem& operator=(const cItem&) = default;
    };

    // The effect kinds, each defined in its own file; the shadows share cShadow, the glows cGlow.
    class cShadow;
    class cDropShadow;
    class cInnerShadow;
    class cGlow;
    class cOuterGlow;
    class cInnerGlow;
    class cBevelAndEmboss;
    class cColorFill;
    class cGradationFillStyle;
    class cTexture;
    class cOutline;
    class cFrame;
    class cGlassShadow;
    class cRound;
    class cBorder;

    // An empty, enabled style without items.
    cStyle() = default;
    // The deep copy of operator=.
    cStyle(const cStyle& other);
    // Deletes this style's items, then copies the name, clones of other's items, the picture
    // (its pixels when it has any) and both flags.
    cStyle& operator=(const cStyle& other);
    ~cStyle();

    // Deletes every item and empties the list.
    void DeleteItems();

    // A new item with its constructor defaults for a style item code of the document files
    // (1 outline, 2 drop shadow, 3 inner shadow, 4 outer glow, 5 inner glow, 6 bevel and
    // emboss, 7 glass shadow, 8 frame, 9 colour fill, 10 gradation fill, 11 texture, 12 round,
    // 13 border); null for any other code or a kind this build does not have.
    static cItem* CreateItem(uint32_t code);

    // An empty rectangle (left = right or top = bottom) comes back unchanged; otherwise the
    // rectangle is passed through every enabled item in order, each result feeding the next.
    cRect& GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // Renders source through every enabled item in order, each onto the output of the one
    // before; the last writes straight into out. With no enabled item out becomes a copy of
    // source (empty when source has no pixels). out must not be source. Inside a loop scope
    // whose cancellation has been cancelled no further item starts and the items' row loops
    // start no further rows: out is then left partly written, for work whose result is thrown
    // away.
    void Render(Painter::cPicture& out, const Painter::cPicture& source);
    // Scale of every item, enabled or not.
    void Scale(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight);

    // A picture owned by the style and copied with it.
    Painter::cPicture picture;
    // Stored in files.
    bool enabled = true;
    // Copied with the style, not stored in files.
    bool secondFlag = false;
    // Owned effects, applied first to last. Owners insert, remove and reorder them directly;
    // a removed item must be deleted by whoever removes it.
    std::vector<cItem*> items;
    // Copied with the style, not stored in files.
    Container::cWideString name;
};

// Pixel helpers of the effect kinds. Pixels are 4 bytes B, G, R, A; colours 0xAARRGGBB.

// Puts colour with coverage (0-255) under the pixel: a = colour alpha * coverage / 255; over a
// pixel of alpha 0 the colour is written with alpha a (even when a is 0); otherwise the colour
// fills in behind the existing alpha. Nothing changes when the colour's alpha is 0. Every
// division truncates.
void PutBehind(uint8_t* pixel, uint32_t colour, uint32_t coverage);

// The tint pixel of an inner effect: with D = strength * colour alpha / 255, every colour
// channel of target = ((255 - D) * source channel + colour alpha * colour channel * strength /
// 255) / 255 and target alpha = strength. Every division truncates.
void InnerTint(uint8_t* target, const uint8_t* source, uint32_t colour, uint32_t strength);

}  // namespace Style
