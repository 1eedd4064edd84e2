/*
 * Runs the preview dialog: a before view and an after view linked to share one magnifier, a
 * caption over each, and options, help, previous and next buttons, all placed by
 * ComputePreviewLayout from the client size and the current settings. The before view shows the
 * source picture, and a shared copy of it, from SetSource or TakeSource, is what GetSharedSource
 * returns. The after view is filled either by Refresh, which processes on the calling thread, or
 * by ShowProcessed. Every picture reaches a view through Give, which passes what is left over to
 * the refresher to be freed.
 */
#include "app/Preview_win.h"

#include <memory>
#include <new>

#include "app/AreaHelpers_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/PageHelpers_win.h"
#include "app/PreviewLayout.h"
#include "app/PreviewProcessing.h"
#include "app/PreviewRefresher.h"
#include "resources/ResourceIds.h"
#include "window/LanguageText.h"
#include "base/IdNamesIds.h"
#include "batch/BatchSettings.h"
#include "document/QVScene.h"
#include "painter/BitmapResource_win.h"
#include "painter/PictureDC_win.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/ListBox_win.h"

namespace {

// The menu bar's glyph strip: its options and help pictures.
constexpr int32_t kGlyphBitmap = IDB_MENU_GLYPHS, kGlyphCount = 6, kOptionsGlyph = 4, kHelpGlyph = 5;
// Same order as m_buttons and the layout's buttons: 0 options, 1 help, 2 previous, 3 next.
constexpr int32_t kButtonIds[4] = {ID_TOOL_OPTION, ID_HELP, ID_PREVIOUS_BUTTON, ID_NEXT_BUTTON};
constexpr int32_t kPrevious = 2, kNext = 3;

}  // namespace

cPreview::cPreview() = default;

cPreview::~cPreview() = default;

bool cPreview::CreateStatic(Window::cStatic& object, uint32_t exStyle, uint32_t style, const char16_t* text)
{
    // Made with no size; RecalcLayout places it. The callers ignore failure, so a static may stay
    // without a handle, which SetNames checks.
    HWND window = ::CreateWindowExW(exStyle, L"Static", Container::ToWin32(text), WS_CHILD | style, 0, 0, 0, 0,
                                    GetHandle(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    return window != nullptr && object.Subclass(window, style);
}

bool cPreview::OnInitDialog()
{
    cRenderedDialog::OnInitDialog();
    // Each view lends its magnifier to the other, so pressing on either one drives both.
    m_before.SetLinkedView(&m_after);
    m_after.SetLinkedView(&m_before);
    for (cPreviewView* view : {&m_before, &m_after})
        view->Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, this, nullptr, nullptr);
    Container::cWideString title;
    if (!Window::LanguageCaption(IDS_PREVIEW, title))
        title.Assign(u"Preview");
    CreateStatic(m_title, 0, 0, title.GetText());
    CreateStatic(m_beforeCaption, WS_EX_CLIENTEDGE, WS_VISIBLE | SS_LEFT | SS_PATHELLIPSIS, u"");
    CreateStatic(m_afterCaption, WS_EX_CLIENTEDGE, WS_VISIBLE | SS_LEFT | SS_PATHELLIPSIS, u"");
    Application::LoadBitmapStrip(m_buttonPictures, kGlyphBitmap, kGlyphCount);
    for (int32_t i = 0; i < 4; ++i)
        m_buttons[i].CreateWithCaption(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, this, kButtonIds[i]);
    // Options and help show only their strip glyphs; the arrow buttons show characters instead of
    // their commands' captions.
    ShowPictureAlone(m_buttons[0], m_buttonPictures, kOptionsGlyph);
    ShowPictureAlone(m_buttons[1], m_buttonPictures, kHelpGlyph);
    m_buttons[0].SetTextQuiet(u"");
    m_buttons[1].SetTextQuiet(u"");
    m_buttons[kPrevious].SetTextQuiet(u"<");
    m_buttons[kNext].SetTextQuiet(u">");
    RecalcLayout();
    return false;
}

void cPreview::Retranslate()
{
    cRenderedDialog::Retranslate();
    // The options and help buttons show their pictures alone: no text, so no underlined letter that would take Alt
    // and a letter from the controls and menus that show theirs.
    for (int32_t i : {0, 1})
        if (m_buttons[i].GetHandle() != nullptr)
            m_buttons[i].SetTextQuiet(u"");
    // The arrow buttons carry the ids of "Previous" and "Next" but show arrows.
    if (m_buttons[kPrevious].GetHandle() != nullptr)
        m_buttons[kPrevious].SetTextQuiet(u"<");
    if (m_buttons[kNext].GetHandle() != nullptr)
        m_buttons[kNext].SetTextQuiet(u">");
}

void cPreview::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    RECT client{};
    ::GetClientRect(GetHandle(), &client);
    // The same layout RenderClient computes from its buffer, so the separator it draws falls
    // between the controls placed here.
    const cAppSettings& settings = CurrentSettings();
    const cPreviewLayout layout = ComputePreviewLayout(client.right, client.bottom, settings.gap,
                                                       settings.controlHeight);
    PlaceIfMade(m_before, layout.beforeView);
    PlaceIfMade(m_beforeCaption, layout.beforeCaption);
    PlaceIfMade(m_after, layout.afterView);
    PlaceIfMade(m_afterCaption, layout.afterCaption);
    for (int32_t i = 0; i < 4; ++i)
        PlaceIfMade(m_buttons[i], layout.buttons[i]);
    for (cPreviewView* view : {&m_before, &m_after})
        if (view->GetHandle() != nullptr)
            view->UpdateZoom(true);
    Invalidate(false);
}

