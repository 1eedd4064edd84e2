#include "document/QVFile.h"

// Style item blocks: not readable or writable yet, so only empty style lists load and save.

namespace Quorvane
{

bool cQVFile::WriteStyleItem(const Style::cStyle::cItem&)
{
    return false;
}

bool cQVFile::ReadStyleItem(Style::cStyle&)
{
    SetError(kErrorFormat);
    return false;
}

bool cQVFile::WriteOutline(const Style::cStyle::cOutline&)
{
    return false;
}

bool cQVFile::ReadOutline(Style::cStyle::cOutline&)
{
    return false;
}

bool cQVFile::WriteDropShadow(const Style::cStyle::cDropShadow&)
{
    return false;
}

bool cQVFile::ReadDropShadow(Style::cStyle::cDropShadow&)
{
    return false;
}

bool cQVFile::WriteInnerShadow(const Style::cStyle::cInnerShadow&)
{
    return false;
}

bool cQVFile::ReadInnerShadow(Style::cStyle::cInnerShadow&)
{
    return false;
}

bool cQVFile::WriteOuterGlow(const Style::cStyle::cOuterGlow&)
{
    return false;
}

bool cQVFile::ReadOuterGlow(Style::cStyle::cOuterGlow&)
{
    return false;
}

bool cQVFile::WriteInnerGlow(const Style::cStyle::cInnerGlow&)
{
    return false;
}

bool cQVFile::ReadInnerGlow(Style::cStyle::cInnerGlow&)
{
    return false;
}

bool cQVFile::WriteBevel(const Style::cStyle::cBevelAndEmboss&)
{
    return false;
}

bool cQVFile::ReadBevel(Style::cStyle::cBevelAndEmboss&)
{
    return false;
}

bool cQVFile::WriteGlassShadow(const Style::cStyle::cGlassShadow&)
{
    return false;
}

bool cQVFile::ReadGlassShadow(Style::cStyle::cGlassShadow&)
{
    return false;
}

bool cQVFile::WriteFrame(const Style::cStyle::cFrame&)
{
    return false;
}

bool cQVFile::ReadFrame(Style::cStyle::cFrame&)
{
    return false;
}

bool cQVFile::WriteColorFill(const Style::cStyle::cColorFill&)
{
    return false;
}

bool cQVFile::ReadColorFill(Style::cStyle::cColorFill&)
{
    return false;
}

bool cQVFile::WriteGradationFillStyle(const Style::cStyle::cGradationFillStyle&)
{
    return false;
}

bool cQVFile::ReadGradationFillStyle(Style::cStyle::cGradationFillStyle&)
{
    return false;
}

bool cQVFile::WriteTexture(const Style::cStyle::cTexture&)
{
    return false;
}

bool cQVFile::ReadTexture(Style::cStyle::cTexture&)
{
    return false;
}

bool cQVFile::WriteRound(const Style::cStyle::cRound&)
{
    return false;
}

bool cQVFile::ReadRound(Style::cStyle::cRound&)
{
    return false;
}

bool cQVFile::WriteBorder(const Style::cStyle::cBorder&)
{
    return false;
}

bool cQVFile::ReadBorder(Style::cStyle::cBorder&)
{
    return false;
}

bool cQVFile::WriteGradation(const Painter::cGradation&)
{
    return false;
}

bool cQVFile::ReadGradation(Painter::cGradation&)
{
    return false;
}

bool cQVFile::WriteGradationFill(const Painter::cGradationFill&)
{
    return false;
}

bool cQVFile::ReadGradationFill(Painter::cGradationFill&)
{
    return false;
}

}  // namespace Quorvane
