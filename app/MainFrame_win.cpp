#include "app/MainFrame_win.h"

#include <shlobj.h>
#include <algorithm>
#include <vector>

#include "app/AboutTexts.h"
#include "app/AreaHelpers_win.h"
#include "app/AddWatermarkPage_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/ConvertPage_win.h"
#include "app/CropPage_win.h"
#include "app/KWApp_win.h"
#include "app/KWSplashWindow_win.h"
#include "app/MainLayout.h"
#include "app/NewVersionMenu_win.h"
#include "app/OutputPage_win.h"
#include "app/Page_win.h"
#include "app/PageTable.h"
#include "app/PreviewProcessing.h"
#include "app/ProductNames.h"
#include "app/QVColorBox_win.h"
#include "app/QVOptionDialog_win.h"
#include "app/RenamePage_win.h"
#include "app/ToolColorPopupDialog_win.h"
#include "app/WebAddress.h"
#include "base/IdNamesIds.h"
#include "base/Path.h"
#include "base/ToolkitGlobals.h"
#include "document/QVFile.h"
#include "document/QVObject.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "resources/ResourceIds.h"
#include "skin/Skin_win.h"
#include "window/Accelerators_win.h"
#include "window/FileDialog_win.h"
#include "window/LanguageText.h"
#include "window/WaitCursor_win.h"

namespace {

// Posted by the batch worker's thread when it queued a report for this window.
constexpr UINT kDrainBatchReports = WM_APP + 0x42;
// Posted by the preview refresher's thread when a refresh has ended.
constexpr UINT kPreviewRefreshed = WM_APP + 0x43;
// The wizard's control id (it has no text).
constexpr int32_t kWizardId = 41348;
constexpr uint32_t kOpenFlags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr uint32_t kSaveFlags = OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

cAppSettings* Settings()
{
    cKWApp* app = GetKWApp();
    return app != nullptr ? app->GetSettings() : nullptr;
}

// The job-file filter text: description and pattern pairs, each part ended by "|".
const char16_t* BatchFileFilter()
{
    const char16_t* text = Window::LanguageText(IDS_BATCH_FILE_FILTER);
    return text != nullptr ? text : u"";
}

// The start folder of the job-file dialogs: the last job's folder, else the default one.
Container::cWideString InitialBatchFolder(bool createDefault)
{
    cAppSettings* settings = Settings();
    if (settings != nullptr && !settings->lastDocument.IsEmpty())
        return settings->lastDocument;
    Container::cWideString folder = GetDefaultBatchFolder();
    if (createDefault)
        Storage::CreateDirectories(folder.GetText());
    return folder;
}

// The module that holds a resource: the resource module when it has it, else the program's.
HINSTANCE ResourceInstance(LPCWSTR type, int32_t id)
{
    cKWApp* app = GetKWApp();
    if (app == nullptr)
        return reinterpret_cast<HINSTANCE>(Window::GetToolkitGlobals().instance);
    return reinterpret_cast<HINSTANCE>(app->FindResourceModule(type, id).GetHandle());
}

}  // namespace

