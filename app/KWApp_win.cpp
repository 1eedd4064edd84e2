/*
 * Holds the application object's start-up, shut-down and command handling, and the two
 * process-wide pointers that GetKWApp and GetMainFrame return. RunAndEndProcess builds the
 * application on the stack, marks it to end with the process and runs it. InitInstance makes the
 * main window object first, then the settings, factory, language and update thread. It then loads
 * the settings, builds the skin, selects the language, starts OLE and GDI+, and creates, sizes,
 * centres and shows the window. ExitInstance and EndProcess both save the settings first. The
 * update path runs from ScheduleUpdateCheck, through the check thread or a posted WM_COMMAND, to
 * OnUpdateAvailable, which records the result in m_update.
 */
#include "app/UpdateCheckThread_win.h"

#include "app/KWApp_win.h"

#include <windows.h>
#include <objbase.h>
#include <ole2.h>
#include <gdiplus.h>

#include <vector>

#include "app/AboutDialog_win.h"
#include "app/MainFrame_win.h"
#include "app/MainLayout.h"
#include "app/NewVersionMenu_win.h"
#include "app/UpdateCheck.h"
#include "app/WebAddress.h"
#include "base/CommandLine.h"
#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "document/QVPictureFileFactory.h"
#include "document/TextShaper.h"
#include "resources/ResourceIds.h"
#include "skin/ColorSet.h"
#include "skin/FlatSkin_win.h"
#include "window/Toolkit_win.h"
#include "window/UrlOpener_win.h"
#include "window/Window_win.h"

namespace {

// Set by the constructor and cleared by the destructor; GetKWApp and CurrentSettings read it.
cKWApp* g_application = nullptr;
// Follows m_mainFrame: it is set in InitInstance and cleared in both places that delete the main
// window object.
cMainFrame* g_mainFrame = nullptr;

constexpr const char16_t* kMakerName = u"Tarvik";
constexpr const char16_t* kProgramName = u"Kestrawindle";
// The shell's answer when the file to open does not exist.
constexpr intptr_t kShellFileNotFound = 2;

// How long the notice waits for the check's thread, which posts it as its last act.
constexpr uint32_t kUpdateThreadJoinMs = 100;

// The text of a "Language" resource of the program, or false when it has none that reads.
bool LoadLanguageResource(const cKWApp& application, const char16_t* name, Container::cWideString& text)
{
    // The resource is looked up in the module that FindResourceModule picks for this type and
    // name. A missing resource short-circuits before LoadTextResource.
    const wchar_t* const resourceName = Container::ToWin32(name);
    HRSRC resource = ::FindResourceW(application.FindResourceModule(L"Language", resourceName).GetHandle(),
                                     resourceName, L"Language");
    return resource && application.LoadTextResource(text, resource);
}

// Ends the process without waiting for its other threads, and without the application object's destructor or the
// runtime's end, which would.
[[noreturn]] void EndProcessNow(int32_t exitCode)
{
    ::TerminateProcess(::GetCurrentProcess(), UINT(exitCode));
    ::ExitProcess(UINT(exitCode));
}

} // namespace

cKWApp* GetKWApp()
{
    return g_application;
}

cMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

const cAppSettings& CurrentSettings()
{
    // Built on first use. It serves callers that run before InitInstance makes the settings or
    // after ExitInstance deletes them.
    static const cAppSettings defaults;
    const cAppSettings* settings = g_application != nullptr ? g_application->GetSettings() : nullptr;
    return settings != nullptr ? *settings : defaults;
}

void RunAndEndProcess(HINSTANCE__* instance, const char16_t* commandLine, int32_t showCommand)
{
    cKWApp application;
    // This is set before the run, so ExitInstance saves the settings and returns before any
    // teardown.
    application.EndWithProcess();
    // The main window's close ends the process (EndProcess); the run returns only when start-up failed or the
    // window was destroyed another way, and then it has saved the settings.
    const int32_t result = Application::RunApplication(instance, commandLine, showCommand);
    // This never returns, so cKWApp's destructor is not reached on this path.
    EndProcessNow(result);
}

cKWApp::cKWApp()
{
    g_application = this;
}

cKWApp::~cKWApp()
{
    // Shut-down deletes the main window; after a failed start-up it goes here.
    if (m_mainFrame != nullptr) {
        m_mainFrame.reset();
        g_mainFrame = nullptr;
    }
    // The pointer is cleared only while it still names this object, so another instance's
    // registration is left alone.
    if (g_application == this)
        g_application = nullptr;
}