bool cPreview::RenderClient(GDI::cPictureDC& target)
{
    if (!FillFace(*this, target))
        return false;
    Painter::cPicture& buffer = target.GetBuffer();
    const cAppSettings& settings = CurrentSettings();
    const cPreviewLayout layout = ComputePreviewLayout(buffer.GetWidth(), buffer.GetHeight(), settings.gap,
                                                       settings.controlHeight);
    // A one-pixel line across the full width at the layout's separator row, made opaque by setting
    // the alpha byte.
    buffer.FillRect(cRect(0, layout.separatorY, buffer.GetWidth(), layout.separatorY + 1),
                    GetSkin()->Color(Skin::cColorSet::ControlLine) | 0xFF000000u);
    return true;
}

bool cPreview::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    if (code != 0)
        return cRenderedDialog::OnCommand(id, code, sender);
    cMainFrame* frame = GetMainFrame();
    switch (id) {
    case ID_TOOL_OPTION:
        // Passed to the main frame as its own command. A click with no frame still counts as
        // handled.
        if (frame != nullptr)
            frame->OnCommand(ID_TOOL_OPTION, 0, this);
        return true;
    case ID_HELP:
        if (cKWApp* app = GetKWApp())
            app->ShowQuickStartGuide();
        return true;
    case ID_PREVIOUS_BUTTON:
    case ID_NEXT_BUTTON:
        if (frame != nullptr)
            frame->StepPreviewSource(id == ID_NEXT_BUTTON ? 1 : -1);
        return true;
    default:
        return cRenderedDialog::OnCommand(id, code, sender);
    }
}

void cPreview::SetSource(const Painter::cPicture& picture)
{
    // Reset first, so a failed copy leaves no shared picture of an earlier source behind.
    m_sharedSource.reset();
    try {
        auto shared = std::make_shared<Painter::cPicture>();
        if (shared->CopyFrom(picture))
            m_sharedSource = std::move(shared);
    } catch (const std::bad_alloc&) {
        // Without it the refreshes run on the user-interface thread.
    }
    // The before view is set from the caller's picture, and Refresh then makes the after view on
    // this thread.
    m_before.SetPicture(&picture);
    m_before.Redraw();
    Refresh();
}

