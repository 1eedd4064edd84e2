#include "document/QVFile.h"

// The picture block: four run-length coded byte planes.

namespace Quorvane
{

bool cQVFile::WritePicture(const Painter::cPicture&)
{
    return false;
}

bool cQVFile::ReadPicture(Painter::cPicture&)
{
    return false;
}

}  // namespace Quorvane
