/*
 * Runs the wizard: a dialog holding a title panel, one modeless dialog per page in a shared
 * rectangle, a control panel with previous and next buttons, and a button that shows or hides the
 * menu bar. AddPage makes each page from a page-table row, keeps ownership in m_pages along with a
 * typed pointer to it, and gives the page the job, texts and icon. ShowCurrentPage shows
 * m_currentPage, hides every other page, sets the step buttons and can select the matching row of
 * the main frame's step list. Keyboard messages reach the visible pages through
 * PreTranslateMessage.
 */
#include "app/PageContainer_win.h"

#include "app/AddWatermarkPage_win.h"
#include "app/AreaHelpers_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/CropPage_win.h"
#include "app/FilterPage_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/MenuBar_win.h"
#include "app/OutputPage_win.h"
#include "app/PageHelpers_win.h"
#include "app/Page_win.h"
#include "app/RenamePage_win.h"
#include "app/ResizePage_win.h"
#include "app/RotatePage_win.h"
#include "app/WizardLayout.h"
#include "base/IdNamesIds.h"
#include "painter/BitmapResource_win.h"
#include "painter/GradationFill.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "resources/ResourceIds.h"
#include "skin/ColorSet.h"
#include "skin/Gradients.h"
#include "skin/Skin_win.h"
#include "window/LanguageText.h"

namespace {

// The control ids of the wizard's two panels (they have no text).
constexpr int32_t kTitlePanelId = 41349;
constexpr int32_t kControlPanelId = 41350;
// The page icons and the menu button's pictures: bitmap, pictures in it.
constexpr int32_t kPageIconsBitmap = IDB_PAGE_ICONS, kPageIconCount = 9;
constexpr int32_t kMenuButtonBitmap = IDB_MENU_BUTTON, kMenuButtonPictureCount = 2;
// The title panel's gradient, top to bottom.
constexpr uint32_t kTitleTop = 0xFF3F5B87, kTitleBottom = 0xFF212F46;

// A child dialog from an empty template; the template's id becomes its control id too.
bool CreatePanel(Window::cDialog& panel, const char16_t* name, Window::cDialog* parent, int32_t id)
{
    if (!panel.CreateFromTemplate(0, name, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, id))
        return false;
    ::SetWindowLongPtrW(panel.GetHandle(), GWLP_ID, id);
    return true;
}

}  // namespace

// ---- The title panel.

bool cPageContainer::cTitlePanel::RenderClient(GDI::cPictureDC& target)
{
    Painter::cPicture& buffer = target.GetBuffer();
    // An empty buffer means nothing can be drawn, and this is reported as false.
    if (buffer.IsEmpty())
        return false;
    Painter::cGradationFill gradient;
    // The gradient runs from kTitleTop at y 0 to kTitleBottom at the buffer's height, filling the
    // whole buffer.
    Skin::SetLinearGradient(gradient, kTitleTop, kTitleBottom, 0, 0, 0, buffer.GetHeight());
    Painter::cRenderContext context(&buffer);
    context.FillRectWith(0, 0, buffer.GetWidth(), buffer.GetHeight(), &gradient, nullptr);
    return true;
}

// ---- The control panel.

bool cPageContainer::cControlPanel::OnInitDialog()
{
    cRenderedDialog::OnInitDialog();
    // The buttons start at 100 x 50 and hidden; RecalcLayout gives them their places.
    m_previous.CreateWithCaption(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 100, 50, this, ID_PREVIOUS_BUTTON);
    m_next.CreateWithCaption(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 100, 50, this, ID_NEXT_BUTTON);
    m_previous.Hide();
    m_next.Hide();
    return true;
}

void cPageContainer::cControlPanel::RecalcLayout()
{
    const cControlPanelLayout layout = ComputeControlPanelLayout(CurrentSettings().controlHeight);
    PlaceIfMade(m_previous, layout.previous);
    PlaceIfMade(m_next, layout.next);
}

