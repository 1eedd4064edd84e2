/*
 * Runs the watermark page and its placement view, which share one path: a picture file becomes the
 * single image layer of the main window's watermark scene and a copy of it in the view. The view's
 * anchor and drags give an offset from the anchor point, and PlaceLayer turns that offset, the
 * job's anchor and the opacity box into the layer's position and opacity on the canvas.
 * ApplyToLayer then tells the previews, while a drag step asks for them instead.
 * RefreshFromSettings rebuilds the view from the job and the scene, and the view needs its owner
 * set before it is created so it can read the job's anchor.
 */
#include "app/AddWatermarkPage_win.h"

#include "app/AnyFileDropTarget_win.h"
#include "app/AreaHelpers_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/FileListRules.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/PageHelpers_win.h"
#include "app/WatermarkPlacement.h"
#include "base/IdNamesIds.h"
#include "base/StringList.h"
#include "batch/BatchSettings.h"
#include "document/QVBackground.h"
#include "document/QVImage.h"
#include "document/QVPictureFileFactory.h"
#include "painter/GradationFill.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "skin/ColorSet.h"
#include "skin/Gradients.h"
#include "skin/Skin_win.h"
#include "window/LanguageText.h"

#include <memory>
#include <new>

namespace {

// The edit box's change notification.
constexpr int32_t kEditChange = 768;
// The top and bottom colours of the placement view's background gradient.
constexpr uint32_t kGradientTop = 0xFFFFFFFFu, kGradientBottom = 0xFF555555u;

// The client rectangle of a window; empty without one.
cRect ClientOf(const Window::cWindow& window)
{
    // Zero-initialised, so a window without a handle yields the empty rectangle (0,0,0,0).
    RECT r{};
    if (window.GetHandle() != nullptr)
        ::GetClientRect(window.GetHandle(), &r);
    return cRect(r.left, r.top, r.right, r.bottom);
}

}  // namespace

// ---- The placement view.

cAddWatermarkPage::cWatermarkPreview::cWatermarkPreview() = default;

cAddWatermarkPage::cWatermarkPreview::~cWatermarkPreview() = default;

void cAddWatermarkPage::cWatermarkPreview::PlaceAtAnchor()
{
    const cWatermarkPlacement p =
        ::PlaceAtAnchor(ClientOf(*this), m_watermark.GetWidth(), m_watermark.GetHeight(), m_anchor);
    // The anchor point is kept so that later drag steps can recompute the offset without placing
    // the picture again.
    m_anchorPoint = AnchorPoint(ClientOf(*this), m_anchor);
    m_left = p.left;
    m_top = p.top;
    m_offset = p.offset;
    if (GetHandle() != nullptr)
        Invalidate(false);
}

int32_t cAddWatermarkPage::cWatermarkPreview::OnCreate(CREATESTRUCTW* create)
{
    const int32_t result = cWindow::OnCreate(create);
    // The owner is set in OnInitDialog before Create, so at this point the view can take the job's
    // anchor. Without an owner or job it keeps its default of 4.
    if (owner != nullptr && owner->job != nullptr)
        m_anchor = owner->job->anchor;
    PlaceAtAnchor();
    return result;
}

void cAddWatermarkPage::cWatermarkPreview::RecalcLayout()
{
    PlaceAtAnchor();
}

void cAddWatermarkPage::cWatermarkPreview::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    ::SetCapture(GetHandle());
    const cRect picture(m_left, m_top, m_left + m_watermark.GetWidth(), m_top + m_watermark.GetHeight());
    m_dragging = picture.ContainsXY(x, y);
    if (m_dragging)
        m_grab = cPoint(m_left - x, m_top - y);
}

void cAddWatermarkPage::cWatermarkPreview::OnMouseMove(uint32_t, int32_t x, int32_t y)
{
    // Moves are ignored unless the press landed on the picture and the view still holds the
    // capture, for example after capture was lost to another window.
    if (!m_dragging || ::GetCapture() != GetHandle())
        return;
    const cWatermarkDragStep step =
        DragWatermark(m_left, m_top, m_watermark.GetWidth(), m_watermark.GetHeight(), x, y, m_grab);
    m_left = step.left;
    m_top = step.top;
    // Only the area the drag step reports is repainted; an empty one means nothing moved.
    if (!step.invalid.IsEmpty()) {
        const RECT r{step.invalid.left, step.invalid.top, step.invalid.right, step.invalid.bottom};
        ::InvalidateRect(GetHandle(), &r, FALSE);
    }
    // The offset is the anchor point minus the top-left: an anchor at (100,50) and a picture at
    // (80,40) give (20,10). PlaceLayer uses this offset to put the layer at the same place
    // relative to the canvas anchor.
    m_offset = cPoint(m_anchorPoint.x - m_left, m_anchorPoint.y - m_top);
    // The previews follow when their refresh is ready; the picture here follows the pointer at once.
    if (owner != nullptr && owner->PlaceLayer())
        owner->RequestPreviews();
}

