/*
 * Runs the wizard's resize page. OnInitDialog binds the controls, fills the mode list with
 * language texts or built-in fallbacks and loads one picture per mode; RefreshFromSettings then
 * mirrors the job into the controls. OnCommand writes the width, height and mode back into the job
 * and tells the previews, and a mode choice also refreshes the page. Layout and painting both use
 * ComputeResizePageLayout over the current width, and ComputeResizePageState decides the labels,
 * enabling and visibility for each mode. Several methods return early while there is no job or no
 * window.
 */
#include "app/ResizePage_win.h"

#include "app/AreaHelpers_win.h"
#include "app/KWApp_win.h"
#include "app/PageHelpers_win.h"
#include "app/ResizeRotateLayout.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "painter/PictureDC_win.h"
#include "resources/ResourceIds.h"
#include "window/LanguageText.h"
#include "window/NumberEditBoxRules.h"

namespace {

// Both size boxes get this range. The job's own values are not clamped here.
constexpr int32_t kMinimumSize = 1, kMaximumSize = 4096;
// The edit box's change notification.
constexpr int32_t kEditChange = 768;
// The mode items, in mode order, with the texts the program falls back on without a table.
constexpr struct {
    int32_t textId;
    const char16_t* builtIn;
} kModeItems[cResizePage::kModeCount] = {
    {IDS_BATCH_RESIZE_NONE, u"Original Size"},
    {IDS_BATCH_RESIZE_WIDTH, u"Adjust Width"},
    {IDS_BATCH_RESIZE_HEIGHT, u"Adjust Height"},
    {IDS_BATCH_RESIZE_BOTH, u"Width x Height"},
    {IDS_BATCH_RESIZE_LONGER_LENGTH, u"Adjust longer length"},
    {IDS_BATCH_RESIZE_SHORTER_LENGTH, u"Adjust shorter length"},
};

}  // namespace

cResizePage::cResizePage() = default;

cResizePage::~cResizePage() = default;

const Painter::cPicture* cResizePage::GetModePicture(int32_t mode) const
{
    // The index check keeps an unknown job mode from reading past m_modePictures, and RenderClient
    // then draws no picture.
    return mode >= 0 && mode < kModeCount ? &m_modePictures[mode] : nullptr;
}

bool cResizePage::OnInitDialog()
{
    BindControl(*this, m_modeLabel, IDC_ROTATION_NONE, 0);
    BindControl(*this, m_modeCombo, kModeComboId, 0);
    BindControl(*this, m_firstLabel, kFirstLabelId, 0);
    // Only the two size boxes get the spin flag.
    BindControl(*this, m_widthBox, kWidthBoxId, Window::NumberEditSpin);
    BindControl(*this, m_secondLabel, kSecondLabelId, 0);
    BindControl(*this, m_heightBox, kHeightBoxId, Window::NumberEditSpin);
    for (Window::cNumberEditBox* box : {&m_widthBox, &m_heightBox})
        box->SetRange(kMinimumSize, kMaximumSize);
    // When LanguageCaption finds no text, the built-in text is used instead. The list therefore
    // always has kModeCount items in mode order, which lets OnCommand use a combo index as the
    // mode.
    for (const auto& item : kModeItems) {
        Container::cWideString text;
        if (!Window::LanguageCaption(item.textId, text))
            text.Assign(item.builtIn);
        m_modeCombo.AddString(text.GetText());
    }
    // The first item is a placeholder; RefreshFromSettings later selects the job's mode.
    m_modeCombo.SetCurSel(0);
    cPage::OnInitDialog();
    constexpr int32_t kPictureIds[kModeCount] = {IDB_RESIZE_KEEP,  IDB_RESIZE_WIDTH,  IDB_RESIZE_HEIGHT,
                                                  IDB_RESIZE_BOTH,  IDB_RESIZE_LONGER, IDB_RESIZE_SHORTER};
    for (int32_t mode = 0; mode < kModeCount; ++mode)
        LoadPageBitmap(m_modePictures[mode], kPictureIds[mode]);
    // The refresh comes last, after the pictures are loaded, so the invalidated picture area can
    // show the job's mode picture.
    RefreshFromSettings(false);
    return true;
}

void cResizePage::Retranslate()
{
    cPage::Retranslate();
    SetCaptionQuiet(m_modeLabel, IDS_TYPE_);
    // The dialog's texts went over the size labels; the job's mode names them.
    ApplyLabels();
}