bool cPageContainer::cControlPanel::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    // Only clicks (code 0) of the two step buttons are handled.
    if (code != 0 || (id != ID_PREVIOUS_BUTTON && id != ID_NEXT_BUTTON))
        return false;
    auto* frame = dynamic_cast<cPageContainer*>(GetParentObject());
    if (frame == nullptr)
        return false;
    // A negative target leaves the page unchanged, but ShowCurrentPage still runs, so the buttons
    // and the step list are brought up to date either way.
    const int32_t target = SteppedPageIndex(frame->IndexOf(frame->GetCurrentPage()), frame->GetPageCount(),
                                            id == ID_NEXT_BUTTON ? 1 : -1);
    if (target >= 0)
        frame->SetCurrentPage(frame->GetPage(target));
    frame->ShowCurrentPage(true);
    return true;
}

bool cPageContainer::cControlPanel::RenderClient(GDI::cPictureDC& target)
{
    if (!FillFace(*this, target))
        return false;
    Painter::cPicture& buffer = target.GetBuffer();
    // A one-pixel line along the top in the skin's shadow colour, with the alpha byte forced to
    // 0xFF so that it is opaque.
    buffer.FillRect(cRect(0, 0, buffer.GetWidth(), 1), GetSkin()->Color(Skin::cColorSet::Shadow) | 0xFF000000u);
    return true;
}

// ---- The wizard.

cPageContainer::cPageContainer() = default;

// The pages go first, while the panels and picture lists they may point into still exist.
cPageContainer::~cPageContainer()
{
    m_currentPage = nullptr;
    m_titlePanel.shownPage = nullptr;
    m_pages.clear();
}

// NewPage and PagePointer must both know a dialog id: a page-table row that only gets the plain
// page here has no pointer, and AddPage then refuses it.
std::unique_ptr<cPage> cPageContainer::NewPage(int32_t dialogId)
{
    switch (dialogId) {
    case cChooseFilesPage::kDialogId: return std::make_unique<cChooseFilesPage>();
    case cResizePage::kTemplateId: return std::make_unique<cResizePage>();
    case cRotatePage::kTemplateId: return std::make_unique<cRotatePage>();
    case 205: return std::make_unique<cFilterPage>();
    case cAddWatermarkPage::kDialogId: return std::make_unique<cAddWatermarkPage>();
    case cCropPage::kDialogId: return std::make_unique<cCropPage>();
    case 189: return std::make_unique<cRenamePage>();
    case 198: return std::make_unique<cOutputPage>();
    case cConvertPage::kDialogId: return std::make_unique<cConvertPage>();
    default: break;
    }
    // The other rows get the plain page until their own classes exist.
    if (FindPageTableRow(dialogId) < 0)
        return nullptr;
    return std::make_unique<cPage>();
}

cPage** cPageContainer::PagePointer(int32_t dialogId)
{
    switch (dialogId) {
    case 179: return &m_chooseFilesPage;
    case 181: return &m_resizePage;
    case 183: return &m_rotatePage;
    case 205: return &m_filterPage;
    case 187: return &m_watermarkPage;
    case 231: return &m_cropPage;
    case 189: return &m_renamePage;
    case 198: return &m_outputPage;
    case 228: return &m_convertPage;
    default: return nullptr;
    }
}

