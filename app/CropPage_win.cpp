#include "app/CropPage_win.h"

#include "app/AreaHelpers_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/PreviewRefresher.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"

#include <algorithm>

namespace {

// The edit box's change notification.
constexpr int32_t kEditChange = 768;
constexpr int32_t kLabelIds[4] = {IDS_LEFT_, IDS_TOP_, IDS_WIDTH_, IDS_HEIGHT};
// The guide lines and the outline are stored, not blended.
constexpr uint32_t kLineColour = 0xFFFFFFFFu;
// Writes a drag step's values into the boxes once the step is shown.
constexpr UINT_PTR kDragBoxesTimer = 1;

void FillClipped(Painter::cPicture& back, cRect r, const cRect& clip)
{
    r.IntersectInPlace(clip);
    if (!r.IsEmpty())
        back.FillRect(r, kLineColour);
}

}  // namespace

// ---- The crop view.

cCropPage::cCropPreview::cCropPreview() = default;

cCropPage::cCropPreview::~cCropPreview() = default;

const cRect* cCropPage::cCropPreview::JobCrop() const
{
    return owner != nullptr && owner->job != nullptr ? &owner->job->crop : nullptr;
}

cRect cCropPage::cCropPreview::GetCropInView() const
{
    const cRect* crop = JobCrop();
    if (crop == nullptr || crop->IsEmpty() || GetPicture().IsEmpty())
        return {};
    return CropRectToView(GetPictureMapping(), *crop);
}

cRect cCropPage::cCropPreview::GetOutlineInView() const
{
    const cRect* crop = JobCrop();
    if (crop == nullptr || crop->IsEmpty() || GetPicture().IsEmpty())
        return {};
    return CropOutlineToView(GetPictureMapping(), *crop);
}

cCropHit cCropPage::cCropPreview::HitAt(int32_t x, int32_t y) const
{
    const cRect* crop = JobCrop();
    if (crop == nullptr || GetPicture().IsEmpty())
        return {};
    return CropHitAt(GetPictureMapping(), *crop, x, y);
}

void cCropPage::cCropPreview::RecalcLayout()
{
    cPictureView::RecalcLayout();
    UpdateZoom(true);
    MarkDirty();
    Invalidate(false);
}

int32_t cCropPage::cCropPreview::OnCreate(CREATESTRUCTW* create)
{
    const int32_t result = cPictureView::OnCreate(create);
    MarkDirty();
    Invalidate(false);
    return result;
}

void cCropPage::cCropPreview::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    ::SetCapture(GetHandle());
    m_dragging = true;
    m_start = m_last = cPoint(x, y);
    m_moved = false;
    const cRect* crop = JobCrop();
    m_saved = crop != nullptr ? *crop : cRect();
    m_hit = HitAt(x, y);
}

void cCropPage::cCropPreview::OnMouseMove(uint32_t, int32_t x, int32_t y)
{
    if (!m_dragging || ::GetCapture() != GetHandle()) {
        ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(CropCursorId(HitAt(x, y)))));
        return;
    }
    const cPoint point(x, y);
    if (!(point == m_last))
        m_moved = true;
    m_last = point;
    cBatchSettings* job = owner != nullptr ? owner->job : nullptr;
    if (job == nullptr)
        return;
    // Without a picture (or with an empty view) the mapping has a zero side and nothing is dragged.
    if (GetPicture().IsEmpty())
        return;
    cRect result;
    if (!CropDragStep(GetPictureMapping(), GetPicture().GetWidth(), GetPicture().GetHeight(), m_hit, m_saved, m_start,
                      point, result))
        return;
    // Only the outline moves: the view draws again where it was and where it is, and shows the step at once; the
    // boxes follow, the previews when their refresh is ready.
    cRect changed = GetOutlineInView();
    job->crop = result;
    changed.Union(GetOutlineInView());
    RedrawPart(changed);
    ::UpdateWindow(GetHandle());
    owner->ShowDragStep();
    owner->RequestPreviews();
}

void cCropPage::cCropPreview::OnLButtonUp(uint32_t, int32_t x, int32_t y)
{
    m_dragging = false;
    m_last = cPoint(x, y);
    if (::GetCapture() == GetHandle())
        ::ReleaseCapture();
    m_hit = {};
    if (owner != nullptr)
        owner->ShowDragBoxes();
}

bool cCropPage::cCropPreview::OnSetCursor(cWindow*, int32_t hit, int32_t)
{
    if (hit != HTCLIENT)
        return false;
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(GetHandle(), &p);
    const cCropHit zone = m_dragging ? m_hit : HitAt(p.x, p.y);
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(CropCursorId(zone))));
    return true;
}