Container::cWideString GetDefaultBatchFolder()
{
    wchar_t documents[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        documents[0] = 0;
    cKWApp* app = GetKWApp();
    Container::cWideString folder;
    folder.Format(u"%s\\%s %s", Container::FromWin32(documents), app != nullptr ? app->GetCompany().GetText() : u"",
                  app != nullptr ? app->GetProgram().GetText() : u"");
    return folder;
}

cMainFrame::cMainFrame()
    : m_colorPopup(std::make_unique<cToolColorPopupDialog>()),
      m_previewRefresher(
          [this](cPreviewRefresher::cSnapshot& snapshot) {
              const bool taken =
                  m_readingSource
                      ? cPreviewRefresher::TakeReadingSnapshot(m_job, &m_watermark, m_previewSource.GetText(),
                                                               snapshot)
                      : cPreviewRefresher::TakePreviewSnapshot(m_job, &m_watermark, m_preview.GetSharedSource(),
                                                               snapshot);
              if (taken)
                  TakeViewLooks(snapshot);
              return taken;
          },
          // On the refresher's thread: the window exists while wakes are sent (the refresher is stopped before the
          // window is destroyed, and sends none after that).
          [this] { return ::PostMessageW(GetHandle(), kPreviewRefreshed, 0, 0) != FALSE; })
{
}

cMainFrame::~cMainFrame()
{
    m_colorPopup.reset();
}

const char16_t* cMainFrame::GetClassName() const
{
    return u"Kestrawindle";
}

int32_t cMainFrame::OnCreate(CREATESTRUCTW* create)
{
    if (cAppFrameWnd::OnCreate(create) == -1)
        return -1;
    const bool* showSplash = static_cast<const bool*>(create->lpCreateParams);
    if (showSplash != nullptr && *showSplash) {
        auto* splash = new cKWSplashWindow;
        if (splash->Create(this))
            m_splash = splash->GetHandle();  // it deletes itself when it closes
        else
            delete splash;
    }
    cAppSettings* settings = Settings();
    if (settings != nullptr && GetSkin() != nullptr)
        settings->controlHeight = GetSkin()->GetItemHeight() + 8;

    acceleratorHandle = Window::CreateMainAcceleratorHandle();
    std::vector<Window::cAcceleratorEntry> handled =
        SelectHandledShortcuts(Window::kMainAccelerators, Window::kMainAcceleratorCount);
    std::vector<ACCEL> table;
    for (const Window::cAcceleratorEntry& entry : handled)
        table.push_back(ACCEL{BYTE(entry.flags | FVIRTKEY), WORD(entry.key), WORD(entry.command)});
    m_handledShortcuts = ::CreateAcceleratorTableW(table.data(), int(table.size()));
    m_acceleratorList.LoadMainTable();
    m_acceleratorList.AppendExtraTable();
    BuildMenu();
    CreateColorChoosers();

    constexpr uint32_t kAreaStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    m_intro.CreateFromTemplate(0, u"Intro", kAreaStyle, 0, 0, 0, 0, this, -1);
    m_menuBar.CreateFromTemplate(WS_EX_CONTROLPARENT, u"MenuBar", kAreaStyle, 0, 0, 0, 0, this, -1);
    if (m_pages.CreateFromTemplate(WS_EX_CONTROLPARENT, u"PageContainer", kAreaStyle, 0, 0, 0, 0, this, kWizardId))
        ::SetWindowLongPtrW(m_pages.GetHandle(), GWLP_ID, kWizardId);
    CreatePages();
    m_menuBar.SetJob(&m_job);
    m_preview.SetJob(&m_job);
    m_preview.SetWatermark(&m_watermark);
    m_preview.SetRefresher(&m_previewRefresher);
    if (m_preview.CreateFromTemplate(WS_EX_CONTROLPARENT, u"", kAreaStyle | WS_TABSTOP | DS_CONTROL, 0, 0, 0, 0, this,
                                     -1)) {
        const int32_t cell = settings != nullptr ? settings->gridSize : cAppSettings().gridSize;
        for (cPreviewView* view : {&m_preview.GetBeforeView(), &m_preview.GetAfterView()}) {
            view->checkerCellWidth = view->checkerCellHeight = cell;
            view->Redraw();
        }
    }
    // The start panel is what the window shows first.
    for (Window::cWindow* area : {static_cast<Window::cWindow*>(&m_menuBar), static_cast<Window::cWindow*>(&m_pages),
                                  static_cast<Window::cWindow*>(&m_preview)})
        if (area->GetHandle() != nullptr)
            area->Hide();
    CreateToolTips();
    return 0;
}

void cMainFrame::CreateToolTips()
{
    if (!toolTip.Create(this) || toolTip.GetHandle() == nullptr)
        return;
    HWND tip = toolTip.GetHandle();
    ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 300);
    ::SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
    m_intro.SetToolTip(&toolTip);
    m_menuBar.SetToolTip(&toolTip);
    if (m_menuBar.GetStepList().GetHandle() != nullptr)
        m_menuBar.GetStepList().RegisterToolTip(&toolTip);
    if (m_preview.GetHandle() != nullptr)
        m_preview.SetToolTip(&toolTip);
    if (cChooseFilesPage* choose = GetChooseFilesPage()) {
        cBatchListView& list = choose->GetFileList();
        list.toolTip = &toolTip;
        list.RegisterToolTip();
    }
    for (int32_t i = 0; i < m_pages.GetPageCount(); ++i)
        m_pages.GetPage(i)->SetToolTip(&toolTip);
}

