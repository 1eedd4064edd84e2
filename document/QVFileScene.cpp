#include "document/QVFile.h"

// Scene, grid, object record, group and object common blocks, and the style list frame.

namespace Quorvane
{

bool cQVFile::WriteScene(const cQVScene&)
{
    return false;
}

bool cQVFile::ReadScene(cQVScene&)
{
    return false;
}

bool cQVFile::WriteGrid(const cQVScene&)
{
    return false;
}

bool cQVFile::ReadGrid(cQVScene&)
{
    return false;
}

bool cQVFile::WriteObject(const cQVObject&)
{
    return false;
}

bool cQVFile::ReadObject(cQVObject*&, int32_t)
{
    return false;
}

bool cQVFile::WriteGroup(const cQVGroup&)
{
    return false;
}

bool cQVFile::ReadGroup(cQVGroup&, int32_t)
{
    return false;
}

bool cQVFile::WriteObjectCommon(const cQVObject&)
{
    return false;
}

bool cQVFile::ReadObjectCommon(cQVObject&)
{
    return false;
}

bool cQVFile::WriteStyle(const Style::cStyle&)
{
    return false;
}

bool cQVFile::ReadStyle(Style::cStyle&)
{
    return false;
}

}  // namespace Quorvane
