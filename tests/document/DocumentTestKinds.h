#pragma once
// Test-only kinds for the document tests: a style item that grows its input by a fixed margin
// and records what it reads and writes, and an object kind the scene knows nothing about.

#include "document/QVObject.h"
#include "document/Style.h"
#include "painter/Picture.h"

#include <cstdint>
#include <vector>

namespace DocumentTest
{

// One Render call: the pictures read and written and the input size seen.
struct cRenderCall
{
    const Painter::cPicture* input;
    const Painter::cPicture* output;
    int32_t inputWidth;
    int32_t inputHeight;
};

// Grows the extent by `margin` on each side (a negative margin shrinks it). Render copies the
// input into the middle of the transparent output and, when `ring` has alpha, paints the margin
// band with it.
class cGrowItem : public Style::cStyle::cItem
{
public:
    cGrowItem(int32_t margin, std::vector<cRenderCall>* log = nullptr, uint32_t ring = 0)
        : margin(margin), log(log), ring(ring)
    {
    }

    cItem* Clone() const override { return new cGrowItem(*this); }
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t right, int32_t bottom) const override
    {
        out = cRect(left - margin, top - margin, right + margin, bottom + margin);
    }
    void Render(Painter::cPicture& out, const Painter::cPicture& source) override
    {
        if (log != nullptr)
            log->push_back({&source, &out, source.GetWidth(), source.GetHeight()});
        out.Fill(0);
        if (ring >> 24)
            out.Fill(ring);
        if (!source.IsEmpty())
            out.CopyRect(margin, margin, source, source.GetRect());
    }
    uint32_t GetSize() const override { return sizeof(*this); }
    void Scale(int32_t newWidth, int32_t, int32_t oldWidth, int32_t) override { margin = margin * newWidth / oldWidth; }

    int32_t margin;
    std::vector<cRenderCall>* log;
    uint32_t ring;
};

// Collapses the extent to zero width.
class cCollapseItem : public Style::cStyle::cItem
{
public:
    cItem* Clone() const override { return new cCollapseItem(*this); }
    void GetExtent(cRect& out, int32_t left, int32_t top, int32_t, int32_t bottom) const override
    {
        out = cRect(left, top, left, bottom);
    }
    void Render(Painter::cPicture&, const Painter::cPicture&) override {}
    uint32_t GetSize() const override { return sizeof(*this); }
};

// A kind that draws nothing on this build (like a layer whose backend is missing): it is only
// held, moved, cloned and removed. Counts live objects so that tests see every one deleted.
class cOpaqueKind : public Quorvane::cQVObject
{
public:
    cOpaqueKind() { ++s_live; }
    cOpaqueKind(const cOpaqueKind& other) : cQVObject(other) { ++s_live; }
    ~cOpaqueKind() override { --s_live; }

    cQVObject* Clone() const override { return new cOpaqueKind(*this); }
    void GetLocalBounds(cRect& out) const override { out = cRect(0, 0, 4, 4); }
    void GetBounds(cRect& out, bool) const override { TransformBounds(out, 0, 0, 4, 4); }
    void Draw(Painter::cRenderContext&, const cMatrix3&) override {}
    bool Crop(const cRect&) override { return true; }
    void Resize(int32_t, int32_t, int32_t, int32_t, int32_t) override {}

    static inline int s_live = 0;
};

}  // namespace DocumentTest
