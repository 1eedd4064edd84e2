/*
 * Holds the layered document and composes it. Objects live in the root group's child vectors.
 * Compose walks them in drawing order into the canvas-sized composite, then renders the scene
 * style into a second picture sized to the style's extent, and GetResult picks between the two.
 * Canvas resizing moves objects by the anchor and rebuilds the background's raster. ApplyWatermark
 * chains these steps for each incoming picture. A clone carries a flag instead of a composite, so
 * the thread that composes it makes the canvas-sized buffer.
 */
#include "document/QVScene.h"

#include "base/ParallelFor.h"
#include "document/DocumentMath_p.h"
#include "document/QVBackground.h"
#include "document/QVQuickMask.h"
#include "painter/RenderContext.h"
#include "picturefile/ExifInfo.h"

#include <algorithm>
#include <utility>

namespace Quorvane
{

cQVScene::cQVScene() : m_quickMask(std::make_unique<cQVQuickMask>())
{
}

cQVScene::~cQVScene()
{
    Clear();
}

std::unique_ptr<cQVScene> cQVScene::Clone() const
{
    auto copy = std::make_unique<cQVScene>();
    copy->m_grid = m_grid;
    copy->m_guides = m_guides;
    copy->m_style = m_style;
    copy->m_name = m_name;
    copy->m_width = m_width;
    copy->m_height = m_height;
    copy->m_dpi = m_dpi;

    copy->m_root.SetName(m_root.GetName());
    copy->m_root.SetVisible(m_root.GetVisible());
    copy->m_root.SetTransform(m_root.GetTransform());
    copy->m_root.SetGroupBounds(m_root.GetGroupBounds());
    for (const cQVObject* child : m_root.GetChildren())
        copy->m_root.InsertChild(copy->m_root.GetChildCount(), child->Clone());

    // A copy owes a composite when the source had one or was itself owed one; Compose then creates
    // it at canvas size.
    copy->m_compositeOwed = !m_composite.IsEmpty() || m_compositeOwed;
    if (m_exif != nullptr)
        copy->m_exif.reset(m_exif->Clone());
    copy->m_quickMask.reset(static_cast<cQVQuickMask*>(m_quickMask->Clone()));
    return copy;
}

void cQVScene::Clear()
{
    m_root.DeleteChildren();
    m_composite.Free();
    m_compositeOwed = false;
    m_exif.reset();
}

bool cQVScene::SetCanvasSize(int32_t width, int32_t height)
{
    m_width = width;
    m_height = height;
    // The composite is made right here, so any owed creation is dropped.
    m_compositeOwed = false;
    return m_composite.Create32(width, height);
}

void cQVScene::AttachExif(PictureFile::cExifInfo* exif)
{
    // Resetting to the pointer already held would delete the record that is still in use.
    if (exif == m_exif.get())
        return;
    m_exif.reset(exif);
}

std::vector<cQVObject*>* cQVScene::FindOwnerList(const cQVObject* object)
{
    if (object == nullptr)
        return &m_root.GetChildren();
    // Depth-first with an explicit stack: a vector is searched before the groups inside it.
    std::vector<std::vector<cQVObject*>*> pending{&m_root.GetChildren()};
    while (!pending.empty()) {
        std::vector<cQVObject*>* children = pending.back();
        pending.pop_back();
        if (std::find(children->begin(), children->end(), object) != children->end())
            return children;
        // Groups are pushed in reverse so the first one is popped and searched first, which keeps
        // the search in child order.
        for (auto it = children->rbegin(); it != children->rend(); ++it) {
            if (!(*it)->GetChildren().empty())
                pending.push_back(&(*it)->GetChildren());
        }
    }
    return nullptr;
}

bool cQVScene::RemoveObject(const cQVObject* object)
{
    if (object == nullptr)
        return false;
    std::vector<cQVObject*>* owner = FindOwnerList(object);
    if (owner == nullptr)
        return false;
    // This find cannot miss, because FindOwnerList returned this vector only because it holds the
    // object.
    owner->erase(std::find(owner->begin(), owner->end(), object));
    return true;
}

cQVBackground* cQVScene::GetBackground() const
{
    if (m_root.GetChildCount() == 0)
        return nullptr;
    return dynamic_cast<cQVBackground*>(m_root.GetChild(0));
}

void cQVScene::Compose()
{
    const cRect canvas(0, 0, m_width, m_height);
    cRect extent;
    // The extent can be larger than the canvas. It sizes the styled composite and sets the Exif
    // image size.
    m_style.GetExtent(extent, canvas.left, canvas.top, canvas.right, canvas.bottom);

    if (m_compositeOwed) {
        m_compositeOwed = false;
        m_composite.Create32(m_width, m_height);
    }
    if (m_composite.GetWidth() == 0 || m_composite.GetHeight() == 0) {
        m_styledComposite.Free();
    } else {
        Painter::cRenderContext context(&m_composite);
        context.clip.IntersectInPlace(canvas);
        const cQVBackground* background = GetBackground();
        // Without a visible background nothing covers the whole canvas, so the canvas is filled
        // with 0 first.
        if (background == nullptr || !background->IsVisible())
            m_composite.FillRect(canvas, 0);

        // Depth-first walk in drawing order: invisible objects and the insides of invisible
        // groups are passed over; groups are entered, everything else draws itself. Once the
        // result is no longer wanted the walk ends; the objects' own row loops stop early too.
        const cMatrix3 identity;
        // Each stack entry is a child vector and the index of its next child, so leaving a group
        // resumes with the sibling after it.
        std::vector<std::pair<const std::vector<cQVObject*>*, size_t>> pending{{&m_root.GetChildren(), 0}};
        while (!pending.empty() && !Thread::cLoopScope::IsCancelled()) {
            auto& level = pending.back();
            if (level.second >= level.first->size()) {
                pending.pop_back();
                continue;
            }
            cQVObject* object = (*level.first)[level.second++];
            if (!object->IsVisible())
                continue;
            if (dynamic_cast<cQVGroup*>(object) != nullptr) {
                // A visible group is entered but not drawn itself; its children later get the same
                // identity matrix.
                if (!object->GetChildren().empty())
                    pending.emplace_back(&object->GetChildren(), 0);
                continue;
            }
            object->Draw(context, identity);
        }

        if (!m_quickMask->GetRaster().IsEmpty() && !Thread::cLoopScope::IsCancelled())
            m_quickMask->Draw(context, identity);

        if (m_style.enabled && !m_style.items.empty() && !extent.IsEmpty() &&
            !Thread::cLoopScope::IsCancelled() && m_styledComposite.Create32(extent.GetWidth(), extent.GetHeight())) {
            m_style.Render(m_styledComposite, m_composite);
        } else {
            m_styledComposite.Free();
        }
    }
    // Runs whether or not anything was drawn, so the composite always leaves Compose clipped to
    // its whole rectangle.
    m_composite.SetClip(m_composite.GetRect());
    if (m_exif != nullptr)
        m_exif->SetImageSize(extent.GetWidth(), extent.GetHeight());
}

bool cQVScene::ResizeCanvas(uint32_t colour, int32_t anchor, int32_t, int32_t width, int32_t height)
{
    if (!ResizeCanvasOnly(colour, anchor, width, height))
        return false;
    Compose();
    return true;
}

bool cQVScene::ResizeCanvasOnly(uint32_t colour, int32_t anchor, int32_t width, int32_t height)
{
    // A size no picture can have leaves everything as it was.
    if (width <= 0 || height <= 0 || width > Painter::cPicture::kMaxSide || height > Painter::cPicture::kMaxSide)
        return false;

    int64_t dx = 0;
    int64_t dy = 0;
    // Column and row are the anchor's place in a 3 x 3 grid. For anchor 4, growing 100 x 100 to
    // 300 x 200 gives dx = 100 and dy = 50. Shrinking gives negative shifts, and anchors outside 0
    // to 8 leave both at zero, as anchor 0 does.
    if (anchor >= 0 && anchor <= 8) {
        const int32_t column = anchor % 3;
        const int32_t row = anchor / 3;
        const int64_t growX = int64_t(width) - m_width;
        const int64_t growY = int64_t(height) - m_height;
        dx = column == 0 ? 0 : column == 1 ? growX / 2 : growX;
        dy = row == 0 ? 0 : row == 1 ? growY / 2 : growY;
    }

    for (cQVObject* child : m_root.GetChildren()) {
        if (cQVBackground* background = dynamic_cast<cQVBackground*>(child)) {
            Painter::cPicture old;
            // The old pixels are moved out first; when they are in another format they go through
            // a CopyFrom copy before being placed into the new raster.
            old.TakeFrom(background->GetRaster());
            if (!old.IsEmpty() && old.GetFormat() != Painter::PixelFormat::Bgra32) {
                Painter::cPicture converted;
                converted.CopyFrom(old);
                old.TakeFrom(converted);
            }
            Painter::cPicture grown;
            grown.Create32(width, height);
            // Setting the top byte makes the new area opaque, whatever alpha the colour carried.
            grown.Fill(colour | 0xFF000000u);
            const int32_t x = SaturateToInt32(dx);
            const int32_t y = SaturateToInt32(dy);
            if (!old.IsEmpty()) {
                grown.CopyRect(x, y, old, old.GetRect());
                grown.CopyMetadata(old);
            } else {
                // Without old pixels, an opaque white block of the new size is laid at the
                // anchored offset.
                grown.FillRect(cRect(x, y, SaturateToInt32(dx + width), SaturateToInt32(dy + height)), 0xFFFFFFFFu);
            }
            background->GetRaster().TakeFrom(grown);
            background->SetPosition(0, 0);
            background->Update();
        } else if (cQVGroup* group = dynamic_cast<cQVGroup*>(child)) {
            // A group is shifted through its children, not through a position of its own.
            group->OffsetChildren(SaturateToInt32(dx), SaturateToInt32(dy));
        } else {
            const cObjectTransform& t = child->GetTransform();
            child->SetPosition(SaturateToInt32(t.x + dx), SaturateToInt32(t.y + dy));
        }
    }

    m_width = width;
    m_height = height;
    // The composite is recreated at the new size here, so nothing is owed.
    m_compositeOwed = false;
    m_composite.Create32(width, height);
    return true;
}

bool cQVScene::ApplyWatermark(Painter::cPicture& picture, int32_t anchor, const Container::cWideString& backgroundName)
{
    if (m_root.GetChildCount() == 0 || picture.IsEmpty())
        return false;
    cQVBackground* background = GetBackground();
    if (background != nullptr)
        RemoveObject(background);
    else
        background = new cQVBackground();
    background->SetName(backgroundName);
    background->TakePicture(picture);
    // The background is outside the root here, so the canvas resize moves only the watermark
    // objects; the one composition follows once the background is back at the bottom.
    const cQVPicture* layer = background;
    ResizeCanvasOnly(0, anchor, layer->GetRaster().GetWidth(), layer->GetRaster().GetHeight());
    // Index 0 puts the background back where GetBackground looks for it, beneath every other
    // object.
    m_root.InsertChild(0, background);
    Compose();
    return true;
}

Painter::cPicture& cQVScene::GetResult()
{
    // When the style is off or yields nothing, the styled composite is freed, so the plain
    // composite becomes the result.
    return m_styledComposite.IsEmpty() ? m_composite : m_styledComposite;
}

const Painter::cPicture& cQVScene::GetResult() const
{
    return m_styledComposite.IsEmpty() ? m_composite : m_styledComposite;
}

}  // namespace Quorvane