void cResizePage::ApplyLabels()
{
    // Without a job, the labels keep whatever text the base Retranslate gave them.
    if (job == nullptr)
        return;
    const cResizePageState state = ComputeResizePageState(job->resizeMode);
    SetCaptionQuiet(m_firstLabel, state.firstLabelId);
    SetCaptionQuiet(m_secondLabel, state.secondLabelId);
}

void cResizePage::RefreshFromSettings(bool)
{
    // Both a job and a window are needed. Before the page's window exists, this call does nothing.
    if (job == nullptr || GetHandle() == nullptr)
        return;
    const cResizePageState state = ComputeResizePageState(job->resizeMode);
    m_modeCombo.SetCurSel(state.comboItem);
    m_widthBox.SetValue(job->width, false);
    m_heightBox.SetValue(job->height, false);
    ApplyLabels();
    EnableControl(m_firstLabel, state.widthEnabled);
    EnableControl(m_widthBox, state.widthEnabled);
    EnableControl(m_secondLabel, state.heightEnabled);
    EnableControl(m_heightBox, state.heightEnabled);
    // The width row is shown for every mode. Only modes 4 and 5 hide the height row, because
    // ComputeResizePageState clears heightShown only for them.
    m_firstLabel.Show(true);
    m_widthBox.Show(SW_SHOWNA);
    if (state.heightShown) {
        m_secondLabel.Show(true);
        m_heightBox.Show(SW_SHOWNA);
    } else {
        m_secondLabel.Hide();
        m_heightBox.Show(SW_HIDE);
    }
    // Only the picture area is invalidated, and FALSE skips erasing, which matches OnEraseBkgnd
    // erasing nothing.
    const cRect area = PictureArea();
    const RECT r = ToRECT(area);
    ::InvalidateRect(GetHandle(), &r, FALSE);
}

cRect cResizePage::PictureArea() const
{
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    const cAppSettings& settings = CurrentSettings();
    // The layout is recomputed from the current client width, as RecalcLayout also does.
    return ComputeResizePageLayout(client.right, settings.gap, settings.controlHeight, scrollBarWidth).pictureArea;
}

bool cResizePage::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    if (job == nullptr)
        return false;
    // Each edit change copies the box's value straight into the job; for example, typing 800 sets
    // job->width and the previews hear of it at once.
    if (id == kWidthBoxId && code == kEditChange) {
        job->width = m_widthBox.GetValue();
        TellPreviews();
        return true;
    }
    if (id == kHeightBoxId && code == kEditChange) {
        job->height = m_heightBox.GetValue();
        TellPreviews();
        return true;
    }
    if (id == kModeComboId && code == Window::cComboBox::NotifyChosen) {
        const int32_t mode = m_modeCombo.GetCurSel();
        // A selection of none (negative) or the job's current mode leaves the job and previews
        // alone. The page is refreshed in every case.
        if (mode >= 0 && mode != job->resizeMode) {
            job->resizeMode = mode;
            TellPreviews();
        }
        RefreshFromSettings(false);
        return true;
    }
    // Other commands report false, and so does every command while there is no job.
    return false;
}

void cResizePage::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    // client.right serves as the width, since GetClientRect's left edge is 0.
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    const cAppSettings& settings = CurrentSettings();
    const cResizePageLayout layout =
        ComputeResizePageLayout(client.right, settings.gap, settings.controlHeight, scrollBarWidth);
    PlaceIfMade(m_modeLabel, layout.modeLabel);
    PlaceIfMade(m_firstLabel, layout.firstLabel);
    PlaceIfMade(m_secondLabel, layout.secondLabel);
    PlaceIfMade(m_modeCombo, layout.combo);
    // The spin buttons follow their boxes into the room left beside them.
    PlaceIfMade(m_widthBox, layout.widthBox);
    PlaceIfMade(m_heightBox, layout.heightBox);
}

bool cResizePage::OnEraseBkgnd(GDI::cDC&)
{
    // OnPaint draws the whole face through RenderClient, so erasing is skipped.
    return true;
}

bool cResizePage::OnPaint()
{
    PaintRendered();
    return true;
}

bool cResizePage::RenderClient(GDI::cPictureDC& target)
{
    const cAppSettings& settings = CurrentSettings();
    // The layout follows the target buffer's width, so the picture's position comes from the
    // surface actually drawn.
    const cResizePageLayout layout = ComputeResizePageLayout(target.GetBuffer().GetWidth(), settings.gap,
                                                             settings.controlHeight, scrollBarWidth);
    // With no job there is no picture, and a mode outside 0..5 also yields null.
    return RenderFaceAndPicture(*this, target, job != nullptr ? GetModePicture(job->resizeMode) : nullptr,
                                layout.pictureX, layout.pictureY);
}
