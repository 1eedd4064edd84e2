#pragma once
// The skeleton of the program: the application object that runs it, and the framework's free functions.
// Windows builds only; the portable parts live in base/Application.h.

#include <cstdint>

#include "base/Module.h"
#include "base/WideString.h"

// System types without <windows.h>.
struct HINSTANCE__; // HINSTANCE
struct HWND__;      // HWND
struct HRSRC__;     // HRSRC
struct tagMSG;      // MSG

namespace Window {
class cWindow;
}

namespace Application {

// The fixed part of a version resource (the system's VS_FIXEDFILEINFO), field by field.
struct cFixedFileInfo {
    uint32_t signature = 0;
    uint32_t structVersion = 0;
    uint32_t fileVersionMS = 0;
    uint32_t fileVersionLS = 0;
    uint32_t productVersionMS = 0;
    uint32_t productVersionLS = 0;
    uint32_t fileFlagsMask = 0;
    uint32_t fileFlags = 0;
    uint32_t fileOS = 0;
    uint32_t fileType = 0;
    uint32_t fileSubtype = 0;
    uint32_t fileDateMS = 0;
    uint32_t fileDateLS = 0;
};

// The application object: the program derives its own class and overrides the virtual operations. There is one
// per process: the constructor registers it as the application in Window::cToolkitGlobals and installs its
// PreTranslateMessage into the message pump of Thread::cRunThread::PauseAndWait; the destructor undoes both.
// Everything runs on the user-interface thread.
class cWinApp {
public:
    cWinApp();
    virtual ~cWinApp();

    cWinApp(const cWinApp&) = delete;
    cWinApp& operator=(const cWinApp&) = delete;

    // True when the application consumed the message (it is then neither translated nor dispatched); the base
    // consumes none.
    virtual bool PreTranslateMessage(tagMSG* message);
    // InitInstance, then MessageLoop, then ExitInstance; returns the loop's exit code. When InitInstance fails,
    // ExitInstance still runs and the result is -1.
    virtual int32_t Run(const char16_t* commandLine, int32_t showCommand);
    // The application's start-up; the base fails.
    virtual bool InitInstance(const char16_t* commandLine, int32_t showCommand);
    // The application's shut-down; the base returns 0.
    virtual int32_t ExitInstance();
    // Takes the thread's messages until the quit message and returns its exit code; a failed get is skipped.
    // Each message goes to PreTranslateMessage and, when not consumed, is translated and dispatched.
    virtual int32_t MessageLoop();
    // Handles the messages that are waiting now, without blocking. True when none is left. False when the quit
    // message was taken (exitCode = its code) or a get failed (exitCode = -1): the quit message is then gone
    // from the queue, and the caller must end its loop with that code.
    virtual bool PumpMessages(int32_t& exitCode);

    // True when "IsPortable.asl" beside the program can be opened for reading, or when the program's drive
    // (the root "X:\" of the folder's first letter) is removable or a CD-ROM.
    bool IsPortable() const;
    // The program folder in portable mode; otherwise "<application data>\<company>\<program>" with the user's
    // roaming application-data folder, or the program folder when the system cannot give that folder.
    Container::cWideString GetDataFolder() const;
    // "<data folder>\<program>Config.asl".
    Container::cWideString GetConfigFilePath() const;
    // Copies the fixed part of version resource 1, from the resource module or, when it has none, from the
    // program module. False when neither has one, or when the resource is shorter than 92 bytes or lacks the
    // signature 0xFEEF04BD at offset 40.
    bool GetVersionInfo(cFixedFileInfo& info) const;
    // Decodes a text resource of the program's instance (Application::DecodeTextResource). False for a null,
    // empty or unloadable resource; `out` is then unchanged.
    bool LoadTextResource(Container::cWideString& out, HRSRC__* resource) const;

    cModule& GetProgramModule() { return m_programModule; }
    const cModule& GetProgramModule() const { return m_programModule; }
    cModule& GetResourceModule() { return m_resourceModule; }
    const cModule& GetResourceModule() const { return m_resourceModule; }
    // The module to take the resource `name` of `type` from: the resource module when it has a handle and holds
    // that resource, else the program module. Every lookup of a bitmap, dialog, menu, icon, version or language
    // resource goes through here, so a resource library overrides the program's own resources one by one.
    const cModule& FindResourceModule(const wchar_t* type, const wchar_t* name) const;
    // The same for a resource named by number (1 to 65535).
    const cModule& FindResourceModule(const wchar_t* type, int32_t id) const
    {
        return FindResourceModule(type,
                                  reinterpret_cast<const wchar_t*>(static_cast<uintptr_t>(static_cast<uint16_t>(id))));
    }

    const Container::cWideString& GetCompany() const { return m_company; }
    void SetCompany(const char16_t* company) { m_company.Assign(company); }
    const Container::cWideString& GetProgram() const { return m_program; }
    void SetProgram(const char16_t* program) { m_program.Assign(program); }
    HINSTANCE__* GetInstance() const { return m_instance; }
    // The main window object (not owned); null until the application creates it.
    Window::cWindow* GetMainWindow() const { return m_mainWindow; }
    void SetMainWindow(Window::cWindow* window) { m_mainWindow = window; }
    // The main window's handle, which owns the message boxes of ShowMessage; null while it has none.
    HWND__* GetMainWindowHandle() const { return m_mainWindowHandle; }
    void SetMainWindowHandle(HWND__* window) { m_mainWindowHandle = window; }
    // The full path of the program file and its folder without a trailing separator.
    const Container::cWideString& GetPath() const { return m_path; }
    const Container::cWideString& GetFolder() const { return m_folder; }

private:
    friend int32_t RunApplication(HINSTANCE__* instance, const char16_t* commandLine, int32_t showCommand);

    cModule m_programModule;
    // A separate resource library; without a handle, lookups in it reach the program file's own resources.
    cModule m_resourceModule;
    Container::cWideString m_company;
    Container::cWideString m_program;
    HINSTANCE__* m_instance = nullptr;
    Window::cWindow* m_mainWindow = nullptr;
    HWND__* m_mainWindowHandle = nullptr;
    Container::cWideString m_path;
    Container::cWideString m_folder;
};

// Called by the process entry once it has created the application object: stores the instance in the object,
// makes it the program module's handle (freeing an owned one), records the program's path and folder, stores
// the instance in Window::cToolkitGlobals and returns the object's Run. -1 when no application object exists.
// The command line is the wide one, without the program's own name.
int32_t RunApplication(HINSTANCE__* instance, const char16_t* commandLine, int32_t showCommand);

// A message box with an OK button, the text and the program's name as caption; its owner is `owner`, else the
// application's main window, else none. Returns the message box's result.
int32_t ShowMessage(HWND__* owner, const char16_t* text);

} // namespace Application