void cMainFrame::CreatePages()
{
    for (const cPageTableRow& row : kPageTable)
        m_pages.AddPage(row, &m_job);
    if (m_pages.GetPageCount() > 0) {
        m_pages.SetCurrentPage(m_pages.GetPage(0));
        m_pages.ShowCurrentPage(true);
    }
    m_job.Reset();
    m_pages.RefreshPages(true);
    m_runControl.SetPage(GetConvertPage());
    HWND window = GetHandle();
    m_runControl.SetWake([window] { ::PostMessageW(window, kDrainBatchReports, 0, 0); });
}

cChooseFilesPage* cMainFrame::GetChooseFilesPage() const
{
    return dynamic_cast<cChooseFilesPage*>(m_pages.GetPage(FindPageTableRow(cChooseFilesPage::kDialogId)));
}

cAddWatermarkPage* cMainFrame::GetWatermarkPage() const
{
    return dynamic_cast<cAddWatermarkPage*>(m_pages.GetPage(FindPageTableRow(cAddWatermarkPage::kDialogId)));
}

cCropPage* cMainFrame::GetCropPage() const
{
    return dynamic_cast<cCropPage*>(m_pages.GetPage(FindPageTableRow(cCropPage::kDialogId)));
}

cConvertPage* cMainFrame::GetConvertPage() const
{
    return dynamic_cast<cConvertPage*>(m_pages.GetPage(FindPageTableRow(cConvertPage::kDialogId)));
}

void cMainFrame::BuildMenu()
{
    std::unique_ptr<Window::cMenu> old = std::move(m_menu);
    HMENU loaded = ::LoadMenuW(ResourceInstance(RT_MENU, IDR_MAINFRAME), MAKEINTRESOURCEW(IDR_MAINFRAME));
    m_menu = std::make_unique<Window::cMenu>(loaded, true);
    if (loaded != nullptr) {
        if (cLanguage* language = Window::GetToolkitGlobals().language)
            m_menu->RetranslateMenu(*language, &m_acceleratorList);
        // The About item names the program in place of the product family.
        if (const char16_t* about = Window::LanguageText(ID_APP_ABOUT)) {
            Container::cWideString text;
            text.Assign(about);
            if (ReplaceFamilyName(text, kFamilyName))
                m_menu->SetAboutItemText(text.GetText(), &m_acceleratorList);
        }
        // A rebuilt menu keeps the notice of a newer version.
        cKWApp* app = GetKWApp();
        if (app != nullptr && app->IsNewVersionKnown())
            AddNewVersionMenu(loaded);
    }
    if (GetHandle() != nullptr)
        ::SetMenu(GetHandle(), loaded);
    // The old menu is destroyed with its object, after the window lets go of it.
}

void cMainFrame::Layout()
{
    if (GetHandle() == nullptr)
        return;
    const cMainLayout layout = ComputeMainLayout(GetClientRect(),
                                                 m_menuBarWidth, m_previewMinWidth, m_menuBar.GetHandle() != nullptr);
    PlaceIfMade(m_intro, layout.intro);
    PlaceIfMade(m_menuBar, layout.menuBar);
    PlaceIfMade(m_pages, layout.wizard);
    PlaceIfMade(m_preview, layout.preview);
}

void cMainFrame::RecalcLayout()
{
    Layout();
}

void cMainFrame::OnSize(int32_t, int32_t, int32_t)
{
    Layout();
}