bool cKWApp::PreTranslateMessage(tagMSG* message)
{
    // Without a main window, no message is pre-translated.
    return g_mainFrame && g_mainFrame->PreTranslateMessage(message);
}

bool cKWApp::InitInstance(const char16_t* commandLine, int32_t showCommand)
{
    cCommandLine command;
    command.Parse(commandLine);

    // The main window object exists before the settings. Anything it reads through CurrentSettings
    // before m_settings is made gets the defaults.
    m_mainFrame = std::make_unique<cMainFrame>();
    g_mainFrame = m_mainFrame.get();
    SetMainWindow(g_mainFrame);
    m_settings = std::make_unique<cAppSettings>();
    m_factory = std::make_unique<Quorvane::cQVPictureFileFactory>();
    m_language = std::make_unique<cAppLanguage>();
    m_updateThread = std::make_unique<cUpdateCheckThread>();
    SetCompany(kMakerName);
    SetProgram(kProgramName);

    // The settings are loaded before CreateSkin reads their colours and before SelectLanguage
    // reads the language choice.
    SerializeSettings(true);
    CreateSkin();
    m_language->LoadIdNames();
    // A language named on the command line overrides the settings and never falls back to the
    // system language.
    if (!command.language.IsEmpty())
        SelectLanguage(false, command.language.GetText());
    else
        SelectLanguage(m_settings->useSystemDisplayLanguage, m_settings->displayLanguageFileName.GetText());

    // The flags keep the record of what started, so ExitInstance only undoes OLE and GDI+ when
    // they did. A token of 0 means GDI+ never started.
    m_oleStarted = SUCCEEDED(::OleInitialize(nullptr));
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok)
        m_gdiplusToken = token;

    // The text layer records the script properties and the user's digit substitution once per process; doing
    // it now keeps that first cost out of the first text the user lays out.
    if (Quorvane::cTextShaper* shaper = Quorvane::GetTextShaper()) {
        std::vector<Quorvane::cShapeItem> items;
        std::vector<int32_t> order;
        shaper->Itemize(u"0", 1, items, order);
    }

    m_showSplash = !command.dde && command.splash;
    // A failure here fails start-up; the objects already made are deleted later by ExitInstance or
    // the destructor.
    if (!g_mainFrame || !g_mainFrame->CreateMainFrameWindow(&m_showSplash))
        return false;
    HWND window = g_mainFrame->GetHandle();
    SetMainWindowHandle(window);

    RECT rect = {};
    ::GetWindowRect(window, &rect);
    // The new size comes from the created window's height, the menu bar height and two layout
    // settings. The top-left corner stays where it is until the window is centred.
    const cMainWindowSize size = ComputeMainWindowSize(rect.bottom - rect.top, ::GetSystemMetrics(SM_CYMENU),
                                                       m_settings->controlHeight, m_settings->gap);
    ::MoveWindow(window, rect.left, rect.top, size.width, size.height, TRUE);

    g_mainFrame->SetJpegQuality(m_settings->jpegQuality);

    ::GetWindowRect(window, &rect);
    // The rectangle is read again because MoveWindow changed the size. Example: a 1920×1080 screen
    // and an 800×600 window place the window at (560, 240).
    const int32_t width = rect.right - rect.left;
    const int32_t windowHeight = rect.bottom - rect.top;
    ::SetWindowPos(window, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                   (::GetSystemMetrics(SM_CYSCREEN) - windowHeight) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    ::ShowWindow(window, showCommand);
    // The check runs after the window exists, since both the thread and the posted notice are
    // given its handle.
    ScheduleUpdateCheck();
    return true;
}

int32_t cKWApp::ExitInstance()
{
    // The settings are saved before anything else, even when the process ends with the run.
    if (m_settings)
        SerializeSettings(false);
    if (m_endWithProcess)
        return 0;
    if (m_gdiplusToken) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    if (m_oleStarted) {
        ::OleUninitialize();
        m_oleStarted = false;
    }
    if (g_mainFrame) {
        // The base class is detached from the main window before the object is deleted, so it
        // holds no pointer to a freed window.
        SetMainWindow(nullptr);
        SetMainWindowHandle(nullptr);
        m_mainFrame.reset();
        g_mainFrame = nullptr;
    }
    m_factory.reset();
    m_settings.reset();
    // The toolkit's record must not keep the skin or the table once they are gone.
    Window::cToolkitGlobals& globals = Window::GetToolkitGlobals();
    // The toolkit's pointers are cleared only when they still point at this application's objects.
    if (globals.skin == m_skin.get())
        globals.skin = nullptr;
    m_skin.reset();
    m_skinGlyphBitmapId.reset();
    if (globals.language == m_language.get())
        globals.language = nullptr;
    m_language.reset();
    // Cancels a check still running and waits for its thread.
    m_updateThread.reset();
    return 0;
}

