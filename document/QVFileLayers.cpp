#include "document/QVFile.h"

// Layer blocks: graphic common, legacy graphic common, layer mask, image and background.

namespace Quorvane
{

bool cQVFile::WriteGraphicCommon(const cQVGraphic&)
{
    return false;
}

bool cQVFile::ReadGraphicCommon(cQVGraphic&)
{
    return false;
}

bool cQVFile::ReadLegacyGraphicCommon(cQVGraphic&)
{
    return false;
}

bool cQVFile::WriteLayerMask(const cQVLayerMask&)
{
    return false;
}

bool cQVFile::ReadLayerMask(cQVLayerMask&)
{
    return false;
}

bool cQVFile::WriteImage(const cQVImage&)
{
    return false;
}

bool cQVFile::ReadImage(cQVImage&)
{
    return false;
}

bool cQVFile::WriteBackground(const cQVBackground&)
{
    return false;
}

bool cQVFile::ReadBackground(cQVBackground&)
{
    return false;
}

}  // namespace Quorvane