void cAddWatermarkPage::cWatermarkPreview::OnLButtonUp(uint32_t, int32_t, int32_t)
{
    // Clearing the flag first means a move that arrives before capture is released no longer
    // drags.
    m_dragging = false;
    if (::GetCapture() == GetHandle())
        ::ReleaseCapture();
}

bool cAddWatermarkPage::cWatermarkPreview::OnEraseBkgnd(GDI::cDC&)
{
    // Returning true skips erasing, because RenderClient copies the full-size background into the
    // whole buffer.
    return true;
}

bool cAddWatermarkPage::cWatermarkPreview::OnPaint()
{
    PaintRendered();
    return true;
}

bool cAddWatermarkPage::cWatermarkPreview::RenderClient(GDI::cPictureDC& target)
{
    Painter::cPicture& buffer = target.GetBuffer();
    if (buffer.IsEmpty())
        return false;
    const int32_t w = buffer.GetWidth(), h = buffer.GetHeight();
    // The gradient is drawn again only when the client's size changed.
    if (m_background.GetWidth() != w || m_background.GetHeight() != h) {
        if (!m_background.Create32(w, h))
            return false;
        Painter::cGradationFill gradient;
        Skin::SetLinearGradient(gradient, kGradientTop, kGradientBottom, 0, 0, 0, h);
        Painter::cRenderContext context(&m_background);
        context.FillRectWith(0, 0, w, h, &gradient, nullptr);
    }
    buffer.CopyPixels(m_background);
    if (!m_watermark.IsEmpty()) {
        Painter::cRenderContext context(&buffer);
        context.DrawPicture(m_left, m_top, &m_watermark, cRect(0, 0, m_watermark.GetWidth(), m_watermark.GetHeight()),
                            static_cast<uint8_t>(m_opacity < 0 ? 0 : m_opacity > 255 ? 255 : m_opacity));
    }
    if (const Skin::cSkin* skin = GetSkin()) {
        // The alpha byte is forced to opaque whatever the skin colour carries.
        const uint32_t colour = skin->Color(Skin::cColorSet::Shadow) | 0xFF000000u;
        // Four one-pixel strips along the top, bottom, left and right edges form the frame.
        for (const cRect& edge : {cRect(0, 0, w, 1), cRect(0, h - 1, w, h), cRect(0, 0, 1, h), cRect(w - 1, 0, w, h)})
            buffer.FillRect(edge, colour);
    }
    return true;
}

// ---- The page.

cAddWatermarkPage::cAddWatermarkPage() = default;

cAddWatermarkPage::~cAddWatermarkPage() = default;

bool cAddWatermarkPage::OnInitDialog()
{
    constexpr uint32_t kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // The buttons start at zero size; RecalcLayout gives them their places at the end of
    // initialisation.
    m_choose.CreateWithCaption(kButtonStyle, 0, 0, 0, 0, this, IDC_CHOOSE);
    m_delete.CreateWithCaption(kButtonStyle, 0, 0, 0, 0, this, IDC_DELETE);
    const char16_t* opacityText = Window::LanguageText(IDS_OPACITY_);
    // The opacity label is made at run time with the language text, or an empty text when the
    // table has none.
    if (HWND label = ::CreateWindowExW(0, L"Static", Container::ToWin32(opacityText != nullptr ? opacityText : u""),
                                       WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, GetHandle(),
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kOpacityLabelId)),
                                       ::GetModuleHandleW(nullptr), nullptr))
        m_opacityLabel.Subclass(label, WS_CHILD | WS_VISIBLE);
    // The label stands right before its box in the tab order, so that its underlined letter moves the focus there.
    if (HWND label = m_opacityLabel.GetHandle(); label != nullptr) {
        HWND box = ::GetDlgItem(GetHandle(), kOpacityBoxId);
        HWND before = box != nullptr ? ::GetWindow(box, GW_HWNDPREV) : nullptr;
        // SetWindowPos puts the label just after the box's previous sibling, so it sits directly
        // before the box. When the box is already first, the label goes to the top.
        if (box != nullptr)
            ::SetWindowPos(label, before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    BindControl(*this, m_anchorGroup, kAnchorGroupId, 0);
    // The opacity box is bound with both a spin and a slider; the slider's reset value is set
    // below.
    BindControl(*this, m_opacity, kOpacityBoxId, Window::NumberEditSpin | Window::NumberEditSlider);
    for (int32_t i = 0; i < 9; ++i)
        BindControl(*this, m_anchors[i], kFirstRadioId + i, 0);
    // This must come before Create, because the view's OnCreate reads the job's anchor through its
    // owner.
    m_view.owner = this;
    m_view.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, this, nullptr, nullptr);
    m_opacity.SetRange(1, 255);
    if (Window::cSlider* slider = m_opacity.GetSlider())
        slider->resetValue = kDefaultOpacity;
    // Set without notification, so no edit-change command reaches ApplyToLayer during
    // initialisation.
    m_opacity.SetValue(kDefaultOpacity, false);
    cPage::OnInitDialog();
    RecalcLayout();
    // The drop target is made once per window; the page holds its creator's reference until
    // OnDestroy.
    if (m_dropTarget == nullptr && GetHandle() != nullptr) {
        m_dropTarget = new cAnyFileDropTarget(this);
        ::RegisterDragDrop(GetHandle(), m_dropTarget);
    }
    return true;
}

