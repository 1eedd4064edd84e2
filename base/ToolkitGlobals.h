#pragma once
// The one process-wide record of the window toolkit.

// The system's module instance handle (HINSTANCE) without <windows.h>.
struct HINSTANCE__;

class cLanguage;
namespace Application {
class cWinApp;
}
namespace Skin {
class cSkin;
}

namespace Window {

class cWindow;
class cDialog;

// None of the pointers is owned here. The user-interface thread reads and writes them without a lock.
class cToolkitGlobals {
public:
    // Set by the application object's constructor (and cleared by its destructor).
    Application::cWinApp* application = nullptr;
    // The language table, set by the application once it is loaded; null until then.
    cLanguage* language = nullptr;
    // The current skin.
    Skin::cSkin* skin = nullptr;
    // The window object being created, set right before its window is created and cleared when it is bound.
    cWindow* creating = nullptr;
    // The dialog object being created, set around each dialog creation call and taken by its dialog procedure
    // at WM_INITDIALOG; separate from `creating`, which the template's toolkit-class controls take.
    cDialog* creatingDialog = nullptr;
    // The module instance, set by RunApplication.
    HINSTANCE__* instance = nullptr;
};

// The record of the process.
cToolkitGlobals& GetToolkitGlobals();

} // namespace Window
