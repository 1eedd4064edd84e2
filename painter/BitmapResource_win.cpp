/*
 * Turns a module's bitmap resource into a 32-bit picture by locking the resource's bytes, reading
 * their header, creating a picture of that size and converting the rows into its pixels.
 * LoadBitmapStrip reaches a module through the application object, loads one bitmap this way and
 * cuts it into frames for a picture list.
 */
#include "painter/BitmapResource_win.h"

#include "base/Bitmap.h"
#include "base/Module.h"
#include "base/ToolkitGlobals.h"
#include "base/WinApp.h"
#include "painter/Picture.h"
#include "painter/PictureList.h"
#include "painter/Windows_win.h"

namespace Application
{

bool cModule::LoadBitmapResource(Painter::cPicture& picture, int32_t id) const
{
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    if (!LockBitmapResource(id, bytes, size))
        return false;
    cBitmapHeader header;
    if (!ReadBitmapHeader(bytes, size, header))
        return false;
    if (!picture.Create32(header.width, header.height))
        return false;
    // Rows are written with the picture's own stride, not the bitmap's.
    ConvertBitmapRows(bytes, header, picture.GetPixels(), picture.GetStride());
    return true;
}

bool LoadBitmapStrip(Painter::cPictureList& list, int32_t id, int32_t count)
{
    const cWinApp* application = Window::GetToolkitGlobals().application;
    if (!application)
        return false;
    Painter::cPicture strip;
    if (!application->FindResourceModule(RT_BITMAP, id).LoadBitmapResource(strip, id))
        return false;
    return list.SplitStrip(strip, count);
}

}  // namespace Application