bool cMainFrame::PreTranslateMessage(MSG* message)
{
    if (GetHandle() == nullptr)
        return false;
    RememberFocus();
    // Keyboard navigation would hand these keys to the focused control and report them handled, so the
    // window's own shortcuts are translated first. Clipboard keys are not among them and stay with the controls.
    if (m_handledShortcuts.Get() != nullptr && ::TranslateAcceleratorW(GetHandle(), m_handledShortcuts.Get(), message))
        return true;
    if (Window::CanNavigate(GetHandle(), message) && ::IsDialogMessageW(GetHandle(), message))
        return true;
    for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        Window::cWindow* object = Window::cWindow::FromHandle(child);
        if (object != nullptr && object->PreTranslateMessage(message))
            return true;
    }
    return cAppFrameWnd::PreTranslateMessage(message);
}

void cMainFrame::RememberFocus()
{
    const HWND focus = ::GetFocus();
    if (focus != nullptr && ::IsChild(GetHandle(), focus))
        m_lastFocus = focus;
}

HWND cMainFrame::DefaultFocus()
{
    if (m_intro.GetHandle() != nullptr && m_intro.IsVisible())
        return m_intro.GetStartButton().GetHandle();
    return WizardFocus();
}

HWND cMainFrame::WizardFocus()
{
    if (m_menuBar.GetHandle() != nullptr && m_menuBar.IsVisible() && m_menuBar.GetStepList().GetHandle() != nullptr)
        return m_menuBar.GetStepList().GetHandle();
    if (m_pages.GetHandle() != nullptr && m_pages.IsVisible())
        return m_pages.FirstControl();
    return nullptr;
}

void cMainFrame::OnSetFocus(Window::cWindow* previous)
{
    cAppFrameWnd::OnSetFocus(previous);
    HWND target = Window::ReturningFocus(GetHandle(), m_lastFocus);
    if (target == nullptr)
        target = DefaultFocus();
    if (target != nullptr)
        ::SetFocus(target);
}

void cMainFrame::OnActivate(int32_t state, Window::cWindow* other, bool minimized)
{
    if (state == WA_INACTIVE)
        RememberFocus();
    cAppFrameWnd::OnActivate(state, other, minimized);
}

bool cMainFrame::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    if (cKWApp* app = GetKWApp())
        app->OnCommand(id);
    switch (id) {
    case IDD_COLOR:
        return OnColorDialogCommand(code, sender);
    case ID_APP_EXIT:
        ::SendMessageW(GetHandle(), WM_CLOSE, 0, 0);
        return true;
    case ID_FILE_OPEN:
        OpenBatchFile();
        return true;
    case ID_FILE_SAVE:
        SaveBatchFile();
        return true;
    case ID_TOOL_OPTION:
        ShowOptionsDialog();
        return true;
    case ID_BATCH_FINISHED:
        OnBatchFinished();
        return true;
    default:
        return false;
    }
}

bool cMainFrame::OnPaint()
{
    if (!PaintRendered()) {
        PAINTSTRUCT paint;
        ::BeginPaint(GetHandle(), &paint);
        ::EndPaint(GetHandle(), &paint);
    }
    return true;
}

bool cMainFrame::RenderClient(GDI::cPictureDC& target)
{
    if (GetSkin() == nullptr || target.GetBuffer().IsEmpty())
        return false;
    Painter::cRenderContext context(&target.GetBuffer());
    context.FillView(GetSkin()->Color(Skin::cColorSet::Shadow) | 0xff000000u);
    return true;
}

void cMainFrame::ShowOptionsDialog()
{
    cKWApp* app = GetKWApp();
    cAppSettings* settings = app != nullptr ? app->GetSettings() : nullptr;
    if (settings == nullptr)
        return;
    settings->jpegQuality = m_job.jpegQuality;
    {
        cQVOptionDialog dialog;
        dialog.DoModal(IDD_OPTION, this);
    }
    // The format page writes the quality at once: it reaches the job whatever ended the dialog.
    SetJpegQuality(settings->jpegQuality);
}

