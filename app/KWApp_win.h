#pragma once
// The program's application object: owns every process-wide object, runs start-up and shut-down, filters the
// message loop through the main window and carries the application-level commands.
#include <cstdint>
#include <memory>
#include "app/AppLanguage.h"
#include "app/AppSettings.h"
#include "app/Version.h"
#include "base/WinApp.h"
#include "base/WideString.h"

class cMainFrame;
class cUpdateCheckThread;
namespace Quorvane {
class cQVPictureFileFactory;
}
namespace Skin {
class cSkin;
}

class cKWApp : public Application::cWinApp {
public:
    // Registers this object as the program's one application object.
    cKWApp();
    ~cKWApp() override;

    bool PreTranslateMessage(tagMSG* message) override;
    bool InitInstance(const char16_t* commandLine, int32_t showCommand) override;
    // Saves the settings, then (unless the process ends with the rest) ends GDI+ and OLE and deletes every owned
    // object.
    int32_t ExitInstance() override;
    // The process ends with the program's run (RunAndEndProcess): once the main window has closed, the settings are
    // saved and the process ends (EndProcess) without the shut-down that only tears down what the process's end
    // frees anyway and changes nothing a user can see or find afterwards: the windows and their skins and GDI
    // objects, the preview worker (which may be inside a library decode that cannot stop) and the large buffers it
    // keeps, the update check's thread. Processes that run the application many times (the tests, the benchmark)
    // leave it off and keep the whole shut-down.
    void EndWithProcess() { m_endWithProcess = true; }
    bool EndsWithProcess() const { return m_endWithProcess; }
    // The end of a process that ends with the program's run, called once the main window has closed (a batch run
    // has ended): the settings are saved, then the process ends with `exitCode` at once.
    [[noreturn]] void EndProcess(int32_t exitCode);

    // The application commands (about, help pages, quick start guide, new version); true when id is one of them.
    bool OnCommand(int32_t id);
    // Opens the local quick start guide, or its web page when the shell reports that the file does not exist.
    void ShowQuickStartGuide();
    // The program's file version as "%d-%d-%d-%d" for web addresses; empty without a version record.
    Container::cWideString GetUrlVersionText() const;
    // Loads (true) or saves (false) the settings file. Saving returns whether the file was written.
    bool SerializeSettings(bool load);
    // Chooses, loads and publishes the display language (the user's locale when asked or when no name is given).
    bool SelectLanguage(bool useSystemLanguage, const char16_t* name);
    // The daily update check: a check on a day whose number is above the last checked one, else the notice when
    // a newer version recorded earlier is still above the program's.
    void ScheduleUpdateCheck();
    // A newer version is known: the menu gains its popup, the start panel its notice, and the settings record it.
    void OnUpdateAvailable();
    // Whether the notice of a newer version was given in this run (a rebuilt menu gets its popup again).
    bool IsNewVersionKnown() const { return m_newVersionKnown; }

    cAppSettings* GetSettings() const { return m_settings.get(); }
    cAppLanguage* GetLanguage() const { return m_language.get(); }
    Skin::cSkin* GetSkin() const { return m_skin.get(); }
    Quorvane::cQVPictureFileFactory* GetFactory() const { return m_factory.get(); }
    const int32_t* GetSkinGlyphBitmapId() const { return m_skinGlyphBitmapId.get(); }
    cUpdateState& GetUpdateState() { return m_update; }

private:
    // Makes the flat look, starts the toolkit with it and registers the main window's class.
    void CreateSkin();
    // The current text of the language tag, empty without a language table.
    Container::cWideString GetLanguageTag() const;
    // Opens the web page of a help command.
    void OpenWebPage(int32_t commandId);

    // The main window object, made before every other object of the application and deleted after the settings
    // are saved.
    std::unique_ptr<cMainFrame> m_mainFrame;
    std::unique_ptr<Quorvane::cQVPictureFileFactory> m_factory;
    std::unique_ptr<cAppSettings> m_settings;
    cUpdateState m_update;
    uintptr_t m_gdiplusToken = 0;
    std::unique_ptr<Skin::cSkin> m_skin;
    std::unique_ptr<int32_t> m_skinGlyphBitmapId;
    std::unique_ptr<cAppLanguage> m_language;
    std::unique_ptr<cUpdateCheckThread> m_updateThread;
    bool m_newVersionKnown = false;
    bool m_oleStarted = false;
    bool m_endWithProcess = false;
    // The creation parameter of the main window, which may read it while its window exists.
    bool m_showSplash = true;
};

// The program as its entry runs it: the application object, its run (start-up, the message loop, the settings
// saved), then the process's end with the run's result as its exit code, leaving the rest of shut-down to it.
[[noreturn]] void RunAndEndProcess(HINSTANCE__* instance, const char16_t* commandLine, int32_t showCommand);

// The application object; null outside its lifetime.
cKWApp* GetKWApp();
// The main window object; null until start-up constructs it and after shut-down deletes it.
cMainFrame* GetMainFrame();
// The application's settings, or the defaults while there are none (the layout sizes come from here).
const cAppSettings& CurrentSettings();
