#pragma once
// A whole layered document: a canvas, a root group, a scene-wide layer style and the composite
// picture into which everything is drawn. In this program one scene is the batch job's
// watermark, laid over every processed picture by ApplyWatermark.
//
// The scene takes no lock: a thread that composes it must own it (the batch works on its own
// deep copy, see Clone).

#include "base/WideString.h"
#include "document/QVGroup.h"
#include "document/Style.h"
#include "painter/Picture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace PictureFile
{
class cExifInfo;
}

namespace Quorvane
{

class cQVBackground;
class cQVQuickMask;

class cQVScene
{
public:
    // An empty scene: canvas 0 x 0, 96 dpi, a new quick mask without pixels.
    cQVScene();
    virtual ~cQVScene();

    cQVScene(const cQVScene&) = delete;
    cQVScene& operator=(const cQVScene&) = delete;

    // A deep copy sharing nothing with this scene: canvas, dpi, name, grid, guides, style,
    // clones of the root's children, the Exif record and the quick mask. The composites are not
    // copied: the copy makes its canvas-sized composite when it first composes, so that a copy
    // taken on one thread and composed on another costs the first no canvas-sized buffer.
    std::unique_ptr<cQVScene> Clone() const;

    // Deletes every root child, frees the composite's pixels and deletes the Exif record.
    void Clear();
    // Stores the canvas size and creates the composite with it; false when that fails.
    bool SetCanvasSize(int32_t width, int32_t height);
    // Takes the record (null allowed), deleting the one it had.
    void AttachExif(PictureFile::cExifInfo* exif);
    // The child vector that holds `object`, searched depth-first from the root; null `object`
    // yields the root's vector; null when absent.
    std::vector<cQVObject*>* FindOwnerList(const cQVObject* object);
    // Takes `object` out of the vector that holds it; the object is not deleted and keeps its
    // parent pointer. False when absent.
    bool RemoveObject(const cQVObject* object);
    // The first root child when it is a background, otherwise null.
    cQVBackground* GetBackground() const;

    // Draws the scene into the composite and the styled composite. Inside a loop scope
    // (Thread::cLoopScope) whose cancellation has been cancelled the composition stops early:
    // no further object is drawn, the drawing and the styles start no further row band, and the
    // scene style is not rendered (the styled composite is freed). The composite is then left
    // partly drawn, for a caller that throws the result away once it sees the cancellation.
    void Compose();
    // Gives the canvas the size w x h and moves every object by the anchor (0 top-left, 1 top,
    // 2 top-right, 3 left, 4 centre, 5 right, 6 bottom-left, 7 bottom, 8 bottom-right; others as
    // 0); the background grows around its raster in `colour` made opaque. `unused` plays no
    // part. False, nothing changed, when w or h is 0; otherwise Compose and true.
    bool ResizeCanvas(uint32_t colour, int32_t anchor, int32_t unused, int32_t width, int32_t height);

    // The watermark road for one processed picture: the picture (pixels and Exif record) becomes
    // the background named backgroundName (the existing one is reused), the canvas takes its size,
    // every other object keeps its distance from the anchored corner, edge or centre, and the
    // scene is composed; GetResult holds the outcome and the picture is left empty. False, with
    // neither the scene nor the picture changed, when the root is empty or the picture has no
    // pixels. True says that the scene took the picture and composed it, not that the composition
    // ran to its end: inside a loop scope whose cancellation has been cancelled it stops early (see
    // Compose) and GetResult may hold a partial picture, which is fine only because such a caller
    // discards the result once it sees the cancellation.
    bool ApplyWatermark(Painter::cPicture& picture, int32_t anchor, const Container::cWideString& backgroundName);

    // The result of the last composition: the styled composite when it has pixels, otherwise the
    // composite.
    Painter::cPicture& GetResult();
    const Painter::cPicture& GetResult() const;

    // ---- Record.

    cQVGroup& GetRoot() { return m_root; }
    const cQVGroup& GetRoot() const { return m_root; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    int32_t GetDpi() const { return m_dpi; }
    void SetDpi(int32_t dpi) { m_dpi = dpi; }
    const Container::cWideString& GetName() const { return m_name; }
    void SetName(const Container::cWideString& name) { m_name = name; }
    Style::cStyle& GetStyle() { return m_style; }
    const Style::cStyle& GetStyle() const { return m_style; }
    Painter::cPicture& GetComposite() { return m_composite; }
    const Painter::cPicture& GetComposite() const { return m_composite; }
    Painter::cPicture& GetStyledComposite() { return m_styledComposite; }
    const Painter::cPicture& GetStyledComposite() const { return m_styledComposite; }
    cQVQuickMask* GetQuickMask() const { return m_quickMask.get(); }
    PictureFile::cExifInfo* GetExif() const { return m_exif.get(); }

    // Editor grid (not stored in files, no effect on composing).
    struct cGrid
    {
        int32_t x = 10;
        int32_t y = 10;
        uint8_t flag1 = 0;
        uint8_t flag2 = 1;
    };
    // Editor guides (stored by the scene block, no effect on composing).
    struct cGuides
    {
        int32_t x = 10;
        int32_t y = 10;
        uint8_t flag1 = 1;
        uint8_t flag2 = 1;
        std::vector<int32_t> horizontal;
        std::vector<int32_t> vertical;
    };
    cGrid& GetGrid() { return m_grid; }
    const cGrid& GetGrid() const { return m_grid; }
    cGuides& GetGuides() { return m_guides; }
    const cGuides& GetGuides() const { return m_guides; }

private:
    // ResizeCanvas without the composition.
    bool ResizeCanvasOnly(uint32_t colour, int32_t anchor, int32_t width, int32_t height);

    cGrid m_grid;
    cGuides m_guides;
    Style::cStyle m_style;
    Container::cWideString m_name;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_dpi = 96;
    cQVGroup m_root;
    Painter::cPicture m_composite;
    // A copy of a scene that had a composite: Compose makes the canvas-sized one first.
    bool m_compositeOwed = false;
    Painter::cPicture m_styledComposite;
    std::unique_ptr<cQVQuickMask> m_quickMask;
    std::unique_ptr<PictureFile::cExifInfo> m_exif;
};

}  // namespace Quorvane