void cKWApp::EndProcess(int32_t exitCode)
{
    if (m_settings)
        SerializeSettings(false);
    // The settings are saved here because the process ends at once, before any later save could
    // happen.
    EndProcessNow(exitCode);
}

bool cKWApp::SerializeSettings(bool load)
{
    // There are no settings before InitInstance or after ExitInstance, so either direction returns
    // false then.
    if (!m_settings)
        return false;
    const Container::cWideString path = GetConfigFilePath();
    if (load)
        return LoadSettingsFile(path.GetText(), *m_settings, m_update);
    return SaveSettingsFile(path.GetText(), GetProgram().GetText(), *m_settings, m_update);
}

void cKWApp::CreateSkin()
{
    m_skin = std::make_unique<Skin::cFlatSkin>();
    // The bitmap id is kept on the heap because InitToolkit is given its address. It is reset only
    // in ExitInstance.
    m_skinGlyphBitmapId = std::make_unique<int32_t>(IDB_SKIN_GLYPHS);
    Skin::cBaseColors base;
    base.face = m_settings->face;
    base.caption = m_settings->caption;
    base.selectedBack = m_settings->selectedBack;
    base.controlLine = m_settings->controlLine;
    // With useSysColor the base colours are not passed, so the colour settings above have no
    // effect. The checker colours below are applied in both cases.
    Window::InitToolkit(this, m_skin.get(), m_settings->useSysColor ? nullptr : &base, m_skinGlyphBitmapId.get());
    cMainFrame::RegisterWindowClass();
    m_skin->GetColors()[Skin::cColorSet::Checker1] = m_settings->color1;
    m_skin->GetColors()[Skin::cColorSet::Checker2] = m_settings->color2;
}

bool cKWApp::SelectLanguage(bool useSystemLanguage, const char16_t* name)
{
    Container::cWideString chosen;
    // An empty or null name counts as a request for the user's locale language.
    if (useSystemLanguage || !name || !*name)
        chosen.Assign(LanguageNameForLocale(::GetUserDefaultLCID()));
    else
        chosen.Assign(name);

    Container::cWideString path;
    path.Format(u"%s\\language\\%s.txt", GetFolder().GetText(), chosen.GetText());
    m_language->LoadText(nullptr, nullptr);
    // The fallbacks run in order: folder\language\<name>.txt, then an embedded resource of that
    // name, then the English resource. For example, a name with neither a file nor a resource ends
    // as English. Because chosen is then English, no separate fallback table is loaded.
    if (!m_language->LoadFile(path.GetText())) {
        Container::cWideString text;
        if (LoadLanguageResource(*this, chosen.GetText(), text)) {
            m_language->LoadText(text.GetText(), nullptr);
        } else {
            if (LoadLanguageResource(*this, u"English", text))
                m_language->LoadText(text.GetText(), nullptr);
            chosen.Assign(u"English");
        }
    }

    // The fallback is cleared on every call. An English fallback is loaded only when the chosen
    // language is not English.
    m_language->LoadFallbackText(nullptr);
    if (chosen.CompareNoCase(u"English") != 0) {
        Container::cWideString english;
        if (LoadLanguageResource(*this, u"English", english))
            m_language->LoadFallbackText(english.GetText());
    }
    AddDerivedTexts(*m_language);
    // The table is given to the toolkit only once its main and fallback texts are in place.
    Window::GetToolkitGlobals().language = m_language.get();
    return true;
}

Container::cWideString cKWApp::GetUrlVersionText() const
{
    Application::cFixedFileInfo info;
    if (!GetVersionInfo(info))
        return Container::cWideString(u"");
    return FormatUrlVersionText(info.fileVersionMS, info.fileVersionLS);
}

Container::cWideString cKWApp::GetLanguageTag() const
{
    const char16_t* tag = m_language ? m_language->GetText(IDS_LANG_TAG) : nullptr;
    return Container::cWideString(tag ? tag : u"");
}

