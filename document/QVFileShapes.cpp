#include "document/QVFile.h"

// Shape and path blocks: not readable or writable yet, so a document holding a shape fails to load or save.

namespace Quorvane
{

bool cQVFile::WriteShapeCommon(const cQVShape&)
{
    return false;
}

bool cQVFile::ReadShapeCommon(cQVShape&)
{
    return false;
}

bool cQVFile::WriteSolidFill(const Painter::cSolidFill&)
{
    return false;
}

bool cQVFile::ReadSolidFill(Painter::cSolidFill&)
{
    return false;
}

bool cQVFile::WritePen(const Painter::cPen&)
{
    return false;
}

bool cQVFile::ReadPen(Painter::cPen&)
{
    return false;
}

bool cQVFile::WriteStockShape(const cQVStockShape&)
{
    return false;
}

bool cQVFile::ReadStockShape(cQVStockShape&)
{
    return false;
}

bool cQVFile::WritePath(const cQVPath&)
{
    return false;
}

bool cQVFile::ReadPath(cQVPath&)
{
    return false;
}

}  // namespace Quorvane
