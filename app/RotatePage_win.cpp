/*
 * Keeps the rotate page's seven buttons in step with the job. OnInitDialog attaches each template
 * control, then RefreshFromSettings checks the buttons from the job's flips, rotation and Exif
 * flag. OnCommand writes each click back into the job and then tells the previews. The rotation
 * buttons come first in the button array, so a rotation of 0..3 is also its button's index.
 * RecalcLayout and RenderClient take their positions from the same layout function, so the buttons
 * and the picture agree for a given width.
 */
#include "app/RotatePage_win.h"

#include "app/AreaHelpers_win.h"
#include "app/KWApp_win.h"
#include "app/PageHelpers_win.h"
#include "app/ResizeRotateLayout.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "painter/PictureDC_win.h"

namespace {

// The button ids in member order.
constexpr int32_t kButtonIds[cRotatePage::kButtonCount] = {
    IDC_ROTATION_NONE, IDC_ROTATION_LEFT, IDC_ROTATION_RIGHT, IDC_ROTATION_180,
    IDC_FLIP_VER,      IDC_FLIP_HOR,      IDC_ROTATION_FROM_EXIF};
// Indices into m_buttons for the three check boxes; indices 0..3 are the rotations, in the order
// of kButtonIds.
constexpr int32_t kFlipVertical = 4, kFlipHorizontal = 5, kByExif = 6;

}  // namespace

cRotatePage::cRotatePage() = default;

cRotatePage::~cRotatePage() = default;

Window::cButton* cRotatePage::GetButton(int32_t index)
{
    return index >= 0 && index < kButtonCount ? &m_buttons[index] : nullptr;
}

bool cRotatePage::OnInitDialog()
{
    for (int32_t i = 0; i < kButtonCount; ++i)
        if (HWND control = ::GetDlgItem(GetHandle(), kButtonIds[i]))
            m_buttons[i].Subclass(control, static_cast<uint32_t>(::GetWindowLongPtrW(control, GWL_STYLE)));
    cPage::OnInitDialog();
    LoadPageBitmap(m_picture, kPictureId);
    // Runs only after the handle exists; RefreshFromSettings returns at once without one.
    RefreshFromSettings(false);
    return true;
}

void cRotatePage::RefreshFromSettings(bool)
{
    if (job == nullptr || GetHandle() == nullptr)
        return;
    m_buttons[kFlipHorizontal].SetCheck(job->flipHorizontal ? 1 : 0);
    m_buttons[kFlipVertical].SetCheck(job->flipVertical ? 1 : 0);
    // All four rotation buttons are cleared first and exactly one is checked after: a rotation of
    // 2 checks m_buttons[2], while 7 or -1 checks Normal and leaves the job's value as it is.
    for (int32_t i = 0; i < 4; ++i)
        m_buttons[i].SetCheck(0);
    const int32_t rotation = job->rotation >= 1 && job->rotation <= 3 ? job->rotation : 0;
    m_buttons[rotation].SetCheck(1);
    m_buttons[kByExif].SetCheck(job->rotateByExif ? 1 : 0);
    // Indices 0..5, the four rotations and both flips, are disabled while Exif rotation is on; the
    // Exif box itself stays enabled so that it can be turned off again.
    for (int32_t i = 0; i < kByExif; ++i)
        EnableControl(m_buttons[i], !job->rotateByExif);
}

bool cRotatePage::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    // Only notification code 0 is handled; any other code, or a page without a job, is reported as
    // unhandled.
    if (job == nullptr || code != 0)
        return false;
    switch (id) {
    case IDC_FLIP_VER:
        job->flipVertical = m_buttons[kFlipVertical].GetCheck() != 0;
        break;
    case IDC_FLIP_HOR:
        job->flipHorizontal = m_buttons[kFlipHorizontal].GetCheck() != 0;
        break;
    case IDC_ROTATION_FROM_EXIF:
        job->rotateByExif = m_buttons[kByExif].GetCheck() != 0;
        // The refresh follows the stored flag, so the other six buttons are enabled or disabled to
        // match it.
        RefreshFromSettings(false);
        break;
    case IDC_ROTATION_NONE:
    case IDC_ROTATION_LEFT:
    case IDC_ROTATION_RIGHT:
    case IDC_ROTATION_180:
        // Relies on the four rotation ids being consecutive from IDC_ROTATION_NONE: the offset is
        // the rotation, 0 for Normal through 3 for 180.
        job->rotation = id - IDC_ROTATION_NONE;
        break;
    default:
        return false;
    }
    // Reached only by the handled ids, because the default case returns before it.
    TellPreviews();
    return true;
}

void cRotatePage::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    const cAppSettings& settings = CurrentSettings();
    const cRotatePageLayout layout = ComputeRotatePageLayout(client.right, settings.gap, settings.controlHeight);
    for (int32_t i = 0; i < kButtonCount; ++i) {
        // Buttons 0..3 take the rotation slots and buttons 4..6 take the check slots, so index 5
        // (flip horizontal) is placed at checks[1].
        PlaceIfMade(m_buttons[i], i < 4 ? layout.rotations[i] : layout.checks[i - 4]);
    }
}

bool cRotatePage::OnEraseBkgnd(GDI::cDC&)
{
    // Returns true without erasing; RenderClient fills the face colour itself.
    return true;
}

bool cRotatePage::OnPaint()
{
    PaintRendered();
    return true;
}

bool cRotatePage::RenderClient(GDI::cPictureDC& target)
{
    const cAppSettings& settings = CurrentSettings();
    const cRotatePageLayout layout =
        ComputeRotatePageLayout(target.GetBuffer().GetWidth(), settings.gap, settings.controlHeight);
    // Without a job, the picture is passed as null.
    return RenderFaceAndPicture(*this, target, job != nullptr ? &m_picture : nullptr, layout.pictureX,
                                layout.pictureY);
}