void cAddWatermarkPage::OnDestroy()
{
    if (m_dropTarget != nullptr) {
        ::RevokeDragDrop(GetHandle());
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    cPage::OnDestroy();
}

void cAddWatermarkPage::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    const cRect client = ClientOf(*this);
    const cAppSettings& settings = CurrentSettings();
    // The layout is computed from the client size and the settings' gap and control height; the
    // opacity box is placed with its own SetRect because it is a composite control.
    const cWatermarkPageLayout l =
        ComputeWatermarkPageLayout(client.right, client.bottom, settings.gap, settings.controlHeight);
    PlaceIfMade(m_choose, l.choose);
    PlaceIfMade(m_delete, l.remove);
    PlaceIfMade(m_view, l.view);
    PlaceIfMade(m_opacityLabel, l.opacityLabel);
    m_opacity.SetRect(l.opacityBox);
    PlaceIfMade(m_anchorGroup, l.anchorGroup);
    for (int32_t i = 0; i < 9; ++i)
        PlaceIfMade(m_anchors[i], l.anchors[i]);
}

Quorvane::cQVPicture* cAddWatermarkPage::FindLayer() const
{
    cMainFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return nullptr;
    // Root children are searched in order, so the layer inserted at index 0 by SetWatermarkPicture
    // is found first.
    for (Quorvane::cQVObject* object : frame->GetWatermark().GetRoot().GetChildren()) {
        auto* picture = dynamic_cast<Quorvane::cQVPicture*>(object);
        if (picture != nullptr && dynamic_cast<Quorvane::cQVBackground*>(object) == nullptr)
            return picture;
    }
    return nullptr;
}

void cAddWatermarkPage::RefreshFromSettings(bool reset)
{
    // Nothing happens before a job is set or before the page window exists.
    if (job == nullptr || GetHandle() == nullptr)
        return;
    for (int32_t i = 0; i < 9; ++i)
        m_anchors[i].SetCheck(i == job->anchor ? 1 : 0);
    // The view's copy is freed first, so without a layer the view shows only the gradient at the
    // default opacity.
    m_view.GetWatermarkPicture().Free();
    // Silently: a notified change would apply 128 to a loaded layer before its own opacity is read below.
    m_opacity.SetValue(kDefaultOpacity, false);
    m_view.SetOpacity(m_opacity.GetValue());
    m_view.SetAnchor(job->anchor);
    if (Quorvane::cQVPicture* layer = FindLayer()) {
        const Painter::cPicture* raster = layer->GetPicture();
        // A layer without pixels leaves the view empty but still sets the layer's opacity into the
        // box.
        if (raster != nullptr && !raster->IsEmpty())
            m_view.GetWatermarkPicture().CopyFrom(*raster);
        m_view.PlaceAtAnchor();
        m_opacity.SetValue(layer->GetOpacity(), false);
        m_view.SetOpacity(m_opacity.GetValue());
    }
    ApplyToLayer();
    // When not resetting, the view is placed at the anchor again after the layer was positioned
    // from the previous offset.
    if (!reset)
        m_view.PlaceAtAnchor();
    if (m_view.GetHandle() != nullptr)
        m_view.Invalidate(false);
}

void cAddWatermarkPage::ApplyToLayer()
{
    if (PlaceLayer())
        TellPreviews();
}