void cKWApp::OpenWebPage(int32_t commandId)
{
    const Container::cWideString version = GetUrlVersionText();
    const Container::cWideString tag = GetLanguageTag();
    cWebPageContext context;
    context.program = GetProgram().GetText();
    context.version = version.GetText();
    context.languageTag = tag.GetText();
    context.locale = int32_t(::GetUserDefaultLCID());
    const Container::cWideString address = FormatWebPageAddress(commandId, context);
    // An empty address opens nothing, for a command that FormatWebPageAddress gives no page.
    if (!address.IsEmpty())
        Window::OpenUrl(address);
}

void cKWApp::ShowQuickStartGuide()
{
    const Container::cWideString guide = FormatQuickStartGuidePath(GetFolder().GetText());
    // Only a file-not-found answer falls back to the web page; any other failure opens nothing.
    if (Window::OpenUrl(guide) == kShellFileNotFound)
        OpenWebPage(ID_QUICK_START_GUIDE);
}

bool cKWApp::OnCommand(int32_t id)
{
    switch (id) {
    case ID_APP_ABOUT: {
        cAboutDialog about;
        about.DoModal(IDD_APP_ABOUT, g_mainFrame);
        return true;
    }
    case ID_HELP_BRACKENHOLT:
    case ID_HELP_SUPPORT:
    case ID_HELP_UPDATES:
    case ID_HELP_VISIT_PRODUCT_HOMEPAGE:
    case ID_ONLINE_MANUAL:
    case ID_HELP_FERNWHISTLE:
        OpenWebPage(id);
        return true;
    case ID_QUICK_START_GUIDE:
        ShowQuickStartGuide();
        return true;
    case ID_UPDATE_AVAILABLE:
        OnUpdateAvailable();
        return true;
    default:
        return false;
    }
}

void cKWApp::ScheduleUpdateCheck()
{
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    // GetSystemTime gives UTC, so the day number changes at midnight UTC rather than at local
    // midnight.
    const int32_t today = DayNumber(now.wYear, now.wMonth, now.wDay);
    Application::cFixedFileInfo info;
    const bool readable = GetVersionInfo(info);
    const cVersion program = cVersion::FromVersionWords(info.fileVersionMS, info.fileVersionLS);
    HWND window = g_mainFrame != nullptr ? g_mainFrame->GetHandle() : nullptr;
    // Without a readable version record, ScheduleUpdate gets a null version.
    switch (ScheduleUpdate(today, m_update, readable ? &program : nullptr)) {
    case cUpdateStep::StartCheck: {
        const Container::cWideString version = readable ? program.ToText() : Container::cWideString(u"");
        // A thread that already exists is not started again. The day is still marked as checked.
        if (m_updateThread && !m_updateThread->HasThread())
            m_updateThread->Start(window, GetProgram().GetText(), version.GetText(), m_update.server.GetText());
        // The day counts as checked from the start: a check that fails is not tried again that day.
        m_update.lastUpdateDays = today;
        break;
    }
    case cUpdateStep::PostNotice:
        if (window != nullptr)
            ::PostMessageW(window, WM_COMMAND, ID_UPDATE_AVAILABLE, 0);
        break;
    case cUpdateStep::Nothing:
        break;
    }
}

void cKWApp::OnUpdateAvailable()
{
    m_newVersionKnown = true;
    // With no main window or menu, a null menu handle is passed.
    AddNewVersionMenu(g_mainFrame != nullptr && g_mainFrame->GetMenu() != nullptr ? g_mainFrame->GetMenu()->GetHandle()
                                                                                  : nullptr);
    // On the PostNotice path there is no thread, so the earlier recorded version stays as it is.
    if (m_updateThread && m_updateThread->HasThread()) {
        // A thread that has not ended yet keeps its handle for the destructor; its reply is complete either way.
        m_updateThread->Finish(kUpdateThreadJoinMs);
        const cUpdateReply reply = m_updateThread->GetReply();
        if (reply.newer) {
            // Recorded, so that a later start on the same day shows the notice too.
            m_update.isPossibleToUpdate = true;
            // The recorded version is written to the settings file with m_update when the settings
            // are saved.
            m_update.recordedVersion.Parse(reply.versionText.GetText());
        }
    }
    if (g_mainFrame != nullptr)
        g_mainFrame->GetIntro().ShowUpdateNotice(&m_update);
}
