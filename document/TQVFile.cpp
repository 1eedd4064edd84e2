#include "document/TQVFile.h"

#include "document/QVFile.h"
#include "painter/Picture.h"
#include "picturefile/PictureInfo.h"

#include <new>

namespace Quorvane
{

cTQVFile::~cTQVFile() = default;

bool cTQVFile::ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path)
{
    if (path == nullptr)
        return false;
    try {
        cQVFile file;
        return file.ReadDocumentInfo(info, Container::cWideString(path));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool cTQVFile::Load(Painter::cPicture& picture, const char16_t* path)
{
    if (path == nullptr)
        return false;
    try {
        cQVFile file;
        return file.LoadFlattened(picture, Container::cWideString(path));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool cTQVFile::Save(const Painter::cPicture& picture, const char16_t* path)
{
    if (path == nullptr)
        return false;
    try {
        cQVFile file;
        return file.SaveAsDocument(picture, Container::cWideString(path));
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace Quorvane