void cCropPage::cCropPreview::DrawOverlay(Painter::cPicture& back, const cRect& area)
{
    const cRect* crop = JobCrop();
    if (crop == nullptr || crop->IsEmpty() || GetPicture().IsEmpty() || back.IsEmpty())
        return;
    const cRect r = CropOutlineToView(GetPictureMapping(), *crop);
    if (r.IsEmpty())
        return;
    cRect clip = area;
    clip.IntersectInPlace(cRect(0, 0, back.GetWidth(), back.GetHeight()));
    if (clip.IsEmpty())
        return;
    const int64_t w = int64_t(r.right) - r.left, h = int64_t(r.bottom) - r.top;
    for (int64_t y : {r.top + h / 3, r.top + 2 * h / 3})
        if (y >= clip.top && y < clip.bottom)
            FillClipped(back, cRect(std::max(r.left, clip.left), int32_t(y), std::min(r.right, clip.right),
                                    int32_t(y) + 1), clip);
    for (int64_t x : {r.left + w / 3, r.left + 2 * w / 3})
        if (x >= clip.left && x < clip.right)
            FillClipped(back, cRect(int32_t(x), std::max(r.top, clip.top), int32_t(x) + 1,
                                    std::min(r.bottom, clip.bottom)), clip);
    FillClipped(back, cRect(r.left, r.top, r.right, r.top + 1), clip);
    FillClipped(back, cRect(r.left, r.bottom - 1, r.right, r.bottom), clip);
    FillClipped(back, cRect(r.left, r.top, r.left + 1, r.bottom), clip);
    FillClipped(back, cRect(r.right - 1, r.top, r.right, r.bottom), clip);
}

// ---- The page.

cCropPage::cCropPage() = default;

cCropPage::~cCropPage() = default;

bool cCropPage::OnInitDialog()
{
    for (int32_t i = 0; i < 4; ++i)
        m_rows[i].Create(static_cast<uint16_t>(kLabelIds[i]), kBoxIds[i], this);
    m_reset.Create(this);
    m_view.owner = this;
    m_view.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, this, nullptr, nullptr);
    cPage::OnInitDialog();
    ApplyRanges();
    for (Window::cNumberProperty& row : m_rows)
        row.GetNumberBox().SetValue(0, false);
    RecalcLayout();
    RefreshFromSettings(false);
    return true;
}

void cCropPage::RefreshFromSettings(bool)
{
    if (job == nullptr || GetHandle() == nullptr)
        return;
    // The ranges may still be those of a picture the job has not made (a job loaded while the view shows the
    // previous one): they take in the job's values before the boxes show them.
    ApplyRanges();
    const cRect& crop = job->crop;
    const int32_t values[4] = {crop.left, crop.top, crop.GetWidth(), crop.GetHeight()};
    for (int32_t i = 0; i < 4; ++i)
        m_rows[i].GetNumberBox().SetValue(values[i], false);
    m_view.MarkDirty();
    m_view.Invalidate(false);
}

void cCropPage::ShowDragStep()
{
    if (job == nullptr || GetHandle() == nullptr)
        return;
    if (!m_boxesWait) {
        m_boxesWait = true;
        ::SetTimer(GetHandle(), kDragBoxesTimer, USER_TIMER_MINIMUM, nullptr);
    }
}

void cCropPage::ShowDragBoxes()
{
    if (!m_boxesWait)
        return;
    m_boxesWait = false;
    if (GetHandle() != nullptr)
        ::KillTimer(GetHandle(), kDragBoxesTimer);
    if (job == nullptr)
        return;
    const cRect& crop = job->crop;
    const int32_t values[4] = {crop.left, crop.top, crop.GetWidth(), crop.GetHeight()};
    // A step moves one or two sides: the boxes of the others keep their text.
    for (int32_t i = 0; i < 4; ++i) {
        Window::cNumberEditBox& box = m_rows[i].GetNumberBox();
        if (box.GetValue() != values[i])
            box.SetValue(values[i], false);
    }
}

bool cCropPage::OnTimer(UINT_PTR id, LPARAM procedure)
{
    if (id != kDragBoxesTimer)
        return cPage::OnTimer(id, procedure);
    ShowDragBoxes();
    return true;
}

bool cCropPage::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    if (job != nullptr && id == IDC_RESET && code == 0) {
        job->crop = cRect();
        for (Window::cNumberProperty& row : m_rows)
            row.GetNumberBox().SetValue(0, false);
        m_view.MarkDirty();
        m_view.Invalidate(false);
        TellPreviews();
    } else if (job != nullptr && code == kEditChange &&
               std::find(std::begin(kBoxIds), std::end(kBoxIds), id) != std::end(kBoxIds)) {
        const int32_t left = m_rows[0].GetNumberBox().GetValue();
        const int32_t top = m_rows[1].GetNumberBox().GetValue();
        job->crop = cRect(left, top, static_cast<int32_t>(int64_t(left) + m_rows[2].GetNumberBox().GetValue()),
                          static_cast<int32_t>(int64_t(top) + m_rows[3].GetNumberBox().GetValue()));
        m_view.MarkDirty();
        m_view.Invalidate(false);
        TellPreviews();
    }
    return cPage::OnCommand(id, code, sender);
}

