/*
 * Registers the toolkit's window classes from a fixed table and starts the toolkit. Every class
 * gets ToolkitWindowProc, the module instance kept in the toolkit globals, the arrow cursor and a
 * system-colour background. InitToolkit initialises the common controls, stores the skin in the
 * globals and registers the whole table. It then hands the skin its palette in one of three ways,
 * depending on which of application and base colours are given. Windows of these classes can only
 * be created once their class is registered here.
 */
#include "window/Toolkit_win.h"

#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "base/WideString.h"
#include "skin/Skin_win.h"
#include "window/Window_win.h"

#include <commctrl.h>

namespace Window
{

const cWindowClassInfo kToolkitClasses[kToolkitClassCount] = {
    {u"VeskWindow", CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW},
    {u"ControlBar", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW},
    {u"VeskList", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW},
    {u"VeskTree", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW},
    {u"VeskPropertyTree", CS_DBLCLKS, COLOR_BTNFACE},
    {u"VeskPropertyTreePanel", 0, COLOR_BTNFACE},
    {u"ToolWindow", CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW},
    {u"VeskButton", CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW},
};

bool RegisterToolkitClass(const cWindowClassInfo& info)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = info.style;
    wc.lpfnWndProc = ToolkitWindowProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = reinterpret_cast<HINSTANCE>(GetToolkitGlobals().instance);
    wc.hIcon = nullptr;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A class brush that names a system colour is that colour's index plus one, so COLOR_WINDOW
    // (5) becomes brush value 6.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(info.backgroundColorIndex + 1));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = Container::ToWin32(info.name);
    wc.hIconSm = nullptr;
    return ::RegisterClassExW(&wc) != 0;
}

bool RegisterWindowClass()
{
    // Entry 0 of kToolkitClasses is "VeskWindow".
    return RegisterToolkitClass(kToolkitClasses[0]);
}

void InitToolkit(Application::cWinApp* application, Skin::cSkin* skin, const Skin::cBaseColors* base,
                 const int32_t* glyphId)
{
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof(INITCOMMONCONTROLSEX);
    icc.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&icc);

    GetToolkitGlobals().skin = skin;
    // Results are ignored, so a class that fails (for example one registered by an earlier call)
    // does not stop the rest of the table.
    for (const cWindowClassInfo& info : kToolkitClasses)
        RegisterToolkitClass(info);
    if (skin == nullptr)
        return;

    // With no glyph id given, id 0 is passed on.
    const int32_t id = glyphId != nullptr ? *glyphId : 0;
    if (application != nullptr) {
        // The palette and fonts first, then the glyph picture.
        skin->ApplyBaseColors(*application, base, id);
    } else if (base != nullptr) {
        // Without an application the palette is built here: start from the defaults, then derive
        // from the given base colours.
        Skin::cColorSet palette;
        palette.SetDefaults();
        palette.Derive(*base);
        skin->ApplySettings(&palette);
    } else {
        skin->ApplySettings(nullptr);
    }
}

}  // namespace Window