bool cAddWatermarkPage::PlaceLayer()
{
    Quorvane::cQVPicture* layer = FindLayer();
    cMainFrame* frame = GetMainFrame();
    if (layer == nullptr || frame == nullptr || job == nullptr)
        return false;
    // The box's range is 1..255, so the narrowing cast keeps the value.
    layer->SetOpacity(static_cast<uint8_t>(m_opacity.GetValue()));
    const Quorvane::cQVScene& scene = frame->GetWatermark();
    // The canvas position comes from the scene's size, the job's anchor and the view's offset, so
    // the layer and the view stay in step.
    const cPoint position =
        LayerPositionOnCanvas(scene.GetWidth(), scene.GetHeight(), job->anchor, m_view.GetPictureOffset());
    layer->SetPosition(position.x, position.y);
    return true;
}

bool cAddWatermarkPage::SetWatermarkPicture(const char16_t* path)
{
    cMainFrame* frame = GetMainFrame();
    if (frame == nullptr || path == nullptr)
        return false;
    Painter::cPicture picture;
    // The file is loaded before anything is deleted, so an unreadable file leaves the scene and
    // the view as they were.
    if (!Quorvane::cQVPictureFileFactory().Load(path, picture))
        return false;
    frame->DeleteWatermarkObjects();
    Quorvane::cQVScene& scene = frame->GetWatermark();
    auto* layer = new Quorvane::cQVImage();
    if (!picture.IsEmpty())
        layer->GetPicture()->CopyFrom(picture);
    // The parent and matrix are set before the layer is inserted at index 0, where FindLayer looks
    // first.
    layer->SetParent(&scene.GetRoot());
    layer->UpdateMatrix();
    scene.GetRoot().InsertChild(0, layer);
    if (picture.IsEmpty())
        m_view.GetWatermarkPicture().Free();
    else
        m_view.GetWatermarkPicture().CopyFrom(picture);
    m_view.PlaceAtAnchor();
    ApplyToLayer();
    // The refresh runs without reset, so the view is placed at the anchor again after the layer
    // has taken the new picture's position.
    RefreshFromSettings(false);
    return true;
}

void cAddWatermarkPage::ChoosePicture()
{
    Container::cStringList paths;
    if (!ChoosePicturesToAdd(paths))
        return;
    // Every chosen path is loaded in turn: each successful load replaces the scene, so the last
    // readable file stays and unreadable ones are skipped.
    for (int32_t i = 0; i < paths.GetCount(); ++i)
        SetWatermarkPicture(paths[i].GetText());
}

void cAddWatermarkPage::DeleteWatermark()
{
    if (cMainFrame* frame = GetMainFrame())
        frame->DeleteWatermarkObjects();
    // ApplyToLayer only tells the previews when a layer is found, so the previews are told
    // explicitly here after the scene was emptied.
    ApplyToLayer();
    RefreshFromSettings(false);
    TellPreviews();
}

bool cAddWatermarkPage::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    // Without a job every command goes to the base page, including this page's own buttons.
    if (job == nullptr)
        return cPage::OnCommand(id, code, sender);
    if (id == IDC_CHOOSE && code == 0) {
        ChoosePicture();
        return true;
    }
    if (id == IDC_DELETE && code == 0) {
        DeleteWatermark();
        return true;
    }
    // Typing in the opacity box updates the layer and the previews, and then repaints the view at
    // the new opacity.
    if (id == kOpacityBoxId && code == kEditChange) {
        ApplyToLayer();
        m_view.SetOpacity(m_opacity.GetValue());
        m_view.Invalidate(false);
        return true;
    }
    if (id >= kFirstRadioId && id < kFirstRadioId + 9 && code == 0) {
        // The radio's index from the first radio id, 0..8, becomes the job's anchor, and the view
        // and the layer are placed again for it.
        job->anchor = id - kFirstRadioId;
        m_view.SetAnchor(job->anchor);
        m_view.PlaceAtAnchor();
        ApplyToLayer();
        return true;
    }
    return cPage::OnCommand(id, code, sender);
}

void cAddWatermarkPage::OnDropFiles(const Container::cStringList& files, int32_t, int32_t)
{
    for (int32_t i = 0; i < files.GetCount(); ++i) {
        // Only the first accepted name is tried; if its load fails, no later name is tried. The
        // page is repainted either way.
        if (IsAcceptedDropName(files[i].GetText())) {
            SetWatermarkPicture(files[i].GetText());
            break;
        }
    }
    Invalidate(false);
}