void cCropPage::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    const cCropPageLayout layout = ComputeCropPageLayout(client.right, client.bottom, CurrentSettings().gap);
    for (int32_t i = 0; i < 4; ++i)
        m_rows[i].SetRect(layout.rows[i].left, layout.rows[i].top, layout.rows[i].right, layout.rows[i].bottom);
    m_reset.SetRect(layout.rows[4].left, layout.rows[4].top, layout.rows[4].right, layout.rows[4].bottom);
    PlaceIfMade(m_view, layout.view);
    m_view.MarkDirty();
    m_view.Invalidate(false);
}

void cCropPage::SetRanges(int32_t width, int32_t height)
{
    const int32_t side = std::max(width, height);
    m_bounds[0] = {0, width};
    m_bounds[1] = {0, height};
    m_bounds[2] = {0, side};
    m_bounds[3] = {0, side};
    ApplyRanges();
}

void cCropPage::ApplyRanges()
{
    // A box whose range left out the job's value would show it cut, and the next change of any box would write the
    // cut value into the job. So each range reaches as far as the job's value: the picture's bounds hold what the
    // user types, spins or slides, never a value the job already holds. (Without a job the values are 0, which
    // every range holds.)
    const cRect crop = job != nullptr ? job->crop : cRect();
    const int32_t values[4] = {crop.left, crop.top, crop.GetWidth(), crop.GetHeight()};
    for (int32_t i = 0; i < 4; ++i) {
        const cBounds range = {std::min(m_bounds[i].minimum, values[i]), std::max(m_bounds[i].maximum, values[i])};
        if (range == m_ranges[i])
            continue;
        m_ranges[i] = range;
        Window::cNumberEditBox& box = m_rows[i].GetNumberBox();
        box.SetRange(range.minimum, range.maximum);
        // The box hands its slider the new bounds only: the thumb, drawn where the value lay in the old range, is
        // placed and drawn again where the value lies in this one.
        if (Window::cSlider* slider = m_rows[i].GetSlider())
            slider->SetValue(box.GetValue());
    }
}

void cCropPage::SetCropPicture(const Painter::cPicture& picture)
{
    m_pending.Free();
    m_hasPending = false;
    m_view.SetPicture(&picture);
    m_view.MarkDirty();
    m_view.Invalidate(false);
    SetRanges(picture.GetWidth(), picture.GetHeight());
}

void cCropPage::TakeCropPicture(Painter::cPicture& picture, bool ranges)
{
    Window::cViewPicture none;
    TakeCropPicture(picture, none, ranges);
}

void cCropPage::TakeCropPicture(Painter::cPicture& picture, Window::cViewPicture& view, bool ranges)
{
    if (ranges)
        SetRanges(picture.GetWidth(), picture.GetHeight());
    // A waiting picture is older than this one.
    Painter::cPicture previous;
    previous.TakeFrom(m_pending);
    m_pendingView.Free();
    if (GetHandle() != nullptr && (::GetWindowLongPtrW(GetHandle(), GWL_STYLE) & WS_VISIBLE) != 0) {
        m_hasPending = false;
        m_view.TakePicture(picture, view);
        m_view.MarkDirty();
        m_view.Invalidate(false);
    } else {
        m_pending.TakeFrom(picture);
        m_pendingView.TakeFrom(view);
        m_hasPending = true;
    }
    if (picture.IsEmpty())
        picture.TakeFrom(previous);
    else
        DiscardPicture(previous);
}

void cCropPage::OnShowWindow(bool show, int32_t status)
{
    cPage::OnShowWindow(show, status);
    if (show && m_hasPending) {
        m_hasPending = false;
        m_view.TakePicture(m_pending, m_pendingView);
        DiscardPicture(m_pending);
        m_pendingView.Free();
        m_view.MarkDirty();
        m_view.Invalidate(false);
    }
}

void cCropPage::DiscardPicture(Painter::cPicture& picture)
{
    // Large pictures are freed on the preview refresher's thread, so that this thread does not wait for it.
    if (cMainFrame* frame = GetMainFrame())
        frame->GetPreviewRefresher().Discard(picture);
    picture.Free();
}

void cCropPage::RefreshPreview()
{
    if (GetHandle() == nullptr || job == nullptr)
        return;
    const Painter::cPicture& shown = GetCropPicture();
    if (shown.GetWidth() > 0 && shown.GetHeight() > 0)
        SetRanges(shown.GetWidth(), shown.GetHeight());
}
