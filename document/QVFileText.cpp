#include "document/QVFile.h"

// Text layer blocks: not readable or writable yet, so a document holding a text layer fails to load or save.

namespace Quorvane
{

bool cQVFile::WriteText(const cQVText&)
{
    return false;
}

bool cQVFile::ReadText(cQVText&)
{
    return false;
}

bool cQVFile::WriteFontTable(const cQVText&)
{
    return false;
}

bool cQVFile::ReadFontTable(cQVText&)
{
    return false;
}

bool cQVFile::WriteFontInfo(const cTextRun&)
{
    return false;
}

bool cQVFile::ReadFontInfo(cTextRun&)
{
    return false;
}

bool cQVFile::WriteParagraph(const cQVText&, const cTextParagraph&)
{
    return false;
}

bool cQVFile::ReadParagraph(cQVText&, cTextParagraph&)
{
    return false;
}

}  // namespace Quorvane
