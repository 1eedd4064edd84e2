/*
 * Converts between the portable cLogFont record and the system's LOGFONTW, field by field. The
 * cFontInfo overloads go through a cLogFont in both directions, so they follow cFontInfo's own
 * conversions. Each direction starts from a default-constructed record, so any field without a
 * counterpart keeps its default.
 */
#include "painter/FontInfo_win.h"

namespace Painter
{

void ToLogFont(const cLogFont& font, LOGFONTW& record)
{
    // Value-initializing zeroes the precisions, quality and pitch-and-family, which cLogFont does
    // not carry.
    record = LOGFONTW();
    record.lfHeight = font.height;
    record.lfWidth = font.width;
    record.lfEscapement = font.escapement;
    record.lfOrientation = font.orientation;
    record.lfWeight = font.weight;
    record.lfItalic = font.italic;
    record.lfUnderline = font.underline;
    record.lfStrikeOut = font.strikeOut;
    record.lfCharSet = font.charSet;
    static_assert(LF_FACESIZE == cLogFont::kFaceLength + 1, "face buffers of the same length");
    // All kFaceLength units are copied, including any after an earlier 0, and the last unit is
    // then forced to 0, so the system's record is always terminated.
    for (int32_t i = 0; i < cLogFont::kFaceLength; ++i)
        record.lfFaceName[i] = static_cast<wchar_t>(font.face[i]);
    record.lfFaceName[cLogFont::kFaceLength] = 0;
}

void FromLogFont(const LOGFONTW& record, cLogFont& font)
{
    // Resetting first means every field the system record lacks starts from cLogFont's defaults.
    font = cLogFont();
    font.height = record.lfHeight;
    font.width = record.lfWidth;
    font.escapement = record.lfEscapement;
    font.orientation = record.lfOrientation;
    font.weight = record.lfWeight;
    font.italic = record.lfItalic;
    font.underline = record.lfUnderline;
    font.strikeOut = record.lfStrikeOut;
    font.charSet = record.lfCharSet;
    // The system's name need not be terminated within its 32 units.
    char16_t face[cLogFont::kFaceLength + 1] = {};
    // Copying stops at the first 0 or after kFaceLength units. The zeroed buffer has one more
    // unit, so SetFace always receives a terminated name.
    for (int32_t i = 0; i < cLogFont::kFaceLength && record.lfFaceName[i] != 0; ++i)
        face[i] = static_cast<char16_t>(record.lfFaceName[i]);
    font.SetFace(face);
}

void ToLogFont(const cFontInfo& info, LOGFONTW& record)
{
    cLogFont font;
    info.ToLogFont(font);
    ToLogFont(font, record);
}

bool FromLogFont(cFontInfo& info, const LOGFONTW& record)
{
    cLogFont font;
    FromLogFont(record, font);
    // The result is whatever cFontInfo::FromLogFont reports for the converted record.
    return info.FromLogFont(font);
}

}  // namespace Painter
