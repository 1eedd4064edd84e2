/*
 * Lets the layered document be read and written as a picture file, each call building its own
 * cQVFile for the work. A std::bad_alloc thrown inside any call becomes a false result, reported
 * as an out-of-memory read failure by the two reading calls.
 */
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
    // BeginRead runs before the null check, so a null path also passes through it.
    BeginRead();
    if (path == nullptr)
        return false;
    try {
        cQVFile file;
        return file.ReadDocumentInfo(info, Container::cWideString(path)) && AdmitSize(info.width, info.height);
    } catch (const std::bad_alloc&) {
        return FailRead(PictureFile::ReadFailure::OutOfMemory);
    }
}

bool cTQVFile::Load(Painter::cPicture& picture, const char16_t* path)
{
    BeginRead();
    if (path == nullptr)
        return false;
    try {
        // The canvas, which loading composes whole, is measured against the pixel budget first.
        const Container::cWideString name(path);
        PictureFile::cPictureInfo info;
        cQVFile header;
        // An unreadable header does not stop loading; only a readable header whose size AdmitSize
        // rejects ends it here.
        if (header.ReadDocumentInfo(info, name) && !AdmitSize(info.width, info.height))
            return false;
        cQVFile file;
        // A failed flatten counts as out of memory when the loader says it ran short, otherwise as
        // unreadable.
        return file.LoadFlattened(picture, name) ||
               FailRead(file.RanOutOfMemory() ? PictureFile::ReadFailure::OutOfMemory
                                              : PictureFile::ReadFailure::CannotRead);
    } catch (const std::bad_alloc&) {
        return FailRead(PictureFile::ReadFailure::OutOfMemory);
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
