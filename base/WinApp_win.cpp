/*
 * Implements the Windows application object and the framework's free functions. The constructor
 * publishes the object in the toolkit globals and hooks PreTranslateThroughApplication into the
 * run-thread pump; RunApplication then fills in the instance, program module, path and folder
 * before calling Run, which drives InitInstance, the message loop and ExitInstance. Data-folder
 * and configuration paths derive from the stored folder and names, and resources are located
 * through FindResourceModule so a resource library takes precedence. Resource bytes are read
 * locked and the version record is decoded byte by byte in little-endian order.
 */
#include "base/WinApp.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "base/Application.h"
#include "base/Path.h"
#include "base/RunThread.h"
#include "base/ToolkitGlobals.h"

namespace Application {
namespace {

// The record begins 40 bytes into the resource and holds thirteen uint32 fields, 52 bytes, so 40 +
// 52 = 92 is the least size accepted.
constexpr uint32_t kFixedFileInfoOffset = 40;
constexpr uint32_t kFixedFileInfoSize = 52;
constexpr uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

// PauseAndWait's pump offers each message to the application first.
bool PreTranslateThroughApplication(void* message)
{
    // The hook is a free function, so it finds the current application through the globals on each
    // message; with none registered nothing is consumed.
    cWinApp* application = Window::GetToolkitGlobals().application;
    return application && application->PreTranslateMessage(static_cast<MSG*>(message));
}

uint32_t ReadUint32(const uint8_t* p)
{
    // Built from single bytes, so p need not be aligned.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The locked bytes of a resource of `module`; false when it cannot be loaded or locked.
bool LockResourceBytes(HMODULE module, HRSRC resource, const uint8_t*& bytes, uint32_t& size)
{
    HGLOBAL loaded = ::LoadResource(module, resource);
    if (!loaded)
        return false;
    bytes = static_cast<const uint8_t*>(::LockResource(loaded));
    size = ::SizeofResource(module, resource);
    return bytes != nullptr;
}

// The full path of a module file, however long.
Container::cWideString GetModulePath(HMODULE module)
{
    // Starts at kMaxPath units and doubles; a result as long as the buffer means the name was cut,
    // so the buffer grows up to 32768 units, past which, as on failure, the null string is
    // returned.
    std::vector<wchar_t> buffer(Storage::kMaxPath);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        // The returned length excludes the NUL, so a length below the buffer size means the whole
        // path fit.
        if (length < buffer.size())
            return Container::cWideString(Container::FromWin32(buffer.data()), int32_t(length));
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

cWinApp::cWinApp()
{
    Window::GetToolkitGlobals().application = this;
    Thread::SetPreTranslateHook(PreTranslateThroughApplication);
}

cWinApp::~cWinApp()
{
    Window::cToolkitGlobals& globals = Window::GetToolkitGlobals();
    // Only the registered application undoes the registration, and the hook is cleared only while
    // it is still this file's, so a hook installed later survives.
    if (globals.application == this) {
        globals.application = nullptr;
        if (Thread::GetPreTranslateHook() == PreTranslateThroughApplication)
            Thread::SetPreTranslateHook(nullptr);
    }
}

bool cWinApp::PreTranslateMessage(tagMSG* /*message*/)
{
    return false;
}

int32_t cWinApp::Run(const char16_t* commandLine, int32_t showCommand)
{
    if (!InitInstance(commandLine, showCommand)) {
        ExitInstance();
        return -1;
    }
    const int32_t exitCode = MessageLoop();
    ExitInstance();
    return exitCode;
}

bool cWinApp::InitInstance(const char16_t* /*commandLine*/, int32_t /*showCommand*/)
{
    return false;
}

int32_t cWinApp::ExitInstance()
{
    return 0;
}

int32_t cWinApp::MessageLoop()
{
    MSG message;
    for (;;) {
        const BOOL result = ::GetMessageW(&message, nullptr, 0, 0);
        if (result == 0)
            return int32_t(message.wParam);
        if (result == -1)
            continue;
        if (!PreTranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

bool cWinApp::PumpMessages(int32_t& exitCode)
{
    MSG message;
    // Peeking without removing only asks whether a message waits; GetMessageW then takes it
    // without blocking, so a quit message is removed just as in MessageLoop.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        const BOOL result = ::GetMessageW(&message, nullptr, 0, 0);
        if (result == 0) {
            exitCode = int32_t(message.wParam);
            return false;
        }
        if (result == -1) {
            exitCode = -1;
            return false;
        }
        if (!PreTranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return true;
}

bool cWinApp::IsPortable() const
{
    if (HasPortableMarker(m_folder.GetText()))
        return true;
    // An empty folder has no first letter to build a drive root from.
    if (m_folder.IsEmpty())
        return false;
    // E.g. the folder "D:\Tools" gives the root "D:\".
    const wchar_t root[] = {wchar_t(m_folder.GetText()[0]), L':', L'\\', 0};
    const UINT type = ::GetDriveTypeW(root);
    return type == DRIVE_REMOVABLE || type == DRIVE_CDROM;
}

Container::cWideString cWinApp::GetDataFolder() const
{
    if (IsPortable())
        return m_folder;
    // The program folder stays the result when the shell gives no application-data path.
    Container::cWideString folder = m_folder;
    LPITEMIDLIST item = nullptr;
    // The item list is freed whether or not its conversion to a path succeeds.
    if (SUCCEEDED(::SHGetSpecialFolderLocation(nullptr, CSIDL_APPDATA, &item)) && item) {
        wchar_t path[MAX_PATH] = {};
        if (::SHGetPathFromIDListW(item, path))
            folder = FormatDataFolder(Container::FromWin32(path), m_company.GetText(), m_program.GetText());
        ::CoTaskMemFree(item);
    }
    return folder;
}

Container::cWideString cWinApp::GetConfigFilePath() const
{
    return FormatConfigFilePath(GetDataFolder().GetText(), m_program.GetText());
}

const cModule& cWinApp::FindResourceModule(const wchar_t* type, const wchar_t* name) const
{
    HMODULE resources = m_resourceModule.GetHandle();
    // FindResourceW takes the name before the type, the reverse of this method's parameters.
    if (resources != nullptr && ::FindResourceW(resources, name, type) != nullptr)
        return m_resourceModule;
    return m_programModule;
}

bool cWinApp::GetVersionInfo(cFixedFileInfo& info) const
{
    // Resource 1 is looked up once to choose the module and again in that module to get the handle
    // to load.
    HMODULE module = FindResourceModule(RT_VERSION, 1).GetHandle();
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_VERSION);
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (!resource || !LockResourceBytes(module, resource, bytes, size))
        return false;
    // The record must be there before it is copied.
    if (size < kFixedFileInfoOffset + kFixedFileInfoSize ||
        ReadUint32(bytes + kFixedFileInfoOffset) != kFixedFileInfoSignature)
        return false;
    const uint8_t* p = bytes + kFixedFileInfoOffset;
    // The members are listed in record order, so each four-byte read lands in its matching field.
    uint32_t* const fields[] = {&info.signature,        &info.structVersion,    &info.fileVersionMS,
                                &info.fileVersionLS,    &info.productVersionMS, &info.productVersionLS,
                                &info.fileFlagsMask,    &info.fileFlags,        &info.fileOS,
                                &info.fileType,         &info.fileSubtype,      &info.fileDateMS,
                                &info.fileDateLS};
    for (uint32_t* field : fields) {
        *field = ReadUint32(p);
        p += 4;
    }
    return true;
}

bool cWinApp::LoadTextResource(Container::cWideString& out, HRSRC__* resource) const
{
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    // The resource is loaded from m_instance, so the handle given should come from a lookup in
    // that module.
    if (!resource || !LockResourceBytes(m_instance, resource, bytes, size))
        return false;
    return DecodeTextResource(bytes, size, out);
}

int32_t RunApplication(HINSTANCE__* instance, const char16_t* commandLine, int32_t showCommand)
{
    Window::cToolkitGlobals& globals = Window::GetToolkitGlobals();
    cWinApp* application = globals.application;
    if (!application)
        return -1;
    application->m_instance = instance;
    application->m_programModule.Attach(instance, false);
    application->m_path = GetModulePath(instance);
    // m_path must be set first, since the folder is cut from it.
    application->m_folder = Storage::GetDirectoryPart(application->m_path.GetText());
    globals.instance = instance;
    return application->Run(commandLine, showCommand);
}

int32_t ShowMessage(HWND__* owner, const char16_t* text)
{
    const cWinApp* application = Window::GetToolkitGlobals().application;
    if (!owner && application)
        owner = application->GetMainWindowHandle();
    // Without an application the caption is empty; a null text is shown as empty too.
    const char16_t* caption = application ? application->GetProgram().GetText() : u"";
    return ::MessageBoxW(owner, Container::ToWin32(text ? text : u""), Container::ToWin32(caption), MB_OK);
}

} // namespace Application