bool cPageContainer::AddPage(const cPageTableRow& row, cBatchSettings* job)
{
    std::unique_ptr<cPage> page = NewPage(row.dialogId);
    cPage** pointer = PagePointer(row.dialogId);
    // Nothing is set unless a page, its pointer slot and the wizard's window all exist; a refused
    // page is freed with the unique_ptr.
    if (page == nullptr || pointer == nullptr || GetHandle() == nullptr)
        return false;
    *pointer = page.get();
    page->job = job;
    if (!page->CreateModeless(row.dialogId, this)) {
        *pointer = nullptr;
        return false;
    }
    // WS_EX_CONTROLPARENT lets dialog navigation step into the page's own controls, and
    // WS_CLIPCHILDREN keeps the page's painting off its children.
    HWND window = page->GetHandle();
    ::SetWindowLongPtrW(window, GWL_EXSTYLE, ::GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    ::SetWindowLongPtrW(window, GWL_STYLE, ::GetWindowLongPtrW(window, GWL_STYLE) | WS_CLIPCHILDREN);

    const char16_t* title = row.titleId != 0 ? Window::LanguageText(row.titleId) : nullptr;
    // A row with id 0 gets a placeholder text, and an id without a language text gets an empty
    // one.
    page->title.Assign(row.titleId == 0 ? u"Please set the title." : title != nullptr ? title : u"");
    const char16_t* description = row.descriptionId != 0 ? Window::LanguageText(row.descriptionId) : nullptr;
    page->description.Assign(row.descriptionId == 0 ? u"Please set the description of this page."
                                                    : description != nullptr ? description : u"");
    // The icon is copied out of the strip; an index with no picture leaves the page without an
    // icon.
    if (const Painter::cPicture* icon = m_pageIcons.Get(row.iconIndex)) {
        if (page->icon.Create(icon->GetFormat(), icon->GetWidth(), icon->GetHeight()))
            page->icon.CopyPixels(*icon);
    }
    m_pages.push_back(std::move(page));
    // Laying out again places the new page in the shared page rectangle.
    RecalcLayout();
    return true;
}

cPage* cPageContainer::GetPage(int32_t index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)].get() : nullptr;
}

int32_t cPageContainer::IndexOf(const cPage* page) const
{
    // A null page gives -1.
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (page != nullptr && m_pages[i].get() == page)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t cPageContainer::ShowCurrentPage(bool refresh)
{
    Window::cButton& previous = m_controlPanel.GetPreviousButton();
    Window::cButton& next = m_controlPanel.GetNextButton();
    // Each button gets its state once, so that a button that stays enabled keeps the focus.
    const cStepButtons buttons = ComputeStepButtons(IndexOf(m_currentPage), GetPageCount());
    Window::EnableControl(previous.GetHandle(), buttons.previousEnabled);
    Window::EnableControl(next.GetHandle(), buttons.nextEnabled);
    if (m_currentPage != nullptr) {
        // The current page is shown before the others are hidden, because a hidden page hands its
        // focus to FirstControl, which only looks into a visible current page.
        if (m_currentPage->GetHandle() != nullptr && !m_currentPage->IsVisible())
            m_currentPage->Show(true);
        m_titlePanel.shownPage = m_currentPage;
        if (GetHandle() != nullptr)
            Invalidate(false);
    }
    const int32_t count = GetPageCount();
    for (int32_t i = 0; i < count; ++i) {
        cPage* page = m_pages[size_t(i)].get();
        if (page == m_currentPage) {
            // With refresh set, the step list selects the row of the current page.
            if (refresh)
                OnPageShown(i);
        } else if (page->GetHandle() != nullptr && page->IsVisible()) {
            Window::HandOnFocus(page->GetHandle(), FirstControl());
            page->Hide();
        }
    }
    return count;
}

cPage* cPageContainer::Neighbour(int32_t direction) const
{
    // The index comes from NeighbourPageIndex; an index outside the pages gives null through
    // GetPage.
    return GetPage(NeighbourPageIndex(IndexOf(m_currentPage), GetPageCount(), direction));
}

void cPageContainer::RefreshPages(bool reset)
{
    for (const std::unique_ptr<cPage>& page : m_pages)
        page->RefreshFromSettings(reset);
}

void cPageContainer::OnPageShown(int32_t index)
{
    cMainFrame* frame = GetMainFrame();
    if (frame == nullptr || index < 0)
        return;
    Window::cTreeWindow& steps = frame->GetMenuBar().GetStepList();
    // The step list's top-level rows are taken to follow the page order; a page index past the
    // last row leaves the selection alone.
    const Window::cTreeItemList& rows = steps.GetRoot()->children;
    if (size_t(index) >= rows.size())
        return;
    steps.SelectItem(rows[size_t(index)].get());
    if (steps.GetHandle() != nullptr)
        steps.Invalidate(false);
}

bool cPageContainer::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    if (id != ID_SHOW_MENU || code != 0)
        return false;
    if (cMainFrame* frame = GetMainFrame()) {
        cMenuBar& menuBar = frame->GetMenuBar();
        if (menuBar.GetHandle() != nullptr)
            menuBar.Show(!menuBar.IsVisible());
        // The frame is laid out again after the toggle, and also when the bar has no window.
        frame->Layout();
    }
    return true;
}

