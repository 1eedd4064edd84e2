// The job's output names: the path of one input file and the example name of the preview source.
//
// Names are joined piece by piece and bounded by the path limit, so a long piece can neither cut a name nor make
// the name grow without bound. A piece that could lead out of the folder the job names is refused.

#include "batch/BatchSettings.h"

#include "base/Format.h"
#include "base/Path.h"

#include <new>
#include <string>

using Container::cWideString;

namespace
{

constexpr int32_t kMaxPathLength = Storage::kMaxPath - 1;

bool IsSeparator(char16_t ch)
{
    return ch == u'\\' || ch == u'/';
}

// A separator or a drive colon would put the file somewhere else than the folder the job names.
bool LeavesFolder(const cWideString& piece)
{
    const char16_t* text = piece.GetText();
    for (int32_t i = 0; text[i] != 0; ++i) {
        if (IsSeparator(text[i]) || text[i] == u':')
            return true;
    }
    return false;
}

// A sub-folder may have several parts, but none of them may be ".." or hold a drive colon.
bool SubFolderLeaves(const cWideString& subFolder)
{
    const char16_t* text = subFolder.GetText();
    int32_t partStart = 0;
    for (int32_t i = 0;; ++i) {
        const char16_t ch = text[i];
        if (ch == u':')
            return true;
        if (ch == 0 || IsSeparator(ch)) {
            if (i - partStart == 2 && text[partStart] == u'.' && text[partStart + 1] == u'.')
                return true;
            if (ch == 0)
                return false;
            partStart = i + 1;
        }
    }
}

// Appends piece when out stays below the path limit.
bool AppendBounded(cWideString& out, const cWideString& piece)
{
    if (int64_t(out.GetLength()) + piece.GetLength() > kMaxPathLength)
        return false;
    out.Append(piece.GetBuffer());
    return true;
}

// Characters after the last character of path that is one of stops; -1 when there is none.
int64_t LengthAfterLast(const char16_t* path, const char16_t* stops)
{
    int64_t length = 0, last = -1;
    for (; path[length] != 0; ++length) {
        for (const char16_t* stop = stops; *stop != 0; ++stop) {
            if (path[length] == *stop)
                last = length;
        }
    }
    return last < 0 ? -1 : length - last - 1;
}

// The path functions give an empty part when the part does not fit their buffers; such a part is not empty but
// too long for any output name.
bool TitleIsCut(const char16_t* path, const cWideString& title)
{
    if (!title.IsEmpty())
        return false;
    const int64_t afterSeparator = LengthAfterLast(path, u"\\/");
    const int64_t nameLength = afterSeparator < 0 ? int64_t(std::char_traits<char16_t>::length(path)) : afterSeparator;
    return nameLength >= Storage::kMaxPath - 1;
}

bool ExtensionIsCut(const char16_t* path)
{
    return LengthAfterLast(path, u".") >= Storage::kMaxPath;
}

// ASCII a-z to A-Z from index start on.
void MakeUpperFrom(cWideString& text, int32_t start)
{
    char16_t* buffer = text.GetBuffer();
    const int32_t length = text.GetLength();
    for (int32_t i = start; i < length; ++i) {
        if (buffer[i] >= u'a' && buffer[i] <= u'z')
            buffer[i] = char16_t(buffer[i] - (u'a' - u'A'));
    }
}

// Decimal text of n, a minus sign in front when negative.
cWideString NumberText(int64_t n)
{
    char16_t digits[24];
    int32_t count = 0;
    // Work on the negative side so that the smallest value has no positive counterpart to overflow into.
    int64_t rest = n < 0 ? n : -n;
    do {
        digits[count++] = char16_t(u'0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    cWideString text;
    if (n < 0)
        text.AppendChar(u'-');
    while (count > 0)
        text.AppendChar(digits[--count]);
    return text;
}

// The date text of a pattern: yyyy the year written "%4d", yy its last two characters, mm and dd the month and
// the day, with a leading '0' below 10. The pattern is lower-cased first, so tokens may be written in either case.
cWideString DateText(const cWideString& format, const cBatchDate& date)
{
    cWideString text;
    if (format.IsEmpty())
        text.Assign(u"yyyymmdd");
    else
        text = format;
    text.MakeLower();
    cWideString year, yearEnd, month, day;
    year.Format(u"%4d", date.year);
    year.Right(yearEnd, 2);
    month.Format(date.month < 10 ? u"0%d" : u"%d", date.month);
    day.Format(date.day < 10 ? u"0%d" : u"%d", date.day);
    text.Replace(u"yyyy", year.GetText());
    text.Replace(u"yy", yearEnd.GetText());
    text.Replace(u"mm", month.GetText());
    text.Replace(u"dd", day.GetText());
    return text;
}

}  // namespace

bool cBatchSettings::AppendName(cWideString& out, const cWideString& sourceTitle, bool useSourceTitle,
                                bool sourceTitleCut, int64_t serial, const cBatchDate& date,
                                const cWideString& extension) const
{
    const int32_t nameStart = out.GetLength();
    for (int32_t i = 0; i < kSlotCount; ++i) {
        switch (slotKinds[i]) {
        case kSlotSourceName:
            if (useSourceTitle) {
                // A title taken from a path holds no separator; one too long to be taken would not fit either.
                if (sourceTitleCut || !AppendBounded(out, sourceTitle))
                    return false;
            } else if (LeavesFolder(slotTexts[i]) || !AppendBounded(out, slotTexts[i])) {
                return false;
            }
            break;
        case kSlotSerial: {
            const cWideString number = NumberText(serial);
            // Padding counts the minus sign; it is bounded by the path limit like every other piece.
            if (number.GetLength() < serialDigits) {
                const int64_t padding = int64_t(serialDigits) - number.GetLength();
                if (out.GetLength() + padding + number.GetLength() > kMaxPathLength)
                    return false;
                for (int64_t k = 0; k < padding; ++k)
                    out.AppendChar(u'0');
            }
            if (!AppendBounded(out, number))
                return false;
            break;
        }
        case kSlotDate: {
            const cWideString text = DateText(dateFormat, date);
            if (LeavesFolder(text) || !AppendBounded(out, text))
                return false;
            break;
        }
        default:
            if (LeavesFolder(slotTexts[i]) || !AppendBounded(out, slotTexts[i]))
                return false;
            break;
        }
    }
    if (upperCaseName)
        MakeUpperFrom(out, nameStart);

    if (LeavesFolder(extension))
        return false;
    cWideString suffix;
    suffix.AppendChar(u'.');
    const int32_t extensionStart = suffix.GetLength();
    if (!AppendBounded(suffix, extension))
        return false;
    if (upperCaseExtension)
        MakeUpperFrom(suffix, extensionStart);
    return AppendBounded(out, suffix);
}

bool cBatchSettings::MakeOutputPath(const char16_t* inputPath, int32_t position, const cBatchDate& date,
                                    char16_t separator, cWideString& path, cWideString& folder) const
{
    path.Free();
    folder.Free();
    if (inputPath == nullptr)
        return false;
    try {
        cWideString built;
        // The folder, by the folder mode. Only the fixed folder is the user's own path and is taken as it stands.
        switch (folderMode) {
        case kFolderSource:
            built = Storage::GetDirectoryPart(inputPath);
            break;
        case kFolderSubFolder:
            if (SubFolderLeaves(subFolder))
                return false;
            built = Storage::GetDirectoryPart(inputPath);
            if (built.IsEmpty())
                return false;
            built.AppendChar(separator);
            if (!AppendBounded(built, subFolder))
                return false;
            break;
        case kFolderFixed:
            built = fixedFolder;
            break;
        default:
            return false;
        }
        // No folder would mean the root of the current drive, or the current folder: refuse rather than guess.
        if (built.IsEmpty() || built.GetLength() > kMaxPathLength)
            return false;
        // One separator between the folder and the name, whatever the folder ends with ("D:\Out\", "Out/"): the
        // folder loses its trailing separators, except the one of a root ("E:\", "/"), which is part of it.
        const char16_t* text = built.GetText();
        const int32_t length = built.GetLength();
        int32_t end = length;
        while (end > 0 && IsSeparator(text[end - 1]))
            --end;
        if ((end == 0 || (end == 2 && text[1] == u':')) && end < length)
            ++end;
        if (end < length && !built.SetLength(end))
            return false;
        cWideString folderPart = built;
        if (!IsSeparator(built.GetText()[built.GetLength() - 1]))
            built.AppendChar(separator);

        // The extension: the input's, or the new one when it is chosen and not empty.
        cWideString extension;
        if (changeExtension && !newExtension.IsEmpty()) {
            extension = newExtension;
        } else {
            if (ExtensionIsCut(inputPath))
                return false;
            extension = Storage::GetFileExtension(inputPath);
        }

        const cWideString title = Storage::GetFileTitlePart(inputPath);
        const int64_t serial = int64_t(position) + serialStart;
        if (!AppendName(built, title, true, TitleIsCut(inputPath, title), serial, date, extension))
            return false;
        path = std::move(built);
        folder = std::move(folderPart);
        return true;
    } catch (const std::bad_alloc&) {
        path.Free();
        folder.Free();
        return false;
    }
}

cWideString cBatchSettings::BuildOutputFileName(const cBatchDate& date) const
{
    try {
        cWideString extension;
        if (newExtension.IsEmpty())
            extension.Assign(u"ext");
        else
            extension = newExtension;
        const bool hasSource = !previewSource.IsEmpty();
        const cWideString title = hasSource ? Storage::GetFileTitlePart(previewSource.GetText()) : cWideString();
        const bool titleCut = hasSource && TitleIsCut(previewSource.GetText(), title);
        const int64_t serial = int64_t(exampleIndex) + serialStart;
        cWideString name;
        if (!AppendName(name, title, hasSource, titleCut, serial, date, extension))
            return cWideString();
        return name;
    } catch (const std::bad_alloc&) {
        return cWideString();
    }
}

cWideString cBatchSettings::BuildOutputFileName() const
{
    return BuildOutputFileName(cBatchDate::Local());
}