void cMainFrame::RegisterWindowClass()
{
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(Window::GetToolkitGlobals().instance);
    cKWApp* app = GetKWApp();
    HINSTANCE icons = app != nullptr
                          ? reinterpret_cast<HINSTANCE>(app->FindResourceModule(RT_GROUP_ICON, IDR_MAINFRAME).GetHandle())
                          : instance;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Window::ToolkitWindowProc;
    wc.hInstance = instance;
    wc.hIcon = ::LoadIconW(icons, MAKEINTRESOURCEW(IDR_MAINFRAME));
    wc.hIconSm = static_cast<HICON>(::LoadImageW(icons, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 16, 16, 0));
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = L"Kestrawindle";
    ::RegisterClassExW(&wc);
}

bool cMainFrame::CreateMainFrameWindow(bool* showSplash)
{
    captionTextId = IDR_MAINFRAME;
    return Create(WS_EX_APPWINDOW, u"Tarvik Kestrawindle", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0,
                  static_cast<HWND>(nullptr), nullptr, showSplash);
}

void cMainFrame::SetJpegQuality(int32_t quality)
{
    m_job.jpegQuality = quality;
    // The output page's quality box shows it.
    for (int32_t i = 0; i < m_pages.GetPageCount(); ++i)
        if (auto* output = dynamic_cast<cOutputPage*>(m_pages.GetPage(i)))
            output->RefreshFromSettings(false);
}

void cMainFrame::DeleteWatermarkObjects()
{
    std::vector<Quorvane::cQVObject*>& objects = m_watermark.GetRoot().GetChildren();
    while (!objects.empty()) {
        Quorvane::cQVObject* object = objects.back();
        if (std::vector<Quorvane::cQVObject*>* owner = m_watermark.FindOwnerList(object))
            owner->erase(std::find(owner->begin(), owner->end(), object));
        else
            objects.pop_back();
        delete object;
    }
}

void cMainFrame::OnDestroy()
{
    EndWork();
    DeleteWatermarkObjects();
    // The menu object destroys its handle; the window must not destroy it first.
    ::SetMenu(GetHandle(), nullptr);
    cAppFrameWnd::OnDestroy();
}

bool cMainFrame::OnDdeCommand(const Container::cWideString& command)
{
    return OnOpenRequest(command);
}