HWND cPageContainer::FirstControl()
{
    if (m_currentPage != nullptr && m_currentPage->GetHandle() != nullptr && m_currentPage->IsVisible()) {
        const HWND page = m_currentPage->GetHandle();
        const HWND first = ::GetNextDlgTabItem(page, nullptr, FALSE);
        // A result that is the page itself or lies outside its shown tree is rejected.
        if (first != nullptr && first != page && Window::IsInShownTree(page, first))
            return first;
    }
    return nullptr;
}

bool cPageContainer::PreTranslateMessage(MSG* message)
{
    // Only keyboard messages are offered to the pages; the first visible page that CanNavigate
    // admits and IsDialogMessageW handles consumes the message.
    if (message == nullptr || message->message < WM_KEYFIRST || message->message > WM_KEYLAST)
        return false;
    for (const std::unique_ptr<cPage>& page : m_pages) {
        HWND window = page->GetHandle();
        if (window != nullptr && ::IsWindowVisible(window) && Window::CanNavigate(window, message) &&
            ::IsDialogMessageW(window, message))
            return true;
    }
    return false;
}

bool cPageContainer::OnInitDialog()
{
    cRenderedDialog::OnInitDialog();
    // The panels' creation results are not checked; later code tests their handles instead.
    CreatePanel(m_titlePanel, u"TitlePanel", this, kTitlePanelId);
    CreatePanel(m_controlPanel, u"ControlPanel", this, kControlPanelId);
    Application::LoadBitmapStrip(m_pageIcons, kPageIconsBitmap, kPageIconCount);
    Application::LoadBitmapStrip(m_menuButtonPictures, kMenuButtonBitmap, kMenuButtonPictureCount);
    if (m_menuButton.CreateWithCaption(WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, this, ID_SHOW_MENU))
        ShowPictureAlone(m_menuButton, m_menuButtonPictures, 1);
    if (m_titlePanel.GetHandle() != nullptr)
        m_titlePanel.Hide();
    if (m_menuButton.GetHandle() != nullptr)
        m_menuButton.Hide();
    return false;
}

void cPageContainer::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    RECT client;
    ::GetClientRect(GetHandle(), &client);
    const cAppSettings& settings = CurrentSettings();
    // Every rect comes from ComputeWizardLayout over the client size and the current settings.
    const cWizardLayout layout = ComputeWizardLayout(client.right, client.bottom, settings.gap, settings.controlHeight,
                                                     settings.headerHeight, m_menuButtonWidth);
    PlaceIfMade(m_titlePanel, layout.titlePanel);
    // All pages share one rect, and visibility alone decides which one is seen.
    for (const std::unique_ptr<cPage>& page : m_pages)
        PlaceIfMade(*page, layout.page);
    PlaceIfMade(m_controlPanel, layout.controlPanel);
    PlaceIfMade(m_menuButton, layout.menuButton);
}

bool cPageContainer::RenderClient(GDI::cPictureDC& target)
{
    // The wizard's own background is the skin face, and the result is what FillFace returns.
    return FillFace(*this, target);
}
