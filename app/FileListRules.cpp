/*
 * Turns the raw inputs of the wizard's file lists into paths and folders. It splits an open
 * dialog's NUL-separated result buffer into full paths and filters dropped names by extension. It
 * also works out a result row's output folder from the job's folder mode, and trims and checks a
 * folder text before the shell opens it. The functions share no state, and the two helpers in the
 * unnamed namespace serve the buffer walk and the separator trimming.
 */
#include "app/FileListRules.h"

#include "base/Path.h"
#include "batch/BatchSettings.h"
#include "batch/OutputFolder.h"
#include "picturefile/PictureFileFactory.h"

namespace {

bool IsSeparator(char16_t ch)
{
    return ch == u'\\' || ch == u'/';
}

// The length of the text from start up to its NUL, or -1 when the buffer ends first.
int32_t TerminatedLength(const char16_t* buffer, int32_t start, int32_t chars)
{
    for (int32_t i = start; i < chars; ++i)
        if (buffer[i] == 0)
            return i - start;
    // Returning -1 rather than 0 keeps "no NUL before the end" apart from an empty text, though
    // every caller here stops on both through a <= 0 test.
    return -1;
}

}  // namespace

void ParseChosenFiles(const char16_t* buffer, int32_t chars, Container::cStringList& paths)
{
    if (buffer == nullptr || chars <= 0)
        return;
    const int32_t first = TerminatedLength(buffer, 0, chars);
    // A buffer with no NUL in it, or whose first text is empty, appends nothing.
    if (first <= 0)
        return;
    // One file: its full path, whatever its name looks like (a name without extension included).
    if (first + 1 >= chars || buffer[first + 1] == 0) {
        paths.Append(Container::cWideString(buffer, first));
        return;
    }
    const Container::cWideString folder(buffer, first);
    // With folder "C:\" no separator is added, so "a.jpg" gives "C:\a.jpg". With folder "C:\pics"
    // one '\' goes between them, giving "C:\pics\a.jpg".
    const bool endsWithSeparator = IsSeparator(buffer[first - 1]);
    for (int32_t start = first + 1; start < chars;) {
        // Worked case: "C:\pics\0a.jpg\0b.png\0\0" with chars 21 gives first 7. Start 8 yields
        // "C:\pics\a.jpg" (length 5), start 14 yields "C:\pics\b.png", and start 20 reads length 0
        // and stops.
        const int32_t length = TerminatedLength(buffer, start, chars);
        if (length <= 0)
            break;
        Container::cWideString path(folder);
        if (!endsWithSeparator)
            path.AppendChar(u'\\');
        path.Append(Container::cWideString(buffer + start, length).GetText());
        paths.Append(std::move(path));
        // Skips the name and its terminating NUL, so start lands on the next name.
        start += length + 1;
    }
}

bool IsAcceptedDropName(const char16_t* path)
{
    if (path == nullptr)
        return false;
    const Container::cWideString extension = Storage::GetFileExtension(path);
    // "tqv" is checked first, so it is taken even though it is not a picture extension.
    if (!extension.IsEmpty() && extension.CompareNoCase(u"tqv") == 0)
        return true;
    return PictureFile::IsSupportedExtension(path);
}

Container::cWideString RowOutputFolder(const char16_t* inputPath, const cBatchSettings& job)
{
    Container::cWideString folder;
    switch (job.folderMode) {
    case cBatchSettings::kFolderSource:
        folder = Storage::GetDirectoryPart(inputPath);
        break;
    case cBatchSettings::kFolderSubFolder:
        folder = Storage::GetDirectoryPart(inputPath);
        // The sub-folder case always puts one native separator between the input's directory part
        // and job.subFolder, whatever the directory part ends with.
        folder.AppendChar(kNativeSeparator);
        folder.Append(job.subFolder.GetText());
        break;
    case cBatchSettings::kFolderFixed:
        folder = job.fixedFolder;
        break;
    default:
        break;
    }
    return folder;
}

Container::cWideString OpenableFolder(const char16_t* folder)
{
    Container::cWideString result;
    if (folder == nullptr)
        return result;
    Container::cWideString text(folder);
    int32_t length = text.GetLength();
    // Wildcards refuse the whole text before any trimming or file-system call.
    for (int32_t i = 0; i < length; ++i)
        if (folder[i] == u'*' || folder[i] == u'?')
            return result;
    // Trailing separators go; a root ("\", "C:\") keeps its one.
    while (length > 1 && IsSeparator(folder[length - 1])) {
        // "C:\pics\\" (length 9) loses both separators and becomes "C:\pics". "C:\" stops here and
        // keeps its '\'. A lone "\" never enters the loop, and "\\" shrinks to "\".
        const bool driveRoot = length == 3 && folder[1] == u':';
        if (driveRoot)
            break;
        --length;
    }
    // The loop keeps length at 1 or more, so only an empty input reaches 0 here.
    if (length == 0)
        return result;
    text.AssignN(folder, length);
    Storage::cFileStatus status;
    // A missing path or one naming a file rather than a directory gives the empty text.
    if (!Storage::GetFileStatus(text.GetText(), status) || (status.attributes & Storage::kAttributeDirectory) == 0)
        return result;
    return text;
}
