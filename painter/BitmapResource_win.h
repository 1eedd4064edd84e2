#pragma once
// The bitmap loaders of the application framework (Windows builds only): bitmap resources of the program's
// modules into pictures. Application::cModule (base/Module.h) finds and locks a resource's bytes and
// base/Bitmap.h reads and converts them; this file puts them into pictures. cModule::LoadBitmapResource, declared
// with its class, is defined here too.

#include <cstdint>

namespace Painter
{
class cPictureList;
}

namespace Application
{

// Loads bitmap `id` from the application's resource module or, when that fails, from its program module, and
// appends `count` frames of equal width cut from it to `list` (Painter::cPictureList::SplitStrip). False when
// neither module has the bitmap or there is no application object.
bool LoadBitmapStrip(Painter::cPictureList& list, int32_t id, int32_t count);

}  // namespace Application