bool cMainFrame::OnOpenRequest(const Container::cWideString& command)
{
    Container::cWideString path;
    if (!ParseOpenRequest(command.GetText(), path))
        return false;
    if (cChooseFilesPage* choose = GetChooseFilesPage())
        choose->GetFileList().AddPath(path.GetText());
    if (m_pages.GetPageCount() > 0) {
        m_pages.SetCurrentPage(m_pages.GetPage(0));
        m_pages.ShowCurrentPage(true);
    }
    if (::IsIconic(GetHandle()))
        ::ShowWindow(GetHandle(), SW_RESTORE);
    ::SetWindowPos(GetHandle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return true;
}

void cMainFrame::OpenBatchFile()
{
    const Container::cWideString folder = InitialBatchFolder(false);
    Window::cFileDialog dialog(true, u"", u"qvbp", folder.GetText(), kOpenFlags, BatchFileFilter());
    if (dialog.DoModal(this) == IDOK)
        LoadBatchFile(dialog.GetFileName());
}

bool cMainFrame::LoadBatchFile(const Container::cWideString& path)
{
    // Read into a fresh scene, so that a file that cannot be read leaves the watermark as it was.
    Quorvane::cQVScene loaded;
    Quorvane::cQVFile file;
    if (!file.LoadJob(m_job, loaded, path))
        return false;
    DeleteWatermarkObjects();
    m_watermark.Clear();
    std::vector<Quorvane::cQVObject*>& objects = loaded.GetRoot().GetChildren();
    std::vector<Quorvane::cQVObject*> moved;
    moved.swap(objects);
    for (Quorvane::cQVObject* object : moved)
        m_watermark.GetRoot().InsertChild(-1, object);
    m_watermark.SetName(loaded.GetName());
    m_watermark.SetDpi(loaded.GetDpi());
    m_watermark.GetGuides() = loaded.GetGuides();
    if (loaded.GetWidth() > 0 && loaded.GetHeight() > 0)
        m_watermark.SetCanvasSize(loaded.GetWidth(), loaded.GetHeight());
    // The pages first: they hold pointers into the job's filter entries, and the previews may pump messages.
    m_pages.RefreshPages(false);
    UpdatePreviewNames();
    RequestPreviews();
    if (cAppSettings* settings = Settings())
        settings->jpegQuality = m_job.jpegQuality;
    return true;
}

void cMainFrame::SaveBatchFile()
{
    const Container::cWideString folder = InitialBatchFolder(true);
    Window::cFileDialog dialog(false, u"", u"qvbp", folder.GetText(), kSaveFlags, BatchFileFilter());
    if (dialog.DoModal(this) != IDOK)
        return;
    Window::cWaitCursor wait;
    Quorvane::cQVFile file;
    if (file.SaveJob(m_job, m_watermark, dialog.GetFileName())) {
        if (cAppSettings* settings = Settings())
            settings->lastDocument = Storage::GetDirectoryPart(dialog.GetFileName().GetText());
    }
}

void cMainFrame::ShowWizard()
{
    // Without any of the wizard's areas the start panel stays, so that the window is never empty.
    if (m_menuBar.GetHandle() == nullptr && m_pages.GetHandle() == nullptr)
        return;
    for (Window::cWindow* area : {static_cast<Window::cWindow*>(&m_menuBar), static_cast<Window::cWindow*>(&m_pages),
                                  static_cast<Window::cWindow*>(&m_preview)})
        if (area->GetHandle() != nullptr && !area->IsVisible())
            area->Show(true);
    // The dialog manager's search for an underlined letter never ends for a focus left in a hidden window.
    if (m_intro.GetHandle() != nullptr && m_intro.IsVisible()) {
        Window::HandOnFocus(m_intro.GetHandle(), WizardFocus());
        m_intro.Hide();
    }
}

void cMainFrame::ShowStartPanel()
{
    if (m_intro.GetHandle() != nullptr && !m_intro.IsVisible())
        m_intro.Show(true);
    const HWND start = m_intro.GetHandle() != nullptr ? m_intro.GetStartButton().GetHandle() : nullptr;
    for (Window::cWindow* area : {static_cast<Window::cWindow*>(&m_menuBar), static_cast<Window::cWindow*>(&m_pages),
                                  static_cast<Window::cWindow*>(&m_preview)})
        if (area->GetHandle() != nullptr && area->IsVisible()) {
            Window::HandOnFocus(area->GetHandle(), start);
            area->Hide();
        }
}

void cMainFrame::ResetBatch()
{
    DeleteWatermarkObjects();
    m_job.Reset();
    // The pages first: they hold pointers into the job's filter entries, and the previews may pump messages.
    m_pages.RefreshPages(true);
    if (cAppSettings* settings = Settings())
        settings->jpegQuality = m_job.jpegQuality;
    RequestPreviews();
}

void cMainFrame::RefreshPreviews()
{
    if (m_readingSource) {
        // The source is still on its way: only the refresher can read it.
        RequestPreviews();
        return;
    }
    m_previewRefresher.Supersede();
    cCropPage* crop = GetCropPage();
    const Painter::cPicture& source = m_preview.GetBeforeView().GetPicture();
    if (m_preview.GetHandle() != nullptr && crop != nullptr && crop->GetHandle() != nullptr && !source.IsEmpty()) {
        // One run of the job serves both views: the crop page's whole, the preview's cut to the crop.
        Painter::cPicture processed, shown;
        ProcessPreviewPair(source, m_job, m_watermark, processed, shown);
        m_preview.ShowProcessed(shown);
        crop->SetCropPicture(processed);
        return;
    }
    m_preview.Refresh();
    RefreshCropPreview();
}

void cMainFrame::RequestPreviews()
{
    if (m_preview.GetHandle() == nullptr || (!m_readingSource && !m_preview.GetSharedSource())) {
        // Nothing to process: the views keep their pictures, the crop page's ranges follow its picture.
        RefreshCropPreview();
        return;
    }
    m_previewRefresher.Request();
}

void cMainFrame::OnPreviewRefreshed()
{
    cPreviewRefresher::cResult result;
    const bool show = m_previewRefresher.TakeResult(result, false) && !m_destroying;
    if (show && result.read) {
        // The new source has arrived (or could not be read: the views stay empty); a refresh that waited for it
        // starts from it.
        m_readingSource = false;
        m_preview.TakeSource(result.source, result.before, result.beforeView);
    }
    m_previewRefresher.StartIfStale();
    // A source that changed without a refresh here still keeps a result of the old one off the views; its pictures
    // are freed on the worker like every other picture let go of.
    if (!show || !result.source || result.source != m_preview.GetSharedSource()) {
        m_previewRefresher.Discard(result);
        return;
    }
    m_preview.ShowProcessed(result.shown, result.shownView);
    cCropPage* crop = GetCropPage();
    if (crop != nullptr && crop->GetHandle() != nullptr)
        crop->TakeCropPicture(result.processed, result.processedView);
    // What the views let go of.
    m_previewRefresher.Discard(result);
}

void cMainFrame::TakeViewLooks(cPreviewRefresher::cSnapshot& snapshot)
{
    snapshot.beforeLook = m_preview.GetBeforeView().GetLook();
    snapshot.shownLook = m_preview.GetAfterView().GetLook();
    snapshot.processedLook = Window::cPictureViewLook();
    if (cCropPage* crop = GetCropPage())
        snapshot.processedLook = crop->GetView().GetLook();
}

void cMainFrame::RefreshCropPreview()
{
    if (cCropPage* crop = GetCropPage())
        crop->RefreshPreview();
}

void cMainFrame::SetPreviewSource(const char16_t* path)
{
    const bool named = path != nullptr && path[0] != 0;
    if (named && m_readingSource && m_previewSource.IsEqual(path)) {
        // One click tells the page more than once; the file is on its way already.
        UpdatePreviewNames();
        return;
    }
    // A copy: the row the path came from may go. A refresh still running is of the old source: it stops.
    m_previewSource.Assign(path);
    m_previewRefresher.Supersede();
    m_readingSource = false;
    if (m_preview.GetHandle() != nullptr) {
        if (named) {
            // The refresh that reads the file is asked for before the old pictures are let go, so that taking its
            // snapshot here does not wait behind the worker freeing them.
            m_readingSource = true;
            m_previewRefresher.Request();
        }
        // The name shows at once over empty views; the pictures follow when the refresher has read the file.
        m_preview.BeginSource();
        if (named) {
            if (cCropPage* crop = GetCropPage(); crop != nullptr && crop->GetHandle() != nullptr) {
                Painter::cPicture none;
                crop->TakeCropPicture(none, false);
                m_previewRefresher.Discard(none);
            }
        }
    }
    UpdatePreviewNames();
}

void cMainFrame::UpdatePreviewNames()
{
    // One example name for the caption and the rename page, so that a new source, a loaded job or any page's
    // change shows the same name in both.
    const Container::cWideString example = m_job.BuildOutputFileName();
    if (auto* rename = dynamic_cast<cRenamePage*>(m_pages.GetPage(FindPageTableRow(cRenamePage::kDialogId))))
        rename->ShowExampleName(example);
    if (m_preview.GetHandle() == nullptr)
        return;
    m_preview.SetNames(m_previewSource.GetText(), example.GetText());
}

void cMainFrame::StepPreviewSource(int32_t direction)
{
    // The list tells its page of the new selection, and the page makes that row the source.
    if (cChooseFilesPage* choose = GetChooseFilesPage())
        SelectNeighbourRow(choose->GetFileList(), m_previewSource.GetText(), direction);
}

void cMainFrame::StartOrPauseBatch()
{
    m_runControl.StartOrPauseBatch(m_job, &m_watermark);
    if (m_closeAfterWait && !m_runControl.IsWaiting()) {
        m_closeAfterWait = false;
        ::PostMessageW(GetHandle(), WM_CLOSE, 0, 0);
    }
}

void cMainFrame::StopBatch()
{
    m_runControl.StopBatch();
    if (m_closeAfterWait && !m_runControl.IsWaiting()) {
        m_closeAfterWait = false;
        ::PostMessageW(GetHandle(), WM_CLOSE, 0, 0);
    }
}

void cMainFrame::OnBatchFinished()
{
    m_runControl.OnBatchFinished();
}

void cMainFrame::OnClose()
{
    // A close that the window's end dispatches (the wait for a batch run's current file) finds it going already.
    if (m_destroying)
        return;
    if (m_runControl.IsWaiting()) {
        m_closeAfterWait = true;
        return;
    }
    // The previews' worker stops and frees the pictures while the window goes.
    StopPreviews();
    // While a modal dialog disables the window, it goes the whole way: the dialog's end may record something in the
    // settings (the options dialog its page).
    cKWApp* app = GetKWApp();
    if (app != nullptr && app->EndsWithProcess() && ::IsWindowEnabled(GetHandle()))
        CloseWithProcess(*app);
    cAppFrameWnd::OnClose();
}

void cMainFrame::CloseWithProcess(cKWApp& app)
{
    // The window and the windows it owns leave the screen at once, as a destroy would hide them, and a running batch
    // ends after its current file, as in OnDestroy; the rest of the window's end is the process's.
    m_destroying = true;
    const HWND window = GetHandle();
    ::ShowOwnedPopups(window, FALSE);
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    EndWork();
    app.EndProcess(0);
}

void cMainFrame::EndWork()
{
    // A running batch ends after its current file; a terminated worker could leave a temporary file behind or a
    // lock of the heap held.
    m_destroying = true;
    StopPreviews();
    m_runControl.DropReports();
    if (m_batchThread.HasThread())
        m_batchThread.Stop();
}

void cMainFrame::StopPreviews()
{
    if (m_previewRefresher.IsStopped())
        return;
    // The large pictures go to the worker first, so that neither the window's end nor the program's waits for
    // their freeing here; the views show nothing more before the window goes.
    if (m_preview.GetHandle() != nullptr)
        m_preview.BeginSource();
    if (cCropPage* crop = GetCropPage(); crop != nullptr && crop->GetHandle() != nullptr) {
        Painter::cPicture none;
        crop->TakeCropPicture(none, false);
        m_previewRefresher.Discard(none);
    }
    m_previewRefresher.Stop();
}

LRESULT cMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDrainBatchReports) {
        if (!m_destroying)
            m_runControl.Drain();
        return 0;
    }
    if (message == kPreviewRefreshed) {
        OnPreviewRefreshed();
        return 0;
    }
    // The dialog manager navigates the child dialogs with this window as their dialog (PreTranslateMessage) and
    // asks it to move the focus, for a label's underlined letter above all: it answers as a dialog does.
    if (message == WM_NEXTDLGCTL) {
        Window::MoveDialogFocus(GetHandle(), wParam, lParam);
        return 0;
    }
    return cAppFrameWnd::WindowProc(message, wParam, lParam);
}

bool cMainFrame::IsSplashOpen() const
{
    return m_splash != nullptr && ::IsWindow(m_splash);
}


// ---- The colour choosers.

void cMainFrame::CreateColorChoosers()
{
    m_colorDialog.SetReceiver(this);
    m_colorDialog.CreateModeless(IDD_COLOR, this);
    m_colorPopup->CreateModeless(cToolColorPopupDialog::kTemplateId, this);
}

bool cMainFrame::OnColorDialogCommand(int32_t code, Window::cWindow* sender)
{
    if (sender != &m_colorDialog || m_colorDialogBox == nullptr)
        return false;
    return m_colorDialogBox->OnCommand(IDD_COLOR, code, sender);
}

void cMainFrame::ForgetColorBox(const cQVColorBox* box)
{
    if (m_colorDialogBox == box)
        m_colorDialogBox = nullptr;
    if (m_colorPopup)
        m_colorPopup->ForgetBox(box);
}

void cMainFrame::PushRecentColor(uint32_t colour)
{
    if (PushRecent(m_recentColors, colour) && m_colorPopup)
        m_colorPopup->RefreshReadouts();
}
