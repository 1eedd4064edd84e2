#include "document/QVFile.h"

// Exif block: not readable or writable yet; a scene's failed Exif block is dropped and reading goes on.

namespace Quorvane
{

bool cQVFile::WriteExif(const PictureFile::cExifInfo&)
{
    return false;
}

bool cQVFile::ReadExif(PictureFile::cExifInfo&)
{
    return false;
}

}  // namespace Quorvane