void cPreview::Give(cPreviewView& view, Painter::cPicture& picture, Window::cViewPicture& viewPicture)
{
    // Whatever picture still holds after the view has taken it is sent to the refresher's worker
    // to be freed. Free empties it in every case, including when there is no refresher.
    view.TakePicture(picture, viewPicture);
    if (m_refresher != nullptr)
        m_refresher->Discard(picture);
    picture.Free();
}

void cPreview::BeginSource()
{
    // The old shared source goes to the refresher so its buffer is released on the worker; with no
    // refresher, the reset below drops it here.
    if (m_refresher != nullptr)
        m_refresher->Discard(std::move(m_sharedSource));
    m_sharedSource.reset();
    for (cPreviewView* view : {&m_before, &m_after}) {
        Painter::cPicture none;
        Window::cViewPicture noView;
        // An empty picture clears each view, and both scroll positions return to zero.
        Give(*view, none, noView);
        view->SetScrollPos(0, 0, false);
        view->SetScrollPos(1, 0, false);
        view->Redraw();
    }
}

void cPreview::TakeSource(std::shared_ptr<const Painter::cPicture> source, Painter::cPicture& before,
                          Window::cViewPicture& beforeView)
{
    if (m_refresher != nullptr)
        m_refresher->Discard(std::move(m_sharedSource));
    m_sharedSource = std::move(source);
    // Taking the picture draws the view anew.
    Give(m_before, before, beforeView);
}

void cPreview::ClearSource()
{
    BeginSource();
    // With the before view now empty, Refresh processes nothing and only redraws the after view.
    Refresh();
}

void cPreview::Refresh()
{
    if (GetHandle() == nullptr || m_job == nullptr)
        return;
    const Painter::cPicture& source = m_before.GetPicture();
    if (!source.IsEmpty()) {
        static const Quorvane::cQVScene kNoWatermark;
        Painter::cPicture processed;
        ProcessPreviewPicture(source, *m_job, m_watermark != nullptr ? *m_watermark : kNoWatermark, processed);
        Painter::cPicture cut;
        // The crop cut replaces the processed picture only when CutPreviewCrop reports that it
        // made one.
        if (CutPreviewCrop(*m_job, processed, cut))
            processed.TakeFrom(cut);
        Window::cViewPicture none;
        Give(m_after, processed, none);
    }
    m_after.Redraw();
}

void cPreview::ShowProcessed(Painter::cPicture& picture)
{
    Window::cViewPicture none;
    ShowProcessed(picture, none);
}

void cPreview::ShowProcessed(Painter::cPicture& picture, Window::cViewPicture& view)
{
    if (GetHandle() == nullptr)
        return;
    Give(m_after, picture, view);
}

std::shared_ptr<const Painter::cPicture> cPreview::GetSharedSource() const
{
    // Returns null while the before view is empty, even if a shared copy is still held.
    // TakePreviewSnapshot then refuses a snapshot.
    if (m_before.GetPicture().IsEmpty())
        return nullptr;
    return m_sharedSource;
}

void cPreview::SetNames(const char16_t* sourceName, const char16_t* outputName)
{
    if (m_beforeCaption.GetHandle() != nullptr)
        m_beforeCaption.SetTextQuiet(sourceName != nullptr ? sourceName : u"");
    if (m_afterCaption.GetHandle() != nullptr)
        m_afterCaption.SetTextQuiet(outputName != nullptr ? outputName : u"");
}

bool SelectNeighbourRow(Window::cListBox& list, const char16_t* source, int32_t direction)
{
    // Example: with the source on row 0 and direction -1, the target is -1, so the function
    // returns false. Any positive direction moves down one row only.
    if (source == nullptr || source[0] == 0 || direction == 0)
        return false;
    const int32_t row = list.FindItem(source, true);
    if (row < 0)
        return false;
    const int32_t target = row + (direction > 0 ? 1 : -1);
    if (target < 0 || target >= list.GetItemCount())
        return false;
    list.SelectItem(target, false, false);
    return true;
}
