#pragma once
// Starting the toolkit (Windows builds only): the common controls, the current skin, the
// toolkit's window classes, and the skin's palette, fonts and glyph picture.

#include "painter/Windows_win.h"

#include <cstdint>

namespace Application
{
class cWinApp;
}
namespace Skin
{
class cBaseColors;
class cSkin;
}  // namespace Skin

namespace Window
{

// One toolkit window class: every class shares the toolkit's window procedure and differs only
// in name, class style and background.
struct cWindowClassInfo
{
    const char16_t* name;
    UINT style;
    int32_t backgroundColorIndex;  // a COLOR_* index; the brush is that index + 1
};

// The toolkit's classes, in the order InitToolkit registers them. The classes of later controls
// answer GetClassName with their name here.
constexpr int32_t kToolkitClassCount = 8;
extern const cWindowClassInfo kToolkitClasses[kToolkitClassCount];

// Registers one class with the toolkit's window procedure, the module instance of the toolkit
// globals, the arrow cursor and no icon, menu or extra bytes. A failed registration (a class
// registered already) is not reported; the result says whether this call registered it.
bool RegisterToolkitClass(const cWindowClassInfo& info);
// Registers "VeskWindow", the class of plain toolkit windows.
bool RegisterWindowClass();

// Once at start-up, before any toolkit window: initialises the common controls, makes the skin
// the current skin, registers the toolkit's classes, gives the skin its palette (derived from
// the base colours, or the system's without them) and fonts, and loads its glyph picture (id
// *glyphId) from the application's resource module, else its program module; a glyph found in
// neither leaves the picture empty.
void InitToolkit(Application::cWinApp* application, Skin::cSkin* skin, const Skin::cBaseColors* base,
                 const int32_t* glyphId);

}  // namespace Window
