/*
 * Implements the style container and the pixel helpers its effects share. Copying clones every
 * item, so each style owns its own items. GetExtent and Render walk the enabled items in list
 * order, each fed by the previous one's rectangle or picture, so both must skip the same items to
 * agree on sizes. Render alternates two scratch pictures and writes only the last enabled item's
 * result into the caller's picture.
 */
#include "document/Style.h"

#include "base/ParallelFor.h"
#include "document/StyleItemKinds.h"

namespace Style
{

void cStyle::cItem::Scale(int32_t, int32_t, int32_t, int32_t)
{
}

cStyle::cStyle(const cStyle& other)
{
    *this = other;
}

cStyle& cStyle::operator=(const cStyle& other)
{
    // Without this guard, copying a style onto itself would delete the very items it is about to
    // clone.
    if (&other == this)
        return *this;
    DeleteItems();
    name = other.name;
    items.reserve(other.items.size());
    for (const cItem* item : other.items)
        items.push_back(item->Clone());
    // An empty picture is freed rather than assigned, so the copy ends up with no pixels either
    // way.
    if (other.picture.IsEmpty())
        picture.Free();
    else
        picture = other.picture;
    enabled = other.enabled;
    secondFlag = other.secondFlag;
    return *this;
}

cStyle::cItem* cStyle::CreateItem(uint32_t code)
{
    cItem* item = nullptr;
    // The search stops at the first kind whose code matches; when none matches, item stays null.
    ItemKinds::FindFirst([&](auto kind) {
        if (kind.code != code)
            return false;
        item = new typename decltype(kind)::type;
        return true;
    });
    return item;
}

cStyle::~cStyle()
{
    DeleteItems();
}

void cStyle::DeleteItems()
{
    for (cItem* item : items)
        delete item;
    items.clear();
}

cRect& cStyle::GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    out = cRect(left, top, right, bottom);
    if (left == right || top == bottom)
        return out;
    for (const cItem* item : items) {
        if (!item->enabled)
            continue;
        // The input is copied first because out is both the rectangle read and the one the item
        // writes.
        const cRect in = out;
        item->GetExtent(out, in.left, in.top, in.right, in.bottom);
    }
    return out;
}

void cStyle::Render(Painter::cPicture& out, const Painter::cPicture& source)
{
    // Finds the last enabled item, which must write straight into out; it stays at the list size
    // when none is enabled.
    size_t last = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->enabled)
            last = i;
    }
    if (last == items.size()) {
        if (source.IsEmpty())
            out.Free();
        else
            out.CopyFrom(source);
        return;
    }

    // Each item reads the output of the one before and writes the scratch picture that does
    // not hold its input; the last one writes out. Once the loop scope's cancellation has been
    // cancelled no further item runs.
    Painter::cPicture scratchA;
    Painter::cPicture scratchB;
    cRect running(0, 0, source.GetWidth(), source.GetHeight());
    const Painter::cPicture* input = &source;
    for (size_t i = 0; i <= last; ++i) {
        cItem* item = items[i];
        if (!item->enabled)
            continue;
        if (Thread::cLoopScope::IsCancelled())
            return;
        cRect extent;
        item->GetExtent(extent, running.left, running.top, running.right, running.bottom);
        // Alternates scratch pictures so no item reads what it writes; with items A, B and C all
        // enabled, A writes scratchA, B scratchB, and C writes out.
        Painter::cPicture* output = i == last ? &out : (input == &scratchA ? &scratchB : &scratchA);
        if (output->Create32(extent.GetWidth(), extent.GetHeight()))
            item->Render(*output, *input);
        else
            output->Free();  // the next item must not read pixels left from an earlier pass
        // The running extent follows the same chain as GetExtent, so each item gets its input's
        // true rectangle.
        running = extent;
        input = output;
    }
}

void cStyle::Scale(int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight)
{
    for (cItem* item : items)
        item->Scale(newWidth, newHeight, oldWidth, oldHeight);
}

void PutBehind(uint8_t* pixel, uint32_t colour, uint32_t coverage)
{
    const uint32_t colourAlpha = colour >> 24;
    if (colourAlpha == 0)
        return;
    // Example: colour alpha 255 at coverage 128 gives a = 128; over an existing alpha of 128, e =
    // 128 * 127 / 255 = 63, so the new alpha is 191.
    const uint32_t a = colourAlpha * coverage / 255;
    const uint32_t channels[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    const uint32_t b = pixel[3];
    if (b == 0) {
        pixel[0] = static_cast<uint8_t>(channels[0]);
        pixel[1] = static_cast<uint8_t>(channels[1]);
        pixel[2] = static_cast<uint8_t>(channels[2]);
        pixel[3] = static_cast<uint8_t>(a);
        return;
    }
    // e is the part of the new colour that still shows through the existing alpha, and the colour
    // channels are averaged with b and e as weights.
    const uint32_t e = a * (255 - b) / 255;
    const uint32_t sum = b + e;
    for (int i = 0; i < 3; ++i)
        pixel[i] = static_cast<uint8_t>((pixel[i] * b + channels[i] * e) / sum);
    pixel[3] = static_cast<uint8_t>(sum);
}

void InnerTint(uint8_t* target, const uint8_t* source, uint32_t colour, uint32_t strength)
{
    const uint32_t colourAlpha = colour >> 24;
    const uint32_t d = strength * colourAlpha / 255;
    const uint32_t channels[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    for (int i = 0; i < 3; ++i)
        target[i] = static_cast<uint8_t>(((255 - d) * source[i] + colourAlpha * channels[i] * strength / 255) / 255);
    target[3] = static_cast<uint8_t>(strength);
}

}  // namespace Style
